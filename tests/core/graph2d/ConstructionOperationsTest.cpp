#include "core/graph2d/Construction.h"
#include "core/text/NumberFormat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(ConstructionOperations, PropertyDefaultsOnAddAndOnRead) {
    CConstruction c;
    c.AddDroite(0, 1, 1, 3);
    c.AddAbaque(500, -400);
    c.AddParallele(2);
    c.AddMoment(0.5, 300, 0.2, 0.8);
    c.AddTangente(1, 1, 2, 2, 1, 3);
    c.AddRappel(4, 5);
    EXPECT_EQ(c.m_droiteProprietes[0], "0#1#1#-1#x#y");
    EXPECT_EQ(c.m_abaqueProprietes[0], "0#1#2#-1##pente");
    EXPECT_EQ(c.m_paralleleProprietes[0], "0#1#0#-1##");
    EXPECT_EQ(c.m_momentProprietes[0], "0#1#2#-1##pente");
    EXPECT_EQ(c.m_tangenteProprietes[0], "0#1");

    // Empty fields read as the read defaults: display 1 for abaques and moments, 0 for parallels.
    c.m_abaqueProprietes[0] = "255";
    c.m_paralleleProprietes[0] = "";
    COLORREF couleur = 7;
    int epaisseur = 0, affichage = 0, texteId = 0;
    std::string a, b;
    ASSERT_TRUE(c.GetProprietesAbaque(0, couleur, epaisseur, affichage, texteId, a, b));
    EXPECT_EQ(couleur, 255u);
    EXPECT_EQ(epaisseur, 1);
    EXPECT_EQ(affichage, 1);
    EXPECT_EQ(texteId, -1);
    EXPECT_EQ(b, "");
    ASSERT_TRUE(c.GetProprietesParallele(0, couleur, epaisseur, affichage, texteId, a));
    EXPECT_EQ(couleur, 0u);
    EXPECT_EQ(affichage, 0);

    // Indexes outside the range: false, nothing changed, -1 removed.
    EXPECT_FALSE(c.GetProprietesDroite(1, couleur, epaisseur, affichage, texteId, a, b));
    double x = 9, y = 9;
    EXPECT_FALSE(c.GetRappel(-1, x, y));
    EXPECT_EQ(x, 9);
    EXPECT_EQ(c.RemoveDroite(3), -1);
    EXPECT_EQ(c.m_nbDroites, 1);
}

TEST(ConstructionOperations, Texts) {
    CConstruction c;
    c.AddDroite(0, 1, 1, 3);
    c.AddCoefficientsDroite(0, 2, 1);
    c.AddCoefficientsDroite(1, 2, 1);
    EXPECT_EQ(c.GetEquationDroite(0), "y = " + FormatNombre(2, 0, 2) + " * x + " + FormatNombre(1, 0, 2));
    c.SetCoefficientsDroite(0, 0, 2, -1);
    EXPECT_EQ(c.GetEquationDroite(0), "y = " + FormatNombre(2, 0, 2) + " * x - " + FormatNombre(1, 0, 2));
    c.SetCoefficientsDroite(0, 0, 2, 0); // an intercept of 0 is written with " - "
    EXPECT_EQ(c.GetEquationDroite(0), "y = " + FormatNombre(2, 0, 2) + " * x - " + FormatNombre(0, 0, 2));

    c.AddAbaque(500, -400);
    c.SetProprietesAbaque(0, 0, 1, 4, -1, "", "pente");
    EXPECT_EQ(c.GetTexteAbaque(0), "p(O2)  = " + FormatNombre(std::exp(1000.0 * -400 / (8.314 * 500)), 0, 2));
    c.AddAbaque(0, 5);
    c.SetProprietesAbaque(1, 0, 1, 4, -1, "", "pente");
    EXPECT_EQ(c.GetTexteAbaque(1), "p(O2) -> infini");
    c.SetProprietesAbaque(1, 0, 1, 2, -1, "T", "pente");
    c.SetAbaque(1, 0, -5);
    EXPECT_EQ(c.GetTexteAbaque(1), "pente-> - infini");
    c.SetAbaque(1, 2, 5);
    EXPECT_EQ(c.GetTexteAbaque(1), "pente = " + FormatNombre(2.5, 0, 2) + " * T");

    c.AddParallele(1.5);
    c.SetProprietesParallele(0, 0, 1, 2, -1, "d");
    EXPECT_EQ(c.GetTexteParallele(0), "d = " + FormatNombre(1.5, 0, 2));
    c.AddMoment(1, 2, 0, 3);
    EXPECT_EQ(c.GetTexteMoment(0), "?");
}

TEST(ConstructionOperations, RemovalsHandBackTextIds) {
    CConstruction c;
    for (int i = 0; i < 3; ++i) c.AddDroite(i, i, i + 1, i + 1);
    c.SetAffichageDroite(0, 3, 41, "x", "y");
    c.SetAffichageDroite(1, 2, 42, "x", "y"); // attached to the line: it owns no text box
    c.SetProprietesDroite(2, 255, 3, 3, 43, "a", "b");
    COLORREF couleur = 0;
    int epaisseur = 0, affichage = 0, texteId = 0;
    std::string a, b;
    c.SetAffichageDroite(2, 3, 44, "u", "v");
    c.GetProprietesDroite(2, couleur, epaisseur, affichage, texteId, a, b);
    EXPECT_EQ(couleur, 255u); // colour and width kept
    EXPECT_EQ(epaisseur, 3);
    EXPECT_EQ(texteId, 44);
    EXPECT_EQ(c.RemoveDroite(1), -1);
    std::vector<int> ids;
    c.ClearDroites(ids);
    EXPECT_EQ(ids, (std::vector<int>{41, 44}));
    EXPECT_EQ(c.m_nbDroites, 0);
    EXPECT_TRUE(c.m_droiteX.empty() && c.m_droiteProprietes.empty());

    c.AddAbaque(1, 1);
    c.SetProprietesAbaque(0, 0, 1, 5, 7, "", "");
    EXPECT_EQ(c.RemoveAbaque(0), 7);
}

TEST(ConstructionOperations, Labels) {
    CConstruction c;
    c.AddLabel(0, 0, "A", false, 255, '1');
    c.AddLabel(2, 4, "A", false, 0, '2');
    EXPECT_EQ(c.m_nbLabels, 1);
    double x = 0, y = 0;
    std::string t;
    int numero = 0, code = 0;
    ASSERT_TRUE(c.GetLabel(0, x, y, t, numero, code));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(t, "A");
    EXPECT_EQ(numero, 255);
    EXPECT_EQ(code, 1);
    c.AddLabel(5, 5, "A", true, 0, '2');
    c.AddLabel(6, 6, "B#1", false, 0, 'x'); // a "#" would cut the record
    EXPECT_EQ(c.m_nbLabels, 3);
    c.GetLabel(2, x, y, t, numero, code);
    EXPECT_EQ(t, "B\xEF\xBC\x83"
                 "1");
    EXPECT_EQ(code, 0); // a non-digit code reads as 0
    c.RemoveLabels(2);
    EXPECT_EQ(c.m_nbLabels, 2);

    c.ClearLabels();
    for (int i = 0; i < 700; ++i) c.AddLabel(i, i, "p", true, 0, '0');
    c.NumberLabels(1);
    const auto texte = [&](int i) {
        c.GetLabel(i, x, y, t, numero, code);
        return t;
    };
    EXPECT_EQ(texte(0), "A");
    EXPECT_EQ(texte(25), "Z");
    EXPECT_EQ(texte(26), "AA");
    EXPECT_EQ(texte(27), "AB");
    EXPECT_EQ(texte(675), "YZ");
    EXPECT_EQ(texte(676), "A");
    c.NumberLabels(2);
    EXPECT_EQ(texte(9), "10");
    c.NumberLabels(7);
    EXPECT_EQ(texte(9), "10");
    c.NumberLabels(3);
    EXPECT_EQ(texte(9), "");
}

} // namespace
