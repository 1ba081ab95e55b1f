#include "gui/ui/ADOutlookBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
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
    m_toolBox = new QToolBox(this);
    m_toolBox->setObjectName(QStringLiteral("outlookPages"));
    setWidget(m_toolBox);
    for (const Page& page : m_pages)
        addPageWidget(page.title);
    if (m_activePage >= 0) m_toolBox->setCurrentIndex(m_activePage);
    // Our own background in place of the bar's bitmap: a soft vertical gradient, black button texts. Set
    // once the pages are there, which are cheaper to make under the plain style and are polished once.
    m_toolBox->setStyleSheet(QStringLiteral(
        "QToolBox { background: #b9cde8; }"
        "QWidget#outlookPage { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef3fb,"
        " stop:1 #b9cde8); }"
        "QToolBox::tab { background: #7f9cc8; color: white; border: 1px solid #5a78a6; border-radius: 2px;"
        " font-weight: bold; }"
        "QToolBox::tab:selected { background: #4f6fa3; }"
        "QToolButton { color: black; border: 1px solid transparent; border-radius: 3px; padding: 2px; }"
        "QToolButton:hover { border-color: #5a78a6; background: rgba(255, 255, 255, 90); }"
        "QToolButton:checked { border-color: #2f4f83; background: rgba(255, 230, 160, 160); }"
        "QToolButton:disabled { color: #777; }"));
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
        m_gauge = new QToolButton(m_toolBox);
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
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("outlookPage"));
    page->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->setSpacing(6);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    layout->addStretch(1);
    m_toolBox->addItem(page, title);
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
    auto* button = new QToolButton(pageWidget);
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
        delete page;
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
