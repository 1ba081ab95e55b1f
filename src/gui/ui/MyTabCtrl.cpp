#include "gui/ui/MyTabCtrl.h"

#include <QApplication>
#include <QEvent>
#include <QHoverEvent>
#include <QPainter>
#include <QStyle>

namespace {
constexpr int kEdgeHeight = 2;
} // namespace

CMyTabBar::CMyTabBar(CMyTabCtrl* control) : QTabBar(control), m_control(control) {
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setDrawBase(true);
}

void CMyTabBar::SetHoverTab(int tab) {
    if (tab == m_hoverTab) return;
    const int old = m_hoverTab;
    m_hoverTab = tab;
    if (old >= 0) update(tabRect(old));
    if (tab >= 0) update(tabRect(tab));
}

bool CMyTabBar::event(QEvent* e) {
    if (!m_control) return QTabBar::event(e);
    if (m_control->m_hoverOn) {
        switch (e->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove: {
            const int tab = tabAt(static_cast<QHoverEvent*>(e)->position().toPoint());
            SetHoverTab(tab >= 0 && m_control->IsTabEnabled(tab) ? tab : -1);
            break;
        }
        case QEvent::HoverLeave:
            SetHoverTab(-1);
            break;
        default:
            break;
        }
    } else if (m_hoverTab != -1) {
        SetHoverTab(-1);
    }
    return QTabBar::event(e);
}

void CMyTabBar::paintEvent(QPaintEvent* e) {
    if (!m_control) return QTabBar::paintEvent(e);
    QPainter painter(this);
    const QPalette& pal = palette();
    for (int i = 0; i < count(); ++i) {
        QRect r = tabRect(i);
        const bool selected = i == currentIndex();
        // The chosen tab stands up by the edge height; the others sit lower.
        if (!selected) r.setTop(r.top() + kEdgeHeight);
        painter.fillRect(r, pal.color(QPalette::Button));
        painter.setPen(pal.color(selected ? QPalette::Light : QPalette::Mid));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawLine(r.topRight(), r.bottomRight());
        if (!selected) painter.drawLine(r.bottomLeft(), r.bottomRight());

        QRect content = r;
        const int image = tabData(i).isValid() ? tabData(i).toInt() : -1;
        if (image >= 0 && image < m_control->m_images.size()) {
            content.setLeft(content.left() + fontMetrics().horizontalAdvance(QLatin1Char(' ')));
            const QSize size = iconSize();
            m_control->m_images[image].paint(&painter, QRect(content.topLeft(), size));
            content.setLeft(content.left() + size.width());
        }
        painter.setPen(m_control->TabTextColour(i));
        painter.drawText(content, Qt::AlignCenter | Qt::TextSingleLine, tabText(i));
    }
}

CMyTabCtrl::CMyTabCtrl(QWidget* parent) : QTabWidget(parent), m_bar(new CMyTabBar(this)) {
    setTabBar(m_bar);
    connect(this, &QTabWidget::currentChanged, this, &CMyTabCtrl::onCurrentChanged);
}

CMyTabCtrl::~CMyTabCtrl() { m_bar->m_control = nullptr; }

int CMyTabCtrl::AddPage(QWidget* page, const QString& text, int image) {
    const int tab = addTab(page, text);
    m_bar->setTabData(tab, image);
    m_tabEnabled.push_back(1);
    if (tab == 0) m_previousTab = 0;
    return tab;
}

bool CMyTabCtrl::IsTabEnabled(int tab) const {
    return tab >= 0 && tab < static_cast<int>(m_tabEnabled.size()) && m_tabEnabled[tab] != 0;
}

void CMyTabCtrl::SetTabEnabled(int tab, bool enabled) {
    if (tab < 0 || tab >= static_cast<int>(m_tabEnabled.size())) return;
    m_tabEnabled[tab] = enabled ? 1 : 0;
    m_bar->update();
}

void CMyTabCtrl::SetHoverOn(bool on) {
    m_hoverOn = on;
    if (!on) m_bar->SetHoverTab(-1);
}

int CMyTabCtrl::GetHoverTab() const {
    return m_bar->GetHoverTab();
}

QColor CMyTabCtrl::TabTextColour(int tab) const {
    const QPalette& pal = m_bar->palette();
    const QColor buttonText = pal.color(QPalette::ButtonText);
    if (!IsTabEnabled(tab))
        return m_disabledColour.isValid() ? m_disabledColour
                                          : pal.color(QPalette::Disabled, QPalette::ButtonText);
    if (tab == currentIndex()) return m_selectedColour.isValid() ? m_selectedColour : buttonText;
    if (m_hoverOn && tab == m_bar->GetHoverTab() && m_hoverColour.isValid()) return m_hoverColour;
    return m_normalColour.isValid() ? m_normalColour : buttonText;
}

void CMyTabCtrl::onCurrentChanged(int tab) {
    if (m_reverting || tab < 0) return;
    if (!IsTabEnabled(tab)) {
        // A disabled tab cannot be chosen: back to the page shown before.
        m_reverting = true;
        setCurrentIndex(m_previousTab);
        m_reverting = false;
        return;
    }
    m_previousTab = tab;
}
