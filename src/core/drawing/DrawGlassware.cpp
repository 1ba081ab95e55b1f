/*
 * Draws laboratory glassware as vector shapes and stores its attributes in an archive. Each Draw
 * first takes the sorted frame from GetCadre, works out its points in page coordinates with y
 * growing upwards, paints fills and then strokes outlines with GlassPen. Labels go through
 * DrawLabel, which turns the y axis over for the text. Each Serialize lets CDrawRect handle its
 * part first, then writes or reads a version number and its own fields in one fixed order, so the
 * two branches must change together.
 */
#include "core/drawing/DrawGlassware.h"

#include "core/platform/Archive.h"

#include <algorithm>

// The entries name CDrawRect as the base class and 0 as the schema. CDrawEquipement,
// CDrawContenant and CDrawTrait have no entry of their own.
IMPLEMENT_SERIAL(CDrawBecher, CDrawRect, 0)
IMPLEMENT_SERIAL(CDrawBurette, CDrawRect, 0)
IMPLEMENT_SERIAL(CDrawPont, CDrawRect, 0)
IMPLEMENT_SERIAL(CDrawAppareil, CDrawRect, 0)
IMPLEMENT_SERIAL(CDrawElectrode, CDrawRect, 0)
IMPLEMENT_SERIAL(CDrawVerre, CDrawRect, 0)
IMPLEMENT_SERIAL(CDrawCellule, CDrawRect, 0)

namespace {

// Written ahead of the fields of each record. The loaders read it and drop it, so a new layout
// needs a loader that tests it.
constexpr std::int32_t kVersionEquipement = 1;
constexpr double kDemiBoite = 10000; // half the size of the box a label is placed in

// Reads one 32-bit value. Calling it once per statement fixes the order in which the fields leave
// the archive.
std::int32_t readInt(CArchive& ar) {
    std::int32_t value = 0;
    ar >> value;
    return value;
}

PointF pt(int x, int y) {
    return {static_cast<double>(x), static_cast<double>(y)};
}

BrushDesc solid(COLORREF colour) {
    return BrushDesc::Solid(ArgbFromColorRef(colour, 255));
}

} // namespace

CDrawEquipement::CDrawEquipement(const CRect& position, int ownerGraphId, int glassWidth)
    : CDrawRect(position, ownerGraphId), m_glassWidth(glassWidth) {}

// The stored corners may be in any order; sorting them gives L <= R and B <= T, so the drawing
// code can rely on B being the lower edge. The centre cx is a whole number: L = 0 and R = 5 give
// 2.
CDrawEquipement::Cadre CDrawEquipement::GetCadre() const {
    Cadre c{};
    c.L = std::min(m_position.left, m_position.right);
    c.R = std::max(m_position.left, m_position.right);
    c.B = std::min(m_position.top, m_position.bottom);
    c.T = std::max(m_position.top, m_position.bottom);
    c.W = c.R - c.L;
    c.H = c.T - c.B;
    c.cx = (c.L + c.R) / 2;
    return c;
}

// The factor thickens the pen for one part without touching the stored width; CDrawBurette passes
// 2 for its tap.
PenDesc CDrawEquipement::GlassPen(double widthFactor) const {
    PenDesc pen;
    pen.color = ArgbFromColorRef(m_glassColour, 255);
    pen.width = m_glassWidth * widthFactor;
    return pen;
}

void CDrawEquipement::DrawLine(Graphics& graphics, const PenDesc& pen, int x1, int y1, int x2, int y2) const {
    graphics.DrawLine(pen, pt(x1, y1), pt(x2, y2));
}

void CDrawEquipement::DrawLabel(Graphics& graphics, const std::string& label, const FontDesc& font, int x, int y,
                                TextAlign halign) const {
    // Under the mirror the point (x, y) of the page is (x, −y).
    RectF box{x - kDemiBoite, -y - kDemiBoite, 2 * kDemiBoite, 2 * kDemiBoite};
    // The box starts out centred on x. For farSide it ends at x, for nearSide it begins there:
    // with x = 500 it spans -19500 to 500, or 500 to 20500. Vertically it stays centred on y.
    if (halign == TextAlign::farSide) box.x = x - 2 * kDemiBoite;
    if (halign == TextAlign::nearSide) box.x = x;
    TextFormat format;
    format.horizontal = halign;
    format.vertical = TextAlign::center;
    // The flip must stay between Save and Restore, or whatever is drawn next would come out
    // mirrored.
    graphics.Save();
    graphics.ScaleTransform(1, -1);
    graphics.DrawTextInRect(label, font, BrushDesc::Solid(MakeARGB(255, 0, 0, 0)), box, format);
    graphics.Restore();
}

void CDrawContenant::Serialize(CArchive& ar) {
    CDrawRect::Serialize(ar);
    if (ar.IsStoring()) {
        // The braces refuse a narrowing conversion, so giving a member a wider type stops the
        // build instead of changing the record.
        ar << kVersionEquipement << static_cast<std::int32_t>(m_liquidColour) << static_cast<std::int32_t>(m_glassColour)
           << std::int32_t{m_glassWidth} << std::int32_t{m_empty};
        return;
    }
    readInt(ar);
    m_liquidColour = static_cast<COLORREF>(readInt(ar));
    m_glassColour = static_cast<COLORREF>(readInt(ar));
    m_glassWidth = drawing::BorneCoordonnee(readInt(ar));
    m_empty = readInt(ar);
}

void CDrawBecher::Draw(Graphics& graphics) {
    const Cadre c = GetCadre();
    // The liquid goes first so that the glass lines stay visible over it. It fills the lower two
    // thirds: with B = 0 and T = 300 it is 200 high, and the level line below is also at y = 200.
    if (m_empty <= 0)
        graphics.FillRectangle(solid(m_liquidColour), {double(c.L), double(c.B), double(c.W), double(2 * c.H / 3)});
    const PenDesc pen = GlassPen();
    DrawLine(graphics, pen, c.L, c.T, c.L, c.B);
    DrawLine(graphics, pen, c.L, c.B, c.R, c.B);
    DrawLine(graphics, pen, c.R, c.B, c.R, c.T);
    const int y = (c.B + 2 * c.T) / 3;
    DrawLine(graphics, pen, c.L, y, c.R, y);
}

void CDrawBurette::Draw(Graphics& graphics) {
    const Cadre c = GetCadre();
    // Heights at 10, 20 and 90 percent of the frame: B = 0 and T = 1000 give 100, 200 and 900. The
    // body tapers from y20 to a point at y10, and the liquid reaches up to y90. m_empty plays no
    // part here.
    const int y10 = (c.T + 9 * c.B) / 10;
    const int y20 = (c.T + 4 * c.B) / 5;
    const int y90 = (c.B + 9 * c.T) / 10;
    const int w6 = c.W / 6;
    GraphicsPath liquide;
    liquide.MoveTo(pt(c.L, y90));
    liquide.LineTo(pt(c.L, y20));
    liquide.LineTo(pt(c.cx, y10));
    liquide.LineTo(pt(c.R, y20));
    liquide.LineTo(pt(c.R, y90));
    liquide.Close();
    graphics.FillPath(solid(m_liquidColour), liquide);

    const PenDesc pen = GlassPen();
    DrawLine(graphics, pen, c.L, c.T, c.L, y20);
    DrawLine(graphics, pen, c.R, y20, c.R, c.T);
    DrawLine(graphics, pen, c.L, y20, c.cx, y10);
    DrawLine(graphics, pen, c.cx, y10, c.R, y20);
    // The outlet tube is w6 wide about the axis and runs from the tip to the bottom edge; a frame
    // 600 wide gives w6 = 100, so walls 50 either side of cx.
    DrawLine(graphics, pen, c.cx - w6 / 2, y10, c.cx - w6 / 2, c.B);
    DrawLine(graphics, pen, c.cx + w6 / 2, y10, c.cx + w6 / 2, c.B);
    DrawLine(graphics, pen, c.L, y90, c.R, y90);
    graphics.DrawEllipse(pen, {double(c.cx - w6), double(y10 - w6), double(2 * w6), double(2 * w6)});

    // The tap lies across the tip at y10, from 2 * w6 left of the axis to the right edge, where
    // its handle extends w6 up and down.
    const PenDesc robinet = GlassPen(2);
    DrawLine(graphics, robinet, c.cx - 2 * w6, y10, c.R, y10);
    DrawLine(graphics, robinet, c.R, y10, c.R, y10 + w6);
    DrawLine(graphics, robinet, c.R, y10 + w6, c.R, y10 - w6);
}

void CDrawPont::Draw(Graphics& graphics) {
    const Cadre c = GetCadre();
    // The thickness of the tube follows the glass width: a width of 5 gives 50 units between outer
    // and inner wall.
    const int g = 10 * m_glassWidth;
    // Only 0 fills the tube, whereas CDrawBecher also fills for negative values.
    if (m_empty == 0) {
        const PointF tube[] = {pt(c.L, c.B),         pt(c.L, c.T),         pt(c.R, c.T),
                               pt(c.R, c.B),         pt(c.R - g, c.B),     pt(c.R - g, c.T - g),
                               pt(c.L + g, c.T - g), pt(c.L + g, c.B),     pt(c.L, c.B)};
        graphics.FillPolygon(solid(m_liquidColour), tube, FillMode::alternate);
    }
    const PenDesc pen = GlassPen();
    // Two open polylines rather than the closed outline of the fill: closing them would draw glass
    // across both lower ends of the tube.
    const PointF exterieur[] = {pt(c.L, c.B), pt(c.L, c.T), pt(c.R, c.T), pt(c.R, c.B)};
    const PointF interieur[] = {pt(c.R - g, c.B), pt(c.R - g, c.T - g), pt(c.L + g, c.T - g), pt(c.L + g, c.B)};
    graphics.DrawLines(pen, exterieur);
    graphics.DrawLines(pen, interieur);
}

void CDrawAppareil::Draw(Graphics& graphics) {
    const Cadre c = GetCadre();
    const RectF disque{double(c.L), double(c.B), double(c.W), double(c.H)};
    // Any value of m_noFace other than 0 leaves the disc unfilled; the rim and the label are drawn
    // all the same.
    if (m_noFace == 0) graphics.FillEllipse(solid(m_faceColour), disque);
    graphics.DrawEllipse(GlassPen(), disque);
    FontDesc font;
    font.face = "Times";
    // Sizes are in page units here, so the point size has to be converted.
    font.size = PageUnitsFromPoints(14);
    DrawLabel(graphics, m_label, font, c.cx, (c.T + c.B) / 2, TextAlign::center);
}

// Has its own record: the face colour comes first and the label last, after m_noFace.
void CDrawAppareil::Serialize(CArchive& ar) {
    CDrawRect::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kVersionEquipement << static_cast<std::int32_t>(m_faceColour) << static_cast<std::int32_t>(m_glassColour)
           << std::int32_t{m_glassWidth} << std::int32_t{m_noFace} << m_label;
        return;
    }
    readInt(ar);
    m_faceColour = static_cast<COLORREF>(readInt(ar));
    m_glassColour = static_cast<COLORREF>(readInt(ar));
    m_glassWidth = drawing::BorneCoordonnee(readInt(ar));
    m_noFace = readInt(ar);
    ar >> m_label;
}

void CDrawElectrode::Draw(Graphics& graphics) {
    const Cadre c = GetCadre();
    DrawLine(graphics, GlassPen(), c.cx, c.T, c.cx, c.B);
    FontDesc font;
    font.face = "Arial";
    font.size = PageUnitsFromPoints(12);
    // Four fifths of the way up: B = 0 and T = 500 put the label at 400.
    const int y = (c.B + 4 * c.T) / 5;
    // Side 0 ends the label at the left edge of the frame; side 1 starts it two glass widths right
    // of that same edge, not of the axis. Any other value shows no label.
    if (m_labelSide == 0)
        DrawLabel(graphics, m_label, font, c.L, y, TextAlign::farSide);
    else if (m_labelSide == 1)
        DrawLabel(graphics, m_label, font, c.L + 2 * m_glassWidth, y, TextAlign::nearSide);
}

// No liquid or face colour is stored, and the label stands before its side, unlike CDrawAppareil,
// where the label closes the record.
void CDrawElectrode::Serialize(CArchive& ar) {
    CDrawRect::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kVersionEquipement << static_cast<std::int32_t>(m_glassColour) << std::int32_t{m_glassWidth} << m_label
           << std::int32_t{m_labelSide};
        return;
    }
    readInt(ar);
    m_glassColour = static_cast<COLORREF>(readInt(ar));
    m_glassWidth = drawing::BorneCoordonnee(readInt(ar));
    ar >> m_label;
    m_labelSide = readInt(ar);
}

// As the frame is sorted, the line runs from upper left to lower right whichever way the corners
// are stored.
void CDrawTrait::Draw(Graphics& graphics) {
    const Cadre c = GetCadre();
    DrawLine(graphics, GlassPen(), c.L, c.T, c.R, c.B);
}

void CDrawTrait::Serialize(CArchive& ar) {
    CDrawRect::Serialize(ar);
    if (ar.IsStoring()) {
        // Draw does not use the liquid colour, but it belongs to the record: leaving it out of one
        // branch would shift the fields after it.
        ar << kVersionEquipement << static_cast<std::int32_t>(m_liquidColour) << static_cast<std::int32_t>(m_glassColour)
           << std::int32_t{m_glassWidth};
        return;
    }
    readInt(ar);
    m_liquidColour = static_cast<COLORREF>(readInt(ar));
    m_glassColour = static_cast<COLORREF>(readInt(ar));
    m_glassWidth = drawing::BorneCoordonnee(readInt(ar));
}
