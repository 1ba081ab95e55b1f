#include "RecordingGraphics.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawPoly.h"
#include "core/graph2d/GoldenBytes.h"
#include "core/platform/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using golden::Builder;
using golden::Bytes;

// The base record of an object made by the constructor with a rectangle, written out by hand.
Builder& defaultBase(Builder& b, CRect r, int ownerGraphId) {
    b.i32(2).i32(r.left).i32(r.top).i32(r.right).i32(r.bottom);
    b.bytes({7, 0, 2, 0, 0, 0});
    b.bytes({0xFF, 0xC0, 0xFF, 0xFF}).bytes({0xFF, 0xFF, 0xFF, 0x64});
    b.bytes({0xFF, 0, 0, 0}).bytes({0xFF, 0, 0, 0});
    b.bytes({1, 2, 0, 2, 4, 241, 19});
    b.text("");
    b.bytes({0, 0, 0, 0, 0, 0});
    b.i32(1).i32(-1).i32(ownerGraphId);
    return b;
}

CDrawPoly makePoly(int kind, std::initializer_list<CPoint> points) {
    CDrawPoly poly(CRect(0, 0, 0, 0), -1);
    poly.m_polyKind = kind;
    for (const CPoint& p : points)
        poly.AddPoint(p, nullptr);
    return poly;
}

// Reference: the Hermite segments of the smoothing in double precision, their tangents from the same ten
// Jacobi iterations, evaluated densely.
std::vector<PointF> hermiteReference(const std::vector<CPoint>& p) {
    const std::size_t n = p.size();
    std::vector<PointF> d(n - 1);
    std::vector<double> len(n - 1), r(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        d[i] = {double(p[i + 1].x - p[i].x), double(p[i + 1].y - p[i].y)};
        len[i] = std::hypot(d[i].x, d[i].y);
    }
    for (std::size_t i = 0; i + 2 < n; ++i)
        r[i] = len[i] / len[i + 1];
    r[n - 2] = 1;
    std::vector<PointF> t(n), rhs(n);
    std::vector<double> lo(n, 0), diag(n), up(n, 0);
    diag[0] = 2, up[0] = r[0], rhs[0] = {3 * d[0].x, 3 * d[0].y};
    for (std::size_t i = 1; i + 1 < n; ++i) {
        lo[i] = 1;
        diag[i] = 2 * r[i - 1] * (r[i - 1] + 1);
        up[i] = r[i - 1] * r[i - 1] * r[i];
        rhs[i] = {3 * (r[i - 1] * r[i - 1] * d[i].x + d[i - 1].x), 3 * (r[i - 1] * r[i - 1] * d[i].y + d[i - 1].y)};
    }
    lo[n - 1] = 1, diag[n - 1] = 2 * r[n - 2], rhs[n - 1] = {3 * d[n - 2].x, 3 * d[n - 2].y};
    for (std::size_t i = 0; i < n; ++i)
        t[i] = {rhs[i].x / diag[i], rhs[i].y / diag[i]};
    for (int it = 0; it < 10; ++it) {
        std::vector<PointF> u(n);
        for (std::size_t i = 0; i < n; ++i) {
            PointF s = rhs[i];
            if (i > 0) s = {s.x - lo[i] * t[i - 1].x, s.y - lo[i] * t[i - 1].y};
            if (i + 1 < n) s = {s.x - up[i] * t[i + 1].x, s.y - up[i] * t[i + 1].y};
            u[i] = {s.x / diag[i], s.y / diag[i]};
        }
        t = u;
    }
    std::vector<PointF> out;
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (int k = 0; k <= 400; ++k) {
            const double s = k / 400.0;
            const double h1 = s * s * s - 2 * s * s + s, h2 = 3 * s * s - 2 * s * s * s, h3 = s * s * s - s * s;
            out.push_back({p[i].x + h1 * t[i].x + h2 * d[i].x + h3 * r[i] * t[i + 1].x,
                           p[i].y + h1 * t[i].y + h2 * d[i].y + h3 * r[i] * t[i + 1].y});
        }
    return out;
}

} // namespace

TEST(DrawPoly, RecordWithSixteenBitCountsAndDamagedRecordsRefused) {
    CDrawPoly poly = makePoly(CDrawPoly::closedCurve, {{0, 0}, {100, 50}, {-30, 70}});
    poly.m_position = {5, 6, 7, 8};
    Builder b;
    defaultBase(b, {5, 6, 7, 8}, -1).i32(2).u16(3).u16(10).bytes({3});
    b.i32(0).i32(0).i32(100).i32(50).i32(-30).i32(70);
    EXPECT_EQ(ArchiveBytes(poly), b.get());
    const CDrawPoly lu = golden::load<CDrawPoly>(b.get());
    EXPECT_EQ(lu.GetPoints(), poly.GetPoints());
    EXPECT_EQ(lu.GetCapacity(), 10);
    EXPECT_EQ(lu.m_polyKind, 3);
    EXPECT_EQ(lu.m_position, CRect(5, 6, 7, 8));
    golden::expectEveryTruncationRefused<CDrawPoly>(b.get());

    // A capacity below the count, and a count larger than the bytes left.
    Builder small;
    defaultBase(small, {0, 0, 0, 0}, -1).i32(2).u16(3).u16(2).bytes({0});
    small.i32(0).i32(0).i32(1).i32(1).i32(2).i32(2);
    Builder huge;
    defaultBase(huge, {0, 0, 0, 0}, -1).i32(2).u16(60000).u16(60000).bytes({0}).i32(1).i32(1);
    for (const Bytes& bytes : {small.get(), huge.get()}) {
        CDrawPoly object;
        CArchive ar(bytes);
        EXPECT_THROW(object.Serialize(ar), CArchiveException);
    }
    // Read by class name, as documents hold them.
    EXPECT_NE(CRuntimeClass::FromName("CDrawPoly"), nullptr);
}

TEST(DrawPoly, PointsCapacityAndCap) {
    CDrawPoly poly(CRect(0, 0, 0, 0), -1);
    poly.m_polyKind = CDrawPoly::polyline;
    EXPECT_EQ(poly.GetCapacity(), 0);
    for (int i = 0; i < 10; ++i)
        poly.AddPoint({i * 10, 0}, nullptr);
    poly.AddPoint({90, 0}, nullptr); // the last point again
    EXPECT_EQ(poly.GetPointCount(), 10);
    EXPECT_EQ(poly.GetCapacity(), 10);
    poly.AddPoint({200, 0}, nullptr);
    EXPECT_EQ(poly.GetPointCount(), 11);
    EXPECT_EQ(poly.GetCapacity(), 20);

    // An object one point short of the cap takes one more, then refuses.
    Builder b;
    defaultBase(b, {0, 0, 0, 0}, -1).i32(2).u16(65534).u16(65534).bytes({1});
    for (int i = 0; i < 65534; ++i)
        b.i32(i).i32(i % 7);
    CDrawPoly full = golden::load<CDrawPoly>(b.get());
    EXPECT_TRUE(full.AddPoint({-1, -1}, nullptr));
    EXPECT_EQ(full.GetCapacity(), 65535);
    EXPECT_FALSE(full.AddPoint({-2, -2}, nullptr));
    EXPECT_EQ(full.GetPointCount(), 65535);
    // Still a record that reads back whole.
    golden::expectRoundTrip(full);
}

TEST(DrawPoly, BoundsOfPolylinesAndCurves) {
    // A straight horizontal polyline is 40 units high and is hit within the band of its line.
    const CDrawPoly flat = makePoly(CDrawPoly::polyline, {{0, 0}, {100, 0}});
    EXPECT_EQ(flat.m_position, CRect(-20, -20, 120, 20));
    EXPECT_TRUE(flat.Intersects({50, 4, 51, 5}));
    EXPECT_FALSE(flat.Intersects({50, 8, 51, 9}));

    // Chords of 800 and 80 units are sampled in 100 and 10 steps, each segment with its two ends.
    CDrawPoly steps = makePoly(CDrawPoly::curve, {{0, 0}, {800, 0}, {800, 80}});
    EXPECT_EQ(steps.GetSmoothPoints().size(), 101u + 11u);

    // The bounds hold the curve evaluated independently (the margin absorbs single precision).
    const std::vector<CPoint> zigzag = {{0, 0}, {300, 400}, {500, -200}, {900, 300}, {1000, 0}, {400, -600}};
    CDrawPoly closed(CRect(0, 0, 0, 0), -1);
    closed.m_polyKind = CDrawPoly::closedCurve;
    for (const CPoint& p : zigzag)
        closed.AddPoint(p, nullptr);
    CRect bounds = closed.m_position;
    bounds.NormalizeRect();
    bool overshoots = false;
    for (const PointF& p : hermiteReference(zigzag)) {
        EXPECT_GE(p.x, bounds.left + 15);
        EXPECT_LE(p.x, bounds.right - 15);
        EXPECT_GE(p.y, bounds.top + 15);
        EXPECT_LE(p.y, bounds.bottom - 15);
        overshoots = overshoots || p.y > 400;
    }
    EXPECT_TRUE(overshoots) << "the curve must pass outside the control points for the test to mean much";

    // A repeated control point (moved onto its neighbour) is skipped, not divided by.
    closed.MoveHandleTo(3, {300, 400}, nullptr);
    for (const CPoint& p : closed.GetSmoothPoints())
        EXPECT_LT(std::abs(p.x) + std::abs(p.y), 5000);
}

TEST(DrawPoly, HitTestsByKind) {
    const CDrawPoly triangle = makePoly(CDrawPoly::polygon, {{0, 0}, {200, 0}, {100, 200}});
    EXPECT_TRUE(triangle.Intersects({100, 50, 101, 51}));
    EXPECT_FALSE(triangle.Intersects({10, 150, 11, 151}));
    const CDrawPoly open = makePoly(CDrawPoly::polyline, {{0, 0}, {200, 0}, {100, 200}});
    EXPECT_FALSE(open.Intersects({100, 50, 101, 51}));
    EXPECT_TRUE(open.Intersects({150, 100, 151, 101}));
    const CDrawPoly curve = makePoly(CDrawPoly::curve, {{0, 0}, {200, 0}, {100, 200}});
    EXPECT_FALSE(curve.Intersects({100, 50, 101, 51}));
    const CDrawPoly closed = makePoly(CDrawPoly::closedCurve, {{0, 0}, {200, 0}, {100, 200}});
    EXPECT_TRUE(closed.Intersects({100, 50, 101, 51}));
    const CDrawPoly single = makePoly(CDrawPoly::curve, {{0, 0}});
    EXPECT_FALSE(single.Intersects({0, 0, 1, 1}));
}

TEST(DrawPoly, MovesOffsetsClonesAndAttributes) {
    CDrawPoly poly = makePoly(CDrawPoly::polygon, {{0, 0}, {100, 0}, {50, 80}});
    const CRect before = poly.m_position;
    // A larger rectangle moves the points with its left-top corner, without stretching them.
    poly.MoveTo({before.left + 10, before.top + 5, before.right + 300, before.bottom + 300}, nullptr);
    EXPECT_EQ(poly.GetPoints(), (std::vector<CPoint>{{10, 5}, {110, 5}, {60, 85}}));
    poly.Offset(-10, -5);
    EXPECT_EQ(poly.GetPoints(), (std::vector<CPoint>{{0, 0}, {100, 0}, {50, 80}}));
    EXPECT_EQ(poly.m_position.left, before.left);

    poly.m_linkId = 12;
    poly.m_page = 3;
    poly.m_fillColour = 0x80112233;
    const auto clone = poly.Clone();
    const auto* copy = dynamic_cast<const CDrawPoly*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPoints(), poly.GetPoints());
    EXPECT_EQ(copy->GetCapacity(), poly.GetCapacity());
    EXPECT_EQ(copy->m_linkId, -1);
    EXPECT_EQ(copy->m_page, 3);
    EXPECT_EQ(copy->m_fillColour, 0x80112233u);
    EXPECT_EQ(ArchiveBytes(*copy).size(), ArchiveBytes(poly).size());

    CDrawPoly other = makePoly(CDrawPoly::curve, {{1, 1}, {5, 9}});
    other.CopyAttributes(poly);
    EXPECT_EQ(other.m_polyKind, CDrawPoly::polygon);
    EXPECT_EQ(other.GetPointCount(), 2);
    EXPECT_EQ(other.GetHandleCount(), 2);
    EXPECT_EQ(other.GetHandle(2), CPoint(5, 9));
}

TEST(DrawPoly, DrawingByKind) {
    // A polygon with flags 0 is still filled (colour as stored, alpha included) and outlined.
    CDrawPoly polygon = makePoly(CDrawPoly::polygon, {{0, 0}, {100, 0}, {50, 80}});
    polygon.m_flags = 0;
    polygon.m_fillColour = 0x80FF0000;
    polygon.m_transparency = 50;
    RecordingGraphics g;
    polygon.Draw(g);
    ASSERT_EQ(g.Of("fill polygon").size(), 1u);
    EXPECT_EQ(g.Of("fill polygon")[0]->brush.color, 0x80FF0000u);
    EXPECT_EQ(g.Of("draw polygon").size(), 1u);

    // An open curve is one cardinal spline through its points, from the first to the last.
    CDrawPoly curve = makePoly(CDrawPoly::curve, {{0, 0}, {100, 100}, {200, 0}});
    RecordingGraphics gc;
    curve.Draw(gc);
    ASSERT_EQ(gc.Of("draw path").size(), 1u);
    const auto& elements = gc.Of("draw path")[0]->path.Elements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[1].points[2], (PointF{100, 100}));
    EXPECT_EQ(elements[2].points[2], (PointF{200, 0}));
    // Tension 0.5: the control point after the middle one is a sixth of the chord from its neighbours.
    EXPECT_NEAR(elements[2].points[0].x, 100 + 200.0 / 6, 1e-9);
    EXPECT_NEAR(elements[2].points[0].y, 100, 1e-9);

    // A closed curve with a centred picture shows it only inside the curve.
    CDrawPoly closed = makePoly(CDrawPoly::closedCurve, {{0, 0}, {100, 0}, {50, 80}});
    closed.m_fillKind = 2;
    closed.m_pictureWrap = 4;
    closed.m_picturePath = "/tmp/picture.png";
    RecordingGraphics gp;
    gp.hasImage = true;
    gp.image = {96, 96, 96, 96};
    closed.Draw(gp);
    ASSERT_EQ(gp.Of("image").size(), 1u);
    const auto* image = gp.Of("image")[0];
    EXPECT_EQ(image->rect.width, 100);
    EXPECT_FALSE(image->path.IsEmpty());
    EXPECT_EQ(image->path.Elements().back().op, GraphicsPath::Op::close);
    EXPECT_TRUE(gp.Of("fill path").empty());
    EXPECT_EQ(gp.Of("draw path").size(), 1u);
}
