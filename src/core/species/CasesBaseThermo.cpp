/*
 * One pass over the records fixes the number of rows, a second one writes the formulas into a
 * rectangular grid of empty texts.
 */
#include "core/species/CasesBaseThermo.h"

#include "core/species/DataThermo.h"

#include <algorithm>

std::vector<std::vector<std::string>> CasesBaseThermo(const CDataThermoListe& liste, int colonnes) {
    // A damaged row number must not make a grid of millions of rows.
    constexpr int kLignesMax = 1000;
    int lignes = 0;
    for (const auto& d : liste)
        if (d->m_ligne >= 0 && d->m_ligne < kLignesMax) lignes = std::max(lignes, d->m_ligne);
    std::vector<std::vector<std::string>> cases(std::size_t(lignes) + 1,
                                                std::vector<std::string>(std::size_t(std::max(0, colonnes))));
    for (const auto& d : liste) {
        // With rows 3 and 5000, the sizing ignored 5000 and gave four rows, so that record is
        // passed over here.
        if (d->m_ligne < 0 || d->m_ligne > lignes || d->m_colonne < 0 || d->m_colonne >= colonnes) continue;
        cases[std::size_t(d->m_ligne)][std::size_t(d->m_colonne)] = d->m_formule;
    }
    return cases;
}
