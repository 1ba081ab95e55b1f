#pragma once

#include <string>
#include <vector>

class vecteur;

// The rules of the calorimetry set-up dialog without its widgets: the balanced equation of the chosen
// species and the combustion shortcut.
namespace EditionCalorimetrie {

// How the coefficients are fixed: all whole numbers, or one imposed on species n (from 1, 1 to 20).
struct Coefficients {
    bool entiers = false;
    int espece = 1;
    int valeur = -1;
};
inline constexpr int kEspeceMax = 20;

// The balanced equation of the species in order, or the balancing's failure text.
std::string Equilibrer(const std::vector<std::string>& especes, const Coefficients& c, vecteur& coefficients,
                       bool& reussi);
// The list the combustion gives: the species (or, for an empty list, the selected formula), then O2, CO2 and,
// unless the fuel is carbon ("C", "C(dia)"), H2O.
std::vector<std::string> ListeCombustion(const std::vector<std::string>& especes, const std::string& selection);
// False with more than one species; otherwise whether the combustion's list balances.
bool CanBalanceCombustion(const std::vector<std::string>& especes, const std::string& selection,
                          const Coefficients& c);

} // namespace EditionCalorimetrie
