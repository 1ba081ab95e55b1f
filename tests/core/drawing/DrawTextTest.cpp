/*
 * Checks CDrawText without a window: its defaults, drawing, fitting to the text, font changes and
 * copies. Drawing goes into a RecordingGraphics whose list of calls is then compared. Fitting
 * takes its sizes from the FixedMetrics surface that a MeasuringView hands out, so the expected
 * boxes can be worked out by hand. The view reaches the text box either as an argument or through
 * the document it was added to.
 */
#include "RecordingGraphics.h"

#include "core/document/DocumentTestSupport.h"
#include "core/drawing/DrawText.h"

#include <gtest/gtest.h>

namespace {

// Fixed metrics for the box-fitting rules: 6 units a character, 10 a line.
class FixedMetrics : public NullGraphics {
public:
    // The width counts the bytes of the string, so an accented letter in UTF-8 would count twice.
    // An empty string measures 0 by 0, so the 10 by 13 box expected for empty text comes from the
    // text box's own rules.
    SizeF MeasureText(const std::string& text, const FontDesc&, double) override {
        return {6.0 * static_cast<double>(text.size()), text.empty() ? 0.0 : 10.0};
    }
};

class MeasuringView : public CDrawView {
public:
    bool IsActiveView() const override { return true; }
    bool IsSelected(const CDrawObj&) const override { return false; }
    // The surface is a member of the view, so this pointer is good only while the view lives.
    Graphics* GetMeasureGraphics() override { return &metrics; }
    FixedMetrics metrics;
};

} // namespace

TEST(DrawText, ANewTextBox) {
    const CDrawText t(CRect(0, 100, 200, 0), 2);
    EXPECT_EQ(t.m_texte, "Texte");
    EXPECT_EQ(t.m_textColour, 0xFF000000u);
    EXPECT_EQ(t.m_fontFace, "Arial");
    EXPECT_EQ(t.m_fontSize, 12);
    EXPECT_EQ(t.m_hAlign, 1);
    EXPECT_EQ(t.m_vAlign, 1);
    EXPECT_EQ(t.m_borderKind, 0);
    EXPECT_EQ(t.m_formatFlags, 1);
    EXPECT_EQ(t.m_fillColour, 0xFFC0FFFFu);
    EXPECT_EQ(t.m_lineWidth, 1);
    EXPECT_EQ(t.m_ownerGraphId, 2);
    EXPECT_EQ(t.GetHandleCount(), 8);
    // The preset word comes with the constructor that takes a box; the default constructor leaves
    // the text empty.
    EXPECT_TRUE(CDrawText().m_texte.empty());
}

TEST(DrawText, TheTextStandsUprightInItsBoxOverItsBorder) {
    CDrawText t(CRect(0, 100, 200, 0), -1);
    t.m_texte = "Énergie libérée";
    // 5 is 1 + 4, two style bits, expected below as bold and underlined but not italic.
    t.m_fontStyle = 5;
    t.m_trimming = 3;
    RecordingGraphics g;
    t.Draw(g);
    // The assertion stops the test here if a call is missing, since the lines below index up to
    // calls[2]. The order counts too: the text comes last so that the fill does not cover it.
    ASSERT_EQ(g.calls.size(), 3u);
    EXPECT_EQ(g.calls[0].what, "fill path");
    EXPECT_EQ(g.calls[1].what, "draw path");
    const auto& text = g.calls[2];
    EXPECT_EQ(text.what, "text");
    EXPECT_TRUE(text.mirrored);
    // Under the mirror the box (0, 100, 200, 0) is the rectangle from y = −100, 100 high.
    EXPECT_EQ(text.rect, (RectF{0, -100, 200, 100}));
    EXPECT_EQ(text.text, "Énergie libérée");
    // A point is 1/72 inch and the surface works in hundredths of an inch, so 12 points become
    // about 16.67 units.
    EXPECT_NEAR(text.font.size, 12 * 100.0 / 72, 1e-9);
    EXPECT_TRUE(text.font.bold);
    EXPECT_FALSE(text.font.italic);
    EXPECT_TRUE(text.font.underline);
    EXPECT_EQ(text.format.horizontal, TextAlign::center);
    EXPECT_EQ(text.format.vertical, TextAlign::center);
    EXPECT_EQ(text.format.trimming, TextFormat::Trimming::ellipsisCharacter);
    EXPECT_EQ(text.brush.color, 0xFF000000u);

    // Without border only the text is drawn.
    t.m_borderKind = CDrawText::borderNone;
    t.m_shapeKind = CDrawText::borderNone;
    RecordingGraphics bare;
    t.Draw(bare);
    ASSERT_EQ(bare.calls.size(), 1u);
    EXPECT_EQ(bare.calls[0].what, "text");
}

TEST(DrawText, BoxesFitAndGrowToTheirText) {
    MeasuringView view;
    struct Case {
        const char* name;
        std::string texte;
        CRect position;
        CRect fitted;
    };
    // "Texte": w = 30, h = 10; lw = 1: width 2 + 30 + 4, height 2 + 10 + 2. Empty: 4 + 2 + 4 by 9 + 2 + 2.
    const Case cases[] = {
        {"text, y up", "Texte", {0, 100, 200, 0}, {0, 0, 36, 14}},
        {"empty text", "", {0, 100, 200, 0}, {0, 0, 10, 13}},
        {"drawn right to left", "Texte", {200, 0, 0, 100}, {0, 0, 36, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawText t(c.position, -1);
        t.m_texte = c.texte;
        // Fitting drops the old place: the results start at (0, 0) with positive sides, even for
        // the box given from right to left.
        t.FitToTexte(&view);
        EXPECT_EQ(t.m_position, c.fitted);
    }
    // Without a view nor a document nothing measures: the box takes the empty text's size.
    CDrawText alone(CRect(0, 100, 200, 0), -1);
    alone.FitToTexte(nullptr);
    EXPECT_EQ(alone.m_position, CRect(0, 0, 10, 13));

    // Growing: a = c + w = 36 and b = c + h = 16 with c = 6; the box widens to a + 2 + 8 and heightens to
    // 2 + b + 2, from either side by the same amount, and a large box stays as it is.
    CDrawText left(CRect(0, 0, 36, 14), -1);
    left.GrowToTexte(&view);
    EXPECT_EQ(left.m_position, CRect(0, 0, 46, 20));
    // With left at 36 and right at 0 the box must still come out with a width of +46; where it
    // ends up is not checked.
    CDrawText right(CRect(36, 0, 0, 14), -1);
    right.GrowToTexte(&view);
    EXPECT_EQ(right.m_position.Width(), 46);
    CDrawText large(CRect(0, 0, 100, 100), -1);
    large.GrowToTexte(&view);
    EXPECT_EQ(large.m_position, CRect(0, 0, 100, 100));
}

TEST(DrawText, CharacterFormatsSetTheFont) {
    CDrawText t(CRect(0, 0, 100, 100), -1);
    CCharFormat format;
    // The mask names the members of the format to be taken over. Heights are in twips, twenty to a
    // point, so 240 gives size 12.
    format.mask = CCharFormat::kMaskFace | CCharFormat::kMaskSize;
    format.height = 240;
    format.face = "DejaVu Sans";
    t.SetCharFormat(format, nullptr);
    EXPECT_EQ(t.m_fontSize, 12);
    EXPECT_EQ(t.m_fontFace, "DejaVu Sans");
    EXPECT_EQ(t.GetCharFormat().height, 240);
    EXPECT_EQ(t.GetCharFormat().face, "DejaVu Sans");
    // A size beyond the stored byte is kept at its largest, not wrapped.
    format.mask = CCharFormat::kMaskSize;
    // 6000 twips are 300 points, which a byte would wrap to 44.
    format.height = 6000;
    t.SetCharFormat(format, nullptr);
    EXPECT_EQ(t.m_fontSize, 255);
    EXPECT_EQ(t.m_fontFace, "DejaVu Sans");
    // A character height (negative) of 16 reads as (16 + 0.5 truncated) × 15 twips.
    t.m_logFont.height = -16;
    // m_fontSize is still 255 here and would read as 5100 twips, so 240 shows that the logical
    // font's height goes first.
    EXPECT_EQ(t.GetCharFormat().height, 240);

    t.SetTextColour(RGB(1, 2, 3), false);
    // RGB keeps red in its lowest byte and ARGB keeps it above green and blue, so the two outer
    // channels change places on the way in and back again in GetColour.
    EXPECT_EQ(t.m_textColour, 0xFF010203u);
    EXPECT_EQ(t.GetColour(), RGB(1, 2, 3));
}

TEST(DrawText, CopiesKeepTheTextButNotTheLinkNorTheLogicalFont) {
    CDrawText t(CRect(0, 10, 10, 0), 3);
    t.m_texte = "A";
    t.m_linkId = 999;
    t.m_spareText = 4;
    t.m_logFont.faceName = "X";
    t.m_borderKind = 2;
    const auto copy = t.CloneTexte();
    // The class is asserted before the static_cast below, which does no check of its own.
    ASSERT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CDrawText));
    const auto& c = static_cast<const CDrawText&>(*copy);
    EXPECT_EQ(c.m_texte, "A");
    EXPECT_EQ(c.m_borderKind, 2);
    EXPECT_EQ(c.m_spareText, 4);
    EXPECT_EQ(c.m_linkId, -1);
    EXPECT_EQ(c.m_ownerGraphId, 3);
    EXPECT_EQ(c.m_logFont.faceName, "");
    CDrawText other(CRect(5, 5, 6, 6), -1);
    other.CopyAttributes(t);
    EXPECT_EQ(other.m_texte, "A");
    // CopyAttributes takes over the text but leaves the target's box where it was.
    EXPECT_EQ(other.m_position, CRect(5, 5, 6, 6));
}

TEST(DrawText, TextBoxesMeasureOnTheDocumentsFirstGraphPage) {
    doctest::ProfileScope profile;
    CMolvariaDoc doc;
    MeasuringView view;
    doc.AddDrawView(&view);
    // The document takes ownership of the object; t is a borrowed pointer.
    auto* t = static_cast<CDrawText*>(doc.AddObject(std::make_unique<CDrawText>(CRect(0, 100, 200, 0), -1)));
    // Without a view argument the size has to come through the document: 36 by 14 is the measured
    // text, while the fallback would give 10 by 13.
    t->FitToTexte(nullptr);
    EXPECT_EQ(t->m_position, CRect(0, 0, 36, 14));
    // The view is declared after the document and so is destroyed first; it is taken out of the
    // document before that.
    doc.RemoveDrawView(&view);
}
