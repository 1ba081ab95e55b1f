/*
 * Turns a typed equation into names and signed coefficients. The arrow forms are first reduced to
 * "=", the text is cut there into two sides, each side is cut into terms, and each term is split
 * into coefficient and name. Species are gathered apart and joined to the list only once every
 * term has been read.
 */
#include "core/simulation/EquationBilan.h"

#include <cmath>

#include "core/calculator/EvaluateFormule.h"
#include "core/text/NumberFormat.h"

namespace {

void remplacerTout(std::string& texte, const std::string& ancien, const std::string& nouveau) {
    // The search resumes after the inserted text, so a replacement is never scanned again: "==="
    // becomes "==", which then counts as two signs and is refused.
    for (std::size_t pos = texte.find(ancien); pos != std::string::npos;
         pos = texte.find(ancien, pos + nouveau.size())) {
        texte.replace(pos, ancien.size(), nouveau);
    }
}

// A "+" without blanks around it stays in the term: it is a charge, as in "Fe3+".
std::vector<std::string> couperTermes(const std::string& cote) {
    std::vector<std::string> termes;
    std::size_t debut = 0;
    for (std::size_t pos = cote.find(" + "); pos != std::string::npos; pos = cote.find(" + ", debut)) {
        termes.push_back(cote.substr(debut, pos - debut));
        debut = pos + 3;
    }
    // The remainder is added even when empty, so a blank side yields one nameless term and ends in
    // error 2. "Fe3+ + e-" gives "Fe3+" and "e-".
    termes.push_back(cote.substr(debut));
    return termes;
}

}  // namespace

void ParseTermeEquation(const std::string& terme, std::string& nom, double& coefficient) {
    std::string texteCoefficient;
    nom.clear();
    bool dansCoefficient = true;
    for (char c : terme) {
        if (c == ',') c = '.';
        if (c == ' ') {
            // Blanks before the first digit are skipped; one after it closes the coefficient. From
            // then on digits belong to the name, as in "H2O".
            if (!texteCoefficient.empty()) dansCoefficient = false;
            continue;
        }
        const bool chiffre = (c >= '0' && c <= '9') || c == '.' || c == '/';
        if (dansCoefficient && chiffre) {
            texteCoefficient += c;
        } else {
            dansCoefficient = false;
            nom += c;
        }
    }
    coefficient = texteCoefficient.empty() ? 0.0 : EvaluateFormule(texteCoefficient, {});
    if (coefficient == 0.0 || !std::isfinite(coefficient)) coefficient = 1.0;
}

int ParseEquationBilan(const std::string& texte, std::vector<std::string>& liste,
                       std::vector<double>& coefficients) {
    // Set before any return, so that an error leaves just the text.
    liste.assign(1, texte);
    coefficients.clear();
    std::string copie = texte;
    remplacerTout(copie, "->", "=");
    remplacerTout(copie, "==", "=");
    const std::size_t egal = copie.find('=');
    if (egal == std::string::npos || copie.find('=', egal + 1) != std::string::npos) return 1;

    const std::vector<std::string> reactifs = couperTermes(copie.substr(0, egal));
    const std::vector<std::string> produits = couperTermes(copie.substr(egal + 1));
    std::vector<std::string> especes;
    for (const auto* cote : {&reactifs, &produits}) {
        // The side is recognised by its address, which works because the loop runs over pointers
        // to the two vectors.
        const double signe = cote == &reactifs ? -1.0 : 1.0;
        for (const std::string& terme : *cote) {
            std::string nom;
            double coefficient = 0.0;
            ParseTermeEquation(terme, nom, coefficient);
            if (nom.empty()) {
                // Earlier terms may already have added coefficients, so they are dropped.
                coefficients.clear();
                return 2;
            }
            especes.push_back(nom);
            especes.push_back(FormatNombre(signe * coefficient, 0, 3));
            coefficients.push_back(signe * coefficient);
        }
    }
    // "2 H2 + O2 -> 2 H2O" gives 3 here, then three pairs, so 8 entries in all, with coefficients
    // -2, -1 and 2.
    liste.push_back(std::to_string(reactifs.size() + produits.size()));
    liste.insert(liste.end(), especes.begin(), especes.end());
    return 0;
}

int ParseEquationBilan(const std::string& texte, std::vector<std::string>& liste) {
    std::vector<double> coefficients;
    return ParseEquationBilan(texte, liste, coefficients);
}
