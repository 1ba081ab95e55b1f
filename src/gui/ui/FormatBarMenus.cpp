/*
 * Builds drop-down menus of drawn pictures and reports the chosen one as a command id. The base
 * constructor makes one widget action per id; each item widget then asks its menu for size,
 * selection state and picture, so a derived menu supplies only those parts that differ. A mouse
 * release and a triggered action both end in Choose, which calls the target.
 */
#include "gui/ui/FormatBarMenus.h"

#include "core/drawing/ArrowHead.h"
#include "gui/platform/QtGraphics.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>

#include <algorithm>

namespace {

constexpr int kWidthFirst = 31885;
constexpr int kStyleFirst = 31900;
constexpr int kStartArrowFirst = 31910;
constexpr int kEndArrowFirst = 31920;
// The arrow pictures run from left + 3 to left + 66.
constexpr int kArrowItemWidth = 70;

// One picture item of a format-bar menu.
class CMenuPictureItem : public QWidget {
public:
    CMenuPictureItem(COwnerDrawMenu* menu, int id) : QWidget(menu), m_menu(menu), m_id(id) {
        setAttribute(Qt::WA_Hover);
        setMouseTracking(true);
        setObjectName(QStringLiteral("item%1").arg(id));
    }
    QSize sizeHint() const override { return m_menu->MeasureItem(m_id); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // paintEvent reads underMouse(), so the highlight follows the pointer only if the item is
    // repainted when the pointer enters or leaves.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The keyboard moves the menu's active action without moving the pointer, so either state
        // highlights the item.
        const bool selected = m_menu->IsItemSelected(m_id) || underMouse();
        const QPalette& pal = palette();
        painter.fillRect(rect(), selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Window));
        // DrawItem receives this pen: the line-width menu draws its text and the bar's outline
        // with it.
        painter.setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::WindowText));
        m_menu->DrawItem(painter, rect(), m_id, selected);
        if (hasFocus()) {
            painter.setPen(QPen(pal.color(QPalette::WindowText), 1, Qt::DotLine));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The widget that took the press also gets the release, so dragging off the item before
        // letting go chooses nothing.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) m_menu->Choose(m_id);
    }

private:
    COwnerDrawMenu* m_menu;
    int m_id;
};

// The half is dropped: with top 10, heights 16 and 17 both give 18.
int middleOf(const QRect& r) {
    // The integer mean of top and bottom, bottom being outside the item as on Windows.
    return (r.top() + r.top() + r.height()) / 2;
}

// The shaft is the same in both arrow menus; only tip and base decide at which end the head sits
// and where it points.
void drawArrowItem(QPainter& painter, const QRect& rect, int style, CPoint tip, CPoint base) {
    QtGraphics graphics(painter);
    // Pixel-exact like the menus of the original drawing: no smoothing.
    graphics.SetSmoothing(false);
    PenDesc pen;
    pen.color = MakeARGB(255, 0, 0, 0);
    pen.width = 1;
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    const BrushDesc brush = BrushDesc::Solid(MakeARGB(255, text.red(), text.green(), text.blue()));
    DrawArrowHead(graphics, style, tip, base, 5, pen, brush);
    const int c = middleOf(rect);
    graphics.DrawLine(pen, {static_cast<double>(rect.left() + 66), static_cast<double>(c)},
                      {static_cast<double>(rect.left() + 3), static_cast<double>(c)});
}

} // namespace

COwnerDrawMenu::COwnerDrawMenu(int firstId, int count, CommandTarget target, QWidget* parent)
    : QMenu(parent), m_firstId(firstId), m_count(count), m_target(std::move(target)) {
    // Ids are consecutive: the nine line widths take 31885 to 31893.
    for (int id = firstId; id < firstId + count; ++id) {
        auto* action = new QWidgetAction(this);
        action->setData(id);
        // The item asks the menu for its size only when laid out, once the derived menu is complete.
        action->setDefaultWidget(new CMenuPictureItem(this, id));
        connect(action, &QAction::triggered, this, [this, id] { Choose(id); });
        addAction(action);
    }
    // The signal names only the newly active action, so all items are repainted to clear the old
    // highlight too. The cast requires every action of the menu to be a QWidgetAction; a separator
    // or plain action must not be added without changing it.
    connect(this, &QMenu::hovered, this, [this](QAction*) {
        for (QAction* a : actions())
            if (auto* w = static_cast<QWidgetAction*>(a)->defaultWidget()) w->update();
    });
}

QAction* COwnerDrawMenu::GetItemAction(int id) const {
    for (QAction* a : actions())
        if (a->data().toInt() == id) return a;
    return nullptr;
}

QString COwnerDrawMenu::ItemText(int) const {
    return QStringLiteral(" ");
}

// The height depends on the font alone, so the first line width, whose text is empty, is as tall
// as the others.
QSize COwnerDrawMenu::MeasureItem(int id) const {
    const QFontMetrics metrics(font());
    const QString text = ItemText(id);
    return {metrics.horizontalAdvance(text) + 50, metrics.height()};
}

// The menu closes before the target runs, so a command that opens a dialog does not do so under an
// open pop-up. An empty target is skipped.
void COwnerDrawMenu::Choose(int id) {
    close();
    if (m_target) m_target(id);
}

bool COwnerDrawMenu::IsItemSelected(int id) const {
    const QAction* active = activeAction();
    return active && active->data().toInt() == id;
}

CLineWidthMenu::CLineWidthMenu(CommandTarget target, QWidget* parent)
    : COwnerDrawMenu(kWidthFirst, 9, std::move(target), parent) {}

// 31885 gives an empty text, 31886 gives "1 pt" and 31893 gives "8 pt".
QString CLineWidthMenu::ItemText(int id) const {
    if (id <= kWidthFirst || id > kWidthFirst + 8) return {};
    return QStringLiteral("%1 pt").arg(id - kWidthFirst);
}

QRect CLineWidthMenu::BarRect(int id, const QRect& item) {
    const int k = id - (kWidthFirst - 1);
    const int c = middleOf(item);
    // Odd ids have an odd k, whose half is lost in k / 2, so the top goes up one pixel to make up
    // for it. For 31886, k = 2 and the bar runs from c - 1 to c, one pixel high; for 31893, k = 9
    // and it runs from c - 5 to c + 3, eight pixels high.
    const int top = c - (id % 2 != 0 ? 1 : 0) - k / 2;
    const int bottom = c + k / 2 - 1; // outside the bar, as the Windows rectangles are
    if (bottom <= top) return {};
    return QRect(QPoint(item.left() + 5, top), QPoint(item.left() + 44, bottom - 1));
}

void CLineWidthMenu::DrawItem(QPainter& painter, const QRect& rect, int id, bool) const {
    const QString text = ItemText(id);
    if (!text.isEmpty())
        painter.drawText(QRect(rect.left() + 50, rect.top(), rect.width() - 50, rect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
    const QRect bar = BarRect(id, rect);
    if (bar.isEmpty()) return;
    painter.fillRect(bar, QApplication::palette().color(QPalette::WindowText));
    // A one-pixel pen covers one pixel more than the rectangle's width and height, so the
    // rectangle is shrunk to keep the outline on the bar.
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
}

CLineStyleMenu::CLineStyleMenu(CommandTarget target, QWidget* parent)
    : COwnerDrawMenu(kStyleFirst, 5, std::move(target), parent) {}

void CLineStyleMenu::DrawItem(QPainter& painter, const QRect& rect, int id, bool) const {
    static const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                           Qt::DashDotDotLine};
    const int index = std::clamp(id - kStyleFirst, 0, 4);
    // Flat caps keep the gaps open: at width 3, square caps would lengthen each dash by 1.5 pixels
    // at both ends.
    QPen pen(QColor(0, 0, 0), 3, kStyles[index], Qt::FlatCap);
    painter.save();
    painter.setPen(pen);
    const int y = rect.top() + rect.height() / 2;
    painter.drawLine(rect.left() + 2, y, rect.right() - 2, y);
    painter.restore();
}

CLeftArrowMenu::CLeftArrowMenu(CommandTarget target, QWidget* parent)
    : COwnerDrawMenu(kStartArrowFirst, 6, std::move(target), parent) {}

// The blank text plus 50 pixels can be narrower than the picture, which reaches left + 66, hence
// the minimum of 70.
QSize CLeftArrowMenu::MeasureItem(int id) const {
    const QSize size = COwnerDrawMenu::MeasureItem(id);
    return {std::max(size.width(), kArrowItemWidth), size.height()};
}

void CLeftArrowMenu::DrawItem(QPainter& painter, const QRect& rect, int id, bool) const {
    const int c = middleOf(rect);
    drawArrowItem(painter, rect, id - kStartArrowFirst, {rect.left() + 3, c}, {rect.left() + 13, c});
}

CRightArrowMenu::CRightArrowMenu(CommandTarget target, QWidget* parent)
    : COwnerDrawMenu(kEndArrowFirst, 6, std::move(target), parent) {}

QSize CRightArrowMenu::MeasureItem(int id) const {
    const QSize size = COwnerDrawMenu::MeasureItem(id);
    return {std::max(size.width(), kArrowItemWidth), size.height()};
}

// Mirror of the left menu: the tip is at the right end of the shaft and the base 10 pixels before
// it.
void CRightArrowMenu::DrawItem(QPainter& painter, const QRect& rect, int id, bool) const {
    const int c = middleOf(rect);
    drawArrowItem(painter, rect, id - kEndArrowFirst, {rect.left() + 66, c}, {rect.left() + 56, c});
}
