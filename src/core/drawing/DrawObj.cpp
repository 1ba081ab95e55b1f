#include "core/drawing/DrawObj.h"

#include "core/platform/Archive.h"

IMPLEMENT_DYNAMIC(CDrawObj, CObject)
IMPLEMENT_SERIAL(CDrawGraphe, CDrawObj, 0)

namespace {

constexpr std::int32_t kVersionObjet = 2;
constexpr std::int32_t kVersionRectangle = 2;
constexpr std::int32_t kVersionGraphe = 1;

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
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(colour >> 24),
                                   static_cast<std::uint8_t>(colour >> 16),
                                   static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour)};
    ar.Write(bytes, sizeof bytes);
}

ARGB readColour(CArchive& ar) {
    std::uint8_t bytes[4] = {};
    ar.Read(bytes, sizeof bytes);
    return (ARGB{bytes[0]} << 24) | (ARGB{bytes[1]} << 16) | (ARGB{bytes[2]} << 8) | ARGB{bytes[3]};
}

std::int32_t readInt(CArchive& ar) {
    std::int32_t value = 0;
    ar >> value;
    return value;
}

CRect normalised(CRect rect) {
    rect.NormalizeRect();
    return rect;
}

} // namespace

CDrawObj::CDrawObj(const CRect& position, int ownerGraphId)
    : m_position(position), m_lineWidth(1), m_ownerGraphId(ownerGraphId) {}

void CDrawObj::Draw(Graphics&) {}

void CDrawObj::DrawTracker(Graphics&, int) {}

void CDrawObj::MoveTo(const CRect& position, CDrawView*) {
    m_position = position;
}

bool CDrawObj::Intersects(const CRect& rect) const {
    CRect inter;
    return inter.IntersectRect(normalised(m_position), normalised(rect));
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
    readInt(ar); // version
    m_position.left = readInt(ar);
    m_position.top = readInt(ar);
    m_position.right = readInt(ar);
    m_position.bottom = readInt(ar);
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

CDrawGraphe::CDrawGraphe(const CRect& position, int grapheNumber)
    : CDrawObj(position, -1), m_grapheNumber(grapheNumber) {}

void CDrawGraphe::DrawGraphe(Graphics&, CDrawView*, int) {}

void CDrawGraphe::Serialize(CArchive& ar) {
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kVersionRectangle;
        writeByte(ar, m_shapeKind);
        ar << std::int32_t{m_roundness.x} << std::int32_t{m_roundness.y};
        ar << kVersionGraphe << std::int32_t{m_grapheNumber};
        return;
    }
    readInt(ar);
    m_shapeKind = readByte(ar);
    m_roundness.x = readInt(ar);
    m_roundness.y = readInt(ar);
    readInt(ar);
    m_grapheNumber = readInt(ar);
}
