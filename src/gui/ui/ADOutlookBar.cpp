#include "gui/ui/ADOutlookBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The buttons follow their command's state but keep the side bar's own text.
void followAction(QToolButton* button, QAction* action) {
    auto update = [button, action] {
        button->setEnabled(action->isEnabled());
        button->setCheckable(action->isCheckable());
        button->setChecked(action->isChecked());
        button->setToolTip(button->text());
    };
    QObject::connect(action, &QAction::changed, button, update);
    QObject::connect(button, &QToolButton::clicked, action, [action] { action->trigger(); });
    update();
}

// The bar's look is drawn here rather than by a style sheet, which would give each bar a style of its own,
// matched and polished again for every widget it holds.
const QColor kFondBarre(0xb9, 0xcd, 0xe8);
const QColor kHautPage(0xee, 0xf3, 0xfb);
const QColor kOnglet(0x7f, 0x9c, 0xc8);
const QColor kOngletOuvert(0x4f, 0x6f, 0xa3);
const QColor kBordOnglet(0x5a, 0x78, 0xa6);
const QColor kBordSurvol(0x5a, 0x78, 0xa6);
const QColor kFondSurvol(255, 255, 255, 90);
const QColor kBordCoche(0x2f, 0x4f, 0x83);
const QColor kFondCoche(255, 230, 160, 160);
const QColor kTexteGrise(0x77, 0x77, 0x77);
// A button's border and the padding inside it.
constexpr int kMarge = 3;

QRectF bordArrondi(const QRect& r) {
    return QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
}

class OutlookBox : public QToolBox {
public:
    using QToolBox::QToolBox;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter(this).fillRect(rect(), kFondBarre);
        QToolBox::paintEvent(event);
    }
};

// A page: a soft vertical gradient in place of the bar's bitmap.
class OutlookPage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, kHautPage);
        gradient.setColorAt(1, kFondBarre);
        QPainter(this).fillRect(rect(), gradient);
    }
};

// Black text under the picture; a rounded frame when the mouse is over it or its command is checked.
class OutlookButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    // The room of the frame and padding around the picture and text, as the bar has always had.
    QSize sizeHint() const override { return QToolButton::sizeHint() + QSize(1, 2); }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const bool coche = isChecked();
        if (coche || (isEnabled() && (option.state & QStyle::State_MouseOver))) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(coche ? kBordCoche : kBordSurvol);
            painter.setBrush(coche ? kFondCoche : kFondSurvol);
            painter.drawRoundedRect(bordArrondi(rect()), 3, 3);
        }
        option.rect = rect().adjusted(kMarge, kMarge, -kMarge, -kMarge);
        option.palette.setColor(QPalette::ButtonText, Qt::black);
        option.palette.setColor(QPalette::Disabled, QPalette::ButtonText, kTexteGrise);
        painter.drawControl(QStyle::CE_ToolButtonLabel, option);
    }
};

void setUpButton(QToolButton* button, const QIcon& icon, const QString& text) {
    button->setIcon(icon);
    button->setIconSize(QSize(32, 32));
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
}

} // namespace

CADOutlookBar::CADOutlookBar(int id, const QString& title, QWidget* parent)
    : QDockWidget(title, parent), m_id(id) {
    setObjectName(QStringLiteral("outlook%1").arg(id));
    applyBarSize();
}

void CADOutlookBar::Build() {
    if (built()) return;
    // Each of these redraws the dock's own title buttons: done once, for the bars that are shown.
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setTitleBarWidget(new QWidget(this));
    m_toolBox = new OutlookBox(this);
    m_toolBox->setObjectName(QStringLiteral("outlookPages"));
    setWidget(m_toolBox);
    for (const Page& page : m_pages)
        addPageWidget(page.title);
    if (m_activePage >= 0) m_toolBox->setCurrentIndex(m_activePage);
    int column = m_barSize;
    for (Page& page : m_pages) {
        column = std::max(column, pageTitleWidth(page.title));
        for (Pending& p : page.pending) {
            p.width = measure(p.button);
            column = std::max(column, p.width);
        }
    }
    m_column = column;
    connect(m_toolBox, &QToolBox::currentChanged, this, [this](int page) {
        fillPage(page);
        emit activePageChanged(page);
    });
    fillPage(m_toolBox->currentIndex());
    setFixedWidth(m_column + 24);
    // Built while already on screen: the children added since are shown now, not after a first paint.
    if (isVisible()) m_toolBox->show();
}

void CADOutlookBar::setVisible(bool visible) {
    // Built before the frame lays it out, so that the frame gives it its width at once.
    if (visible && !built() && (!m_waitForWindow || window()->isVisible())) Build();
    QDockWidget::setVisible(visible);
}

QList<QAbstractButton*> CADOutlookBar::onglets() const {
    return m_toolBox ? m_toolBox->findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton"),
                                                                 Qt::FindDirectChildrenOnly)
                     : QList<QAbstractButton*>();
}

// A page's tab: white bold title on blue, darker for the open page.
bool CADOutlookBar::eventFilter(QObject* watched, QEvent* event) {
    auto* tab = qobject_cast<QAbstractButton*>(watched);
    if (event->type() != QEvent::Paint || !tab || !m_toolBox) return QDockWidget::eventFilter(watched, event);
    const bool ouvert = onglets().indexOf(tab) == m_toolBox->currentIndex();
    QPainter painter(tab);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kBordOnglet);
    painter.setBrush(ouvert ? kOngletOuvert : kOnglet);
    painter.drawRoundedRect(bordArrondi(tab->rect()), 2, 2);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect texte = tab->rect().adjusted(5, 1, -9, -1);
    painter.setPen(tab->isEnabled() ? QColor(Qt::white) : kTexteGrise);
    painter.drawText(texte, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                     tab->fontMetrics().elidedText(tab->text(), Qt::ElideRight, texte.width()));
    return true;
}

bool CADOutlookBar::event(QEvent* event) {
    if (!built() && ((event->type() == QEvent::Polish && !isHidden()) || event->type() == QEvent::Show)) Build();
    return QDockWidget::event(event);
}

int CADOutlookBar::SetBarSize(int size) {
    m_barSize = size;
    applyBarSize();
    return m_barSize;
}

void CADOutlookBar::applyBarSize() {
    // The buttons are at least the bar size wide, and as wide as the longest text of the bar needs.
    int column = m_barSize;
    const int pages = built() ? m_toolBox->count() : 0;
    for (int page = 0; page < pages; ++page) {
        column = std::max(column, pageTitleWidth(m_pages[static_cast<std::size_t>(page)].title));
        for (const Pending& p : m_pages[static_cast<std::size_t>(page)].pending)
            column = std::max(column, p.width);
        for (QToolButton* b : madeButtons(page)) {
            b->setMinimumWidth(0);
            b->setMaximumWidth(QWIDGETSIZE_MAX);
            column = std::max(column, buttonWidth(b));
        }
    }
    m_column = column;
    for (int page = 0; page < pages; ++page)
        for (QToolButton* b : madeButtons(page))
            b->setFixedWidth(column);
    // The column with the page's margins and the tool box's frame.
    setFixedWidth(column + 24);
}

int CADOutlookBar::pageTitleWidth(const QString& title) const {
    QFont titleFont = font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(title) + 24;
}

int CADOutlookBar::buttonWidth(QToolButton* button) {
    button->ensurePolished();
    return button->sizeHint().width() + 8;
}

// A button not made yet needs what a button of its icon and text needs.
int CADOutlookBar::measure(const Button& button) {
    if (!m_gauge) {
        m_gauge = new OutlookButton(m_toolBox);
        m_gauge->setObjectName(QStringLiteral("outlookGauge"));
        m_gauge->hide();
    }
    setUpButton(m_gauge, button.icon, button.text);
    return buttonWidth(m_gauge);
}

// What one more page or button needs, without measuring again those already there.
void CADOutlookBar::widenTo(int width) {
    if (width > m_column) {
        m_column = width;
        for (int page = 0; page < m_toolBox->count(); ++page)
            for (QToolButton* b : madeButtons(page))
                b->setFixedWidth(m_column);
    }
    setFixedWidth(m_column + 24);
}

QWidget* CADOutlookBar::addPageWidget(const QString& title) {
    auto* page = new OutlookPage;
    page->setObjectName(QStringLiteral("outlookPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->setSpacing(6);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    layout->addStretch(1);
    const int index = m_toolBox->addItem(page, title);
    // The tab just made: the last of the tool box's own buttons.
    const QList<QAbstractButton*> tabs = onglets();
    if (tabs.size() == index + 1) {
        QAbstractButton* tab = tabs.back();
        QFont bold = tab->font();
        bold.setBold(true);
        tab->setFont(bold);
        tab->installEventFilter(this);
    }
    return page;
}

int CADOutlookBar::AddPage(const QString& title) {
    return AddPage(title, {});
}

int CADOutlookBar::AddPage(const QString& title, std::vector<Button> buttons) {
    Page page{title, {}};
    page.pending.reserve(buttons.size());
    for (Button& b : buttons)
        page.pending.push_back({std::move(b), 0});
    m_pages.push_back(std::move(page));
    const int index = static_cast<int>(m_pages.size()) - 1;
    if (!built()) {
        // As the tool box does: the first page opens.
        if (m_activePage < 0) {
            m_activePage = 0;
            emit activePageChanged(0);
        }
        return index;
    }
    // Measured before the page joins the tool box, which opens a first page at once.
    int width = pageTitleWidth(title);
    for (Pending& p : m_pages.back().pending) {
        p.width = measure(p.button);
        width = std::max(width, p.width);
    }
    widenTo(width);
    addPageWidget(title);
    return index;
}

QToolButton* CADOutlookBar::makeButton(QWidget* pageWidget, const Button& b) {
    auto* button = new OutlookButton(pageWidget);
    button->setObjectName(QStringLiteral("cmd%1").arg(b.command ? b.command->data().toInt() : 0));
    setUpButton(button, b.icon, b.text);
    button->setCursor(Qt::PointingHandCursor);
    if (b.command) followAction(button, b.command);
    auto* layout = static_cast<QVBoxLayout*>(pageWidget->layout());
    layout->insertWidget(layout->count() - 1, button, 0, Qt::AlignHCenter);
    return button;
}

void CADOutlookBar::fillPage(int page) {
    if (!built() || page < 0 || page >= static_cast<int>(m_pages.size())) return;
    std::vector<Pending> pending = std::move(m_pages[static_cast<std::size_t>(page)].pending);
    m_pages[static_cast<std::size_t>(page)].pending.clear();
    QWidget* pageWidget = m_toolBox->widget(page);
    if (pending.empty() || !pageWidget) return;
    QList<QToolButton*> made;
    for (const Pending& p : pending) {
        QToolButton* button = makeButton(pageWidget, p.button);
        button->setFixedWidth(m_column);
        made << button;
    }
    if (pageWidget->isVisible()) {
        // A page the user opens is laid out before it is painted.
        for (QToolButton* button : made)
            button->show();
        QCoreApplication::sendPostedEvents(pageWidget, QEvent::LayoutRequest);
    }
}

QToolButton* CADOutlookBar::AddButton(int page, const QIcon& icon, const QString& text, QAction* command) {
    if (page < 0 || page >= GetPageCount()) return nullptr;
    Build();
    fillPage(page);
    QWidget* pageWidget = m_toolBox->widget(page);
    if (!pageWidget) return nullptr;
    QToolButton* button = makeButton(pageWidget, {icon, text, command});
    const int width = buttonWidth(button);
    button->setFixedWidth(std::max(m_column, width));
    widenTo(width);
    return button;
}

void CADOutlookBar::RemoveAllPages() {
    m_pages.clear();
    m_activePage = -1;
    while (built() && m_toolBox->count() > 0) {
        QWidget* page = m_toolBox->widget(0);
        m_toolBox->removeItem(0);
        // The bar is often filled anew by one of its own buttons, and a tool button still writes to itself
        // once its click is delivered: the page leaves the bar at once but is freed afterwards.
        page->hide();
        page->deleteLater();
    }
    // The next pages are measured alone, as a bar filled anew.
    m_column = m_barSize;
}

int CADOutlookBar::GetPageCount() const {
    return static_cast<int>(m_pages.size());
}

QString CADOutlookBar::GetPageTitle(int page) const {
    if (page < 0 || page >= GetPageCount()) return {};
    return m_pages[static_cast<std::size_t>(page)].title;
}

int CADOutlookBar::GetActivePage() const {
    return built() ? m_toolBox->currentIndex() : m_activePage;
}

void CADOutlookBar::SetActivePage(int page) {
    if (built()) {
        m_toolBox->setCurrentIndex(page);
    } else if (page >= 0 && page < GetPageCount() && page != m_activePage) {
        m_activePage = page;
        emit activePageChanged(page);
    }
}

QList<QToolButton*> CADOutlookBar::GetButtons(int page) const {
    if (page < 0 || page >= GetPageCount()) return {};
    auto* self = const_cast<CADOutlookBar*>(this);
    self->Build();
    self->fillPage(page);
    return madeButtons(page);
}

QList<QToolButton*> CADOutlookBar::madeButtons(int page) const {
    QWidget* pageWidget = m_toolBox ? m_toolBox->widget(page) : nullptr;
    if (!pageWidget) return {};
    return pageWidget->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
}
