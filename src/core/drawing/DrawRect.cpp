/*
 * Draws, hit-tests, resizes and stores the shapes that fit in one rectangle (rectangle, rounded
 * rectangle, ellipse, line, arrow), and builds on them a frame that shows a graph of the document.
 * The shape kind picks the branch to take; a kind outside these five draws nothing and is never
 * hit. The position keeps its corners in the order given, since a line runs from corner to corner,
 * so area code works on a normalised copy. The graph frame holds a graph number, looks up its
 * index in the document when it needs it, and has its renderer lay out before it draws.
 */
#include "core/drawing/DrawDocument.h"
#include "core/drawing/DrawObj.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/DispatchGraphe.h"
#include "core/graph2d/Graphe.h"
#include "core/platform/Archive.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Each class writes its own version ahead of its fields. Reading takes the number in but does not
// branch on it.
constexpr std::int32_t kVersionRectangle = 2;
constexpr std::int32_t kVersionGraphe = 1;

// Works on a copy: m_position must keep its corner order, which gives a line its direction and its
// heads their places.
CRect normalised(CRect rect) {
    rect.NormalizeRect();
    return rect;
}

std::int32_t readInt(CArchive& ar) {
    std::int32_t value = 0;
    ar >> value;
    return value;
}

bool isLine(int kind) {
    return kind == CDrawRect::line || kind == CDrawRect::arrow;
}

// A rectangle given by a corner and a signed size, made non-negative by moving its origin.
RectF normalizeGdipRect(RectF r) {
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

// One head at the end of a line, the outward direction given; the pen strokes an open head.
void drawHead(Graphics& graphics, int style, double unit, PointF end, PointF outward, const PenDesc& pen) {
    const drawing::LineHead head = drawing::GetLineHead(style);
    if (head.polygon.empty()) return;
    // Head points are given along the line (x) and across it (y), in multiples of unit. The
    // outward vector must have length 1, or the head would be scaled. With end (100, 50), unit 4
    // and outward (1, 0), the point (-3, 1) lands on (88, 54).
    const PointF normal{-outward.y, outward.x};
    std::vector<PointF> points;
    points.reserve(head.polygon.size());
    for (const PointF& h : head.polygon)
        points.push_back({end.x + unit * (h.x * outward.x + h.y * normal.x),
                          end.y + unit * (h.x * outward.y + h.y * normal.y)});
    if (head.stroked) {
        // The head keeps the line's width and colour but not its dashes, which would leave gaps in
        // so short a stroke.
        PenDesc solid = pen;
        solid.dashStyle = DashStyle::solid;
        graphics.DrawLines(solid, points);
    } else {
        // A filled head takes the pen's first colour alone, even when the line has a gradient.
        BrushDesc fill = BrushDesc::Solid(pen.color);
        graphics.FillPolygon(fill, points, FillMode::winding);
    }
}

} // namespace

CDrawRect::CDrawRect(const CRect& position, int ownerGraphId) : CDrawObj(position, ownerGraphId) {}

int CDrawRect::GetHandleCount() const {
    if (isLine(m_shapeKind)) return 2;
    // The ninth handle sets the rounding of the corners; the other eight are those of the base
    // class.
    return m_shapeKind == roundRectangle ? 9 : 8;
}

CPoint CDrawRect::GetHandle(int handle) const {
    // A line's second handle is number 5 of the base class. GetHandle, GetHandleCursor and
    // MoveHandleTo must translate it alike, or the handle shown and the one dragged would differ.
    if (isLine(m_shapeKind) && handle == 2) handle = 5;
    if (m_shapeKind == roundRectangle && handle == 9) {
        const CRect r = normalised(m_position);
        // m_roundness holds whole corner diameters, so the handle sits half of them in from
        // (right, bottom): right 100 and roundness 20 put it at x 90.
        return {r.right - m_roundness.x / 2, r.bottom - m_roundness.y / 2};
    }
    return CDrawObj::GetHandle(handle);
}

HandleCursor CDrawRect::GetHandleCursor(int handle) const {
    if (m_shapeKind == roundRectangle && handle == 9) return HandleCursor::sizeAll;
    if (isLine(m_shapeKind) && handle == 2) handle = 5;
    return CDrawObj::GetHandleCursor(handle);
}

int CDrawRect::SetStyleValue(int index, int value) {
    switch (index) {
    case 2:
        m_startArrowStyle = value;
        break;
    case 3:
        m_endArrowStyle = value;
        break;
    default:
        // Other indices return the base class's answer directly and do not reach the repaint and
        // the modified mark below.
        return CDrawObj::SetStyleValue(index, value);
    }
    Repaint();
    SetModified();
    return index;
}

bool CDrawRect::Intersects(const CRect& rect) const {
    const CRect own = normalised(m_position);
    const CRect other = normalised(rect);
    CRect inter;
    const bool overlap = inter.IntersectRect(own, other);
    // A horizontal or vertical line has a rectangle without area.
    if (!overlap && !isLine(m_shapeKind)) return false;
    switch (m_shapeKind) {
    case rectangle:
        // The overlap was tested above, so a plain rectangle is hit anywhere inside, filled or
        // not.
        return true;
    case roundRectangle:
        return drawing::RoundRectTouchesRect(own, m_roundness, other);
    case ellipse:
        return drawing::EllipseTouchesRect(own, other);
    case line:
    case arrow: {
        // Half the width of the band around the line, with 5 units of slack on each side: a line
        // width of 2 gives 6.
        const int g = (m_lineWidth + 10) / 2;
        const CRect& p = m_position;
        // A line without length gives the band no direction, so the distance from its point to the
        // nearest point of the query rectangle decides. The clamps need ordered limits, hence the
        // normalised copy.
        if (p.left == p.right && p.top == p.bottom) {
            const double cx = std::clamp(p.left, other.left, other.right);
            const double cy = std::clamp(p.top, other.top, other.bottom);
            return std::hypot(cx - p.left, cy - p.top) <= g;
        }
        return drawing::PolygonTouchesRect(drawing::Band(p.left, p.top, p.right, p.bottom, g), other.left,
                                           other.top, other.right, other.bottom);
    }
    default:
        return false;
    }
}

void CDrawRect::MoveHandleTo(int handle, CPoint point, CDrawView* view) {
    if (m_shapeKind == roundRectangle && handle == 9) {
        const CRect r = normalised(m_position);
        // The handle stays between the centre and one unit inside the edge: for x from 0 to 100 it
        // is held to 50..99, so the roundness runs from 100 down to 2. The max keeps the upper
        // limit from falling below the lower one when the rectangle has no width, where std::clamp
        // would be undefined.
        const int x = std::clamp(point.x, r.left + (r.right - r.left) / 2, std::max(r.left + (r.right - r.left) / 2, r.right - 1));
        const int y = std::clamp(point.y, r.top + (r.bottom - r.top) / 2, std::max(r.top + (r.bottom - r.top) / 2, r.bottom - 1));
        // The inverse of GetHandle: x 90 with right 100 gives back a roundness of 20.
        m_roundness = {2 * (r.right - x), 2 * (r.bottom - y)};
        if (view)
            view->InvalObj(*this);
        else
            Repaint();
        return;
    }
    if (isLine(m_shapeKind) && handle == 2) handle = 5;
    CDrawObj::MoveHandleTo(handle, point, view);
}

std::unique_ptr<CDrawObj> CDrawRect::Clone() const {
    auto copy = std::make_unique<CDrawRect>(m_position, m_ownerGraphId);
    copy->CDrawRect::CopyAttributes(*this);
    return copy;
}

void CDrawRect::CopyAttributes(const CDrawObj& other) {
    CDrawObj::CopyAttributes(other);
    // A source of another class passes on its base attributes only; kind and roundness then stay
    // as they were. The C++ cast also accepts a CDrawText, although its run-time class does not
    // name CDrawRect as base.
    if (const auto* rect = dynamic_cast<const CDrawRect*>(&other)) {
        m_shapeKind = rect->m_shapeKind;
        m_roundness = rect->m_roundness;
    }
}

// Gives a non-negative size whichever way the corners lie: (left, top) at (10, 50) with (right,
// bottom) at (30, 20) becomes x 10, y 20, 20 wide and 30 high.
RectF CDrawRect::ShapeRect() const {
    const CRect& p = m_position;
    return normalizeGdipRect({static_cast<double>(p.left), static_cast<double>(p.top),
                              static_cast<double>(p.right - p.left), static_cast<double>(p.bottom - p.top)});
}

// Lines and arrows get an empty path, having no area; DrawShape strokes them directly.
GraphicsPath CDrawRect::ShapePath() const {
    const RectF r = ShapeRect();
    GraphicsPath path;
    switch (m_shapeKind) {
    case rectangle:
        path.MoveTo({r.x, r.y});
        path.LineTo({r.Right(), r.y});
        path.LineTo({r.Right(), r.Bottom()});
        path.LineTo({r.x, r.Bottom()});
        path.Close();
        break;
    case roundRectangle: {
        // The halving is done on integers, so a roundness of 15 gives a radius of 7. The radius is
        // held to half the size so that opposite corners meet without crossing: a roundness of 80
        // on a width of 50 gives 25.
        double rx = m_roundness.x / 2;
        double ry = m_roundness.y / 2;
        if (2 * rx >= r.width) rx = r.width / 2;
        if (2 * ry >= r.height) ry = r.height / 2;
        path.ArcTo({r.x, r.y, 2 * rx, 2 * ry}, 180, 90);
        path.ArcTo({r.x + r.width - 2 * rx, r.y, 2 * rx, 2 * ry}, 270, 90);
        path.ArcTo({r.x + r.width - 2 * rx, r.y + r.height - 2 * ry, 2 * rx, 2 * ry}, 0, 90);
        path.ArcTo({r.x, r.y + r.height - 2 * ry, 2 * rx, 2 * ry}, 90, 90);
        path.Close();
        break;
    }
    case ellipse:
        path.ArcTo(r, 0, 360);
        path.Close();
        break;
    default:
        break;
    }
    return path;
}

void CDrawRect::Draw(Graphics& graphics) {
    DrawShape(graphics);
}

void CDrawRect::DrawShape(Graphics& graphics) {
    const RectF r = ShapeRect();
    const bool filled = (m_flags & 2) != 0;
    const bool outlined = (m_flags & 1) != 0;

    // The stored alpha of the solid colour gives way to the transparency; path gradients span the rectangle
    // of rounded rectangles.
    const int alpha = (100 - std::clamp(m_transparency, 0, 100)) * 255 / 100;
    // Serves the brush alone; the contour that is filled and stroked comes from ShapePath.
    GraphicsPath outline;
    if (m_shapeKind == rectangle || m_shapeKind == roundRectangle) {
        outline.MoveTo({r.x, r.y});
        outline.LineTo({r.Right(), r.y});
        outline.LineTo({r.Right(), r.Bottom()});
        outline.LineTo({r.x, r.Bottom()});
        outline.Close();
    } else if (m_shapeKind == ellipse) {
        outline.ArcTo(r, 0, 360);
        outline.Close();
    }
    // A transparency of 50 gives an alpha of 50 * 255 / 100 = 127. The result may be empty, and
    // then there is no brush to fill with.
    const std::optional<BrushDesc> brush = MakeFillBrush(
        r, outline, MakeARGB(alpha, ArgbRed(m_fillColour), ArgbGreen(m_fillColour), ArgbBlue(m_fillColour)));

    PenDesc pen = MakeLinePen();
    // The gradient is laid over the shape's whole rectangle, not along the stroke. The mode is a
    // plain int, so it is clamped before it becomes an enumerator.
    if (m_lineFillKind == 4) {
        const BrushDesc g = BrushDesc::LinearGradientInRect(
            r, static_cast<LinearGradientMode>(std::clamp(m_lineGradientMode, 0, 3)), m_lineColour, m_lineColour2);
        pen.gradient = true;
        pen.gradientStart = g.start;
        pen.gradientEnd = g.end;
        pen.gradientColor2 = m_lineColour2;
    }

    switch (m_shapeKind) {
    case rectangle:
    case roundRectangle:
    case ellipse: {
        const GraphicsPath path = ShapePath();
        if (filled) {
            // A picture that could not be drawn falls back to the brush. Filling comes before the
            // outline, whose inner half it would otherwise cover.
            const bool drawn = m_fillKind == 2 && DrawPictureFill(graphics, r, path);
            if (!drawn && brush) graphics.FillPath(*brush, path);
        }
        if (outlined) graphics.DrawPath(pen, path);
        break;
    }
    case line:
    case arrow: {
        if (!outlined) break;
        // The start is the (right, bottom) corner and the end is (left, top); exchanging them
        // would exchange the two heads.
        PointF from = {static_cast<double>(m_position.right), static_cast<double>(m_position.bottom)};
        PointF to = {static_cast<double>(m_position.left), static_cast<double>(m_position.top)};
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        const double length = std::hypot(dx, dy);
        // An arrow without length has no direction to divide out, so it takes the plain line
        // branch.
        if (m_shapeKind == arrow && length > 0) {
            // The head's unit is the arrow size, whatever the line's width (a width of 0 included).
            const PointF outEnd{dx / length, dy / length};
            const PointF outStart{-outEnd.x, -outEnd.y};
            const drawing::LineHead startHead = drawing::GetLineHead(m_startArrowStyle);
            const drawing::LineHead endHead = drawing::GetLineHead(m_endArrowStyle);
            // The true ends are kept for the heads before the stroke is shortened to stop inside
            // them. A start at x 100 with outStart (1, 0), inset 2 and size 5 begins the stroke at
            // x 90.
            const PointF start = from;
            const PointF end = to;
            from = {from.x - startHead.inset * m_startArrowSize * outStart.x,
                    from.y - startHead.inset * m_startArrowSize * outStart.y};
            to = {to.x - endHead.inset * m_endArrowSize * outEnd.x, to.y - endHead.inset * m_endArrowSize * outEnd.y};
            graphics.DrawLine(pen, from, to);
            drawHead(graphics, m_startArrowStyle, m_startArrowSize, start, outStart, pen);
            drawHead(graphics, m_endArrowStyle, m_endArrowSize, end, outEnd, pen);
        } else {
            graphics.DrawLine(pen, from, to);
        }
        break;
    }
    default:
        break;
    }
}

void CDrawRect::Serialize(CArchive& ar) {
    // The base record comes first, then version, kind and roundness; reading must follow the same
    // order, or each later field would be taken from the wrong bytes.
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kVersionRectangle;
        ar << static_cast<std::uint8_t>(m_shapeKind);
        ar << std::int32_t{m_roundness.x} << std::int32_t{m_roundness.y};
        return;
    }
    readInt(ar);
    std::uint8_t kind = 0;
    ar >> kind;
    // An unknown kind is kept as read; the switches on the kind then pass it over.
    m_shapeKind = kind;
    m_roundness.x = drawing::BorneCoordonnee(readInt(ar));
    m_roundness.y = drawing::BorneCoordonnee(readInt(ar));
}

// ---------------------------------------------------------------------------------------------------------
// CDrawGraphe

CDrawGraphe::CDrawGraphe() : m_renderer(std::make_unique<CGraphe>()) {}

CDrawGraphe::CDrawGraphe(const CRect& position, int grapheNumber)
    : CDrawRect(position, -1), m_grapheNumber(grapheNumber), m_renderer(std::make_unique<CGraphe>()) {}

// The copy has a renderer of its own and no document, so its destructor reports nothing and
// DrawGraphe does nothing until a document is set.
CDrawGraphe::CDrawGraphe(const CDrawGraphe& other)
    : CDrawRect(other), m_grapheNumber(other.m_grapheNumber), m_actif(other.m_actif),
      m_renderer(std::make_unique<CGraphe>()) {
    m_document = nullptr;
    m_renderer->SetActif(m_actif);
}

// The state is held here and in the renderer; setting it through this method keeps the two equal.
void CDrawGraphe::SetActif(bool actif) {
    m_actif = actif;
    m_renderer->SetActif(actif);
}

CDrawGraphe::~CDrawGraphe() {
    // The members still exist at this point, so the document can read the frame during the call.
    if (m_document) m_document->OnGrapheFrameDestroyed(*this);
}

// Orders left before right but leaves top at or above bottom in value, for a y axis that points
// up. NormalizeRect would give the opposite vertical order.
CRect CDrawGraphe::GetOrderedRect() const {
    CRect r = m_position;
    if (r.bottom > r.top) std::swap(r.top, r.bottom);
    if (r.left > r.right) std::swap(r.left, r.right);
    return r;
}

void CDrawGraphe::DrawGraphe(Graphics& graphics, CDrawView*, int flag) {
    if (!m_document) return;
    // The index is looked up for each draw and not stored, so a reordered list does not mislead
    // the frame. A number without a graph draws nothing.
    const int index = m_document->GetDispatchGraphe().FindGrapheIndex(m_grapheNumber);
    if (index < 0) return;
    m_renderer->MiseEnPage(GetOrderedRect(), graphics, *m_document, index);
    m_renderer->Draw(graphics, *m_document, index, flag, graphics.IsPrinter());
}

void CDrawGraphe::MoveTo(const CRect& position, CDrawView* view) {
    if (m_document) {
        CDispatchGraphe& graphes = m_document->GetDispatchGraphe();
        const int index = graphes.FindGrapheIndex(m_grapheNumber);
        // The graph is marked before the frame moves, even when the new position equals the old
        // one.
        if (index >= 0) graphes.m_graphes[index].m_edition = 1;
    }
    CDrawRect::MoveTo(position, view);
}

std::unique_ptr<CDrawObj> CDrawGraphe::Clone() const {
    // The result is a plain CDrawRect with the frame's place and look; the graph number and the
    // renderer are not carried over.
    return CDrawRect::Clone();
}

void CDrawGraphe::Serialize(CArchive& ar) {
    CDrawRect::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kVersionGraphe << std::int32_t{m_grapheNumber};
        return;
    }
    // Reads past the version to reach the graph number.
    readInt(ar);
    m_grapheNumber = readInt(ar);
}
