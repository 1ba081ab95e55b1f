#include "RecordingGraphics.h"

#include "core/drawing/DocObserver.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawObj.h"
#include "core/drawing/DrawText.h"
#include "core/graph2d/GoldenBytes.h"
#include "core/platform/ArchiveBytes.h"
#include "core/document/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using golden::Builder;
using golden::Bytes;

// The base record of an object made by the constructor with a rectangle, written out by hand.
Builder& defaultBase(Builder& b, CRect r, int ownerGraphId) {
    b.i32(2).i32(r.left).i32(r.top).i32(r.right).i32(r.bottom);
    b.bytes({7, 0, 2, 0, 0, 0});                                      // flags … transparency
    b.bytes({0xFF, 0xC0, 0xFF, 0xFF}).bytes({0xFF, 0xFF, 0xFF, 0x64}); // fill colours, alpha first
    b.bytes({0xFF, 0, 0, 0}).bytes({0xFF, 0, 0, 0});                   // line colours
    b.bytes({1, 2, 0, 2, 4, 241, 19});                                 // width … arrow styles
    b.text("");
    b.bytes({0, 0, 0, 0, 0, 0}); // wrap, swap, stretch, line fill kind, line gradient mode, transparency
    b.i32(1).i32(-1).i32(ownerGraphId);
    return b;
}

// A view at a zoom: client pixels are page units times the zoom, y down.
class ZoomView : public CDrawView {
public:
    explicit ZoomView(double zoom, Graphics* measure = nullptr) : m_zoom(zoom), m_measure(measure) {}
    bool IsActiveView() const override { return true; }
    bool IsSelected(const CDrawObj&) const override { return false; }
    CPoint DocToClient(CPoint p) const override {
        return {static_cast<int>(p.x * m_zoom), static_cast<int>(-p.y * m_zoom)};
    }
    CPoint ClientToDoc(CPoint p) const override {
        return {static_cast<int>(p.x / m_zoom), static_cast<int>(-p.y / m_zoom)};
    }
    double GetZoomScale() const override { return m_zoom; }
    void InvalObj(CDrawObj&) override { ++invalidations; }
    Graphics* GetMeasureGraphics() override { return m_measure; }
    int invalidations = 0;

private:
    double m_zoom;
    Graphics* m_measure;
};


} // namespace

TEST(DrawShapes, RecordsOfShapesAndTextBoxes) {
    CDrawRect ellipse(CRect(10, 50, 60, 20), 3);
    ellipse.m_shapeKind = CDrawRect::ellipse;
    ellipse.m_roundness = {5, 7};
    Builder rect;
    defaultBase(rect, {10, 50, 60, 20}, 3).i32(2).bytes({2}).i32(5).i32(7);
    EXPECT_EQ(ArchiveBytes(ellipse), rect.get());
    const CDrawRect lu = golden::load<CDrawRect>(rect.get());
    EXPECT_EQ(lu.m_shapeKind, 2);
    EXPECT_EQ(lu.m_roundness, CPoint(5, 7));
    golden::expectEveryTruncationRefused<CDrawRect>(rect.get());

    CDrawText texte(CRect(0, 30, 100, 0), -1);
    texte.m_texte = "pH = 7";
    texte.m_fontStyle = 3;
    texte.m_trimming = 4;
    texte.m_hAlign = 2;
    Builder text;
    defaultBase(text, {0, 30, 100, 0}, -1).i32(2).bytes({0}).i32(16).i32(16);
    text.i32(2).i32(0).text("pH = 7").bytes({0xFF, 0, 0, 0}).text("Arial").bytes({12, 3, 4, 1, 2, 1});
    EXPECT_EQ(ArchiveBytes(texte), text.get());
    const CDrawText t = golden::load<CDrawText>(text.get());
    EXPECT_EQ(t.m_texte, "pH = 7");
    EXPECT_EQ(t.m_fontStyle, 3);
    EXPECT_EQ(t.m_trimming, 4);
    EXPECT_EQ(t.m_hAlign, 2);
    EXPECT_EQ(t.m_vAlign, 1);
    EXPECT_EQ(t.m_textColour, 0xFF000000u);
    golden::expectRoundTrip(texte);
    golden::expectEveryTruncationRefused<CDrawText>(text.get());
}

TEST(DrawShapes, ClassesAreRegisteredAndTextBoxesAreNotShapesToClassTests) {
    for (const char* name : {"CDrawRect", "CDrawText", "CDrawGraphe"}) {
        const CRuntimeClass* rc = CRuntimeClass::FromName(name);
        ASSERT_NE(rc, nullptr) << name;
        EXPECT_EQ(rc->m_wSchema, 0) << name;
    }
    const CDrawText texte(CRect(0, 10, 10, 0), -1);
    EXPECT_FALSE(texte.IsKindOf(RUNTIME_CLASS(CDrawRect)));
    EXPECT_TRUE(texte.IsKindOf(RUNTIME_CLASS(CDrawObj)));
    const CDrawGraphe cadre(CRect(0, 10, 10, 0), 0);
    EXPECT_TRUE(cadre.IsKindOf(RUNTIME_CLASS(CDrawRect)));
}

TEST(DrawShapes, HandlesOfRectanglesLinesAndRoundedRectangles) {
    CDrawRect r(CRect(0, 100, 200, 0), -1);
    EXPECT_EQ(r.GetHandleCount(), 8);
    const CPoint expected[] = {{0, 100}, {0, 100}, {100, 100}, {200, 100}, {200, 50},
                               {200, 0}, {100, 0},  {0, 0},     {0, 50},    {0, 100}};
    for (int n = 0; n <= 9; ++n)
        EXPECT_EQ(r.GetHandle(n), expected[n]) << n;
    EXPECT_EQ(r.GetHandleCursor(1), HandleCursor::sizeNWSE);
    EXPECT_EQ(r.GetHandleCursor(6), HandleCursor::sizeNS);
    EXPECT_EQ(r.GetHandleCursor(7), HandleCursor::sizeNESW);
    EXPECT_EQ(r.GetHandleCursor(8), HandleCursor::sizeWE);

    r.m_shapeKind = CDrawRect::line;
    EXPECT_EQ(r.GetHandleCount(), 2);
    EXPECT_EQ(r.GetHandle(2), CPoint(200, 0));
    r.MoveHandleTo(2, {150, 20}, nullptr);
    EXPECT_EQ(r.m_position, CRect(0, 100, 150, 20));

    // The roundness handle sits at (right − rx, bottom − ry) of the rectangle normalised by value, and
    // cannot pass the centre nor the far edges minus one.
    CDrawRect round(CRect(0, 100, 200, 0), -1);
    round.m_shapeKind = CDrawRect::roundRectangle;
    EXPECT_EQ(round.GetHandleCount(), 9);
    EXPECT_EQ(round.GetHandle(9), CPoint(192, 92));
    EXPECT_EQ(round.GetHandleCursor(9), HandleCursor::sizeAll);
    round.MoveHandleTo(9, {0, 0}, nullptr);
    EXPECT_EQ(round.m_roundness, CPoint(200, 100));
    round.MoveHandleTo(9, {500, 500}, nullptr);
    EXPECT_EQ(round.m_roundness, CPoint(2, 2));
    EXPECT_EQ(round.m_position, CRect(0, 100, 200, 0));
}

TEST(DrawShapes, HitTestsOfBodiesAndHandles) {
    const CDrawRect r(CRect(0, 100, 100, 0), -1);
    struct Case {
        CPoint point;
        int hit;
    };
    // Left and top are inside, right and bottom outside.
    const Case body[] = {{{0, 50}, 1}, {{100, 50}, 0}, {{50, 100}, 1}, {{50, 0}, 0}, {{-1, 50}, 0}};
    for (const Case& c : body)
        EXPECT_EQ(r.HitTest(c.point, nullptr, false), c.hit) << c.point.x << "," << c.point.y;

    // Handle squares are 3 pixels each way whatever a zoom below 100 %, 3 × zoom above.
    ZoomView half(0.5);
    ZoomView full(1);
    ZoomView triple(3);
    EXPECT_EQ(r.HitTest({105, 105}, &half, true), 3);
    EXPECT_EQ(r.HitTest({105, 105}, &full, true), 0);
    EXPECT_EQ(r.HitTest({102, 102}, &full, true), 3);
    EXPECT_EQ(r.HitTest({102, 102}, &triple, true), 3);
    EXPECT_EQ(r.GetHandleRect(3, &triple), CRect(97, 103, 103, 97));
}

TEST(DrawShapes, ObjectsOfAnotherPageAreNeverHit) {
    doctest::ProfileScope profile;
    CMolvariaDoc doc;
    CDrawObj* r = doc.AddObject(std::make_unique<CDrawRect>(CRect(0, 100, 100, 0), -1));
    EXPECT_EQ(r->HitTest({50, 50}, nullptr, false), 1);
    r->m_page = 2;
    EXPECT_EQ(r->HitTest({50, 50}, nullptr, false), 0);
}

TEST(DrawShapes, IntersectionsFollowTheShape) {
    struct Case {
        const char* name;
        int kind;
        CRect position;
        CRect query;
        bool touches;
    };
    const Case cases[] = {
        {"rectangle corner", CDrawRect::rectangle, {0, 100, 100, 0}, {1, 1, 2, 2}, true},
        {"ellipse corner", CDrawRect::ellipse, {0, 100, 100, 0}, {1, 1, 2, 2}, false},
        {"ellipse centre", CDrawRect::ellipse, {0, 100, 100, 0}, {50, 50, 51, 51}, true},
        {"rounded corner", CDrawRect::roundRectangle, {0, 100, 100, 0}, {1, 1, 2, 2}, false},
        {"rounded edge", CDrawRect::roundRectangle, {0, 100, 100, 0}, {50, 1, 51, 2}, true},
        {"near a horizontal line", CDrawRect::line, {0, 50, 100, 50}, {50, 53, 51, 54}, true},
        {"beyond the band", CDrawRect::line, {0, 50, 100, 50}, {50, 57, 51, 58}, false},
        {"on a diagonal arrow", CDrawRect::arrow, {0, 100, 100, 0}, {50, 50, 51, 51}, true},
        {"off a diagonal arrow", CDrawRect::arrow, {0, 100, 100, 0}, {80, 80, 81, 81}, false},
        {"near a line of no length", CDrawRect::line, {10, 10, 10, 10}, {12, 12, 13, 13}, true},
        {"far from a line of no length", CDrawRect::line, {10, 10, 10, 10}, {30, 30, 31, 31}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawRect shape(c.position, -1);
        shape.m_shapeKind = c.kind;
        shape.m_roundness = {40, 40};
        EXPECT_EQ(shape.Intersects(c.query), c.touches);
    }
    // The band test: g = (lineWidth + 10) / 2 = 5 for width 1; a zero-length segment is a disc of radius g.
    const CDrawRect line(CRect(0, 0, 0, 0), -1);
    EXPECT_TRUE(line.HitTestLine({3, 4}, 0, 0, 0, 0));
    EXPECT_FALSE(line.HitTestLine({4, 4}, 0, 0, 0, 0));
    EXPECT_TRUE(line.HitTestLine({50, 5}, 0, 0, 100, 0));
    EXPECT_FALSE(line.HitTestLine({50, 7}, 0, 0, 100, 0));

    // A horizontal line inside a rectangle is inside it although its own rectangle has no area.
    CDrawRect flat(CRect(10, 50, 90, 50), -1);
    EXPECT_TRUE(flat.IsInside(CRect(0, 100, 100, 0)));
    EXPECT_FALSE(flat.IsInside(CRect(20, 100, 100, 0)));
}

TEST(DrawShapes, MovesInvalidateTheOldAndNewAreas) {
    CDrawRect r(CRect(0, 100, 100, 0), -1);
    ZoomView view(1);
    r.MoveTo(CRect(0, 100, 100, 0), &view);
    EXPECT_EQ(view.invalidations, 0);
    r.MoveTo(CRect(10, 110, 110, 10), &view);
    EXPECT_EQ(view.invalidations, 2);
    r.MoveHandleTo(5, {200, -20}, &view);
    EXPECT_EQ(r.m_position, CRect(10, 110, 200, -20));
    r.Offset(5, -5);
    EXPECT_EQ(r.m_position, CRect(15, 105, 205, -25));
}

TEST(DrawShapes, AttributesCommandsAndCopies) {
    CDrawRect r(CRect(0, 10, 10, 0), 4);
    EXPECT_EQ(r.SetStyleValue(0, 5), 0);
    EXPECT_EQ(r.m_lineWidth, 5);
    EXPECT_EQ(r.SetStyleValue(2, 17), 2);
    EXPECT_EQ(r.SetStyleValue(3, 18), 3);
    EXPECT_EQ(r.m_startArrowStyle, 17);
    EXPECT_EQ(r.m_endArrowStyle, 18);
    EXPECT_EQ(r.SetStyleValue(7, 1), 6);
    r.SetArrow(kCommandFlecheGauche, 20);
    EXPECT_EQ(r.GetArrow(kCommandFlecheGauche), 20);
    EXPECT_EQ(r.GetArrow(kCommandFlecheDroite), 18);
    EXPECT_EQ(r.GetArrow(1234), 16);
    r.SetCouleurLigne(RGB(10, 20, 30));
    EXPECT_EQ(r.m_lineColour, 0xFF0A141Eu);
    EXPECT_EQ(r.GetColour(), RGB(10, 20, 30));
    const CCharFormat format = r.GetCharFormat();
    EXPECT_EQ(format.size, 60u);
    EXPECT_EQ(format.height, 240);
    EXPECT_EQ(format.face, "Arial");

    r.m_linkId = 77;
    r.m_shapeKind = CDrawRect::ellipse;
    r.m_page = 3;
    const auto copy = r.Clone();
    ASSERT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CDrawRect));
    const auto& c = static_cast<const CDrawRect&>(*copy);
    EXPECT_EQ(c.m_position, r.m_position);
    EXPECT_EQ(c.m_ownerGraphId, 4);
    EXPECT_EQ(c.m_linkId, -1);
    EXPECT_EQ(c.m_page, 3);
    EXPECT_EQ(c.m_shapeKind, CDrawRect::ellipse);
    EXPECT_EQ(c.m_lineColour, r.m_lineColour);
    EXPECT_EQ(ArchiveBytes(c).size(), ArchiveBytes(r).size());

    // A frame copies to a plain rectangle.
    CDrawGraphe cadre(CRect(0, 50, 80, 0), 2);
    cadre.m_fillColour = 0xFF102030;
    const auto plain = cadre.Clone();
    EXPECT_EQ(plain->GetRuntimeClass(), RUNTIME_CLASS(CDrawRect));
    EXPECT_EQ(plain->m_fillColour, 0xFF102030u);
    EXPECT_EQ(plain->m_position, cadre.m_position);
}

TEST(DrawShapes, SolidFillsTakeTheirOpacityFromTheTransparency) {
    struct Case {
        int transparency;
        int alpha;
    };
    // alpha = (100 − transparency) × 255 / 100, integer division; the stored alpha is not used.
    for (const Case c : {Case{0, 255}, Case{50, 127}, Case{100, 0}}) {
        CDrawRect r(CRect(0, 100, 100, 0), -1);
        r.m_fillColour = 0x10112233;
        r.m_transparency = c.transparency;
        RecordingGraphics g;
        r.Draw(g);
        const auto fills = g.Of("fill path");
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0]->brush.kind, BrushKind::solid);
        EXPECT_EQ(fills[0]->brush.color, MakeARGB(c.alpha, 0x11, 0x22, 0x33));
    }
}

TEST(DrawShapes, FillKindsBecomeBrushes) {
    const RectF box{0, 0, 100, 50}; // the rectangle (0, 50, 100, 0) starts at its bottom on the y-up page
    struct Case {
        const char* name;
        int fillKind;
        int gradientMode;
        int swap;
        BrushKind kind;
        PointF start;
        PointF end;
        ARGB first;
    };
    constexpr ARGB a = 0xFF0000FF;
    constexpr ARGB b = 0xFFFF0000;
    const Case cases[] = {
        {"hatch", 1, 0, 0, BrushKind::hatch, {}, {}, a},
        {"picture", 2, 0, 0, BrushKind::texture, {}, {}, MakeARGB(255, 0, 0, 0)},
        {"path gradient", 3, 0, 0, BrushKind::pathGradient, {}, {}, a},
        {"path gradient swapped", 3, 0, 1, BrushKind::pathGradient, {}, {}, b},
        {"horizontal", 4, 0, 0, BrushKind::linearGradient, {0, 0}, {100, 0}, a},
        {"vertical", 4, 1, 0, BrushKind::linearGradient, {0, 0}, {0, 50}, b},
        {"backward diagonal", 4, 2, 0, BrushKind::linearGradient, {100, 0}, {0, 50}, b},
        {"forward diagonal", 4, 9, 0, BrushKind::linearGradient, {0, 0}, {100, 50}, b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawRect r(CRect(0, 50, 100, 0), -1);
        r.m_fillKind = c.fillKind;
        r.m_gradientMode = c.gradientMode;
        r.m_gradientSwap = c.swap;
        r.m_fillColour = a;
        r.m_fillColour2 = b;
        r.m_hatchStyle = 7;
        r.m_pictureWrap = 3;
        r.m_picturePath = "/images/fond.png";
        RecordingGraphics g;
        r.Draw(g);
        const auto fills = g.Of("fill path");
        ASSERT_EQ(fills.size(), 1u);
        const BrushDesc& brush = fills[0]->brush;
        EXPECT_EQ(brush.kind, c.kind);
        if (c.kind == BrushKind::linearGradient) {
            EXPECT_EQ(brush.start, c.start);
            EXPECT_EQ(brush.end, c.end);
        }
        if (c.kind != BrushKind::texture) {
            EXPECT_EQ(brush.color, c.first);
        }
        if (c.kind == BrushKind::hatch) {
            EXPECT_EQ(brush.hatchStyle, 7);
            EXPECT_EQ(brush.color2, b);
        }
        if (c.kind == BrushKind::texture) {
            EXPECT_EQ(brush.wrap, WrapMode::tileFlipXY);
            EXPECT_TRUE(brush.flipY);
            EXPECT_EQ(brush.imagePath, "/images/fond.png");
        }
        EXPECT_EQ(g.Of("draw path").size(), 1u);
    }
    // Another kind fills nothing; the flags choose fill and outline.
    CDrawRect r(CRect(0, 50, 100, 0), -1);
    r.m_fillKind = 9;
    RecordingGraphics g;
    r.Draw(g);
    EXPECT_TRUE(g.Of("fill path").empty());
    r.m_fillKind = 0;
    r.m_flags = 2;
    RecordingGraphics onlyFill;
    r.Draw(onlyFill);
    EXPECT_EQ(onlyFill.Of("fill path").size(), 1u);
    EXPECT_TRUE(onlyFill.Of("draw path").empty());
    EXPECT_EQ(box.width, 100);
}

TEST(DrawShapes, PicturesStretchedOrClampedAreDrawnInTheShape) {
    CDrawRect r(CRect(0, 100, 100, 0), -1);
    r.m_fillKind = 2;
    r.m_picturePath = "/images/fond.png";
    r.m_pictureStretch = 1;
    RecordingGraphics g;
    r.Draw(g);
    ASSERT_EQ(g.Of("image").size(), 1u);
    EXPECT_EQ(g.Of("image")[0]->rect, (RectF{0, 0, 100, 100}));
    EXPECT_TRUE(g.Of("fill path").empty());

    // Clamped: a picture of 200 × 100 pixels at 100 dpi is 200 × 100 page units, centred and cut.
    r.m_pictureStretch = 0;
    r.m_pictureWrap = 4;
    RecordingGraphics clamp;
    clamp.hasImage = true;
    clamp.image = {200, 100, 100, 100};
    r.Draw(clamp);
    ASSERT_EQ(clamp.Of("image").size(), 1u);
    EXPECT_EQ(clamp.Of("image")[0]->rect, (RectF{-50, 0, 200, 100}));
    // A picture that cannot be read paints nothing, the outline is still drawn.
    RecordingGraphics missing;
    r.Draw(missing);
    EXPECT_TRUE(missing.Of("image").empty());
    EXPECT_TRUE(missing.Of("fill path").empty());
    EXPECT_EQ(missing.Of("draw path").size(), 1u);
}

TEST(DrawShapes, RoundedCornersAreCutToHalfTheSize) {
    CDrawRect r(CRect(0, 100, 20, 0), -1);
    r.m_shapeKind = CDrawRect::roundRectangle;
    r.m_roundness = {100, 100};
    const GraphicsPath path = r.ShapePath();
    int arcs = 0;
    for (const auto& e : path.Elements()) {
        if (e.op != GraphicsPath::Op::arc) continue;
        ++arcs;
        EXPECT_EQ(e.ellipse.width, 20);  // rx cut to half the width
        EXPECT_EQ(e.ellipse.height, 100); // ry cut to half the height
        EXPECT_EQ(e.sweepAngle, 90);
    }
    EXPECT_EQ(arcs, 4);
}

TEST(DrawShapes, ArrowHeadsSitAtTheirCornersScaledByTheirSize) {
    // Start head (style 20, size 3) at (right, bottom) = (100, 0); end head (style 241, size 4) at (0, 100).
    const double k = std::sqrt(0.5);
    for (int width : {2, 0}) {
        SCOPED_TRACE(width);
        CDrawRect arrow(CRect(0, 100, 100, 0), -1);
        arrow.m_shapeKind = CDrawRect::arrow;
        arrow.m_lineWidth = width;
        arrow.m_startArrowStyle = 20;
        arrow.m_startArrowSize = 3;
        arrow.m_endArrowStyle = 241;
        arrow.m_endArrowSize = 4;
        RecordingGraphics g;
        arrow.Draw(g);
        // The triangle (−1, −1), (1, 0), (−1, 1) in head units along the outward direction (k, −k).
        const auto filled = g.Of("fill polygon");
        ASSERT_EQ(filled.size(), 1u);
        const std::vector<PointF>& tri = filled[0]->points;
        ASSERT_EQ(tri.size(), 3u);
        EXPECT_NEAR(tri[0].x, 100 - 6 * k, 1e-9);
        EXPECT_NEAR(tri[0].y, 0, 1e-9);
        EXPECT_NEAR(tri[1].x, 100 + 3 * k, 1e-9);
        EXPECT_NEAR(tri[1].y, -3 * k, 1e-9);
        // The open V is stroked, its tip 2 units out; the line runs one unit past its end (inset −1).
        const auto stroked = g.Of("lines");
        ASSERT_EQ(stroked.size(), 1u);
        EXPECT_NEAR(stroked[0]->points[1].x, -8 * k, 1e-9);
        EXPECT_NEAR(stroked[0]->points[1].y, 100 + 8 * k, 1e-9);
        const auto lines = g.Of("line");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->points[0], (PointF{100, 0}));
        EXPECT_NEAR(lines[0]->points[1].x, -4 * k, 1e-9);
        EXPECT_NEAR(lines[0]->points[1].y, 100 + 4 * k, 1e-9);
    }
    // Swapping the corners swaps the heads' places; no outline, no arrow.
    CDrawRect swapped(CRect(100, 0, 0, 100), -1);
    swapped.m_shapeKind = CDrawRect::arrow;
    swapped.m_startArrowStyle = 20;
    swapped.m_endArrowStyle = 16;
    RecordingGraphics g;
    swapped.Draw(g);
    ASSERT_EQ(g.Of("fill polygon").size(), 1u);
    EXPECT_NEAR(g.Of("fill polygon")[0]->points[1].y, 100 + 2 * k, 1e-9);
    EXPECT_TRUE(g.Of("lines").empty());
    swapped.m_flags = 2;
    RecordingGraphics none;
    swapped.Draw(none);
    EXPECT_TRUE(none.calls.empty());
}

TEST(DrawShapes, AGradientOutlineRunsAcrossTheShape) {
    CDrawRect r(CRect(0, 50, 100, 0), -1);
    r.m_lineFillKind = 4;
    r.m_lineGradientMode = 1;
    r.m_lineColour = 0xFF00FF00;
    r.m_lineColour2 = 0xFF0000FF;
    r.m_dashStyle = 3;
    RecordingGraphics g;
    r.Draw(g);
    const auto outline = g.Of("draw path");
    ASSERT_EQ(outline.size(), 1u);
    const PenDesc& pen = outline[0]->pen;
    EXPECT_TRUE(pen.gradient);
    EXPECT_EQ(pen.gradientStart, (PointF{0, 0}));
    EXPECT_EQ(pen.gradientEnd, (PointF{0, 50}));
    EXPECT_EQ(pen.color, 0xFF00FF00u);
    EXPECT_EQ(pen.gradientColor2, 0xFF0000FFu);
    EXPECT_EQ(pen.dashStyle, DashStyle::dashDot);
    EXPECT_EQ(pen.dashCap, DashCap::round);
}
