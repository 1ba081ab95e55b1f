#pragma once

#include "core/platform/Geometry.h"
#include "core/platform/Graphics.h"

#include <utility>
#include <vector>

// Arrow-head styles of lines, as the pickers and the format bar number them.
enum ArrowHeadStyle : int {
    kArrowNone = 0,
    kArrowArrow = 1,
    kArrowOpen = 2,
    kArrowStealth = 3,
    kArrowDiamond = 4,
    kArrowOval = 5,
};

// The figure of one arrow head in integer pixels.
struct ArrowHeadShape {
    enum class Kind { nothing, filledPolygon, lines, ellipse };
    Kind kind = Kind::nothing;
    std::vector<CPoint> polygon;                  // filledPolygon: filled (alternate rule), then outlined
    std::vector<std::pair<CPoint, CPoint>> lines; // lines: drawn with the pen
    CRect ellipse;                                // ellipse: the square of the circle, filled and outlined
};

// The head of a line whose end is at tip, the head's back at base; size is the half width of the head.
// Integer arithmetic with divisions truncated towards zero, so the heads look the same at every zoom of
// the menus. Tip and base at the same point give nothing for the styles that need a direction.
ArrowHeadShape ComputeArrowHead(int style, CPoint tip, CPoint base, int size);

// Draws the head with the pen's colour and width for its outline and the brush for its inside.
void DrawArrowHead(Graphics& graphics, int style, CPoint tip, CPoint base, int size, const PenDesc& pen,
                   const BrushDesc& brush);

// Drawing objects store a head as a line-cap code, the pickers as a style: 0 none 16, 1 arrow 20, 2 open
// 241, 3 stealth 242, 4 diamond 19, 5 oval 18. An unknown style gives no head (16), an unknown code style 0.
int ConvertFlecheToLineCap(int style);
int ConvertLineCapToFleche(int lineCap);
