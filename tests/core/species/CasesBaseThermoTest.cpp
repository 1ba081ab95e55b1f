#include "core/species/CasesBaseThermo.h"

#include "core/species/DataThermo.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CDataThermo> Fiche(const char* formule, int ligne, int colonne) {
    auto d = std::make_unique<CDataThermo>();
    d->m_formule = formule;
    d->m_ligne = ligne;
    d->m_colonne = colonne;
    return d;
}

} // namespace

TEST(CasesBaseThermo, RowsColumnsAndCollisions) {
    CDataThermoListe vide;
    const auto une = CasesBaseThermo(vide, 5);
    ASSERT_EQ(une.size(), 1u);
    EXPECT_EQ(une[0], std::vector<std::string>(5));

    CDataThermoListe liste;
    liste.Append(Fiche("H2", 0, 0));
    liste.Append(Fiche("O2", 2, 4));
    liste.Append(Fiche("Hors", 1, 5)); // beyond the five columns: not shown
    liste.Append(Fiche("N2", 0, 0));   // same cell as H2: the later record stays
    liste.Append(Fiche("Neg", -1, 1));
    const auto cases = CasesBaseThermo(liste, 5);
    ASSERT_EQ(cases.size(), 3u);
    EXPECT_EQ(cases[0][0], "N2");
    EXPECT_EQ(cases[2][4], "O2");
    for (const auto& ligne : cases)
        for (const auto& c : ligne)
            EXPECT_NE(c, "Hors");
}
