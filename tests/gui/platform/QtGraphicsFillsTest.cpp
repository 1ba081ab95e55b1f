/*
 * Draws fills, pictures and text onto small images and checks the pixels that result. In most
 * tests paint hands a Graphics over a white image to a callback and returns the image, and isInk
 * takes whatever is not pure white as drawn, so a fill that must paint nothing has to leave white
 * behind. Hatches are compared with Qt's own brushes, and the page test goes through PageImage and
 * its y-up mapping instead.
 */
#include "gui/platform/QtGraphics.h"

#include "core/platform/HatchPatterns.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr ARGB kRed = MakeARGB(255, 255, 0, 0);
constexpr ARGB kBlue = MakeARGB(255, 0, 0, 255);
constexpr ARGB kBlack = MakeARGB(255, 0, 0, 0);
constexpr ARGB kWhite = MakeARGB(255, 255, 255, 255);

// The fill is needed: a new QImage has undefined pixels, and the tests rely on white both as "not
// drawn" and as the backdrop of translucent colours.
QImage whiteImage(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

template <typename Draw> QImage paint(int w, int h, Draw draw) {
    QImage image = whiteImage(w, h);
    QPainter painter(&image);
    QtGraphics g(painter);
    draw(g);
    return image;
}

// Any departure from pure white counts, so the faint smoothed edge of a shape is ink too.
bool isInk(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) != QColor(Qt::white);
}

// True when the first 8 × 8 cell of a equals b's cell at some shift: the same pattern, whatever its phase.
bool sameCellUpToShift(const QImage& a, const QImage& b) {
    // With shifts up to 7 and cells of 8, b is read up to pixel 14, so it must be at least 15
    // pixels wide and high; the caller passes 16.
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < 8; ++dx) {
            bool same = true;
            for (int y = 0; y < 8 && same; ++y)
                for (int x = 0; x < 8 && same; ++x)
                    same = isInk(a, x, y) == isInk(b, x + dx, y + dy);
            if (same) return true;
        }
    return false;
}

} // namespace

TEST(QtGraphicsFills, TheSixHatchesQtAlsoHasLookAsQtDrawsThem) {
    // The position in this array is the hatch style number given to BrushDesc::Hatch, so the order
    // matters.
    const Qt::BrushStyle qtStyles[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                       Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    for (int style = 0; style < 6; ++style) {
        SCOPED_TRACE(style);
        // Black on white, so that isInk sees the pattern's lines and not its background.
        const QImage ours = paint(16, 16, [&](Graphics& g) {
            g.FillRectangle(BrushDesc::Hatch(style, kBlack, kWhite), {0, 0, 16, 16});
        });
        QImage qt = whiteImage(16, 16);
        {
            QPainter p(&qt);
            // A Qt pattern brush leaves its gaps unpainted, so the white image shows through them
            // as our white background does.
            p.fillRect(QRect(0, 0, 16, 16), QBrush(Qt::black, qtStyles[style]));
        }
        EXPECT_TRUE(sameCellUpToShift(ours, qt));
    }
}

TEST(QtGraphicsFills, HatchCellsStayOnDevicePixelsAndUnknownStylesPaintNothing) {
    // Under a scale of 3 the horizontal hatch still repeats every 8 pixels.
    const QImage image = paint(32, 32, [](Graphics& g) {
        g.ScaleTransform(3, 3);
        // The 10 units become 30 device pixels, so the 24 rows counted below lie inside the fill:
        // 24 / 8 = 3 rows of ink.
        g.FillRectangle(BrushDesc::Hatch(0, kRed, kWhite), {0, 0, 10, 10});
    });
    int inkRows = 0;
    for (int y = 0; y < 24; ++y)
        inkRows += isInk(image, 5, y) ? 1 : 0;
    EXPECT_EQ(inkRows, 3);
    const QImage none = paint(16, 16, [](Graphics& g) {
        // Both colours differ from white, so a background painted without its pattern would be
        // noticed as well.
        g.FillRectangle(BrushDesc::Hatch(53, kRed, kBlue), {0, 0, 16, 16});
        g.FillEllipse(BrushDesc::Hatch(-1, kRed, kBlue), {0, 0, 16, 16});
    });
    EXPECT_FALSE(isInk(none, 8, 8));
}

TEST(QtGraphicsFills, GradientsReachTheirEndColours) {
    const QImage image = paint(100, 60, [](Graphics& g) {
        g.FillRectangle(BrushDesc::LinearGradientInRect({0, 0, 100, 20}, LinearGradientMode::horizontal, kRed, kBlue),
                        {0, 0, 100, 20});
        // Path gradient: red at the centre, blue on the outline; a translucent centre lets the white through.
        GraphicsPath box;
        box.MoveTo({0, 20});
        box.LineTo({100, 20});
        box.LineTo({100, 60});
        box.LineTo({0, 60});
        box.Close();
        g.FillPath(BrushDesc::PathGradient(box, MakeARGB(128, 255, 0, 0), kBlue), box);
    });
    EXPECT_GT(image.pixelColor(1, 10).red(), 240);
    EXPECT_GT(image.pixelColor(98, 10).blue(), 240);
    // Halfway between red and blue: 255 / 2 = 127.5.
    EXPECT_NEAR(image.pixelColor(50, 10).red(), 128, 8);
    // The middle of the box, which spans x 0..100 and y 20..60.
    const QColor centre = image.pixelColor(50, 40);
    EXPECT_NEAR(centre.red(), 255, 8);                 // red at half opacity over white
    EXPECT_NEAR(centre.green(), 127, 10);
    EXPECT_GT(image.pixelColor(1, 40).blue(), 230);    // the edge
    EXPECT_LT(image.pixelColor(1, 40).red(), 30);
    // Halfway along the ray: (127.5, 0, 127.5) at alpha 191.5 over white gives 127.5 × 0.751 + 255 × 0.249.
    EXPECT_NEAR(image.pixelColor(75, 40).blue(), 159, 8);
    EXPECT_NEAR(image.pixelColor(75, 40).red(), 159, 8);
}

TEST(QtGraphicsFills, PicturesRepeatByTheirWrapModeAndBadFilesPaintNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A 2 × 2 picture: red, green / blue, black.
    QImage tile(2, 2, QImage::Format_ARGB32);
    tile.setPixelColor(0, 0, Qt::red);
    tile.setPixelColor(1, 0, Qt::green);
    tile.setPixelColor(0, 1, Qt::blue);
    tile.setPixelColor(1, 1, Qt::black);
    const std::string png = dir.filePath("tile.png").toStdString();
    // PNG is lossless, so the colours read back can be compared exactly.
    ASSERT_TRUE(tile.save(QString::fromStdString(png)));

    struct Case {
        WrapMode wrap;
        QColor at20; // pixel (2, 0): the next tile to the right
        QColor at02; // pixel (0, 2): the next tile below
    };
    // A flipped mode mirrors every second tile. Under tileFlipX, pixel (2, 0) starts a mirrored
    // tile and shows the picture's right column, green; plain tiling shows red again. Clamp draws
    // the picture once and leaves the rest white.
    const Case cases[] = {
        {WrapMode::tile, Qt::red, Qt::red},
        {WrapMode::tileFlipX, Qt::green, Qt::red},
        {WrapMode::tileFlipY, Qt::red, Qt::blue},
        {WrapMode::tileFlipXY, Qt::green, Qt::blue},
        {WrapMode::clamp, Qt::white, Qt::white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wrap));
        const QImage image = paint(8, 8, [&](Graphics& g) { g.FillRectangle(BrushDesc::Texture(png, c.wrap), {0, 0, 8, 8}); });
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(2, 0), c.at20);
        EXPECT_EQ(image.pixelColor(0, 2), c.at02);
    }
    // Flipped for an upward y axis: the bottom row comes first.
    BrushDesc flipped = BrushDesc::Texture(png, WrapMode::tile);
    // The picture's row 1 is painted first, so pixel (0, 0) takes the colour set at (0, 1), blue.
    flipped.flipY = true;
    EXPECT_EQ(paint(4, 4, [&](Graphics& g) { g.FillRectangle(flipped, {0, 0, 4, 4}); }).pixelColor(0, 0),
              QColor(Qt::blue));

    // Named like a picture but holding text, so the extension alone must not get it accepted.
    QFile text(dir.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    const std::string refused[] = {dir.filePath("notes.png").toStdString(), dir.path().toStdString(),
                                   "file://" + png, "C:\\Images\\fond.bmp", dir.filePath("absent.png").toStdString(), ""};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        const QImage image = paint(8, 8, [&](Graphics& g) {
            g.FillRectangle(BrushDesc::Texture(path, WrapMode::tile), {0, 0, 8, 8});
            g.DrawImage(path, {0, 0, 8, 8}, false);
        });
        EXPECT_FALSE(isInk(image, 1, 1));
        ImageInfo info;
        // GetImageInfo is a method of Graphics, so a one-pixel image serves to build one.
        QImage probe(1, 1, QImage::Format_ARGB32);
        QPainter p(&probe);
        QtGraphics g(p);
        EXPECT_FALSE(g.GetImageInfo(path, info));
    }
}

TEST(QtGraphicsFills, APenCanBePaintedByAGradient) {
    PenDesc pen;
    // Centred on y = 10, the line covers rows 7 to 12, so row 10 is well inside it.
    pen.width = 6;
    pen.color = kRed;
    pen.gradient = true;
    // The gradient runs along the line from the pen's own colour to gradientColor2. Around x = 2.5
    // the red is 255 × 0.975 ≈ 249, above the 230 asked for.
    pen.gradientStart = {0, 0};
    pen.gradientEnd = {100, 0};
    pen.gradientColor2 = kBlue;
    const QImage image = paint(100, 20, [&](Graphics& g) { g.DrawLine(pen, {0, 10}, {100, 10}); });
    EXPECT_GT(image.pixelColor(2, 10).red(), 230);
    EXPECT_GT(image.pixelColor(97, 10).blue(), 230);
}

TEST(QtGraphicsFills, APageMapsOntoAnImageWithItsYAxisUpAndTextStandsUpright) {
    // A page of 200 × 100 at half scale: x −100..100, y −50..50 becomes 100 × 50 pixels.
    PageImage page(200, 100, 0.5);
    // Half scale from the top left corner: ((−100 + 100) × 0.5, (50 − 50) × 0.5) = (0, 0), and the
    // opposite corner gives (200 × 0.5, 100 × 0.5) = (100, 50).
    EXPECT_EQ(page.ToPixel(-100, 50), QPointF(0, 0));
    EXPECT_EQ(page.ToPixel(100, -50), QPointF(100, 50));
    Graphics& g = page.GetGraphics();
    g.FillRectangle(BrushDesc::Solid(kRed), {0, 0, 20, 20}); // page x 0..20, y 0..20: pixels 50..60, 15..25
    // Text under the mirror at (x, −y) stands upright at (x, y): the bar of a "T" is at its top.
    g.SetMirrorTransform();
    // The box spans y −40..40, so mirroring leaves it in place: pixels 5..45 both ways.
    g.DrawTextInRect("T", {"DejaVu Sans", 60}, BrushDesc::Solid(kBlack), {-90, -40, 80, 80}, TextFormat{});
    g.ResetTransform();
    // ResetTransform returns to the page mapping and not to raw pixels: x 80..100, y −50..−40
    // lands on pixels 90..100, 45..50.
    g.FillRectangle(BrushDesc::Solid(kBlue), {80, -50, 20, 10}); // back on the page mapping
    const QImage image = page.Finish();
    if (qEnvironmentVariableIsSet("MOLVARIA_SAVE_PROBES")) image.save(QStringLiteral("/tmp/page-probe.png"));
    EXPECT_EQ(image.pixelColor(55, 20), QColor(Qt::red));
    EXPECT_FALSE(isInk(image, 55, 12));
    EXPECT_EQ(image.pixelColor(95, 48), QColor(Qt::blue));
    const auto dark = [&](int x, int y) { return image.pixelColor(x, y).lightness() < 128; };
    QRect ink;
    // The left half of the image holds nothing but the letter; the red square starts at pixel 50.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            if (dark(x, y)) ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    int topRow = 0;
    int bottomRow = 0;
    for (int x = ink.left(); x <= ink.right(); ++x) {
        // One row in from each end of the ink, away from smoothed edge rows. The bar crosses the
        // whole width while the foot is as narrow as the stem, so an upside-down letter would
        // reverse the counts.
        topRow += dark(x, ink.top() + 1) ? 1 : 0;
        bottomRow += dark(x, ink.bottom() - 1) ? 1 : 0;
    }
    EXPECT_GT(topRow, bottomRow * 2) << "the bar of the T is at the top";
}

TEST(QtGraphicsFills, UninstalledFacesFallBackAndTrimmedTextsStayInTheirBox) {
    // "Arial" is not on a plain Debian: the text is drawn with the system's substitute.
    const QImage image = paint(200, 40, [](Graphics& g) {
        g.DrawTextInRect("Texte", {"Arial", 20}, BrushDesc::Solid(kBlack), {0, 0, 200, 40}, TextFormat{});
        TextFormat trimmed;
        trimmed.trimming = TextFormat::Trimming::ellipsisCharacter;
        g.DrawTextInRect("Une très longue légende", {"DejaVu Sans", 12}, BrushDesc::Solid(kBlack), {100, 0, 50, 40},
                         trimmed);
    });
    // Columns below 90 belong to the first text alone, as the second one's box starts at 100.
    bool inkLeft = false;
    for (int y = 0; y < 40 && !inkLeft; ++y)
        for (int x = 0; x < 90 && !inkLeft; ++x)
            inkLeft = isInk(image, x, y);
    EXPECT_TRUE(inkLeft);
    // The box ends at 100 + 50 = 150; starting at 151 allows one column for a smoothed edge.
    for (int y = 0; y < 40; ++y)
        for (int x = 151; x < 200; ++x)
            ASSERT_FALSE(isInk(image, x, y)) << x << "," << y;
}

TEST(QtGraphicsFills, ThePrinterFlagIsKept) {
    QImage image(1, 1, QImage::Format_ARGB32);
    QPainter p(&image);
    QtGraphics g(p);
    // A new QtGraphics is not a printer until it is told so.
    EXPECT_FALSE(g.IsPrinter());
    g.SetPrinter(true);
    EXPECT_TRUE(g.IsPrinter());
}
