#include "core/simulation/EquationBilan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(EquationBilan, SplitsBothSidesWithSignedCoefficients) {
    struct Cas {
        std::string texte;
        std::vector<std::string> attendu;  // after the text itself
    };
    const Cas cas[] = {
        {"2 H2 + O2 -> 2 H2O", {"3", "H2", "-2.000", "O2", "-1.000", "H2O", "2.000"}},
        {"CaCO3 == CaO + CO2", {"3", "CaCO3", "-1.000", "CaO", "1.000", "CO2", "1.000"}},
        // A "+" without blanks is a charge; a glued coefficient is still a coefficient.
        {"Fe3+ + 3HO- = Fe(OH)3", {"3", "Fe3+", "-1.000", "HO-", "-3.000", "Fe(OH)3", "1.000"}},
        {"H2 + 1/2 O2 = H2O", {"3", "H2", "-1.000", "O2", "-0.500", "H2O", "1.000"}},
        {"0 A + 1,5 B = C", {"3", "A", "-1.000", "B", "-1.500", "C", "1.000"}},
        {"X = Y", {"2", "X", "-1.000", "Y", "1.000"}},
    };
    for (const Cas& c : cas) {
        std::vector<std::string> liste;
        ASSERT_EQ(ParseEquationBilan(c.texte, liste), 0) << c.texte;
        std::vector<std::string> attendu{c.texte};
        attendu.insert(attendu.end(), c.attendu.begin(), c.attendu.end());
        EXPECT_EQ(liste, attendu) << c.texte;
    }
}

TEST(EquationBilan, FullPrecisionCoefficientsKeepThirds) {
    std::vector<std::string> liste;
    std::vector<double> coefficients;
    ASSERT_EQ(ParseEquationBilan("2/3 Al + 1/2 O2 = 1/3 Al2O3", liste, coefficients), 0);
    ASSERT_EQ(coefficients.size(), 3u);
    EXPECT_DOUBLE_EQ(coefficients[0], -2.0 / 3.0);
    EXPECT_DOUBLE_EQ(coefficients[1], -0.5);
    EXPECT_DOUBLE_EQ(coefficients[2], 1.0 / 3.0);
    EXPECT_EQ(liste[7], "0.333");
}

TEST(EquationBilan, MalformedTextsLeaveOnlyTheText) {
    struct Cas {
        std::string texte;
        int resultat;
    };
    const Cas cas[] = {
        {"A + B", 1}, {"A = B = C", 1}, {"A -> B == C", 1}, {"A + = B", 2}, {"2 = B", 2},
    };
    for (const Cas& c : cas) {
        std::vector<std::string> liste{"reste"};
        std::vector<double> coefficients{1.0};
        EXPECT_EQ(ParseEquationBilan(c.texte, liste, coefficients), c.resultat) << c.texte;
        EXPECT_EQ(liste, std::vector<std::string>{c.texte}) << c.texte;
        EXPECT_TRUE(coefficients.empty()) << c.texte;
    }
}
