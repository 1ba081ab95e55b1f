#include "core/drawing/DrawGlassware.h"
#include "gui/platform/QtGraphics.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

bool dark(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).lightness() < 128;
}

} // namespace

// Glassware on a page image: page (x, y) is pixel (x + 200, 150 − y).
TEST(GlasswareImage, BeakerAndApparatusLandWhereTheirGeometrySays) {
    PageImage page(400, 300, 1.0);
    Graphics& g = page.GetGraphics();
    CDrawBecher becher(CRect(-150, 100, -50, -50), -1); // 150 high: liquid up to y = 50, level at y = 50
    becher.Draw(g);
    CDrawAppareil appareil(CRect(20, 100, 180, -60), -1);
    appareil.m_label = "pq";
    appareil.m_noFace = 1;
    appareil.Draw(g);
    const QImage image = page.Finish();
    if (qEnvironmentVariableIsSet("MOLVARIA_SAVE_PROBES")) image.save(QStringLiteral("/tmp/glassware.png"));

    EXPECT_EQ(image.pixelColor(100, 150), QColor(240, 255, 255)); // liquid
    EXPECT_EQ(image.pixelColor(100, 75), QColor(Qt::white));      // above the level
    EXPECT_TRUE(dark(image, 100, 100));                            // level line
    EXPECT_TRUE(dark(image, 50, 75));                              // left wall
    EXPECT_FALSE(dark(image, 100, 30));                            // no rim at the top

    // The label "pq" stands upright around the dial's centre (pixel 300, 130): its descenders hang below
    // its middle, which a mirrored label would put above.
    int top = 300, bottom = 0;
    for (int y = 70; y < 190; ++y)
        for (int x = 240; x < 360; ++x)
            if (dark(image, x, y) && std::abs(x - 300) < 20) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_LT(top, bottom);
    EXPECT_GT(bottom - 130, 130 - top);
}
