/*
 * Gives the pickers and their pop-ups common measures, colour conversions, edges, pop-up placement
 * and arrow-key movement. The functions keep no state of their own. To place itself, a pop-up gets
 * its screen from PopupScreenRect and passes that to KeepPopupOnScreen.
 */
#include "gui/ui/PickerPainting.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

int PickerEdgeWidth() {
    return 2;
}

int PickerArrowWidth(const QWidget* widget) {
    const int thumb = widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
    // Follows the scroll bar's thickness but does not drop below five edges, 10 pixels.
    return std::max({5 * PickerEdgeWidth(), thumb, 5 * PickerEdgeWidth(), thumb});
}

QColor ColourFromColorRef(COLORREF colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

QColor ColourFromArgb(ARGB colour) {
    return QColor(ArgbRed(colour), ArgbGreen(colour), ArgbBlue(colour), ArgbAlpha(colour));
}

// A COLORREF has no alpha, so the colour's transparency is lost here.
COLORREF ColorRefFromColour(const QColor& colour) {
    return RGB(colour.red(), colour.green(), colour.blue());
}

QPoint KeepPopupOnScreen(const QRect& popup, const QRect& buttonGlobal, const QRect& screen) {
    QPoint at = popup.topLeft();
    // QRect::right() is the last pixel inside, hence the + 1. On a screen 1920 wide starting at 0,
    // a pop-up 102 wide at x = 1850 would end at 1952 and moves to 1818.
    if (at.x() + popup.width() > screen.right() + 1)
        at.setX(screen.right() + 1 - popup.width());
    // Tested after the right side, so that a pop-up wider than the screen shows its left part.
    if (at.x() < screen.left())
        at.setX(screen.left());
    if (at.y() + popup.height() > screen.bottom() + 1)
        at.setY(buttonGlobal.top() - popup.height());
    return at;
}

QRect PopupScreenRect(const QWidget* anchor, QPoint at) {
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen && anchor)
        screen = anchor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, the huge rectangle leaves ordinary positions as they are.
    return screen ? screen->geometry() : QRect(0, 0, 1 << 16, 1 << 16);
}

void DrawRaisedEdge(QPainter& painter, const QRect& rect, const QPalette& palette) {
    // drawLine paints both end points, so the far sides are moved one pixel in to stay within
    // rect.
    const QRect r = rect.adjusted(0, 0, -1, -1);
    painter.save();
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.restore();
}

void DrawSunkenEdge(QPainter& painter, const QRect& rect, const QPalette& palette) {
    const QRect r = rect.adjusted(0, 0, -1, -1);
    painter.save();
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.restore();
}

int StepInGrid(int key, int from, int count, int columns, bool rowKeys) {
    if (count <= 0 || columns <= 0)
        return -1;
    const int last = count - 1;
    const bool none = from < 0 || from > last;
    switch (key) {
    case Qt::Key_Left:
        return !rowKeys ? -1 : none || from == 0 ? last : from - 1;
    case Qt::Key_Right:
        return !rowKeys ? -1 : none || from == last ? 0 : from + 1;
    case Qt::Key_Up:
        // With six boxes in three columns, Up from 4 gives 1 and from 1 gives 5, the last; Down
        // from 1 gives 4 and from 4 gives 0.
        return none || from - columns < 0 ? last : from - columns;
    case Qt::Key_Down:
        return none || from + columns > last ? 0 : from + columns;
    default:
        return -1;
    }
}

void ShowBoxTooltip(QWidget* widget, QPoint globalPos, const QString& text, const QRect& box) {
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, text, widget, box);
}
