#pragma once

#include "core/drawing/DrawObj.h"

#include <cstdint>
#include <span>
#include <vector>

// An object made of a list of points: closed polygons, open polylines (freehand scribbles too), open curves
// and closed curves. Curves are drawn as cardinal splines; their bounds and hit test follow a smoothing of
// their own, cubic segments through the points sampled into short segments.
class CDrawPoly : public CDrawObj {
    DECLARE_SERIAL(CDrawPoly)
public:
    enum Kind : int { polygon = 0, polyline = 1, curve = 2, closedCurve = 3 };
    // The record counts points in 16 bits.
    static constexpr int kMaxPoints = 65535;
    static constexpr int kCapacityStep = 10;

    CDrawPoly() = default;
    // The kind is left to the creator.
    CDrawPoly(const CRect& position, int ownerGraphId);

    // Appends a point (a repeat of the last one is ignored) and follows it with the bounds. False when the
    // object already holds kMaxPoints points: the point is refused.
    bool AddPoint(CPoint point, CDrawView* view);
    // Drops the last point (the working point of a polyline being drawn) and follows with the bounds.
    void RemoveLastPoint(CDrawView* view);
    // The bounds of the points (or of the smoothing of a curve) grown by 20 units; true when they changed.
    bool RecalcBounds(CDrawView* view);

    int GetHandleCount() const override;
    CPoint GetHandle(int handle) const override;
    HandleCursor GetHandleCursor(int handle) const override;
    void Draw(Graphics& graphics) override;
    // The points follow the left-top corner; a change of size does not scale them.
    void MoveTo(const CRect& position, CDrawView* view) override;
    // The point under the query rectangle's (left, top), by kind.
    bool Intersects(const CRect& rect) const override;
    void MoveHandleTo(int handle, CPoint point, CDrawView* view) override;
    std::unique_ptr<CDrawObj> Clone() const override;
    void Offset(int dx, int dy) override;
    void CopyAttributes(const CDrawObj& other) override;
    void Serialize(CArchive& ar) override;

    const std::vector<CPoint>& GetPoints() const { return m_points; }
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    int GetCapacity() const { return m_pointCapacity; }
    // The sampled smoothing of the last bounds or hit test of a curve.
    const std::vector<CPoint>& GetSmoothPoints() const { return m_smoothPoints; }

    int m_polyKind = polygon;

private:
    bool isCurve() const { return m_polyKind == curve || m_polyKind == closedCurve; }
    void invalidate(CDrawView* view);
    void smooth() const;
    // The curve through the points (and back to the first for closed curves and gradient outlines).
    GraphicsPath curvePath(bool backToFirst) const;

    std::vector<CPoint> m_points;
    int m_pointCapacity = 0;
    mutable std::vector<CPoint> m_smoothPoints;
};

namespace drawing {
// The smoothing of control points: Hermite segments whose tangents come from 10 Jacobi iterations, in single
// precision, each segment sampled in max(|dx|, |dy|) / 8 steps (at least 1, at most kPasParSegment), its
// end repeated as the next one's start. When the steps of all segments pass kPointsParCourbe less the segment
// count, each is scaled down (at least 1), so a curve gives at most about kPointsParCourbe points (two per
// segment for the longest curves). A segment across a page takes under 200 steps. Chords of no length are
// left out.
inline constexpr std::int64_t kPasParSegment = 4096;
inline constexpr std::int64_t kPointsParCourbe = 1 << 16;
std::vector<CPoint> SmoothPolyline(std::span<const CPoint> points);
// The cardinal spline through the points as Bézier segments, ends included (tension 0.5, as drawn by
// default).
GraphicsPath CardinalSpline(std::span<const PointF> points, double tension = 0.5);
// Whether the region of the polygon (alternate filling) and the rectangle share a point.
bool PolygonRegionTouchesRect(std::span<const CPoint> polygon, const CRect& rect);
} // namespace drawing
