#pragma once

#include <string>
#include <vector>

// Reading of a balanced equation typed by the user, such as "2 H2 + O2 -> 2 H2O" or "CaCO3 == CaO + CO2".
//
// The list receives the text as typed, then the number of species, then for each reactant and then each
// product its name and its signed coefficient (reactants negative) written with three digits. The result is
// 0 for a well-formed equation, 1 when the text does not hold exactly one "=" ("->" and "==" count as "="),
// 2 when a term has no name; on an error the list holds only the text.
int ParseEquationBilan(const std::string& texte, std::vector<std::string>& liste);
// The same, with the signed coefficients at full precision in list order: three digits would make 1/3 into
// 0.333 and put thermodynamic sums off by a thousandth.
int ParseEquationBilan(const std::string& texte, std::vector<std::string>& liste,
                       std::vector<double>& coefficients);

// One term: leading digits, "." and "/" form the coefficient ("," read as "."), evaluated as a formula so that
// "1/2" is 0.5; an empty, zero or unreadable coefficient counts as 1. Blanks are dropped, so "2 H2O" and
// "2H2O" both give H2O with 2.
void ParseTermeEquation(const std::string& terme, std::string& nom, double& coefficient);
