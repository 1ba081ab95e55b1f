#include "core/drawing/DrawObj.h"
#include "core/drawing/DrawText.h"
#include "gui/platform/QtGraphics.h"

#include <QImage>

#include <gtest/gtest.h>

// Shapes and text boxes of a page, drawn through the page mapping onto an image.
TEST(PageDrawing, ShapesAndTextBoxesLandWhereThePageSays) {
    // A page 400 × 300 at scale 1: page (x, y) is pixel (x + 200, 150 − y).
    PageImage page(400, 300, 1.0);
    Graphics& g = page.GetGraphics();

    CDrawRect half(CRect(-190, 140, -110, 60), -1); // pixels 10..90, 10..90
    half.m_fillColour = 0xFFFF0000;
    half.m_transparency = 50;
    half.m_flags = 2;
    half.Draw(g);

    CDrawRect hatch(CRect(-90, 140, -10, 60), -1); // pixels 110..190
    hatch.m_fillKind = 1;
    hatch.m_hatchStyle = 0;
    hatch.m_fillColour = 0xFF000000;
    hatch.m_fillColour2 = 0xFFFFFFFF;
    hatch.m_flags = 2;
    hatch.Draw(g);

    CDrawRect gradient(CRect(10, 140, 90, 60), -1); // pixels 210..290, horizontal blue to red
    gradient.m_fillKind = 4;
    gradient.m_gradientMode = 0;
    gradient.m_fillColour = 0xFF0000FF;
    gradient.m_fillColour2 = 0xFFFF0000;
    gradient.m_flags = 2;
    gradient.Draw(g);

    CDrawRect arrow(CRect(-180, -20, -20, -20), -1); // a horizontal arrow on pixel row 170
    arrow.m_shapeKind = CDrawRect::arrow;
    arrow.m_lineWidth = 2;
    arrow.m_startArrowStyle = 20;
    arrow.m_startArrowSize = 6;
    arrow.m_endArrowStyle = 16;
    arrow.Draw(g);

    CDrawText text(CRect(0, -40, 180, -140), -1); // pixels 200..380, 190..290
    text.m_texte = "Énergie";
    text.m_fontFace = "DejaVu Sans";
    text.m_fontSize = 28;
    text.Draw(g);

    const QImage image = page.Finish();
    if (qEnvironmentVariableIsSet("MOLVARIA_SAVE_PROBES")) image.save(QStringLiteral("/tmp/page-drawing.png"));
    // Red at alpha (100 − 50) × 255 / 100 = 127 over white: green and blue 255 × 128 / 255 = 128.
    EXPECT_EQ(image.pixelColor(50, 50).red(), 255);
    EXPECT_NEAR(image.pixelColor(50, 50).green(), 128, 1);
    // The horizontal hatch: one black row in eight.
    int black = 0;
    for (int y = 20; y < 36; ++y)
        black += image.pixelColor(150, y) == QColor(Qt::black) ? 1 : 0;
    EXPECT_EQ(black, 2);
    EXPECT_GT(image.pixelColor(212, 100).blue(), 240);
    EXPECT_GT(image.pixelColor(288, 100).red(), 240);
    // The triangle head at (right, bottom) reaches 6 units out and 6 across.
    EXPECT_NE(image.pixelColor(176, 167), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(20, 166), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(100, 170), QColor(Qt::white));
    // The text box: light cyan fill, a black outline, dark text in its middle.
    EXPECT_EQ(image.pixelColor(205, 285), QColor(0xC0, 0xFF, 0xFF));
    int dark = 0;
    for (int x = 200; x < 380; ++x)
        dark += image.pixelColor(x, 240).lightness() < 100 ? 1 : 0;
    EXPECT_GT(dark, 10);
}
