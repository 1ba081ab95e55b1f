#include "gui/ui/ADOutlookBar.h"

#include <QAction>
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

} // namespace

CADOutlookBar::CADOutlookBar(int id, const QString& title, QWidget* parent)
    : QDockWidget(title, parent), m_id(id), m_toolBox(new QToolBox(this)) {
    setObjectName(QStringLiteral("outlook%1").arg(id));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setTitleBarWidget(new QWidget(this));
    m_toolBox->setObjectName(QStringLiteral("outlookPages"));
    // Our own background in place of the bar's bitmap: a soft vertical gradient, black button texts.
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
    setWidget(m_toolBox);
    connect(m_toolBox, &QToolBox::currentChanged, this, &CADOutlookBar::activePageChanged);
    applyBarSize();
}

int CADOutlookBar::SetBarSize(int size) {
    m_barSize = size;
    applyBarSize();
    return m_barSize;
}

void CADOutlookBar::applyBarSize() {
    // The buttons are at least the bar size wide, and as wide as the longest text of the bar needs.
    int column = m_barSize;
    for (int page = 0; page < GetPageCount(); ++page) {
        column = std::max(column, pageTitleWidth(GetPageTitle(page)));
        for (QToolButton* b : GetButtons(page)) {
            b->setMinimumWidth(0);
            b->setMaximumWidth(QWIDGETSIZE_MAX);
            column = std::max(column, buttonWidth(b));
        }
    }
    m_column = column;
    for (int page = 0; page < GetPageCount(); ++page)
        for (QToolButton* b : GetButtons(page))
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

// What one more page or button needs, without measuring again those already there: a bar of a few dozen
// buttons is filled at start-up.
void CADOutlookBar::widenTo(int width) {
    if (width > m_column) {
        m_column = width;
        for (int page = 0; page < GetPageCount(); ++page)
            for (QToolButton* b : GetButtons(page))
                b->setFixedWidth(m_column);
    }
    setFixedWidth(m_column + 24);
}

int CADOutlookBar::AddPage(const QString& title) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("outlookPage"));
    page->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->setSpacing(6);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    layout->addStretch(1);
    const int index = m_toolBox->addItem(page, title);
    widenTo(pageTitleWidth(title));
    return index;
}

QToolButton* CADOutlookBar::AddButton(int page, const QIcon& icon, const QString& text, QAction* command) {
    QWidget* pageWidget = m_toolBox->widget(page);
    if (!pageWidget) return nullptr;
    auto* button = new QToolButton(pageWidget);
    button->setObjectName(QStringLiteral("cmd%1").arg(command ? command->data().toInt() : 0));
    button->setIcon(icon);
    button->setIconSize(QSize(32, 32));
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    if (command) followAction(button, command);
    auto* layout = static_cast<QVBoxLayout*>(pageWidget->layout());
    layout->insertWidget(layout->count() - 1, button, 0, Qt::AlignHCenter);
    const int width = buttonWidth(button);
    button->setFixedWidth(std::max(m_column, width));
    widenTo(width);
    return button;
}

void CADOutlookBar::RemoveAllPages() {
    while (m_toolBox->count() > 0) {
        QWidget* page = m_toolBox->widget(0);
        m_toolBox->removeItem(0);
        delete page;
    }
    // The next pages are measured alone, as a bar filled anew.
    m_column = m_barSize;
}

int CADOutlookBar::GetPageCount() const {
    return m_toolBox->count();
}

QString CADOutlookBar::GetPageTitle(int page) const {
    return m_toolBox->itemText(page);
}

int CADOutlookBar::GetActivePage() const {
    return m_toolBox->currentIndex();
}

void CADOutlookBar::SetActivePage(int page) {
    m_toolBox->setCurrentIndex(page);
}

QList<QToolButton*> CADOutlookBar::GetButtons(int page) const {
    QWidget* pageWidget = m_toolBox->widget(page);
    if (!pageWidget) return {};
    return pageWidget->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
}
