/*
 * Implements what the drawing objects have in common: placement, handles, hit tests, attributes,
 * cloning, storage and the making of brushes and pens, along with the geometry helpers behind the
 * hit tests. Handle drags pass through MoveHandleTo to MoveTo, which requests the repaints;
 * setters change a field and then notify the views through the document, when there is one. Clone
 * builds an object from its runtime class and fills it through CopyBaseInto and CopyAttributes.
 * Positions may be stored with their edges reversed, so a test orders them first, either top ≤
 * bottom for CRect operations or top ≥ bottom for the y-up page. Serialize reads fields in exactly
 * the order it writes them.
 */
#include "core/drawing/DrawObj.h"

#include "core/drawing/DocObserver.h"
#include "core/drawing/DrawDocument.h"
#include "core/platform/Archive.h"

#include <algorithm>
#include <cmath>

// CDrawObj has runtime type information only, so an archive cannot create one; the two classes
// below can be created by name. Their schema stays 0 because the record carries its own version
// number.
IMPLEMENT_DYNAMIC(CDrawObj, CObject)
IMPLEMENT_SERIAL(CDrawRect, CDrawObj, 0)
IMPLEMENT_SERIAL(CDrawGraphe, CDrawRect, 0)

namespace {

constexpr std::int32_t kVersionObjet = 2;
constexpr std::int32_t kVersionRectangle = 2;
constexpr std::int32_t kVersionGraphe = 1;

// Keeps the low eight bits only: 300 is stored as 44 and −1 as 255. Fields stored this way must
// lie within 0 to 255 to come back unchanged.
void writeByte(CArchive& ar, int value) {
    ar << static_cast<std::uint8_t>(value);
}

int readByte(CArchive& ar) {
    std::uint8_t b = 0;
    ar >> b;
    return b;
}

// Colours are written most significant byte first: alpha, red, green, blue.
void writeColour(CArchive& ar, ARGB colour) {
    // Shifting instead of copying the integer makes the stored order independent of the machine:
    // 0xFFC0FFFF gives FF, C0, FF, FF.
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(colour >> 24),
                                   static_cast<std::uint8_t>(colour >> 16),
                                   static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour)};
    ar.Write(bytes, sizeof bytes);
}

ARGB readColour(CArchive& ar) {
    std::uint8_t bytes[4] = {};
    ar.Read(bytes, sizeof bytes);
    // Each byte is widened to ARGB before the shift; as a promoted int, an alpha of 255 shifted by
    // 24 would overflow the sign bit.
    return (ARGB{bytes[0]} << 24) | (ARGB{bytes[1]} << 16) | (ARGB{bytes[2]} << 8) | ARGB{bytes[3]};
}

std::int32_t readInt(CArchive& ar) {
    std::int32_t value = 0;
    ar >> value;
    return value;
}

// Orders the edges as CRect operations expect, with top ≤ bottom. UpRect gives the opposite
// vertical order, so the two results must not be mixed in one test.
CRect normalised(CRect rect) {
    rect.NormalizeRect();
    return rect;
}

ARGB opaque(COLORREF colour) {
    return ArgbFromColorRef(colour, 255);
}

PointF toPointF(CPoint p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Shared geometry

namespace drawing {

// The parameter is wider than int so that callers can add first and clamp afterwards: 1048570 + 10
// becomes 1048576.
int BorneCoordonnee(long long v) {
    return static_cast<int>(std::clamp<long long>(v, -kLimiteCoordonnee, kLimiteCoordonnee));
}

// Edges are clamped one by one, so a rectangle wholly beyond the limit collapses: left 2000000 and
// right 3000000 both become 1048576.
CRect BorneRect(const CRect& r) {
    return {BorneCoordonnee(r.left), BorneCoordonnee(r.top), BorneCoordonnee(r.right),
            BorneCoordonnee(r.bottom)};
}

// The two ends must differ, since the offsets are divided by the length. For (0,0) to (100,0) with
// g = 6, ox is 0 and oy is −6, giving the corners (0,−6), (0,6), (100,6), (100,−6). Truncation
// makes slanted bands slightly narrower: at 45° the offset 4.24 becomes 4.
std::vector<PointF> Band(int x1, int y1, int x2, int y2, int g) {
    const double length = std::hypot(static_cast<double>(x1 - x2), static_cast<double>(y1 - y2));
    const int ox = static_cast<int>((y1 - y2) * g / length);
    const int oy = static_cast<int>((x1 - x2) * g / length);
    return {toPointF({x1 - ox, y1 + oy}), toPointF({x1 + ox, y1 - oy}), toPointF({x2 + ox, y2 - oy}),
            toPointF({x2 - ox, y2 + oy})};
}

bool PolygonTouchesRect(const std::vector<PointF>& polygon, double left, double bottom, double right, double top) {
    // Separating axes of a convex polygon and a rectangle: the rectangle's two and the polygon's edge normals.
    const std::vector<PointF> box = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    // Projects both shapes on one axis and compares the intervals. The axis need not have unit
    // length, because both projections are scaled alike. The comparison is strict, so shapes that
    // merely touch are not separated.
    const auto separated = [&](double nx, double ny) {
        // The extremes start reversed, so an empty polygon counts as separated on the first axis
        // and touches nothing.
        double a0 = 1e300, a1 = -1e300, b0 = 1e300, b1 = -1e300;
        for (const PointF& p : polygon) {
            const double d = p.x * nx + p.y * ny;
            a0 = std::min(a0, d);
            a1 = std::max(a1, d);
        }
        for (const PointF& p : box) {
            const double d = p.x * nx + p.y * ny;
            b0 = std::min(b0, d);
            b1 = std::max(b1, d);
        }
        return a1 < b0 || b1 < a0;
    };
    if (separated(1, 0) || separated(0, 1)) return false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const PointF& a = polygon[i];
        const PointF& b = polygon[(i + 1) % polygon.size()];
        // A repeated corner gives a zero normal, on which everything projects to 0 and nothing can
        // be separated.
        if (a == b) continue;
        if (separated(b.y - a.y, a.x - b.x)) return false;
    }
    return true;
}

// The rectangle must have left ≤ right and top ≤ bottom, as std::clamp requires ordered bounds.
// With the ellipse (0,0,20,10), a rectangle starting at (16,8) gives u = v = 0.6 and a sum of
// 0.72, a hit; one starting at (19,9) gives 0.9 and 0.8, a sum of 1.45, a miss although the
// bounding boxes overlap.
bool EllipseTouchesRect(const CRect& ellipse, const CRect& rect) {
    const double rx = ellipse.Width() / 2.0;
    const double ry = ellipse.Height() / 2.0;
    // A flat ellipse touches nothing, and the divisions by the radii below rely on this exit.
    if (rx <= 0 || ry <= 0) return false;
    const double cx = ellipse.left + rx;
    const double cy = ellipse.top + ry;
    // The rectangle's point nearest the centre, in the ellipse's unit circle.
    const double nx = std::clamp(cx, static_cast<double>(rect.left), static_cast<double>(rect.right));
    const double ny = std::clamp(cy, static_cast<double>(rect.top), static_cast<double>(rect.bottom));
    const double u = (nx - cx) / rx;
    const double v = (ny - cy) / ry;
    return u * u + v * v <= 1;
}

bool RoundRectTouchesRect(const CRect& shape, CPoint roundness, const CRect& rect) {
    CRect inter;
    if (!inter.IntersectRect(shape, rect)) return false;
    // The roundness is a full corner width and height, hence the halving. The radius is capped at
    // half the side: 16 on a shape 10 wide gives 5, not 8, so opposite corners never overlap.
    const int rx = std::min(std::abs(roundness.x) / 2, shape.Width() / 2);
    const int ry = std::min(std::abs(roundness.y) / 2, shape.Height() / 2);
    // The cross of the two inner bands, then the four corner ellipses.
    CRect dummy;
    // Only the return value matters here. When the radii reach half a side the band is empty and
    // the corner ellipses decide; when a radius is 0 a band covers the whole shape, so the flat
    // corner ellipses are not needed.
    if (dummy.IntersectRect({shape.left + rx, shape.top, shape.right - rx, shape.bottom}, rect)) return true;
    if (dummy.IntersectRect({shape.left, shape.top + ry, shape.right, shape.bottom - ry}, rect)) return true;
    const CRect corners[] = {{shape.left, shape.top, shape.left + 2 * rx, shape.top + 2 * ry},
                             {shape.right - 2 * rx, shape.top, shape.right, shape.top + 2 * ry},
                             {shape.left, shape.bottom - 2 * ry, shape.left + 2 * rx, shape.bottom},
                             {shape.right - 2 * rx, shape.bottom - 2 * ry, shape.right, shape.bottom}};
    return std::any_of(std::begin(corners), std::end(corners),
                       [&](const CRect& c) { return EllipseTouchesRect(c, rect); });
}

LineHead GetLineHead(int style) {
    LineHead head;
    switch (style) {
    case 17:
        head.polygon = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        break;
    case 18: {
        // The circle of radius 1, as a polygon fine enough for the sizes of heads.
        constexpr int kSteps = 24;
        // Steps of 15°; the last one stops at 345°, so the first corner is not repeated.
        for (int i = 0; i < kSteps; ++i) {
            const double a = 2 * M_PI * i / kSteps;
            head.polygon.push_back({std::cos(a), std::sin(a)});
        }
        break;
    }
    case 19:
        head.polygon = {{-2, 0}, {0, -1}, {2, 0}, {0, 1}};
        break;
    case 20:
        head.polygon = {{-1, -1}, {1, 0}, {-1, 1}};
        break;
    case 241:
        // The tip appears twice so that a closed outline runs back over its two strokes and leaves
        // the rear of the head open. The negative inset carries the line one head unit further
        // instead of stopping it short.
        head.polygon = {{-2, -2}, {2, 0}, {-2, 2}, {2, 0}};
        head.stroked = true;
        head.inset = -1;
        break;
    case 242:
        // The corner at (−1,0) notches the back of the filled head, and the inset of 1 ends the
        // line inside it rather than at the tip.
        head.polygon = {{-1, 0}, {-2, 2}, {2, 0}, {-2, -2}};
        head.inset = 1;
        break;
    default:
        break;
    }
    return head;
}

} // namespace drawing

// ---------------------------------------------------------------------------------------------------------
// CDrawObj

CDrawObj::CDrawObj(const CRect& position, int ownerGraphId)
    : m_position(position), m_lineWidth(1), m_ownerGraphId(ownerGraphId) {}

// An object without a document, such as a fresh clone, can be changed freely: there is no view to
// notify.
void CDrawObj::Repaint() {
    if (m_document) m_document->UpdateAllViews(kHintObjet, this);
}

// SetStyleValue calls this itself. MoveTo, SetArrow and the line and fill setters only request a
// repaint.
void CDrawObj::SetModified() {
    if (m_document) m_document->SetModifiedFlag();
}

// A position with left 50, top 10, right 20, bottom 80 gives left 20, top 80, right 50, bottom 10.
CRect CDrawObj::UpRect() const {
    CRect r = m_position;
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top < r.bottom) std::swap(r.top, r.bottom);
    return r;
}

int CDrawObj::GetHandleCount() const {
    return 8;
}

// Numbers run from the stored left/top corner along the top edge and round the rectangle.
// GetHandleCursor and MoveHandleTo depend on the same numbering. The stored edges are used
// unordered, so a handle keeps its number when the object is turned over.
CPoint CDrawObj::GetHandle(int handle) const {
    const CRect& r = m_position;
    const int xc = r.left + (r.right - r.left) / 2;
    const int yc = r.top + (r.bottom - r.top) / 2;
    switch (handle) {
    case 2:
        return {xc, r.top};
    case 3:
        return {r.right, r.top};
    case 4:
        return {r.right, yc};
    case 5:
        return {r.right, r.bottom};
    case 6:
        return {xc, r.bottom};
    case 7:
        return {r.left, r.bottom};
    case 8:
        return {r.left, yc};
    default:
        return {r.left, r.top};
    }
}

HandleCursor CDrawObj::GetHandleCursor(int handle) const {
    switch (handle) {
    case 2:
    case 6:
        return HandleCursor::sizeNS;
    case 3:
    case 7:
        return HandleCursor::sizeNESW;
    case 4:
    case 8:
        return HandleCursor::sizeWE;
    default:
        return HandleCursor::sizeNWSE;
    }
}

int CDrawObj::SetStyleValue(int index, int value) {
    switch (index) {
    case 0:
        m_lineWidth = value;
        break;
    case 1:
        m_dashStyle = value;
        break;
    default:
        // An unknown index leaves here, before the repaint and the modified flag.
        return index - 1;
    }
    Repaint();
    SetModified();
    return index;
}

void CDrawObj::Draw(Graphics&) {}

void CDrawObj::DrawTracker(Graphics& graphics, int state) {
    // Any other state draws nothing. The squares reach from 3 units before the handle to 4 after
    // it, so a handle at 10 covers 7 to 14.
    if (state != 1 && state != 2) return;
    const BrushDesc black = BrushDesc::Solid(0xFF000000);
    for (int n = 1; n <= GetHandleCount(); ++n) {
        const CPoint p = GetHandle(n);
        graphics.FillRectangle(black, {p.x - 3.0, p.y - 3.0, 7, 7});
    }
}

// The repaint is requested twice, before and after the assignment, so that both the place left and
// the place taken are covered. With a view only that view is told; without one the request goes to
// all views through the document.
void CDrawObj::MoveTo(const CRect& position, CDrawView* view) {
    if (position == m_position) return;
    if (view)
        view->InvalObj(*this);
    else
        Repaint();
    m_position = position;
    if (view)
        view->InvalObj(*this);
    else
        Repaint();
}

// The square is built in client pixels and converted back, so its size on screen does not shrink
// with the page. The zoom is truncated and at least 1: 2.5 gives h = 6, and 0.5 gives h = 3.
// Without a view, a handle at (100,200) gives left 97, top 203, right 103, bottom 197.
CRect CDrawObj::GetHandleRect(int handle, CDrawView* view) const {
    const CPoint logical = GetHandle(handle);
    const CPoint client = view ? view->DocToClient(logical) : logical;
    const int zoom = view ? static_cast<int>(view->GetZoomScale()) : 1;
    const int h = 3 * std::max(1, zoom);
    const CPoint a = view ? view->ClientToDoc({client.x - h, client.y - h}) : CPoint{client.x - h, client.y + h};
    const CPoint b = view ? view->ClientToDoc({client.x + h, client.y + h}) : CPoint{client.x + h, client.y - h};
    // In page units on the y-up page: left < right, top > bottom.
    return {std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
}

int CDrawObj::HitTest(CPoint point, CDrawView* view, bool selected) const {
    if (m_document && m_page != m_document->GetCurrentPage()) return 0;
    // Expects top ≥ bottom. The left and top edges belong to the rectangle and the right and
    // bottom ones do not, so a flat rectangle holds no point.
    const auto holds = [&](const CRect& r) {
        return point.x >= r.left && point.x < r.right && point.y <= r.top && point.y > r.bottom;
    };
    // Handles come before the body, and the lowest number wins where they overlap on a small
    // object. Handle 1 and the body both give 1.
    if (selected) {
        for (int n = 1; n <= GetHandleCount(); ++n)
            if (holds(GetHandleRect(n, view))) return n;
    }
    return holds(UpRect()) ? 1 : 0;
}

// IntersectRect needs ordered edges. Sharing just an edge does not count, and an object of no
// width or height intersects nothing.
bool CDrawObj::Intersects(const CRect& rect) const {
    CRect inter;
    return inter.IntersectRect(normalised(m_position), normalised(rect));
}

// The object is inside when joining it to the rectangle leaves the rectangle unchanged; shared
// edges are allowed. A flat object is first made one unit thick, so a line at y = 50 is outside a
// rectangle whose larger y is 50, while one at y = 49 can be inside.
bool CDrawObj::IsInside(const CRect& rect) const {
    CRect own = normalised(m_position);
    const CRect other = normalised(rect);
    if (own.Height() == 0) own.bottom += 1;
    if (own.Width() == 0) own.right += 1;
    const CRect both{std::min(own.left, other.left), std::min(own.top, other.top), std::max(own.right, other.right),
                     std::max(own.bottom, other.bottom)};
    return both == other;
}

void CDrawObj::MoveHandleTo(int handle, CPoint point, CDrawView* view) {
    // Works on a copy because MoveTo compares it with the current position and must still find the
    // old place to repaint. Edges are not reordered: dragging one past its opposite leaves the
    // position reversed, and the same handle stays under the pointer.
    CRect position = m_position;
    switch (handle) {
    case 2:
        position.top = point.y;
        break;
    case 3:
        position.right = point.x;
        position.top = point.y;
        break;
    case 4:
        position.right = point.x;
        break;
    case 5:
        position.right = point.x;
        position.bottom = point.y;
        break;
    case 6:
        position.bottom = point.y;
        break;
    case 7:
        position.left = point.x;
        position.bottom = point.y;
        break;
    case 8:
        position.left = point.x;
        break;
    default:
        position.left = point.x;
        position.top = point.y;
        break;
    }
    MoveTo(position, view);
}

void CDrawObj::CopyBaseInto(CDrawObj& copy) const {
    copy.m_position = m_position;
    copy.m_ownerGraphId = m_ownerGraphId;
    // The qualified call bypasses virtual dispatch, so only the base fields are copied even when
    // the new object's class overrides CopyAttributes.
    copy.CDrawObj::CopyAttributes(*this);
}

std::unique_ptr<CDrawObj> CDrawObj::Clone() const {
    std::unique_ptr<CObject> made = GetRuntimeClass()->CreateObject();
    auto* object = dynamic_cast<CDrawObj*>(made.get());
    // The cast is checked before release(), so an object of the wrong class, if created, is still
    // freed by made. A class that cannot be created dynamically gives null.
    if (!object) return nullptr;
    made.release();
    std::unique_ptr<CDrawObj> copy(object);
    CopyBaseInto(*copy);
    // CopyBaseInto leaves the link id out; it is added here. The document pointer stays null until
    // a document takes the copy.
    copy->m_linkId = m_linkId;
    return copy;
}

CDrawObj* CDrawObj::CloneInto(CDrawDocument& document) const {
    return document.AddObject(Clone());
}

void CDrawObj::SetArrow(int command, int style) {
    if (command == kCommandFlecheGauche)
        m_startArrowStyle = style;
    else if (command == kCommandFlecheDroite)
        m_endArrowStyle = style;
    // Reached for any command, even one that addressed neither end and changed nothing.
    Repaint();
}

int CDrawObj::GetArrow(int command) const {
    if (command == kCommandFlecheGauche) return m_startArrowStyle;
    if (command == kCommandFlecheDroite) return m_endArrowStyle;
    return kArrowStyleNone;
}

// A new attribute must be added here as well as to both halves of Serialize; otherwise clones
// would silently keep its default.
void CDrawObj::CopyAttributes(const CDrawObj& o) {
    m_page = o.m_page;
    m_flags = o.m_flags;
    m_dashStyle = o.m_dashStyle;
    m_dashCap = o.m_dashCap;
    m_fillKind = o.m_fillKind;
    m_lineFillKind = o.m_lineFillKind;
    m_spare = o.m_spare;
    m_transparency = o.m_transparency;
    m_fillColour = o.m_fillColour;
    m_fillColour2 = o.m_fillColour2;
    m_lineColour = o.m_lineColour;
    m_lineColour2 = o.m_lineColour2;
    m_lineWidth = o.m_lineWidth;
    m_gradientMode = o.m_gradientMode;
    m_lineGradientMode = o.m_lineGradientMode;
    m_hatchStyle = o.m_hatchStyle;
    m_startArrowSize = o.m_startArrowSize;
    m_endArrowSize = o.m_endArrowSize;
    m_startArrowStyle = o.m_startArrowStyle;
    m_endArrowStyle = o.m_endArrowStyle;
    m_picturePath = o.m_picturePath;
    m_pictureWrap = o.m_pictureWrap;
    m_gradientSwap = o.m_gradientSwap;
    m_pictureStretch = o.m_pictureStretch;
}

CCharFormat CDrawObj::GetCharFormat() const {
    CCharFormat format;
    // The mask marks only face and size as meaningful. The height of 240 twips is 12 points,
    // matching GetFontSize.
    format.mask = CCharFormat::kMaskFace | CCharFormat::kMaskSize;
    format.height = 240;
    format.face = "Arial";
    return format;
}

COLORREF CDrawObj::GetColour() const {
    return RGB(ArgbRed(m_lineColour), ArgbGreen(m_lineColour), ArgbBlue(m_lineColour));
}

void CDrawObj::SetStyleLigne(int style) {
    m_dashStyle = style;
    Repaint();
}

void CDrawObj::SetEpaisseurLigne(int width) {
    m_lineWidth = width;
    Repaint();
}

void CDrawObj::SetCouleurLigne(COLORREF colour) {
    // COLORREF has no alpha, so choosing a colour makes it fully opaque, whatever alpha was stored
    // before.
    m_lineColour = opaque(colour);
    Repaint();
}

void CDrawObj::SetCouleurRemplissage(COLORREF colour) {
    m_fillColour = opaque(colour);
    Repaint();
}

bool CDrawObj::HitTestLine(CPoint point, int x1, int y1, int x2, int y2) const {
    // The point is widened to a square of 2 units, so the reach is one more than g. With a line
    // width of 2, g is 6: around a horizontal segment at y = 0 a point at y = 7 hits and one at y
    // = 8 misses.
    const int g = (m_lineWidth + 10) / 2;
    // A segment of no length has no direction: the band is the disc around its point.
    if (x1 == x2 && y1 == y2) return std::hypot(point.x - x1, point.y - y1) <= g;
    return drawing::PolygonTouchesRect(drawing::Band(x1, y1, x2, y2, g), point.x - 1, point.y - 1, point.x + 1,
                                       point.y + 1);
}

// The sums are made in 64 bits, then each edge is clamped by itself, so an object pushed against
// the limit is squeezed rather than stopped. No repaint is requested here, unlike in MoveTo.
void CDrawObj::Offset(int dx, int dy) {
    m_position = {drawing::BorneCoordonnee(std::int64_t{m_position.left} + dx),
                  drawing::BorneCoordonnee(std::int64_t{m_position.top} + dy),
                  drawing::BorneCoordonnee(std::int64_t{m_position.right} + dx),
                  drawing::BorneCoordonnee(std::int64_t{m_position.bottom} + dy)};
}

void CDrawObj::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kVersionObjet;
        ar << std::int32_t{m_position.left} << std::int32_t{m_position.top} << std::int32_t{m_position.right}
           << std::int32_t{m_position.bottom};
        for (int b : {m_flags, m_dashStyle, m_dashCap, m_fillKind, m_spare, m_transparency})
            writeByte(ar, b);
        for (ARGB c : {m_fillColour, m_fillColour2, m_lineColour, m_lineColour2})
            writeColour(ar, c);
        for (int b : {m_lineWidth, m_gradientMode, m_hatchStyle, m_startArrowSize, m_endArrowSize,
                      m_startArrowStyle, m_endArrowStyle})
            writeByte(ar, b);
        ar << m_picturePath;
        for (int b : {m_pictureWrap, m_gradientSwap, m_pictureStretch, m_lineFillKind, m_lineGradientMode,
                      m_transparency})
            writeByte(ar, b);
        ar << std::int32_t{m_page} << std::int32_t{m_linkId} << std::int32_t{m_ownerGraphId};
        return;
    }
    // The number is read only to move past it; the fields below follow one fixed layout.
    readInt(ar); // version
    // Clamping on load keeps later widths, midpoints and products of coordinates within int.
    m_position.left = drawing::BorneCoordonnee(readInt(ar));
    m_position.top = drawing::BorneCoordonnee(readInt(ar));
    m_position.right = drawing::BorneCoordonnee(readInt(ar));
    m_position.bottom = drawing::BorneCoordonnee(readInt(ar));
    for (int* b : {&m_flags, &m_dashStyle, &m_dashCap, &m_fillKind, &m_spare, &m_transparency})
        *b = readByte(ar);
    for (ARGB* c : {&m_fillColour, &m_fillColour2, &m_lineColour, &m_lineColour2})
        *c = readColour(ar);
    for (int* b : {&m_lineWidth, &m_gradientMode, &m_hatchStyle, &m_startArrowSize, &m_endArrowSize,
                   &m_startArrowStyle, &m_endArrowStyle})
        *b = readByte(ar);
    ar >> m_picturePath;
    // The transparency comes twice; the second copy is the one kept.
    for (int* b : {&m_pictureWrap, &m_gradientSwap, &m_pictureStretch, &m_lineFillKind, &m_lineGradientMode,
                   &m_transparency})
        *b = readByte(ar);
    m_page = readInt(ar);
    m_linkId = readInt(ar);
    m_ownerGraphId = readInt(ar);
}

// The solid argument serves kind 0 alone; the other kinds use the stored colours. An empty result
// means there is nothing to fill with.
std::optional<BrushDesc> CDrawObj::MakeFillBrush(const RectF& r, const GraphicsPath& outline, ARGB solid) const {
    switch (m_fillKind) {
    case 0:
        return BrushDesc::Solid(solid);
    case 1:
        return BrushDesc::Hatch(m_hatchStyle, m_fillColour, m_fillColour2);
    case 2: {
        // The stored byte may be as high as 255, so it is brought into 0 to 4 before it becomes an
        // enum value.
        BrushDesc texture = BrushDesc::Texture(m_picturePath, static_cast<WrapMode>(std::clamp(m_pictureWrap, 0, 4)));
        texture.flipY = true;
        return texture;
    }
    case 3:
        if (outline.IsEmpty()) return std::nullopt;
        return m_gradientSwap ? BrushDesc::PathGradient(outline, m_fillColour2, m_fillColour)
                              : BrushDesc::PathGradient(outline, m_fillColour, m_fillColour2);
    case 4:
        // Apart from mode 0 the colours are passed in reverse: on the y-up page the rectangle
        // starts at the bottom, so m_fillColour ends up at the top. m_gradientSwap has no effect
        // on linear gradients.
        switch (m_gradientMode) {
        case 0:
            return BrushDesc::LinearGradientInRect(r, LinearGradientMode::horizontal, m_fillColour, m_fillColour2);
        case 1:
            return BrushDesc::LinearGradientInRect(r, LinearGradientMode::vertical, m_fillColour2, m_fillColour);
        case 2:
            return BrushDesc::LinearGradientInRect(r, LinearGradientMode::backwardDiagonal, m_fillColour2,
                                                   m_fillColour);
        default:
            return BrushDesc::LinearGradientInRect(r, LinearGradientMode::forwardDiagonal, m_fillColour2,
                                                   m_fillColour);
        }
    default:
        return std::nullopt;
    }
}

// Does not look at the fill kind, so the caller must have established that it is a picture.
// Stretching takes precedence over the wrap mode.
bool CDrawObj::DrawPictureFill(Graphics& graphics, const RectF& r, const GraphicsPath& clip) const {
    if (m_pictureStretch) {
        graphics.DrawImageClipped(m_picturePath, r, true, clip);
        return true;
    }
    if (m_pictureWrap == 4) {
        ImageInfo info;
        // An unreadable picture also returns true: nothing is drawn, and it is not passed on to
        // the brush.
        if (!graphics.GetImageInfo(m_picturePath, info)) return true;
        // Pixels become page units at 100 to the inch: 300 pixels at 96 dpi are 312.5 units, which
        // in a rectangle 400 wide leaves 43.75 on each side.
        const double w = info.width * 100.0 / info.dpiX;
        const double h = info.height * 100.0 / info.dpiY;
        graphics.DrawImageClipped(m_picturePath, {r.x + r.width / 2 - w / 2, r.y + r.height / 2 - h / 2, w, h}, true,
                                  clip);
        return true;
    }
    return false;
}

PenDesc CDrawObj::MakeLinePen() const {
    PenDesc pen;
    pen.color = m_lineColour;
    pen.width = m_lineWidth;
    // Stored values above 4 are drawn as dash style 4, and any cap other than 2 or 3 is flat.
    pen.dashStyle = static_cast<DashStyle>(std::clamp(m_dashStyle, 0, 4));
    pen.dashCap = m_dashCap == 2 ? DashCap::round : m_dashCap == 3 ? DashCap::triangle : DashCap::flat;
    return pen;
}
