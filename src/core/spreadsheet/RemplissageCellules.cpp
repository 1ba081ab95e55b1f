/*
 * Computes what the fill commands put in a column: two arithmetic series that leave out the cells
 * already known, and a downward copy made in place.
 */
#include "core/spreadsheet/RemplissageCellules.h"

std::vector<double> SerieIncrement(double a, double b, int count) {
    std::vector<double> values;
    if (count < 3) return values;
    const double step = b - a;
    for (int k = 2; k < count; ++k)
        values.push_back(a + k * step);
    return values;
}

std::vector<double> SerieInterpolation(double a, double b, int count) {
    std::vector<double> values;
    if (count < 3) return values;
    // count cells have count - 1 gaps: 0 to 10 over 5 cells gives a step of 2.5 and the values
    // 2.5, 5 and 7.5.
    const double step = (b - a) / (count - 1);
    for (int k = 1; k < count - 1; ++k)
        values.push_back(a + k * step);
    return values;
}

void RemplirCellulesVides(std::vector<std::string>& colonne) {
    std::string last;
    for (std::string& text : colonne) {
        if (text.empty())
            text = last;
        else
            last = text;
    }
}
