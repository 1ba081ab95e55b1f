/*
 * Keeps a list of points shown as a polygon, an open polyline, or an open or closed curve, with
 * the object's box around them. Curves have two forms: Draw uses the Bézier path of
 * CardinalSpline, while the box and the hit test use the short straight pieces of SmoothPolyline.
 * Changes to single points go through RecalcBounds, which repaints the old and the new place;
 * moving the whole object shifts box and points together instead. m_smoothPoints is only a cache,
 * filled again by smooth() just before it is read here.
 */
#include "core/drawing/DrawPoly.h"

#include "core/drawing/DrawDocument.h"
#include "core/platform/Archive.h"

#include <algorithm>
#include <cmath>
#include <limits>

IMPLEMENT_SERIAL(CDrawPoly, CDrawObj, 0)

namespace {

constexpr std::int32_t kVersionPoly = 2;
// Room added on each side of the points: a lone point at (100, 100) gets a box from 80 to 120 on
// both axes. A horizontal or vertical line thus also has a box with an area, which the overlap
// test in Intersects needs.
constexpr int kMarge = 20;

CRect normalised(CRect rect) {
    rect.NormalizeRect();
    return rect;
}

PointF toPointF(CPoint p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

// Whether segments ab and cd share a point.
bool segmentsMeet(PointF a, PointF b, PointF c, PointF d) {
    const auto cross = [](PointF o, PointF p, PointF q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
    const auto within = [](PointF o, PointF p, PointF q) {
        return std::min(o.x, p.x) <= q.x && q.x <= std::max(o.x, p.x) && std::min(o.y, p.y) <= q.y &&
               q.y <= std::max(o.y, p.y);
    };
    // Each sign tells on which side of one segment an end of the other lies; opposite signs in
    // both pairs mean a true crossing.
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // A zero means an end lies on the other's line, and the box test decides whether it is on the
    // segment itself. This catches touching ends and overlaps in line: (0,0)-(10,0) and
    // (5,0)-(5,5) meet through d3 = 0.
    return (d1 == 0 && within(c, d, a)) || (d2 == 0 && within(c, d, b)) || (d3 == 0 && within(a, b, c)) ||
           (d4 == 0 && within(a, b, d));
}

// Even-odd rule.
bool insidePolygon(std::span<const CPoint> polygon, PointF p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const PointF a = toPointF(polygon[i]);
        const PointF b = toPointF(polygon[j]);
        // The test on y is half-open, so a corner shared by two edges is not counted twice as the
        // ray passes it. It also skips horizontal edges, which keeps the divisor from being 0.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

} // namespace

namespace drawing {

// Passes a cubic through every point with tangents that make direction and curvature continuous at
// the joints and the curvature zero at both ends. The tangents solve a system with three terms a
// row, approximated by repeated substitution, and each cubic is then sampled into whole
// coordinates. Fewer than two distinct points come back as they are.
std::vector<CPoint> SmoothPolyline(std::span<const CPoint> input) {
    // A chord of no length has no direction and would divide by zero in the ratios: its repeated point is
    // dropped.
    std::vector<CPoint> p;
    p.reserve(input.size());
    for (const CPoint& q : input)
        if (p.empty() || q != p.back()) p.push_back(q);
    const std::size_t n = p.size();
    if (n < 2) return p;

    struct V {
        float x = 0, y = 0;
    };
    std::vector<V> d(n - 1);
    std::vector<float> len(n - 1), r(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Subtracted in 64 bits, since the difference of two ints can overflow an int.
        d[i] = {static_cast<float>(std::int64_t{p[i + 1].x} - p[i].x),
                static_cast<float>(std::int64_t{p[i + 1].y} - p[i].y)};
        len[i] = std::sqrt(d[i].x * d[i].x + d[i].y * d[i].y);
    }
    for (std::size_t i = 0; i + 2 < n; ++i)
        r[i] = len[i] / len[i + 1];
    // The last segment has no successor to compare with, so its ratio is 1. With two points this
    // gives both tangents equal to the chord, a straight line.
    r[n - 2] = 1;

    // Rows: a·T(i−1) + b·T(i) + c·T(i+1) = rhs.
    std::vector<float> a(n, 0), b(n, 0), c(n, 0);
    std::vector<V> rhs(n);
    b[0] = 2;
    c[0] = r[0];
    rhs[0] = {3 * d[0].x, 3 * d[0].y};
    // Inner rows equate the second derivatives of the two cubics that meet at point i; q, the
    // ratio of their chord lengths, allows for their different scales. For (0,0), (100,0),
    // (100,100) every ratio is 1 and the x parts of the tangents tend to 125, 50 and −25.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const float q = r[i - 1];
        a[i] = 1;
        b[i] = 2 * q * (q + 1);
        c[i] = q * q * r[i];
        rhs[i] = {3 * (q * q * d[i].x + d[i - 1].x), 3 * (q * q * d[i].y + d[i - 1].y)};
    }
    a[n - 1] = 1;
    b[n - 1] = 2 * r[n - 2];
    rhs[n - 1] = {3 * d[n - 2].x, 3 * d[n - 2].y};

    std::vector<V> t(n), next(n);
    // Every b is positive because repeated points were dropped and no chord has length 0.
    for (std::size_t i = 0; i < n; ++i)
        t[i] = {rhs[i].x / b[i], rhs[i].y / b[i]};
    // Each round reads only t and writes only next, so the result does not depend on the order of
    // the rows. The fixed ten rounds give an approximation, not the exact solution.
    for (int iteration = 0; iteration < 10; ++iteration) {
        for (std::size_t i = 0; i < n; ++i) {
            V s = rhs[i];
            if (i > 0) {
                s.x -= a[i] * t[i - 1].x;
                s.y -= a[i] * t[i - 1].y;
            }
            if (i + 1 < n) {
                s.x -= c[i] * t[i + 1].x;
                s.y -= c[i] * t[i + 1].y;
            }
            next[i] = {s.x / b[i], s.y / b[i]};
        }
        std::swap(t, next);
    }

    // One sample every 8 units, within the bounds per segment and per curve.
    std::vector<std::int64_t> pas(n - 1);
    std::int64_t total = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::int64_t dx = std::int64_t{p[i + 1].x} - p[i].x;
        const std::int64_t dy = std::int64_t{p[i + 1].y} - p[i].y;
        // The longer axis decides: a chord of (100, 40) gets 100 / 8 = 12 steps before the cap,
        // and a very short one still gets 1.
        pas[i] = std::clamp<std::int64_t>(std::max(std::abs(dx), std::abs(dy)) / 8, 1, kPasParSegment);
        total += pas[i];
    }
    // A segment of k steps yields k + 1 points, so one point per segment is taken off the
    // allowance first. It never falls below one step per segment. With a total of 3000 and 1000
    // allowed, 90 steps become 30.
    const std::int64_t permis =
        std::max<std::int64_t>(kPointsParCourbe - std::int64_t(n - 1), std::int64_t(n - 1));
    if (total > permis)
        for (std::int64_t& k : pas)
            k = std::max<std::int64_t>(1, k * permis / total);

    std::vector<CPoint> out;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The end tangent is brought to this segment's scale; the next segment starts with t[i +
        // 1] unscaled.
        const V e{r[i] * t[i + 1].x, r[i] * t[i + 1].y};
        const int steps = static_cast<int>(pas[i]);
        const float x0 = static_cast<float>(p[i].x), y0 = static_cast<float>(p[i].y);
        // Both ends are included: s = 0 gives p[i] and s = 1 gives p[i + 1], so inner points
        // appear twice in a row in the result.
        for (int k = 0; k <= steps; ++k) {
            const float s = static_cast<float>(k) / static_cast<float>(steps);
            const float h1 = s * s * s - 2 * s * s + s;
            const float h2 = 3 * s * s - 2 * s * s * s;
            const float h3 = s * s * s - s * s;
            const float x = x0 + h1 * t[i].x + h2 * d[i].x + h3 * e.x;
            const float y = y0 + h1 * t[i].y + h2 * d[i].y + h3 * e.y;
            // Truncated toward zero; a runaway value of a degenerate set of points stays in range.
            constexpr float kLimit = drawing::kLimiteCoordonnee;
            out.push_back({static_cast<int>(std::clamp(x, -kLimit, kLimit)),
                           static_cast<int>(std::clamp(y, -kLimit, kLimit))});
        }
    }
    return out;
}

// Joins the points by Bézier pieces whose control points are offset along the tangents. With
// tension 0.5, points 60 apart on a line get offsets of 20, a third of the chord, at the ends as
// well thanks to the factor 2. A single point leaves a path with nothing but its start.
GraphicsPath CardinalSpline(std::span<const PointF> p, double tension) {
    GraphicsPath path;
    if (p.empty()) return path;
    path.MoveTo(p[0]);
    const std::size_t n = p.size();
    const double k = tension / 3;
    // The tangent at a point runs from its predecessor to its successor; the ends use their one neighbour.
    const auto tangent = [&](std::size_t i) {
        const PointF before = p[i == 0 ? 0 : i - 1];
        const PointF after = p[i + 1 == n ? i : i + 1];
        const double f = (i == 0 || i + 1 == n) ? 2 : 1;
        return PointF{f * k * (after.x - before.x), f * k * (after.y - before.y)};
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const PointF t0 = tangent(i);
        const PointF t1 = tangent(i + 1);
        path.BezierTo({p[i].x + t0.x, p[i].y + t0.y}, {p[i + 1].x - t1.x, p[i + 1].y - t1.y}, p[i + 1]);
    }
    return path;
}

bool PolygonRegionTouchesRect(std::span<const CPoint> polygon, const CRect& rect) {
    if (polygon.size() < 3) return false;
    const CRect r = normalised(rect);
    const PointF corners[] = {toPointF({r.left, r.top}), toPointF({r.right, r.top}), toPointF({r.right, r.bottom}),
                              toPointF({r.left, r.bottom})};
    // Corners inside the polygon catch a rectangle lying wholly within it. The loop below catches
    // the reverse, a vertex inside the rectangle, and then edges that cross it with no vertex or
    // corner inside.
    for (const PointF& c : corners)
        if (insidePolygon(polygon, c)) return true;
    if (insidePolygon(polygon, {(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0})) return true;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const PointF a = toPointF(polygon[i]);
        // The modulo adds the side from the last point back to the first.
        const PointF b = toPointF(polygon[(i + 1) % polygon.size()]);
        if (a.x >= r.left && a.x <= r.right && a.y >= r.top && a.y <= r.bottom) return true;
        for (int e = 0; e < 4; ++e)
            if (segmentsMeet(a, b, corners[e], corners[(e + 1) % 4])) return true;
    }
    return false;
}

} // namespace drawing

CDrawPoly::CDrawPoly(const CRect& position, int ownerGraphId) : CDrawObj(position, ownerGraphId) {}

void CDrawPoly::invalidate(CDrawView* view) {
    if (view)
        view->InvalObj(*this);
    else
        Repaint();
}

// False means the list is full. A point equal to the last one is not added but counts as success,
// so a caller may pass the same position repeatedly.
bool CDrawPoly::AddPoint(CPoint point, CDrawView* view) {
    if (GetPointCount() >= kMaxPoints) return false;
    if (!m_points.empty() && m_points.back() == point) return true;
    // This capacity is a number of the object's own, saved in its record; it grows by steps up to
    // kMaxPoints and is not the vector's.
    if (GetPointCount() == m_pointCapacity)
        m_pointCapacity = std::min(kMaxPoints, m_pointCapacity + kCapacityStep);
    m_points.push_back(point);
    // RecalcBounds has already repainted when it returns true; otherwise the box is unchanged but
    // the new segment must still be shown.
    if (!RecalcBounds(view)) invalidate(view);
    return true;
}

void CDrawPoly::RemoveLastPoint(CDrawView* view) {
    if (m_points.empty()) return;
    // Repainted before the change, while the object still has the box that covers the point.
    invalidate(view);
    m_points.pop_back();
    if (!RecalcBounds(view)) invalidate(view);
}

void CDrawPoly::smooth() const {
    m_smoothPoints = drawing::SmoothPolyline(m_points);
}

// True only when the box changed, and then both repaints are done. An empty list leaves the old
// box and returns false.
bool CDrawPoly::RecalcBounds(CDrawView* view) {
    if (m_points.empty()) return false;
    CRect bounds{m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y};
    const auto take = [&](const std::vector<CPoint>& points) {
        for (const CPoint& p : points) {
            bounds.left = std::min(bounds.left, p.x);
            bounds.right = std::max(bounds.right, p.x);
            bounds.top = std::min(bounds.top, p.y);
            bounds.bottom = std::max(bounds.bottom, p.y);
        }
    };
    // A curve can swing outside its points, so its samples are measured as well as computed here.
    // Up to two points it is straight and the points suffice.
    if (isCurve() && m_points.size() > 2) {
        smooth();
        take(m_smoothPoints);
    } else {
        take(m_points);
    }
    bounds.InflateRect(kMarge, kMarge);
    if (bounds == m_position) return false;
    // Called on both sides of the assignment, so that the old place is erased and the new one
    // drawn.
    invalidate(view);
    m_position = bounds;
    invalidate(view);
    return true;
}

int CDrawPoly::GetHandleCount() const {
    return GetPointCount();
}

CPoint CDrawPoly::GetHandle(int handle) const {
    // Handles are numbered from 1, one for each point; other numbers go to the base class.
    if (handle < 1 || handle > GetPointCount()) return CDrawObj::GetHandle(handle);
    return m_points[static_cast<std::size_t>(handle - 1)];
}

HandleCursor CDrawPoly::GetHandleCursor(int) const {
    return HandleCursor::arrow;
}

// Only the shift of the left and top edges is applied to the points. A position of another size
// becomes the box but does not stretch the shape.
void CDrawPoly::MoveTo(const CRect& position, CDrawView* view) {
    if (position == m_position) return;
    invalidate(view);
    const int dx = position.left - m_position.left;
    const int dy = position.top - m_position.top;
    for (CPoint& p : m_points) {
        p.x += dx;
        p.y += dy;
    }
    m_position = position;
    invalidate(view);
}

void CDrawPoly::Offset(int dx, int dy) {
    CDrawObj::Offset(dx, dy);
    for (CPoint& p : m_points) {
        // Added in 64 bits and then limited, so a large shift cannot overflow.
        p.x = drawing::BorneCoordonnee(std::int64_t{p.x} + dx);
        p.y = drawing::BorneCoordonnee(std::int64_t{p.y} + dy);
    }
    m_smoothPoints.clear();
}

void CDrawPoly::MoveHandleTo(int handle, CPoint point, CDrawView* view) {
    if (handle < 1 || handle > GetPointCount()) return;
    CPoint& p = m_points[static_cast<std::size_t>(handle - 1)];
    if (p == point) return;
    p = point;
    // The result is ignored and a repaint follows in any case: a point inside the box can move
    // without changing it.
    RecalcBounds(view);
    invalidate(view);
}

bool CDrawPoly::Intersects(const CRect& rect) const {
    CRect inter;
    if (!inter.IntersectRect(normalised(m_position), normalised(rect))) return false;
    // Line hits are tested at this one corner, as for a click, while the region test takes the
    // whole rectangle.
    const CPoint point{rect.left, rect.top};
    const auto onSegments = [&](const std::vector<CPoint>& points) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            if (HitTestLine(point, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y)) return true;
        return false;
    };
    switch (m_polyKind) {
    case polygon:
        return drawing::PolygonRegionTouchesRect(m_points, rect);
    case polyline:
        return onSegments(m_points);
    case curve:
    case closedCurve:
        if (m_points.size() < 2) return false;
        smooth();
        if (onSegments(m_smoothPoints)) return true;
        // The samples end at the last point; the region test adds the interior and the side back
        // to the first point, both taken from the straight polygon.
        return m_polyKind == closedCurve && drawing::PolygonRegionTouchesRect(m_points, rect);
    default:
        return false;
    }
}

GraphicsPath CDrawPoly::curvePath(bool backToFirst) const {
    std::vector<PointF> points;
    points.reserve(m_points.size() + 1);
    for (const CPoint& p : m_points)
        points.push_back(toPointF(p));
    // Repeating the first point makes the closing stretch a curve too, where Close alone would
    // draw a straight line. The two ends still take their tangents from one neighbour each, so a
    // corner can show at that point.
    if (backToFirst && !points.empty()) points.push_back(points.front());
    GraphicsPath path = drawing::CardinalSpline(points);
    if (backToFirst) path.Close();
    return path;
}

void CDrawPoly::Draw(Graphics& graphics) {
    graphics.SetSmoothing(false);
    const CRect& p = m_position;
    // The fill needs a rectangle with positive sizes, whichever way the position runs.
    RectF r{static_cast<double>(p.left), static_cast<double>(p.top), static_cast<double>(p.right - p.left),
            static_cast<double>(p.bottom - p.top)};
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }

    std::vector<PointF> points;
    points.reserve(m_points.size());
    for (const CPoint& q : m_points)
        points.push_back(toPointF(q));

    GraphicsPath outline;
    if (m_polyKind == polygon || m_polyKind == polyline) {
        if (!points.empty()) {
            outline.MoveTo(points[0]);
            for (std::size_t i = 1; i < points.size(); ++i)
                outline.LineTo(points[i]);
            outline.Close();
        }
    } else {
        outline = curvePath(true);
    }
    // Polygons and curves take the fill colour as stored, alpha included.
    const std::optional<BrushDesc> brush = MakeFillBrush(r, outline, m_fillColour);
    const PenDesc pen = MakeLinePen();

    switch (m_polyKind) {
    case polygon: {
        if (points.size() < 2) break;
        // The picture comes first; if it cannot be drawn the brush is used, if there is one. The
        // line is drawn last so that the fill does not cover it.
        const bool drawn = m_fillKind == 2 && DrawPictureFill(graphics, r, outline);
        if (!drawn && brush) graphics.FillPolygon(*brush, points, FillMode::alternate);
        graphics.DrawPolygon(pen, points);
        break;
    }
    case polyline:
        if (points.size() >= 2) graphics.DrawLines(pen, points);
        break;
    case curve:
        if (points.size() >= 2) graphics.DrawPath(pen, curvePath(false));
        break;
    case closedCurve: {
        if (points.size() < 2) break;
        const bool drawn = m_fillKind == 2 && DrawPictureFill(graphics, r, outline);
        if (!drawn && brush) graphics.FillPath(*brush, outline);
        graphics.DrawPath(pen, outline);
        break;
    }
    default:
        break;
    }
}

std::unique_ptr<CDrawObj> CDrawPoly::Clone() const {
    auto copy = std::make_unique<CDrawPoly>(m_position, m_ownerGraphId);
    // Named with its class so that only the base part is copied; the kind is set below with the
    // points. The cached samples are left out, as they can be computed again.
    copy->CDrawObj::CopyAttributes(*this);
    copy->m_points = m_points;
    copy->m_pointCapacity = m_pointCapacity;
    copy->m_polyKind = m_polyKind;
    return copy;
}

void CDrawPoly::CopyAttributes(const CDrawObj& other) {
    CDrawObj::CopyAttributes(other);
    // An object of another class has no kind to give, so this one keeps its own.
    if (const auto* poly = dynamic_cast<const CDrawPoly*>(&other)) m_polyKind = poly->m_polyKind;
}

void CDrawPoly::Serialize(CArchive& ar) {
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kVersionPoly;
        ar << static_cast<std::uint16_t>(m_points.size()) << static_cast<std::uint16_t>(m_pointCapacity);
        ar << static_cast<std::uint8_t>(m_polyKind);
        for (const CPoint& p : m_points)
            ar << std::int32_t{p.x} << std::int32_t{p.y};
        return;
    }
    std::int32_t version = 0;
    std::uint16_t count = 0, capacity = 0;
    std::uint8_t kind = 0;
    ar >> version >> count >> capacity >> kind;
    // Both checks come before the vector is sized. A point takes 8 bytes, so a count of 1000 needs
    // 8000 bytes left in the archive.
    if (capacity < count) ar.Fail(CArchiveException::Cause::badLength, "points d'une ligne brisée");
    if (static_cast<std::size_t>(count) * 8 > ar.BytesLeft()) ar.Fail(CArchiveException::Cause::endOfFile);
    std::vector<CPoint> points(count);
    for (CPoint& p : points) {
        std::int32_t x = 0, y = 0;
        ar >> x >> y;
        p = {drawing::BorneCoordonnee(x), drawing::BorneCoordonnee(y)};
    }
    // The points replace the old ones only after all have been read, so an exception in the loop
    // leaves the former list whole.
    m_points = std::move(points);
    m_points.reserve(capacity);
    m_pointCapacity = capacity;
    m_polyKind = kind;
    m_smoothPoints.clear();
}
