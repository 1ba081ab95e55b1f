/*
 * Checks the 8 by 8 hatch cells by counting and comparing their pixels, without drawing.
 * GetHatchPattern gives the cell of a style, or null outside the stored range; inkCount goes
 * through IsSet, while the comparisons between cells read the row bytes directly. The tests move
 * from properties shared by all styles to the grey levels and then the line styles.
 */
#include "core/platform/HatchPatterns.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {
int inkCount(const HatchPattern& p) {
    int n = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            n += p.IsSet(x, y) ? 1 : 0;
    return n;
}
} // namespace

TEST(HatchPatterns, EveryStoredStyleHasItsOwnCellAndOthersHaveNone) {
    std::set<std::vector<int>> seen;
    for (int style = 0; style < kHatchStyleCount; ++style) {
        const HatchPattern* p = GetHatchPattern(style);
        ASSERT_NE(p, nullptr) << style;
        EXPECT_GT(inkCount(*p), 0) << style;
        // A cell with 0 or 64 pixels set would be a blank or a solid fill.
        EXPECT_LT(inkCount(*p), 64) << style;
        std::vector<int> rows(p->rows, p->rows + 8);
        EXPECT_TRUE(seen.insert(rows).second) << "style " << style << " repeats another";
    }
    EXPECT_EQ(GetHatchPattern(-1), nullptr);
    EXPECT_EQ(GetHatchPattern(53), nullptr);
    EXPECT_EQ(GetHatchPattern(255), nullptr);
}

TEST(HatchPatterns, GreyLevelsGrowWithTheirPercentage) {
    // Styles 6 to 17 are 5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80 and 90 percent of ink; each level keeps
    // the dots of the lighter ones.
    const int percents[] = {5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90};
    for (int i = 0; i < 12; ++i) {
        const HatchPattern& p = *GetHatchPattern(6 + i);
        // Ink comes in whole pixels, hence the tolerance: 5 percent of 64 is 3.2, met by 3 or 4
        // pixels.
        EXPECT_NEAR(inkCount(p), percents[i] * 64 / 100.0, 1) << percents[i];
        if (i > 0) {
            // Style 5 + i is the level just before; i = 0 is skipped because style 5 is not a
            // grey.
            const HatchPattern& lighter = *GetHatchPattern(5 + i);
            for (int y = 0; y < 8; ++y)
                EXPECT_EQ(lighter.rows[y] & ~p.rows[y], 0) << percents[i];
        }
    }
    EXPECT_EQ(inkCount(*GetHatchPattern(12)), 32);
}

TEST(HatchPatterns, LinesRunTheirWay) {
    // Horizontal: one full row; vertical: one full column; the diagonals one pixel a row, down to the right
    // for the forward one.
    EXPECT_EQ(GetHatchPattern(0)->rows[0], 0xFF);
    for (int y = 0; y < 8; ++y) {
        EXPECT_TRUE(GetHatchPattern(1)->IsSet(0, y));
        EXPECT_TRUE(GetHatchPattern(2)->IsSet(y, y));
        EXPECT_TRUE(GetHatchPattern(3)->IsSet(7 - y, y));
        EXPECT_EQ(inkCount(*GetHatchPattern(2)), 8);
    }
    // A row and a column share one pixel, 8 + 8 - 1 = 15; the two diagonals of an even-sized cell
    // share none, so 16.
    EXPECT_EQ(inkCount(*GetHatchPattern(4)), 15);
    EXPECT_EQ(inkCount(*GetHatchPattern(5)), 16);
}
