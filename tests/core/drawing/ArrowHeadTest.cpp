/*
 * Checks arrow head geometry and drawing on integer points small enough to work out by hand.
 * ComputeArrowHead is tested by itself first, for its polygon, line, ellipse and empty results.
 * DrawArrowHead then runs against a RecordingGraphics that logs surface calls as strings, so that
 * both their kind and their order can be compared. The last test covers the conversions between
 * style numbers and line-cap codes.
 */
#include "core/drawing/ArrowHead.h"

#include "core/platform/NullGraphics.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kind = ArrowHeadShape::Kind;

// Expected corners worked out by hand from the rules: dx = tip - base, L = floor(|tip - base|),
// px = size*dy/L and py = size*dx/L truncated towards zero, midpoint (tip + base) / 2.
TEST(ArrowHead, PolygonsOfTheFilledStyles) {
    struct Case {
        const char* name;
        int style;
        CPoint tip, base;
        int size;
        std::vector<CPoint> expected;
    };
    // The corner after the tip is (x + px, y - py) and the opposite one (x - px, y + py); the
    // opposed signs make them square to the shaft. On the slant that gives (3 - 4, 4 + 3) = (-1,
    // 7) and (3 + 4, 4 - 3) = (7, 1). The arrow centres them on the base, the stealth on a point
    // as far behind the base as the tip is in front, the diamond on the midpoint with halved
    // offsets.
    const Case cases[] = {
        // Start-arrow menu: dx = -10, dy = 0, L = 10, px = 0, py = -5.
        {"arrow pointing left", kArrowArrow, {3, 10}, {13, 10}, 5, {{3, 10}, {13, 15}, {13, 5}}},
        // dx = -3, dy = -4, L = 5: px = -4, py = -3; both corners are 5 away from the base, square to it.
        {"arrow on a 3-4-5 slant", kArrowArrow, {0, 0}, {3, 4}, 5, {{0, 0}, {-1, 7}, {7, 1}}},
        // dx = -7, dy = -3, L = 7: px = -15/7 = -2 (not -3 as flooring would give), py = -5.
        {"division truncates towards zero", kArrowArrow, {0, 0}, {7, 3}, 5, {{0, 0}, {5, 8}, {9, -2}}},
        // End-arrow menu: dx = 10, L = 10, px = 0, py = 5, back point (46, 10).
        {"stealth pointing right",
         kArrowStealth,
         {66, 10},
         {56, 10},
         5,
         {{66, 10}, {46, 5}, {56, 10}, {46, 15}}},
        // qy = 10*5*0.5/10 = 2.5 truncated to 2, qx = 0, midpoint (61, 10).
        {"diamond pointing right",
         kArrowDiamond,
         {66, 10},
         {56, 10},
         5,
         {{66, 10}, {61, 8}, {56, 10}, {61, 12}}},
        // qy = -2.5 truncated to -2 (towards zero), midpoint (8, 10).
        {"diamond pointing left", kArrowDiamond, {3, 10}, {13, 10}, 5, {{3, 10}, {8, 12}, {13, 10}, {8, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArrowHeadShape shape = ComputeArrowHead(c.style, c.tip, c.base, c.size);
        EXPECT_EQ(shape.kind, Kind::filledPolygon);
        // Vector equality compares order too: the right corners listed from another start, or the
        // other way round, fail.
        EXPECT_EQ(shape.polygon, c.expected);
    }
}

TEST(ArrowHead, OpenArrowIsThreeLinesFromTheTip) {
    const ArrowHeadShape shape = ComputeArrowHead(kArrowOpen, {66, 10}, {56, 10}, 5);
    // Stops the test on another kind, since the line list would then say nothing useful.
    ASSERT_EQ(shape.kind, Kind::lines);
    // Here px = 0 and py = 5, so the barbs end at (56, 10 - 5) and (56, 10 + 5), and the third
    // line is the shaft. The first line runs towards the tip, the other two away from it, and the
    // comparison keeps these directions.
    const std::vector<std::pair<CPoint, CPoint>> expected = {
        {{56, 5}, {66, 10}}, {{66, 10}, {56, 15}}, {{66, 10}, {56, 10}}};
    EXPECT_EQ(shape.lines, expected);
}

TEST(ArrowHead, OvalIsACircleOnTheMidpoint) {
    struct Case {
        const char* name;
        CPoint tip, base;
        CRect expected;
    };
    const Case cases[] = {
        // L = 10, r = 10/2 + 1 = 6 around (61, 10).
        {"horizontal", {66, 10}, {56, 10}, {55, 4, 67, 16}},
        // L = floor(sqrt(2)*10) = 14, r = 8 around (5, 5).
        {"diagonal", {10, 10}, {0, 0}, {-3, -3, 13, 13}},
        // Needs no direction: a point gives the smallest circle, r = 1.
        {"tip on base", {5, 5}, {5, 5}, {4, 4, 6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size passed has no part in the expected boxes: the radius comes from L alone.
        const ArrowHeadShape shape = ComputeArrowHead(kArrowOval, c.tip, c.base, 5);
        EXPECT_EQ(shape.kind, Kind::ellipse);
        EXPECT_EQ(shape.ellipse, c.expected);
    }
}

TEST(ArrowHead, NothingForNoStyleUnknownStylesAndZeroLength) {
    struct Case {
        const char* name;
        int style;
        CPoint tip, base;
    };
    // With the tip on the base L is 0, and L is the divisor in px and py, so these styles have no
    // direction to build from. The oval is left out because it still gives a circle there.
    const Case cases[] = {
        {"no arrow", kArrowNone, {66, 10}, {56, 10}},
        {"style above the last", 6, {66, 10}, {56, 10}},
        {"negative style", -1, {66, 10}, {56, 10}},
        {"arrow of zero length", kArrowArrow, {4, 4}, {4, 4}},
        {"open arrow of zero length", kArrowOpen, {4, 4}, {4, 4}},
        {"stealth of zero length", kArrowStealth, {4, 4}, {4, 4}},
        {"diamond of zero length", kArrowDiamond, {4, 4}, {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArrowHeadShape shape = ComputeArrowHead(c.style, c.tip, c.base, 5);
        EXPECT_EQ(shape.kind, Kind::nothing);
        EXPECT_TRUE(shape.polygon.empty());
        EXPECT_TRUE(shape.lines.empty());
    }
}

// Records the calls that reach the surface, in order.
class RecordingGraphics : public NullGraphics {
public:
    // Grows with each logged call and is not cleared here, so a separate count needs a new
    // recorder.
    std::vector<std::string> calls;
    std::vector<PointF> lastPolygon;
    void DrawLine(const PenDesc&, PointF, PointF) override { calls.push_back("line"); }
    // No expected list names lines, rect, fillRect, path or fillPath; logging them makes a head
    // drawn through one of them fail.
    void DrawLines(const PenDesc&, std::span<const PointF>) override { calls.push_back("lines"); }
    void DrawRectangle(const PenDesc&, const RectF&) override { calls.push_back("rect"); }
    void FillRectangle(const BrushDesc&, const RectF&) override { calls.push_back("fillRect"); }
    void DrawEllipse(const PenDesc&, const RectF&) override { calls.push_back("ellipse"); }
    void FillEllipse(const BrushDesc&, const RectF&) override { calls.push_back("fillEllipse"); }
    void DrawPolygon(const PenDesc&, std::span<const PointF> points) override {
        calls.push_back("polygon");
        // Copied because a span only views the caller's points, which may be gone when the test
        // reads them.
        lastPolygon.assign(points.begin(), points.end());
    }
    void FillPolygon(const BrushDesc&, std::span<const PointF>, FillMode mode) override {
        // The fill mode goes into the string so that the call list checks it as well.
        calls.push_back(mode == FillMode::alternate ? "fillPolygon alternate" : "fillPolygon winding");
    }
    void DrawPath(const PenDesc&, const GraphicsPath&) override { calls.push_back("path"); }
    void FillPath(const BrushDesc&, const GraphicsPath&) override { calls.push_back("fillPath"); }
};

TEST(ArrowHead, DrawFillsBeforeOutlining) {
    struct Case {
        const char* name;
        int style;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"none", kArrowNone, {}},
        {"arrow", kArrowArrow, {"fillPolygon alternate", "polygon"}},
        {"open", kArrowOpen, {"line", "line", "line"}},
        {"stealth", kArrowStealth, {"fillPolygon alternate", "polygon"}},
        {"diamond", kArrowDiamond, {"fillPolygon alternate", "polygon"}},
        {"oval", kArrowOval, {"fillEllipse", "ellipse"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingGraphics g;
        DrawArrowHead(g, c.style, {66, 10}, {56, 10}, 5, PenDesc{}, BrushDesc{});
        EXPECT_EQ(g.calls, c.expected);
    }
    RecordingGraphics g;
    // Same input as the first polygon row, so the outline must receive those corners, tip first,
    // as PointF.
    DrawArrowHead(g, kArrowArrow, {3, 10}, {13, 10}, 5, PenDesc{}, BrushDesc{});
    const std::vector<PointF> expected = {{3, 10}, {13, 15}, {13, 5}};
    EXPECT_EQ(g.lastPolygon, expected);
}

} // namespace

// Reference: the table of heads and their line-cap codes, read both ways, with the values outside it.
TEST(ArrowHeadCaps, ConversionsBothWays) {
    struct Case {
        int style;
        int cap;
    };
    // Checking both directions on one row makes styles 0 to 5 survive a round trip, such as 3 to
    // 242 to 3.
    for (const Case c : {Case{0, 16}, Case{1, 20}, Case{2, 241}, Case{3, 242}, Case{4, 19}, Case{5, 18}}) {
        EXPECT_EQ(ConvertFlecheToLineCap(c.style), c.cap) << c.style;
        EXPECT_EQ(ConvertLineCapToFleche(c.cap), c.style) << c.cap;
    }
    // Outside the table a style falls back to the code of style 0, so 9 gives 16, which reads back
    // as 0.
    for (int style : {-1, 6, 9, 1000})
        EXPECT_EQ(ConvertFlecheToLineCap(style), 16) << style;
    // 16 is the one listed code here, and it gives 0 by the table; 17, 21, 240 and 243 sit right
    // beside listed codes, so a range test in place of exact matches would show.
    for (int cap : {-1, 0, 2, 16, 17, 21, 240, 243, 0x7FFFFFFF})
        EXPECT_EQ(ConvertLineCapToFleche(cap), 0) << cap;
}
