/*
 * Paints a legend cell in layers, a light box with a black border and then the curve sample parsed
 * from the cell's text, leaving the painter's state as it was found.
 */
#include "gui/ui/ADLegendeCellType.h"

#include "core/graph2d/Graphe.h"
#include "core/graph2d/Legende.h"
#include "gui/platform/QtGraphics.h"

#include <QPainter>

#include <cstdlib>

void CADLegendeCellType::OnDraw(QPainter& painter, const QRect& rect, const std::string& text) const {
    painter.save();
    QtGraphics graphics(painter);
    PenDesc pen;
    pen.color = MakeARGB(255, 0, 0, 0);
    pen.width = 1.0;
    const RectF box{static_cast<double>(rect.left()), static_cast<double>(rect.top()),
                    static_cast<double>(std::abs(rect.width())), static_cast<double>(std::abs(rect.height()))};
    graphics.FillRectangle(BrushDesc::Solid(MakeARGB(255, 250, 250, 250)), box);
    graphics.DrawRectangle(pen, box);
    // QRect::right() is left + width - 1, hence the + 1 below: left 10 and width 50 give 59, then
    // 60, the same edge as the box.
    CLegende legende;
    ParseLegende(legende, text, "#");
    // The sample over the box, with the box's pen (not DrawExemple, whose white ground would cover it).
    DrawLegendeExemple(graphics, pen, CRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1), legende);
    painter.restore();
}
