#pragma once

#include <QRect>

#include <string>

class QPainter;

// The legend cells of the grids: a light box holding a sample of the curve style (line, colour, point
// symbol) whose "#"-separated text form the cell holds. The text itself is never drawn.
class CADLegendeCellType {
public:
    CADLegendeCellType() = default;
    virtual ~CADLegendeCellType() = default;

    virtual void OnDraw(QPainter& painter, const QRect& rect, const std::string& text) const;
};
