#pragma once

#include <string>
#include <utility>
#include <vector>

// The names of a personal function of an equilibrium graph axis, for the formula parser: X for the abscissa
// or Y for the ordinate, R and T0.
std::vector<std::pair<std::string, std::string>> RemplacementsFonctionEquilibre(bool ordonnee);
