#include "core/text/FormatCode.h"
#include "core/text/TitreGrandeur.h"
#include "core/calculator/EvaluateFormule.h"

#include <charconv>
#include <cmath>
#include <random>
#include <gtest/gtest.h>
#include <string>

namespace {

// French separators for the duration of a test.
struct Francais {
    Francais() { CFormatNombre::SetSeparateurs(" ", ","); }
    ~Francais() { CFormatNombre::SetSeparateurs(" ", "."); }
};

TEST(FormatCode, CodesWithFrenchSeparators) {
    Francais fr;
    struct Case {
        const char* code;
        double x;
        const char* texte;
    };
    // Expected texts written by hand from the rules of the codes.
    const Case cases[] = {
        {"#,##0.00", 1234.5, "1 234,50"},
        {"0.##", 2.5, "2,5"},
        {"0.##", 2, "2,"},
        {"#.##", 100, "100,"},
        {"0%", 0.25, "25%"},
        {"#,##0,", 1234567, "1 235"},
        {"0.00;~(0.00)", -1.5, "(1,50)"},
        {"0.00;~(0.00)", 1.5, "1,50"},
        {"[>=100]0;0.0", 150, "150"},
        {"[>=100]0;0.0", 15, "15,0"},
        {"%.2lf", 0.5, ",50"},
        {"%.0lf", 1234, "1 234"},
        {"0.0", 2e30, "Overflow"},
        {"[Red]0.0", 1, "1,0"},
        {"0.??", 2.5, "2,5 "},
        {"0.000", 0.05, "0,050"},
        {"0;-0;\"zéro\"", 0, "\"zéro\""},
        {"pH = 0.0 unités", 7.26, "pH = 7,3 unités"},
        {"0.00", -0.5, "-0,50"},
    };
    for (const Case& c : cases) {
        CFormatNombre f(c.code);
        const auto t = f.Format(c.x, true);
        ASSERT_TRUE(t.has_value()) << c.code;
        EXPECT_EQ(*t, c.texte) << c.code << " " << c.x;
    }
}

TEST(FormatCode, SectionsAndConditions) {
    CFormatNombre f;
    EXPECT_FALSE(f.SetFormat(""));
    EXPECT_FALSE(f.Format(1).has_value());
    ASSERT_TRUE(f.SetFormat("0;0;0"));
    EXPECT_EQ(f.GetNbSections(), 3);
    EXPECT_EQ(f.GetSection(0).m_conditions.size(), 1u);
    EXPECT_EQ(f.GetSection(1).m_conditions[0].m_operateur, CFrmCondition::kInferieur);
    EXPECT_TRUE(f.GetSection(2).m_conditions.empty());
    ASSERT_TRUE(f.SetFormat("0;"));
    EXPECT_EQ(f.GetNbSections(), 1);
    ASSERT_TRUE(f.SetFormat("[<0]0"));
    EXPECT_FALSE(f.Format(1).has_value()); // no section holds
    EXPECT_EQ(*f.Format(1, false), "1");
    // A section beyond 128 characters is refused and the previous code kept.
    EXPECT_FALSE(f.SetFormat(std::string(200, '0')));
    EXPECT_EQ(f.GetFormat(), "[<0]0");
    // Unbalanced brackets and unknown operators are kept as text or dropped, never a crash.
    ASSERT_TRUE(f.SetFormat("[=!5]0]["));
    EXPECT_TRUE(f.Format(3).has_value());
    // The eight operators against 1.
    const struct {
        const char* code;
        bool tient;
    } ops[] = {{"[=1]0", true},  {"[#1]0", false}, {"[<1]0", false}, {"[>1]0", false},
               {"[<=1]0", true}, {"[=<1]0", true}, {"[>=1]0", true}, {"[=>1]0", true}};
    for (const auto& op : ops) {
        CFormatNombre g(op.code);
        EXPECT_EQ(g.Format(1).has_value(), op.tient) << op.code;
    }
}

TEST(FormatCode, ARefusedCodeKeepsThePreviousOne) {
    const std::string trop = std::string(200, '0');
    struct Case {
        const char* name;
        std::string refuse;
    };
    // The refused part first, last, or after an accepted section of other decimals.
    const Case cases[] = {
        {"one long section", trop},
        {"a long second section", "0;" + trop},
        {"a long third section after two good ones", "0.000;0.0;" + trop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFormatNombre f;
        ASSERT_TRUE(f.SetFormat("0.00"));
        EXPECT_FALSE(f.SetFormat(c.refuse));
        EXPECT_EQ(f.GetFormat(), "0.00");
        EXPECT_EQ(f.GetNbSections(), 1);
        EXPECT_EQ(f.Format(1.5), "1.50");
        EXPECT_EQ(f.Format(-1.5), "-1.50");
        // The same code again is taken as it stands.
        EXPECT_TRUE(f.SetFormat("0.00"));
        EXPECT_EQ(f.Format(1.5), "1.50");
    }
    CFormatNombre vide;
    EXPECT_FALSE(vide.SetFormat(trop));
    EXPECT_FALSE(vide.Format(1.5).has_value()) << "no code set, nothing written";
}

TEST(FormatCode, DigitsAgreeWithTheExactDecimalConversion) {
    // Reference: the C++ library's exact fixed conversion, with the sign in front unless every digit is 0.
    std::mt19937 generator(3);
    std::uniform_real_distribution<double> valeur(-1e7, 1e7);
    std::uniform_int_distribution<int> decade(-9, 6);
    for (int i = 0; i < 20000; ++i) {
        const double x = valeur(generator) * std::pow(10.0, decade(generator) - 6);
        for (int d : {0, 2, 5}) {
            char buf[128];
            const auto r = std::to_chars(buf, buf + sizeof buf, std::abs(x), std::chars_format::fixed, d);
            const std::string chiffres(buf, r.ptr);
            const bool zero = chiffres.find_first_of("123456789") == std::string::npos;
            const std::string attendu = (x < 0 && !zero ? "-" : "") + chiffres;
            ASSERT_EQ(FormatNombreSection(x, d, false, true, 127), attendu) << x << " " << d;
        }
    }
}

TEST(TitreGrandeur, BasesAndTemplates) {
    struct Case {
        int q, k;
        const char* modele;
        const char* nom;
        const char* variable;
        const char* titre;
    };
    const Case cases[] = {
        {2, 1100, "", "", "", "dpH/dV"},
        {5, 1001, "", "", "", "C (mmol/L)"},
        {21, 1001, "", "", "", "E (V) (mmole)"},
        {6, 1610, "", "", "", "- log10(pC)"},
        {0, 1200, "", "", "", "d2V (mL)/dV2"},
        {0, 1200, "", "", "t", "d2V (mL)/dt2"},
        {7, 1700, "ln(X)", "", "", "ln(log C)"},
        {0, 1011, "", "Vb", "", "Vb (initial)"},
        {30, 1300, "", "", "", "1/"},
        {15, 0, "", "", "", "gran"},
        {2, 32, "", "", "", "sigma (S/m)"},
        {27, 1102, "", "", "", "ln|dt/dV|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetTitreGrandeur(c.q, c.k, c.modele, c.nom, c.variable), c.titre) << c.q << " " << c.k;
}

TEST(TitreGrandeur, InverseTakesTheInverseUnit) {
    EXPECT_EQ(GetTitreInverse("C", "mol/L"), "1/C (L/mol)");
    EXPECT_EQ(GetTitreInverse("Sigma", "S/m"), "1/Sigma (m/S)");
    EXPECT_EQ(GetTitreInverse("V", "mL"), "1/V (1/mL)");
    EXPECT_EQ(GetTitreInverse("A", ""), "1/A");
    EXPECT_EQ(GetTitreInverse("k", "L/mol/s"), "1/k (1/(L/mol/s))");
}

TEST(EvaluateFormule, WholeNamesAtFullPrecision) {
    EXPECT_DOUBLE_EQ(EvaluateFormule("k1*A", {{"k1", 2}, {"A", 0.5}}), 1.0);
    // A tiny rate constant keeps its value; a negative value stays a factor.
    EXPECT_NEAR(EvaluateFormule("k*1000000000000", {{"k", 1e-12}}), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(EvaluateFormule("2*a", {{"a", -0.5}}), -1.0);
    // "t" leaves the function name alone.
    EXPECT_NEAR(EvaluateFormule("tan(t)", {{"t", 1}}), std::tan(1.0), 1e-12);
    EXPECT_DOUBLE_EQ(EvaluateFormule("1/3*x", {{"x", 3}}), 1.0);
    EXPECT_EQ(EvaluateFormule("2*§", {}), 0.0);
}

} // namespace
