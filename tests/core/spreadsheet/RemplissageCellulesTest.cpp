#include "core/spreadsheet/RemplissageCellules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// References: the arithmetic series a + k(b − a) and the straight line a + k(b − a)/(n − 1), written out.
TEST(RemplissageCellules, SeriesOnTheSelectionBounds) {
    EXPECT_EQ(SerieIncrement(1, 2, 3), std::vector<double>({3}));
    EXPECT_EQ(SerieIncrement(0, 0.5, 5), std::vector<double>({1.0, 1.5, 2.0}));
    EXPECT_EQ(SerieIncrement(10, 7, 4), std::vector<double>({4, 1}));
    EXPECT_EQ(SerieInterpolation(0, 8, 5), std::vector<double>({2, 4, 6}));
    EXPECT_EQ(SerieInterpolation(1, -1, 3), std::vector<double>({0}));
    // One or two cells: nothing to fill, and no division by zero.
    for (int count : {-1, 0, 1, 2}) {
        EXPECT_TRUE(SerieIncrement(1, 2, count).empty()) << count;
        EXPECT_TRUE(SerieInterpolation(1, 2, count).empty()) << count;
    }
}

TEST(RemplissageCellules, EmptyCellsTakeTheTextAbove) {
    std::vector<std::string> colonne{"", "", "1", "", "2,5", "", ""};
    RemplirCellulesVides(colonne);
    EXPECT_EQ(colonne, std::vector<std::string>({"", "", "1", "1", "2,5", "2,5", "2,5"}));
}

} // namespace
