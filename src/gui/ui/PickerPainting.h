#pragma once

#include "core/platform/Graphics.h"

#include <QColor>
#include <QPalette>
#include <QRect>

class QPainter;
class QWidget;

// Parts of drawing that the picker buttons, their pop-ups and the hatch well share.

// The system's edge width, and the width of a picker's drop-down arrow.
int PickerEdgeWidth();
int PickerArrowWidth(const QWidget* widget);

QColor ColourFromColorRef(COLORREF colour);
QColor ColourFromArgb(ARGB colour);
COLORREF ColorRefFromColour(const QColor& colour);
inline RectF ToRectF(const QRect& rect) {
    return {double(rect.x()), double(rect.y()), double(rect.width()), double(rect.height())};
}

// The popup's position: at the requested point, kept on the screen, above the button when it would pass
// the bottom.
QPoint KeepPopupOnScreen(const QRect& popup, const QRect& buttonGlobal, const QRect& screen);
// The screen rectangle where the widget's pop-up goes.
QRect PopupScreenRect(const QWidget* anchor, QPoint at);

// The next box of a grid of count boxes for an arrow key, as the arrow and hatch pickers move: left and
// right run along the rows and wrap at the ends, up and down move a row and wrap to the last or the first
// box. From no box (-1), forwards goes to the first and backwards to the last. -1 for another key, or for
// left and right when rowKeys is false (a single column).
int StepInGrid(int key, int from, int count, int columns, bool rowKeys = true);

// Shows the tooltip of the box under the pointer, or hides it when the text is empty.
void ShowBoxTooltip(QWidget* widget, QPoint globalPos, const QString& text, const QRect& box);

// The three edges of the class library's drawing: a raised edge, a sunken one, and a one-pixel frame.
void DrawRaisedEdge(QPainter& painter, const QRect& rect, const QPalette& palette);
void DrawSunkenEdge(QPainter& painter, const QRect& rect, const QPalette& palette);
