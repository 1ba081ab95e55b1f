/*
 * Checks the logic of a fill effects dialog apart from its controls. The functions share one
 * FillEffectsValues: some write the user's choices for gradient, pattern or picture into it, and
 * the Dessiner functions read it and draw a preview on a recording surface. The tests compare the
 * stored values and the recorded brushes, rectangles and file names.
 */
#include "core/drawing/EffetsRemplissage.h"

#include "RecordingGraphics.h"

#include <gtest/gtest.h>

namespace {

// RecordingGraphics notes clipped images only, so without this override the centred and stretched
// previews would leave no trace. Its make and add helpers are private, hence the Call built by
// hand.
class ImageGraphics : public RecordingGraphics {
public:
    void DrawImage(const std::string& path, const RectF& dest, bool) override {
        Call c;
        c.what = "draw image";
        c.text = path;
        c.rect = dest;
        calls.push_back(c);
    }
};

} // namespace

// Reference: alpha = (100 − percent) × 255 / 100 in integers; grey v = level × 255 / 100.
TEST(EffetsRemplissage, GradientDescriptionFromTheControls) {
    struct Case {
        int style;
        int nbCouleurs;
        // Counts only with one colour, when the second colour becomes this grey. With two colours
        // it is ignored, like the 30 in the fourth case.
        int gris;
        int de;
        int a;
        int kind;
        ARGB colour1;
        ARGB colour2;
    };
    const ARGB rouge = MakeARGB(10, 200, 0, 0); // a picker's alpha is dropped: the bars give it
    const ARGB bleu = MakeARGB(255, 0, 0, 200);
    // In the third case 50 percent gives alpha 50 × 255 / 100 = 127, 100 percent gives 0, and grey
    // level 50 gives 127. In the last one 99 and 1 percent give 255 / 100 = 2 and 25245 / 100 =
    // 252.
    for (const Case c : {
             Case{0, 1, 100, 0, 0, 4, MakeARGB(255, 200, 0, 0), MakeARGB(255, 255, 255, 255)},
             Case{1, 1, 0, 0, 0, 4, MakeARGB(255, 200, 0, 0), MakeARGB(255, 0, 0, 0)},
             Case{3, 1, 50, 50, 100, 4, MakeARGB(127, 200, 0, 0), MakeARGB(0, 127, 127, 127)},
             Case{4, 2, 30, 0, 10, 3, MakeARGB(255, 200, 0, 0), MakeARGB(229, 0, 0, 200)},
             Case{5, 2, 0, 99, 1, 3, MakeARGB(2, 200, 0, 0), MakeARGB(252, 0, 0, 200)},
         }) {
        SCOPED_TRACE(c.style * 10 + c.nbCouleurs);
        FillEffectsValues values;
        // No linear case below chooses direction 2, so finding it after a path gradient proves
        // that it was left alone.
        values.gradientMode = 2;
        // Styles 0 to 3 are directions of a linear gradient (kind 4); 4 and 5 select a path
        // gradient (kind 3).
        ChoisirStyleDegrade(values, c.style);
        MajDescriptionDegrade(values, {c.nbCouleurs, rouge, bleu, c.gris, c.de, c.a});
        EXPECT_EQ(values.fillType, c.kind);
        EXPECT_EQ(values.gradientVariant, c.style);
        // A path gradient keeps the previous direction.
        EXPECT_EQ(values.gradientMode, c.style < 4 ? c.style : 2);
        EXPECT_EQ(values.colour1, c.colour1);
        EXPECT_EQ(values.colour2, c.colour2);
    }
}

TEST(EffetsRemplissage, GradientPreviewByKindAndRadio) {
    const RectF rect{10, 20, 100, 50};
    FillEffectsValues values;
    values.colour1 = 0xFF111111;
    values.colour2 = 0xFF222222;

    RecordingGraphics blank;
    // A fill kind that is no gradient draws nothing, even with a radio chosen.
    values.fillType = FillSettings::kHatch;
    DessinerApercuDegrade(blank, values, 2, rect);
    EXPECT_TRUE(blank.calls.empty());

    RecordingGraphics diagonal;
    values.fillType = FillSettings::kLinearGradient;
    DessinerApercuDegrade(diagonal, values, kDegradeDiagonaleBas, rect);
    ASSERT_EQ(diagonal.calls.size(), 1u);
    EXPECT_EQ(diagonal.calls[0].brush.kind, BrushKind::linearGradient);
    // From the top-right corner to the bottom-left one.
    EXPECT_EQ(diagonal.calls[0].brush.start, (PointF{110, 20}));
    // The corners follow from the rectangle: right is 10 + 100 = 110 and bottom is 20 + 50 = 70.
    EXPECT_EQ(diagonal.calls[0].brush.end, (PointF{10, 70}));

    // Only "from a corner" puts the first colour in the centre.
    values.fillType = FillSettings::kPathGradient;
    // A radio of −1 means none is chosen and is drawn like the centre one, with the second colour
    // in the middle.
    for (const auto& [radio, centre] : {std::pair<int, ARGB>{kDegradeCoin, values.colour1},
                                        std::pair<int, ARGB>{kDegradeCentre, values.colour2},
                                        std::pair<int, ARGB>{-1, values.colour2}}) {
        RecordingGraphics path;
        DessinerApercuDegrade(path, values, radio, rect);
        ASSERT_EQ(path.calls.size(), 1u);
        EXPECT_EQ(path.calls[0].brush.kind, BrushKind::pathGradient);
        EXPECT_EQ(path.calls[0].brush.color, centre);
    }
}

TEST(EffetsRemplissage, PatternPreviewWritesItsColoursButNotTheKind) {
    FillEffectsValues values;
    values.fillType = FillSettings::kPicture;
    // The alphas 0 and 100 are replaced by 255, so a pattern's colours are stored opaque.
    NoterMotif(values, MakeARGB(0, 1, 2, 3), MakeARGB(100, 4, 5, 6), 17);
    EXPECT_EQ(values.colour1, MakeARGB(255, 1, 2, 3));
    EXPECT_EQ(values.colour2, MakeARGB(255, 4, 5, 6));
    EXPECT_EQ(values.hatchStyle, 17);
    EXPECT_EQ(values.fillType, FillSettings::kPicture);
    RecordingGraphics graphics;
    // The preview draws the hatch although the fill kind still says picture; it does not depend on
    // the kind.
    DessinerApercuMotif(graphics, values, {0, 0, 40, 40});
    ASSERT_EQ(graphics.calls.size(), 1u);
    EXPECT_EQ(graphics.calls[0].brush.kind, BrushKind::hatch);
    EXPECT_EQ(graphics.calls[0].brush.hatchStyle, 17);
}

TEST(EffetsRemplissage, PictureListEntries) {
    FillEffectsValues values;
    values.wrapMode = 3;
    values.stretch = 1;
    // Stretch wins over the wrap mode it keeps.
    EXPECT_EQ(EntreeImage(values), kEntreeImageEtiree);
    // Choosing a tiling entry also switches stretch off, as stretch would otherwise go on hiding
    // the new wrap mode.
    ChoisirEntreeImage(values, 1);
    EXPECT_EQ(values.fillType, FillSettings::kPicture);
    EXPECT_EQ(values.wrapMode, 1);
    EXPECT_EQ(values.stretch, 0);
    EXPECT_EQ(EntreeImage(values), 1);
    // Choosing stretch leaves the wrap mode at 1.
    ChoisirEntreeImage(values, kEntreeImageEtiree);
    EXPECT_EQ(values.wrapMode, 1);
    EXPECT_EQ(values.stretch, 1);
    values.stretch = 0;
    // With stretch off and a wrap mode outside the list there is no entry to select, hence −1.
    values.wrapMode = 9;
    EXPECT_EQ(EntreeImage(values), -1);
    EXPECT_STREQ(NomEntreeImage(3), "Flip Horizontally and Vertically ");
    EXPECT_STREQ(NomEntreeImage(6), "");
}

// Reference: offset (preview − picture) × 0.5 truncated, along a side where the picture is shorter only.
TEST(EffetsRemplissage, PicturePreviewPlacement) {
    // Across, (100 − 31) × 0.5 = 34.5 is cut to 34; down, the picture is taller than the preview
    // and stays at 0.
    EXPECT_EQ(PositionImageCentree({100, 60}, {31, 80}), (PointF{34, 0}));
    EXPECT_EQ(PositionImageCentree({100, 60}, {200, 15}), (PointF{0, 22}));

    FillEffectsValues values;
    values.pictureFile = "/tmp/image été.png";
    const RectF rect{5, 5, 100, 60};
    ImageGraphics none;
    DessinerApercuImage(none, values, 0, rect); // no readable picture
    EXPECT_TRUE(none.calls.empty());

    struct Case {
        int entry;
        const char* what;
        RectF rect;
    };
    // The centred picture keeps its own size of 31 by 80, even beyond the 60 of the preview, and
    // starts at x = 5 + 34 = 39. Entry 2 is not drawn as an image but fills the preview with a
    // tiling brush.
    for (const Case c : {Case{-1, "", {}}, Case{kEntreeImageCentree, "draw image", {39, 5, 31, 80}},
                         Case{kEntreeImageEtiree, "draw image", rect}, Case{2, "fill rectangle", rect}}) {
        SCOPED_TRACE(c.entry);
        ImageGraphics graphics;
        graphics.hasImage = true;
        graphics.image.width = 31;
        graphics.image.height = 80;
        DessinerApercuImage(graphics, values, c.entry, rect);
        if (c.entry < 0) {
            EXPECT_TRUE(graphics.calls.empty());
            continue;
        }
        ASSERT_EQ(graphics.calls.size(), 1u);
        EXPECT_EQ(graphics.calls[0].what, c.what);
        EXPECT_EQ(graphics.calls[0].rect, c.rect);
        if (c.entry == 2) {
            EXPECT_EQ(graphics.calls[0].brush.wrap, WrapMode::tileFlipY);
        }
    }
}
