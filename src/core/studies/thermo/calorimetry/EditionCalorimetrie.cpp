#include "core/studies/thermo/calorimetry/EditionCalorimetrie.h"

#include "core/numeric/Vecteur.h"
#include "core/species/FormulaHelpers.h"

namespace EditionCalorimetrie {

std::string Equilibrer(const std::vector<std::string>& especes, const Coefficients& c, vecteur& coefficients,
                       bool& reussi) {
    std::string texte;
    const int espece = c.espece >= 1 && c.espece <= kEspeceMax ? c.espece : 1;
    // In whole numbers the first species is the one at -1, whatever number is typed for the imposed
    // coefficient: fixing another one at -1 would turn a product into a reactant.
    reussi = c.entiers ? BalanceReaction(especes, true, 1, -1.0, texte, coefficients)
                       : BalanceReaction(especes, false, espece, c.valeur, texte, coefficients);
    if (reussi && c.entiers) texte = FormatReaction(especes, coefficients, true);
    return texte;
}

std::vector<std::string> ListeCombustion(const std::vector<std::string>& especes, const std::string& selection) {
    std::vector<std::string> liste = especes;
    if (liste.empty() && !selection.empty()) liste.push_back(selection);
    if (liste.empty()) return liste;
    liste.push_back("O2");
    liste.push_back("CO2");
    if (liste.front() != "C" && liste.front() != "C(dia)") liste.push_back("H2O");
    return liste;
}

bool CanBalanceCombustion(const std::vector<std::string>& especes, const std::string& selection,
                          const Coefficients& c) {
    if (especes.size() > 1) return false;
    const std::vector<std::string> liste = ListeCombustion(especes, selection);
    if (liste.size() < 2) return false;
    vecteur coefficients;
    bool reussi = false;
    Equilibrer(liste, c, coefficients, reussi);
    return reussi;
}

} // namespace EditionCalorimetrie
