/*
 * Exercises the drawing calls of QtGraphics one by one and reads the result back from the
 * fixture's image. Each Paint opens a new painter and Graphics on the same image, so transforms
 * and clips start afresh while the ink accumulates; tests that loop over cases therefore refill
 * the image with white before each one. The last two tests need no image: one converts a logical
 * font, the other shortens wrapped text to fit a box.
 */
#include "gui/platform/QtGraphics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr ARGB kRed = MakeARGB(255, 255, 0, 0);
constexpr ARGB kBlue = MakeARGB(255, 0, 0, 255);
constexpr ARGB kBlack = MakeARGB(255, 0, 0, 0);

// A white 100 x 100 image painted without smoothing, so that pixels are exactly the colours drawn.
class QtGraphicsTest : public ::testing::Test {
protected:
    QtGraphicsTest() : m_image(100, 100, QImage::Format_ARGB32) { m_image.fill(Qt::white); }

    // The painter is declared first because g is built on it, and locals are destroyed in reverse
    // order. Both are gone when Paint returns, so the pixels can then be read.
    template <typename Draw> void Paint(Draw draw) {
        QPainter painter(&m_image);
        QtGraphics g(painter);
        draw(g);
    }
    QColor At(int x, int y) const { return m_image.pixelColor(x, y); }
    bool IsWhite(int x, int y) const { return At(x, y) == QColor(Qt::white); }
    // The box of the pixels that are not white.
    QRect Ink() const {
        // A null rectangle united with another gives the other, so the first inked pixel starts
        // the box. With no ink the result stays null. QRect counts whole pixels: right() and
        // bottom() are the last inked column and row.
        QRect box;
        for (int y = 0; y < m_image.height(); ++y)
            for (int x = 0; x < m_image.width(); ++x)
                if (!IsWhite(x, y)) box |= QRect(x, y, 1, 1);
        return box;
    }

    QImage m_image;
};

} // namespace

TEST_F(QtGraphicsTest, ColoursKeepTheirChannelsAndOpacity) {
    Paint([](Graphics& g) {
        g.FillRectangle(BrushDesc::Solid(kBlue), {0, 0, 10, 10});
        // RGB keeps red in the low byte and ARGB keeps blue there, so a conversion that forgot to
        // swap them would paint blue here.
        g.FillRectangle(BrushDesc::Solid(ArgbFromColorRef(RGB(255, 0, 0))), {10, 0, 10, 10});
        g.FillRectangle(BrushDesc::Solid(MakeARGB(128, 0, 0, 0)), {20, 0, 10, 10});
    });
    EXPECT_EQ(At(5, 5), QColor(0, 0, 255));
    EXPECT_EQ(At(15, 5), QColor(255, 0, 0));
    // Half-transparent black over white: 255 × (1 − 128/255) ≈ 127.
    EXPECT_NEAR(At(25, 5).red(), 127, 1);
    EXPECT_TRUE(IsWhite(35, 5));
}

TEST_F(QtGraphicsTest, DashStylesBreakTheLine) {
    struct Case {
        const char* name;
        DashStyle style;
        bool gaps;
    };
    const Case cases[] = {
        {"solid", DashStyle::solid, false},
        {"dash", DashStyle::dash, true},
        {"dot", DashStyle::dot, true},
        {"dash dot dot", DashStyle::dashDotDot, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the solid line of the first case would fill the gaps of the dashed ones.
        m_image.fill(Qt::white);
        PenDesc pen;
        pen.width = 2;
        pen.dashStyle = c.style;
        Paint([&](Graphics& g) { g.DrawLine(pen, {0, 50}, {100, 50}); });
        int blank = 0;
        for (int x = 0; x < 100; ++x)
            blank += IsWhite(x, 50) ? 1 : 0;
        EXPECT_EQ(blank > 0, c.gaps) << blank;
        // Even the dotted line must ink more than 40 of its 100 columns, so a line that is not
        // drawn at all fails too.
        EXPECT_LT(blank, 60);
    }
}

TEST_F(QtGraphicsTest, HeadsAtTheEndsOfALine) {
    struct Case {
        const char* name;
        LineCap startCap;
        LineCap endCap;
        bool headRight; // ink off the line near the right end
        bool headLeft;
    };
    const Case cases[] = {
        {"no head", LineCap::flat, LineCap::noAnchor, false, false},
        {"arrow at the end", LineCap::flat, LineCap::arrowAnchor, true, false},
        {"stealth at the start", LineCap::stealthArrow, LineCap::flat, false, true},
        {"open arrow at the end", LineCap::flat, LineCap::openArrow, true, false},
        {"diamond at both ends", LineCap::diamondAnchor, LineCap::diamondAnchor, true, true},
        {"round anchor", LineCap::flat, LineCap::roundAnchor, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_image.fill(Qt::white);
        PenDesc pen;
        pen.startCap = c.startCap;
        pen.endCap = c.endCap;
        pen.startArrowSize = pen.endArrowSize = 6;
        Paint([&](Graphics& g) { g.DrawLine(pen, {20, 50}, {80, 50}); });
        // Rows 46, 47, 53 and 54 are clear of the line at y = 50, so ink found there comes from a
        // head.
        const auto inkNear = [&](int x0, int x1) {
            for (int x = x0; x <= x1; ++x)
                for (int y : {46, 47, 53, 54})
                    if (!IsWhite(x, y)) return true;
            return false;
        };
        // The line runs from x = 20 to 80, and each window takes in the 12 pixels next to one end,
        // twice the arrow size of 6.
        EXPECT_EQ(inkNear(68, 80), c.headRight);
        EXPECT_EQ(inkNear(20, 32), c.headLeft);
        EXPECT_FALSE(IsWhite(50, 50)) << "the line itself";
        // The stealth arrow reaches back 4e, to 44 and 56.
        EXPECT_FALSE(inkNear(45, 55)) << "heads stay at the ends";
    }
}

TEST_F(QtGraphicsTest, TransformsApplyInWorldUnitsAndSaveRestores) {
    Paint([](Graphics& g) {
        g.Save();
        g.TranslateTransform(50, 0);
        // The later call applies first to the coordinates: x becomes 50 + 2x, so 0..5 lands on
        // 50..60. With the two calls swapped it would be 2 × (x + 50), from 100 on, off the image.
        g.ScaleTransform(2, 2);
        g.FillRectangle(BrushDesc::Solid(kRed), {0, 0, 5, 5}); // device 50..60, 0..10
        g.Restore();
        g.FillRectangle(BrushDesc::Solid(kBlue), {0, 0, 5, 5}); // back to the identity
        g.Save();
        // 90° clockwise on the screen takes (x, y) to (−y, x).
        g.RotateTransform(90);
        g.FillRectangle(BrushDesc::Solid(kBlack), {20, -30, 10, 10}); // device x 20..30, y 20..30
        g.Restore();
    });
    EXPECT_EQ(At(58, 8), QColor(Qt::red));
    // Just past the corner (60, 10) of the red square.
    EXPECT_TRUE(IsWhite(61, 11));
    EXPECT_EQ(At(2, 2), QColor(Qt::blue));
    EXPECT_TRUE(IsWhite(7, 7));
    EXPECT_EQ(At(25, 25), QColor(Qt::black));
    EXPECT_TRUE(IsWhite(25, 75));
}

TEST_F(QtGraphicsTest, ClippingLimitsFills) {
    Paint([](Graphics& g) {
        g.SetClip({0, 0, 50, 100});
        // The two clips leave x 0..50, y 50..100. Below, (25, 25) would be black if this call did
        // nothing, and (75, 75) if it replaced the first clip instead of narrowing it.
        g.IntersectClip({0, 50, 100, 50});
        g.FillRectangle(BrushDesc::Solid(kBlack), {0, 0, 100, 100});
        g.ResetClip();
        // Outside both earlier clips, so it shows up only once they are lifted.
        g.FillRectangle(BrushDesc::Solid(kBlue), {90, 0, 10, 10});
    });
    EXPECT_EQ(At(25, 75), QColor(Qt::black));
    EXPECT_TRUE(IsWhite(25, 25));
    EXPECT_TRUE(IsWhite(75, 75));
    EXPECT_EQ(At(95, 5), QColor(Qt::blue));
}

TEST_F(QtGraphicsTest, ArcsTurnClockwiseFromTheXAxis) {
    // A pie from 3 o'clock sweeping 90° clockwise covers the lower right quarter of the circle.
    GraphicsPath pie;
    // Starting at the centre makes ArcTo draw the first radius, from (50, 50) to the arc's start
    // at (80, 50); Close draws the second one back from (50, 80).
    pie.MoveTo({50, 50});
    pie.ArcTo({20, 20, 60, 60}, 0, 90);
    pie.Close();
    GraphicsPath curve;
    curve.MoveTo({10, 10});
    curve.BezierTo({10, 40}, {10, 40}, {40, 40});
    Paint([&](Graphics& g) {
        g.FillPath(BrushDesc::Solid(kBlack), pie);
        g.DrawPath(PenDesc{}, curve);
    });
    // The four points sampled are 12 pixels from the centre on each axis, about 17 away, well
    // within the radius of 30. A wrong start or direction of the sweep would therefore fill
    // another one.
    EXPECT_EQ(At(62, 62), QColor(Qt::black));
    EXPECT_TRUE(IsWhite(38, 38));
    EXPECT_TRUE(IsWhite(62, 38));
    EXPECT_TRUE(IsWhite(38, 62));
    // B(1/2) = (P0 + 3 P1 + 3 P2 + P3) / 8 = (13.75, 36.25), off the chord through (25, 25).
    bool onCurve = false;
    // A small window around that point, since the pixel inked depends on rounding.
    for (int x = 12; x <= 15; ++x)
        for (int y = 35; y <= 37; ++y)
            onCurve = onCurve || !IsWhite(x, y);
    EXPECT_TRUE(onCurve);
    EXPECT_TRUE(IsWhite(25, 25));
}

TEST_F(QtGraphicsTest, TextIsMeasuredAndAligned) {
    const FontDesc font{"DejaVu Sans", 20};
    SizeF size;
    Paint([&](Graphics& g) {
        // The size is carried out of the callback, as the checks need the finished image as well.
        size = g.MeasureText("Molvaria", font, 0);
        g.DrawText("Molvaria", font, BrushDesc::Solid(kBlack), {5, 5});
    });
    EXPECT_GT(size.width, 60);
    EXPECT_LT(size.width, 110);
    EXPECT_NEAR(size.height, 23, 3); // DejaVu Sans: line spacing ≈ 1.16 em
    const QRect ink = Ink();
    EXPECT_GE(ink.left(), 5);
    EXPECT_GE(ink.top(), 5);
    // Text drawn at (5, 5) must stay within the size measured for it, which ties MeasureText to
    // DrawText; the 1 allows for rounding to whole pixels.
    EXPECT_LE(ink.right(), 5 + size.width + 1);
    EXPECT_LE(ink.bottom(), 5 + size.height + 1);

    struct Case {
        const char* name;
        TextAlign horizontal;
        int minLeft, maxRight;
    };
    // The text is far narrower than 50 pixels, so each alignment must keep it within its own half
    // of the 100-pixel box.
    const Case cases[] = {
        {"near side", TextAlign::nearSide, 0, 50},
        {"far side", TextAlign::farSide, 50, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_image.fill(Qt::white);
        TextFormat format;
        format.horizontal = c.horizontal;
        format.vertical = TextAlign::center;
        Paint([&](Graphics& g) {
            g.DrawTextInRect("ab", {"DejaVu Sans", 12}, BrushDesc::Solid(kBlack), {0, 0, 100, 100}, format);
        });
        const QRect box = Ink();
        EXPECT_GE(box.left(), c.minLeft);
        EXPECT_LE(box.right(), c.maxRight);
        // A line of about 14 pixels centred on 50 covers roughly 43..57, which leaves several
        // pixels to spare on both sides.
        EXPECT_GT(box.top(), 35);
        EXPECT_LT(box.bottom(), 65);
    }
}

TEST(FontDesc, FromLogFont) {
    CLogFont lf;
    // A logical font's height may be negative (character height) or positive (cell height). The
    // size is its absolute value in both cases: −16 gives 16 here, and 20 gives 20 below.
    lf.height = -16;
    lf.weight = 700;
    lf.italic = 1;
    lf.faceName = "DejaVu Sans";
    const FontDesc font = FontDesc::FromLogFont(lf);
    EXPECT_EQ(font.face, "DejaVu Sans");
    EXPECT_EQ(font.size, 16);
    EXPECT_TRUE(font.bold);
    EXPECT_TRUE(font.italic);
    EXPECT_FALSE(font.underline);
    // 400 is the normal weight, as 700 is bold.
    lf.weight = 400;
    lf.height = 20;
    EXPECT_FALSE(FontDesc::FromLogFont(lf).bold);
    EXPECT_EQ(FontDesc::FromLogFont(lf).size, 20);
}

TEST(ElideWrappedText, TheLastLineThatShowsEndsWithAnEllipsis) {
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    const QString texte = "un deux trois quatre cinq six sept huit neuf dix onze douze";
    // Measured with the font itself, so the wrapping does not hang on fixed pixel widths. The 2
    // extra pixels keep rounding from pushing the third word to the next line.
    const double largeur = metrics.horizontalAdvance("un deux trois") + 2; // two or three words a line
    const QChar ellipse(0x2026);
    struct Case {
        const char* name;
        QString text;
        double lignes; // the box's height in lines of the font
        Qt::TextElideMode mode;
        int attendues; // lines shown; 0: the text comes back unchanged
    };
    // The box's height is rounded down to whole lines, 2.5 giving 2, but at least one line is
    // kept: 0.5 still gives 1. Paragraph breaks count as lines, so three short paragraphs overflow
    // a box of two.
    const Case cases[] = {
        {"two lines of four", texte, 2.5, Qt::ElideRight, 2},
        {"less than a line keeps one", texte, 0.5, Qt::ElideRight, 1},
        {"a paragraph beyond the box", "un deux\ntrois\nquatre", 2, Qt::ElideRight, 2},
        {"in the middle for a path", texte, 1, Qt::ElideMiddle, 1},
        {"room for every line", texte, 12, Qt::ElideRight, 0},
        {"a short text", "un deux", 1, Qt::ElideRight, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString r = ElideWrappedText(c.text, font, nullptr, largeur, c.lignes * metrics.height(), c.mode);
        if (c.attendues == 0) {
            // Text that fits must come back exactly, with no line breaks added where it would
            // wrap.
            EXPECT_EQ(r, c.text);
            continue;
        }
        // A shortened text comes back with its wrapping written out as line breaks, one for each
        // new line.
        const QStringList lignes = r.split('\n');
        ASSERT_EQ(lignes.size(), c.attendues) << r.toStdString();
        // The last line is held to the width with its ellipsis included.
        for (const QString& l : lignes) EXPECT_LE(metrics.horizontalAdvance(l), largeur) << l.toStdString();
        // The lines before the last are the text's own words in order; the last one holds the ellipsis.
        const QString debut = lignes.mid(0, c.attendues - 1).join(' ');
        // Paragraph breaks become spaces to match the joined lines: "un deux\ntrois\nquatre" is
        // compared as "un deux trois quatre". When a single line is expected there is nothing
        // before it, and the check holds by itself.
        EXPECT_TRUE(QString(c.text).replace('\n', ' ').startsWith(debut)) << r.toStdString();
        EXPECT_TRUE(lignes.back().contains(ellipse)) << r.toStdString();
        // Eliding in the middle keeps the end of the text, so there the ellipsis need not come
        // last.
        if (c.mode == Qt::ElideRight) {
            EXPECT_TRUE(lignes.back().endsWith(ellipse)) << r.toStdString();
        }
    }
}
