/*
 * Works out the figure of a line's arrow head in whole pixels, paints it, and converts between
 * head styles and line-cap codes. ComputeArrowHead does the geometry without a graphics object and
 * returns a shape whose kind tells which field is filled. DrawArrowHead only switches on that
 * kind, so a new style built from the present kinds needs no change there. The two conversions
 * mirror each other for the five heads and fall back to no head.
 */
#include "core/drawing/ArrowHead.h"

#include <cmath>

ArrowHeadShape ComputeArrowHead(int style, CPoint tip, CPoint base, int size) {
    ArrowHeadShape shape;
    const int dx = tip.x - base.x;
    const int dy = tip.y - base.y;
    // Two different integer points are at least 1 apart, so the truncated length is 0 only when
    // tip and base coincide.
    const int length =
        static_cast<int>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    const CPoint middle{(tip.x + base.x) / 2, (tip.y + base.y) / 2};

    // The oval needs no direction, so it comes before the test on length: with tip and base at one
    // point r is 1 and a small circle remains.
    if (style == kArrowOval) {
        const int r = length / 2 + 1;
        shape.kind = ArrowHeadShape::Kind::ellipse;
        shape.ellipse = CRect(middle.x - r, middle.y - r, middle.x + r, middle.y + r);
        return shape;
    }
    if (style < kArrowArrow || style > kArrowDiamond || length == 0) return shape;

    // (px, -py) is the line's direction turned by a right angle and scaled to size. With tip (10,
    // 0), base (0, 0) and size 4 it is (0, -4), so the arrow's corners are (0, -4) and (0, 4).
    const int px = size * dy / length;
    const int py = size * dx / length;
    switch (style) {
    case kArrowArrow:
        shape.kind = ArrowHeadShape::Kind::filledPolygon;
        shape.polygon = {tip, {base.x + px, base.y - py}, {base.x - px, base.y + py}};
        break;
    case kArrowOpen: {
        shape.kind = ArrowHeadShape::Kind::lines;
        const CPoint left{base.x + px, base.y - py};
        const CPoint right{base.x - px, base.y + py};
        shape.lines = {{left, tip}, {tip, right}, {tip, base}};
        break;
    }
    case kArrowStealth: {
        shape.kind = ArrowHeadShape::Kind::filledPolygon;
        // The tip mirrored at the base: the wings reach as far behind the base as the tip lies in
        // front, and the base is the notch.
        const CPoint back{2 * base.x - tip.x, 2 * base.y - tip.y};
        shape.polygon = {tip, {back.x + px, back.y - py}, base, {back.x - px, back.y + py}};
        break;
    }
    case kArrowDiamond: {
        shape.kind = ArrowHeadShape::Kind::filledPolygon;
        // Half of size on each side: the same tip, base and size give the corners (5, -2) and (5,
        // 2).
        const int qx = static_cast<int>(size * dy * -0.5 / length);
        const int qy = static_cast<int>(dx * size * 0.5 / length);
        shape.polygon = {tip, {middle.x - qx, middle.y - qy}, base, {middle.x + qx, middle.y + qy}};
        break;
    }
    default:
        break;
    }
    return shape;
}

namespace {
PointF toPointF(CPoint p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}
} // namespace

void DrawArrowHead(Graphics& graphics, int style, CPoint tip, CPoint base, int size, const PenDesc& pen,
                   const BrushDesc& brush) {
    const ArrowHeadShape shape = ComputeArrowHead(style, tip, base, size);
    switch (shape.kind) {
    case ArrowHeadShape::Kind::nothing:
        break;
    case ArrowHeadShape::Kind::filledPolygon: {
        std::vector<PointF> points;
        points.reserve(shape.polygon.size());
        for (const CPoint& p : shape.polygon)
            points.push_back(toPointF(p));
        graphics.FillPolygon(brush, points, FillMode::alternate);
        graphics.DrawPolygon(pen, points);
        break;
    }
    case ArrowHeadShape::Kind::lines:
        for (const auto& [from, to] : shape.lines)
            graphics.DrawLine(pen, toPointF(from), toPointF(to));
        break;
    case ArrowHeadShape::Kind::ellipse: {
        const RectF rect{static_cast<double>(shape.ellipse.left), static_cast<double>(shape.ellipse.top),
                         static_cast<double>(shape.ellipse.Width()),
                         static_cast<double>(shape.ellipse.Height())};
        graphics.FillEllipse(brush, rect);
        graphics.DrawEllipse(pen, rect);
        break;
    }
    }
}

int ConvertFlecheToLineCap(int style) {
    switch (style) {
    case kArrowArrow:
        return static_cast<int>(LineCap::arrowAnchor);
    case kArrowOpen:
        return static_cast<int>(LineCap::openArrow);
    case kArrowStealth:
        return static_cast<int>(LineCap::stealthArrow);
    case kArrowDiamond:
        return static_cast<int>(LineCap::diamondAnchor);
    case kArrowOval:
        return static_cast<int>(LineCap::roundAnchor);
    default:
        return static_cast<int>(LineCap::noAnchor);
    }
}

int ConvertLineCapToFleche(int lineCap) {
    switch (static_cast<LineCap>(lineCap)) {
    case LineCap::roundAnchor:
        return kArrowOval;
    case LineCap::diamondAnchor:
        return kArrowDiamond;
    case LineCap::arrowAnchor:
        return kArrowArrow;
    case LineCap::openArrow:
        return kArrowOpen;
    case LineCap::stealthArrow:
        return kArrowStealth;
    default:
        return kArrowNone;
    }
}
