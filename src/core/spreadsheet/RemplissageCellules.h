#pragma once

#include <string>
#include <vector>

// The arithmetic of the grids' fill commands, on the values of one selected column from its first to its
// last row (count cells).

// "Incrémenter": with a and b the first two values, the value of every cell from the third on
// (a + k × (b − a) for k = 2 … count − 1). Empty for fewer than three cells.
std::vector<double> SerieIncrement(double a, double b, int count);
// "Compléter": a on the first cell and b on the last, the values of the cells strictly between them on the
// straight line (k = 1 … count − 2). Empty for fewer than three cells.
std::vector<double> SerieInterpolation(double a, double b, int count);
// Each empty text takes the nearest non-empty text above it; empty texts above the first filled one stay.
void RemplirCellulesVides(std::vector<std::string>& colonne);
