#pragma once

#include <string>
#include <vector>

class CDataReseau;

// Every point of curve i of the family in one pass (the family's point readers split the curve text again
// for each point); false, with both lists empty, when i is outside the curves.
bool LireCourbeReseau(const CDataReseau& reseau, int i, std::vector<double>& xs, std::vector<double>& ys);
