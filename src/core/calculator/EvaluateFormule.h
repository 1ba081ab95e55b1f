#pragma once

#include <string>
#include <utility>
#include <vector>

// The value of a small formula (the formula calculator's notation) once each named variable is replaced by
// its value; 0 when the formula cannot be read or is undefined there (a division by zero, ln of a negative). Names are replaced as whole identifiers, so "t" leaves
// "sqrt" alone, and values keep their full precision.
double EvaluateFormule(const std::string& formule, const std::vector<std::pair<std::string, double>>& variables);
