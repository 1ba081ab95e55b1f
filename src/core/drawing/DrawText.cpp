/*
 * Shows a text in a box with an optional border, sizes the box to the text, and copies and stores
 * both. Measuring goes through a view's surface, the document's first view serving when none is
 * given, and the fitting and growing code turns the result into a new position. The border is
 * drawn by the rectangle class from m_shapeKind, while m_borderKind decides whether it is drawn
 * and how the box is hit, so the two must be set in agreement. The text itself is drawn last,
 * under a mirrored transform, because the page's y axis points up.
 */
#include "core/drawing/DrawText.h"

#include "core/drawing/DrawDocument.h"
#include "core/platform/Archive.h"

#include <algorithm>
#include <cmath>

// The run-time base is CDrawObj on purpose: tests for shapes leave text boxes out.
IMPLEMENT_SERIAL(CDrawText, CDrawObj, 0)

namespace {

constexpr std::int32_t kVersionTexte = 2;

void writeByte(CArchive& ar, int value) {
    ar << static_cast<std::uint8_t>(value);
}

int readByte(CArchive& ar) {
    std::uint8_t b = 0;
    ar >> b;
    return b;
}

CRect normalised(CRect rect) {
    rect.NormalizeRect();
    return rect;
}

TextAlign toAlign(int code) {
    // Codes other than 1 and 2 fall to the near side, so an unexpected value from an archive still
    // gives an alignment.
    return code == 1 ? TextAlign::center : code == 2 ? TextAlign::farSide : TextAlign::nearSide;
}

} // namespace

CDrawText::CDrawText() {
    m_shapeKind = borderRectangle;
}

CDrawText::CDrawText(const CRect& position, int ownerGraphId) : CDrawRect(position, ownerGraphId), m_texte("Texte") {}

CDrawView* CDrawText::measuringView(CDrawView* view) const {
    // The caller's view wins. The result can be null, which measure handles.
    if (view || !m_document) return view;
    return m_document->GetFirstDrawView();
}

FontDesc CDrawText::GetFontDesc() const {
    FontDesc font;
    font.face = m_fontFace;
    font.size = PageUnitsFromPoints(m_fontSize);
    // The style is a set of bits: 5 means bold and underlined (1 + 4).
    font.bold = (m_fontStyle & 1) != 0;
    font.italic = (m_fontStyle & 2) != 0;
    font.underline = (m_fontStyle & 4) != 0;
    font.strikeOut = (m_fontStyle & 8) != 0;
    return font;
}

SizeF CDrawText::measure(CDrawView* view) const {
    CDrawView* v = measuringView(view);
    Graphics* graphics = v ? v->GetMeasureGraphics() : nullptr;
    // An empty text measures 0 by 1 with or without a surface; any other text measures 0 by 0 when
    // there is none. FitToTexte and GrowToTexte take a width of 0 as the sign to use a default
    // size.
    if (!graphics || m_texte.empty()) return {0, m_texte.empty() ? 1.0 : 0.0};
    return graphics->MeasureText(m_texte, GetFontDesc(), 0);
}

int CDrawText::MeasureTexteWidth(CDrawView* view) const {
    return static_cast<int>(measure(view).width);
}

int CDrawText::MeasureTexteHeight(CDrawView* view) const {
    return static_cast<int>(measure(view).height);
}

int CDrawText::GetHandleCount() const {
    return m_shapeKind == roundRectangle ? 9 : 8;
}

CPoint CDrawText::GetHandle(int handle) const {
    // The ninth handle follows m_shapeKind, not m_borderKind, as in GetHandleCount.
    if (handle == 9 && m_shapeKind == roundRectangle) return CDrawRect::GetHandle(9);
    return CDrawObj::GetHandle(handle);
}

HandleCursor CDrawText::GetHandleCursor(int handle) const {
    if (handle == 9 && m_shapeKind == roundRectangle) return HandleCursor::sizeAll;
    return CDrawObj::GetHandleCursor(handle);
}

void CDrawText::Draw(Graphics& graphics) {
    // The border and its fill go first so that the text lies over them.
    if (m_borderKind >= borderRectangle && m_borderKind <= borderEllipse) DrawShape(graphics);
    graphics.SetSmoothing(false);

    RectF layout{static_cast<double>(m_position.left), static_cast<double>(m_position.top),
                 static_cast<double>(m_position.right - m_position.left),
                 static_cast<double>(m_position.bottom - m_position.top)};
    // Under the mirror the text stands upright at the box's place on the y-up page.
    layout.y = -layout.y;
    // With top 100 and bottom 40, y 100 and height -60 become -100 and 60. The layout then spans
    // -100 to -40, which the mirror below puts back at 100 to 40 on the page. The two tests that
    // follow give the same result when top and bottom are exchanged.
    layout.height = -layout.height;
    if (layout.width < 0) {
        layout.x += layout.width;
        layout.width = -layout.width;
    }
    if (layout.height < 0) {
        layout.y += layout.height;
        layout.height = -layout.height;
    }
    TextFormat format;
    format.horizontal = toAlign(m_hAlign);
    format.vertical = toAlign(m_vAlign);
    format.wrap = true;
    format.clip = true;
    format.trimming = static_cast<TextFormat::Trimming>(std::clamp(m_trimming, 0, 5));
    // The mirror is taken on top of the caller's transform, which comes back afterwards.
    graphics.Save();
    graphics.ScaleTransform(1, -1);
    graphics.DrawTextInRect(GetTexteAffiche(), GetFontDesc(), BrushDesc::Solid(m_textColour), layout, format);
    graphics.Restore();
}

bool CDrawText::Intersects(const CRect& rect) const {
    const CRect own = normalised(m_position);
    const CRect other = normalised(rect);
    CRect inter;
    if (!inter.IntersectRect(own, other)) return false;
    // Only the round and elliptic borders narrow the hit area; a box without a border is hit over
    // its whole rectangle.
    if (m_borderKind == borderRound) return drawing::RoundRectTouchesRect(own, m_roundness, other);
    if (m_borderKind == borderEllipse) return drawing::EllipseTouchesRect(own, other);
    return true;
}

void CDrawText::MoveHandleTo(int handle, CPoint point, CDrawView* view) {
    if (handle == 9 && m_shapeKind == roundRectangle) {
        CDrawRect::MoveHandleTo(9, point, view);
        // Changing the rounding leaves the box's size alone, so this growth is done only when a
        // view is given. The other handles can make the box too small for its text, and there
        // growth is always tried.
        if (view) GrowToTexte(view);
        return;
    }
    CDrawObj::MoveHandleTo(handle, point, view);
    GrowToTexte(view);
}

const std::string& CDrawText::GetTexteAffiche() const {
    // The document may supply another text for this box; a null answer means the box shows its
    // own. The reference points into one or the other, so it should not be kept past a change of
    // either.
    const std::string* affiche = m_document ? m_document->GetTexteAffiche(*this) : nullptr;
    return affiche ? *affiche : m_texte;
}

std::unique_ptr<CDrawObj> CDrawText::Clone() const {
    auto copy = std::make_unique<CDrawText>(m_position, m_ownerGraphId);
    copy->CDrawRect::CopyAttributes(*this);
    // The rectangle's attributes come from the qualified call above, the text fields from here; a
    // new text field must be added to copyTextFields to reach both Clone and CopyAttributes.
    copy->copyTextFields(*this);
    return copy;
}

void CDrawText::copyTextFields(const CDrawText& o) {
    m_texte = o.m_texte;
    m_vAlign = o.m_vAlign;
    m_borderKind = o.m_borderKind;
    m_textColour = o.m_textColour;
    m_fontFace = o.m_fontFace;
    m_fontSize = o.m_fontSize;
    m_fontStyle = o.m_fontStyle;
    m_hAlign = o.m_hAlign;
    m_spareText = o.m_spareText;
    m_trimming = o.m_trimming;
    m_formatFlags = o.m_formatFlags;
}

void CDrawText::CopyAttributes(const CDrawObj& other) {
    CDrawRect::CopyAttributes(other);
    if (const auto* text = dynamic_cast<const CDrawText*>(&other)) copyTextFields(*text);
}

void CDrawText::SetTextColour(COLORREF colour, bool repaint) {
    // A COLORREF has no alpha, so the text becomes fully opaque; GetColour drops the alpha again.
    m_textColour = ArgbFromColorRef(colour, 255);
    if (repaint) Repaint();
}

void CDrawText::SetCharFormat(const CCharFormat& format, CDrawView* view) {
    // Only the fields named in the mask change. A Windows LOGFONT face name holds 31 characters
    // and a terminator, hence the cut. m_logFont is set along with the drawn font because
    // GetCharFormat answers from it.
    if (format.mask & CCharFormat::kMaskFace) {
        m_fontFace = format.face.substr(0, 31);
        m_logFont.faceName = m_fontFace;
    }
    if (format.mask & CCharFormat::kMaskSize) {
        // The size is stored in a byte: a size beyond it is kept at the largest one, not wrapped.
        const int size = std::clamp(static_cast<int>(format.height * 0.05), 1, 255);
        m_fontSize = size;
        m_logFont.height = size;
    }
    GrowToTexte(view);
    Repaint();
}

CCharFormat CDrawText::GetCharFormat() const {
    CCharFormat format;
    format.mask = CCharFormat::kMaskFace | CCharFormat::kMaskSize;
    format.face = m_logFont.faceName;
    const int h = m_logFont.height;
    // The format's height is in twips, 20 to a point: 12 gives 240. A negative height counts
    // pixels, as in a LOGFONT, at 15 twips each (96 per inch): -16 gives 16 * 15 = 240 too.
    format.height = h < 0 ? static_cast<int>(0.5 - h) * 15 : static_cast<int>(h * 20.0);
    return format;
}

COLORREF CDrawText::GetColour() const {
    return RGB(ArgbRed(m_textColour), ArgbGreen(m_textColour), ArgbBlue(m_textColour));
}

void CDrawText::FitToTexte(CDrawView* view) {
    int w = MeasureTexteWidth(view);
    int h = MeasureTexteHeight(view);
    // Without a measurable text the box still gets a size that can be seen and grabbed.
    if (w == 0) {
        w = 4;
        h = 9;
    }
    const int lw = m_lineWidth;
    CRect& p = m_position;
    // The edge with the smaller coordinate stays put and the other one moves. A line width of 1
    // and a text of 40 by 12 give a box of 46 by 16.
    if (p.left < p.right)
        p.right = p.left + 2 * lw + w + 4;
    else
        p.left = p.right + 2 * lw + w + 4;
    if (p.top < p.bottom)
        p.bottom = p.top + 2 * lw + h + 2;
    else
        p.top = p.bottom + 2 * lw + h + 2;
    p.NormalizeRect();
}

void CDrawText::GrowToTexte(CDrawView* view) {
    const int w = MeasureTexteWidth(view);
    const int h = MeasureTexteHeight(view);
    const int lw = m_lineWidth;
    const int c = 2 * lw + 4;
    const int a = w == 0 ? c + 4 : c + w;
    const int b = w == 0 ? c + 9 : c + h;
    CRect& p = m_position;
    // The new width exceeds the limit tested, so a second call changes nothing. With a line width
    // of 1 and a text of 40 by 12, a is 46 and b is 18: a width under 48 becomes 56, and a height
    // under 19 becomes 22.
    if (std::abs(p.right - p.left) < a + 2 * lw) {
        if (p.left < p.right)
            p.right = p.left + a + 2 * lw + 8;
        else
            p.left = p.right + a + 2 * lw + 8;
    }
    if (std::abs(p.top - p.bottom) < b + lw) {
        if (p.top < p.bottom)
            p.bottom = p.top + 2 * lw + b + 2;
        else
            p.top = p.bottom + 2 * lw + b + 2;
    }
    p.NormalizeRect();
}

void CDrawText::Serialize(CArchive& ar) {
    CDrawRect::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kVersionTexte << std::int32_t{m_borderKind};
        ar << m_texte;
        // The colour goes out byte by byte, alpha first, so the record does not depend on the
        // machine's byte order: 0xFF102030 is written as FF 10 20 30.
        const std::uint8_t colour[4] = {static_cast<std::uint8_t>(m_textColour >> 24),
                                        static_cast<std::uint8_t>(m_textColour >> 16),
                                        static_cast<std::uint8_t>(m_textColour >> 8),
                                        static_cast<std::uint8_t>(m_textColour)};
        ar.Write(colour, sizeof colour);
        ar << m_fontFace;
        // Each value takes one byte, which limits it to 0..255. The list must keep the same order
        // as the one used for reading below.
        for (int b : {m_fontSize, m_fontStyle, m_trimming, m_formatFlags, m_hAlign, m_vAlign})
            writeByte(ar, b);
        return;
    }
    std::int32_t version = 0;
    std::int32_t border = 0;
    ar >> version >> border;
    m_borderKind = border;
    ar >> m_texte;
    std::uint8_t colour[4] = {};
    ar.Read(colour, sizeof colour);
    m_textColour = (ARGB{colour[0]} << 24) | (ARGB{colour[1]} << 16) | (ARGB{colour[2]} << 8) | ARGB{colour[3]};
    ar >> m_fontFace;
    for (int* b : {&m_fontSize, &m_fontStyle, &m_trimming, &m_formatFlags, &m_hAlign, &m_vAlign})
        *b = readByte(ar);
}
