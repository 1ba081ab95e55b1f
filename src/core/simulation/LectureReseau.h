#pragma once

#include <string>
#include <vector>

class CDataReseau;

// Every point of curve i of the family in one pass (the family's point readers split the curve text again
// for each point); false, with both lists empty, when i is outside the curves.
bool LireCourbeReseau(const CDataReseau& reseau, int i, std::vector<double>& xs, std::vector<double>& ys);

// The text of one family curve, "#parameter#x:x:...#y:y:...:", the points written in their shortest exact
// form: read back, every value is the same double.
std::string TexteCourbeReseau(const std::string& parametre, const std::vector<double>& xs,
                              const std::vector<double>& ys);
