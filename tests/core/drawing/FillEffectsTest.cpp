#include "core/drawing/FillEffects.h"

#include <gtest/gtest.h>

// Reference: the dialog's gradient variant is 4 + the centre swap for a path gradient and the gradient
// mode for a linear one; the way back subtracts 4.
TEST(FillEffects, ExchangeWithTheDialogBothWays) {
    struct Case {
        int fillType;
        int gradientMode;
        int centreSwap;
        int variant;
    };
    for (const Case c : {Case{3, 2, 0, 4}, Case{3, 1, 1, 5}, Case{4, 3, 0, 3}, Case{4, 0, 0, 0}, Case{1, 2, 0, 0},
                         Case{0, 2, 0, 0}}) {
        SCOPED_TRACE(c.fillType * 100 + c.gradientMode * 10 + c.centreSwap);
        FillSettings fill;
        fill.fillType = c.fillType;
        fill.colour1 = MakeARGB(255, 10, 20, 30);
        fill.colour2 = MakeARGB(128, 40, 50, 60);
        fill.gradientMode = c.gradientMode;
        fill.centreSwap = c.centreSwap;
        fill.pictureFile = "/tmp/image.png";
        fill.hatchStyle = 7;
        fill.wrapMode = 2;
        fill.stretch = 1;
        const FillEffectsValues values = ToFillEffects(fill, 7);
        EXPECT_EQ(values.pages, 7);
        EXPECT_EQ(values.gradientVariant, c.variant);
        FillSettings back;
        FromFillEffects(values, back);
        EXPECT_EQ(back, fill);
    }
    // A variant below 4 of a linear gradient gives no centre swap, never a negative one.
    FillEffectsValues linear;
    linear.fillType = 4;
    linear.gradientVariant = 1;
    FillSettings fill;
    fill.centreSwap = 1;
    FromFillEffects(linear, fill);
    EXPECT_EQ(fill.centreSwap, 0);
}

TEST(FillEffects, HatchNames) {
    EXPECT_STREQ(GetHatchName(0), "Horizontal");
    EXPECT_STREQ(GetHatchName(4), "Cross");
    EXPECT_STREQ(GetHatchName(5), "???");
    EXPECT_STREQ(GetHatchName(52), "???");
    EXPECT_STREQ(GetHatchName(53), "No");
    EXPECT_STREQ(GetHatchName(54), "");
    EXPECT_STREQ(GetHatchName(-1), "");
}
