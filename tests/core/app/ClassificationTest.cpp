// The periodic table's places and an element's sheet.

#include "core/app/Classification.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace Classification;

// Checks each sampled element on both layouts, the page and the dialog, then checks that no two
// elements share a place on the page.
TEST(Classification, EveryElementHasItsOwnPlace) {
    struct Case {
        int z;
        int groupe, periode;
        Place page, dialogue;
        const char* symbole;
    };
    // Rows 8 and 9 hold the two detached series: 58 sits in column 58 - 54 = 4 of row 8, and 103
    // in column 103 - 86 = 17 of row 9. Columns are 20 apart, so group 18 on the page is at 25 +
    // 17 × 20 = 365; the dialog's x is 20 less.
    const Case cases[] = {
        {1, 1, 1, {25, 25}, {5, 10}, "H"},        {2, 18, 1, {365, 25}, {345, 10}, "He"},
        {5, 13, 2, {265, 50}, {245, 35}, "B"},    {13, 13, 3, {265, 76}, {245, 60}, "Al"},
        {26, 8, 4, {165, 100}, {145, 85}, "Fe"},  {54, 18, 5, {365, 126}, {345, 110}, "Xe"},
        {57, 3, 6, {65, 150}, {45, 135}, "La*"},  {58, 4, 8, {85, 201}, {65, 185}, "Ce"},
        {71, 17, 8, {345, 201}, {325, 185}, "Lu"}, {72, 4, 6, {85, 150}, {65, 135}, "Hf"},
        {86, 18, 6, {365, 150}, {345, 135}, "Rn"}, {89, 3, 7, {65, 175}, {45, 160}, "Ac*"},
        {90, 4, 9, {85, 225}, {65, 210}, "Th"},   {103, 17, 9, {345, 225}, {325, 210}, "Lr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        int g = 0, p = 0;
        GroupePeriode(c.z, g, p);
        EXPECT_EQ(g, c.groupe);
        EXPECT_EQ(p, c.periode);
        EXPECT_EQ(PlaceElement(c.z, false).x, c.page.x);
        EXPECT_EQ(PlaceElement(c.z, false).y, c.page.y);
        EXPECT_EQ(PlaceElement(c.z, true).x, c.dialogue.x);
        EXPECT_EQ(PlaceElement(c.z, true).y, c.dialogue.y);
        EXPECT_EQ(Symbole(c.z), c.symbole);
    }
    // insert gives false in second when the pair is already there, which is how a shared place is
    // caught.
    std::set<std::pair<int, int>> places;
    for (int z = 1; z <= kNbElements; ++z) {
        const Place p = PlaceElement(z, false);
        EXPECT_GT(p.x, 0) << z;
        EXPECT_TRUE(places.insert({p.x, p.y}).second) << z << " shares a place";
    }
    // The numbers just outside 1 to 103 give an empty symbol.
    EXPECT_EQ(Symbole(0), "");
    EXPECT_EQ(Symbole(104), "");
}

TEST(Classification, SheetRowsShowMissingValuesAndRadiiInPm) {
    // Fields not set below keep their defaults and must show as "--", as does the discovery year
    // of 0.
    InfoElement e;
    e.m_name = "Aluminium";
    e.m_decouverte = 0;
    e.m_vMolaire = 9.99;
    e.m_ae = "42.5;-10";
    e.m_etat = "solide";
    e.m_tfus = 933.47;
    e.m_rAtomique = 0.143;
    e.m_rIonique[6] = 0.0536; // +3
    const auto lignes = LignesFiche(e);
    // Fatal on failure, because the cases index the rows up to 20.
    ASSERT_EQ(lignes.size(), 21u);
    struct Case {
        std::size_t ligne;
        const char* libelle;
        const char* valeur;
        const char* unite;
    };
    const Case cases[] = {
        {0, "En anglais :", "Aluminium", ""},          {1, "Découvert en :", "--", ""},
        {2, "Volume molaire :", "9.99", "cm3/mol"},    {3, "Densité :", "--", ""},
        {5, "Affinité électronique :", "42.5 puis -10", "kJ/mol"},
        {7, "Etat :", "solide", "à 298 K 1bar"},       {8, "Temp. fusion:", "933.5", "K"},
        {10, "Rayon atomique:", "143", "pm"},           {11, "Rayon covalent:", "--", "pm"},
        {13, "Rayon ionique (-IV) :", "--", "pm"},      {19, "Rayon ionique (III) :", "54", "pm"},
        {20, "Rayon ionique (IV) :", "--", "pm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ligne);
        EXPECT_EQ(lignes[c.ligne].libelle, c.libelle);
        EXPECT_EQ(lignes[c.ligne].valeur, c.valeur);
        EXPECT_EQ(lignes[c.ligne].unite, c.unite);
    }
}
