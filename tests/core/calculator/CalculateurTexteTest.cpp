/*
 * Pins down the text work of the calculator: counting parentheses, replacing aliases by the names
 * it uses, cutting a call into parameters, making divisions real, and turning doubles and result
 * codes into text. Most tests walk a table of cases through a static function of CCalculateur,
 * with SCOPED_TRACE naming the row that fails. PrepareLigne and GetMessageErreur are called on an
 * object instead. PrepareLigne joins two of the steps, as it returns the text with its aliases
 * replaced and gives the parentheses code through its second argument. The tests on doubles rely
 * mainly on std::from_chars and std::to_chars as the reference.
 */
#include "core/calculator/Calculateur.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(CalculateurTexte, CheckParentheses) {
    struct Case {
        const char* text;
        int code;
    };
    // The larger of the two counts decides the code: "((x)" has two opening and one closing, so it
    // reports too many opening ones. A parenthesis inside a quoted string counts like the others,
    // and an empty text has a code of its own rather than passing as balanced.
    const Case cases[] = {
        {"", kCalcTexteVide},           {"1+2", kCalcOk}, {"f(x)", kCalcOk}, {"((x)", kCalcTropDOuvrantes},
        {"(x))", kCalcTropDeFermantes}, {")x(", kCalcOk}, // only the counts matter
        {"\"(\"", kCalcTropDOuvrantes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CCalculateur::CheckParentheses(c.text), c.code);
    }
}

TEST(CalculateurTexte, NormaliseNomsAliases) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Accented and plain spellings lead to the same name, and the suffixes _f and _F both end as
    // _f, so one spelling remains. Several names in one text are each replaced: "2*M(H2O)+M(O2)"
    // changes twice, while in "SUM(2)+M(O2)" the M that ends SUM stays.
    const Case cases[] = {
        {"regression(B,A)", "Regression(B,A)"},
        {"régression(B,A)", "Regression(B,A)"},
        {"Régression(B,A)", "Regression(B,A)"},
        {"Reg(B,A)", "Regression(B,A)"},
        {"reg(B,A)", "Regression(B,A)"},
        {"plot(x,0..1)", "Plot(x,0..1)"},
        {"Tracer(x,0..1)", "Plot(x,0..1)"},
        {"tracer(x,0..1)", "Plot(x,0..1)"},
        {"énergie_activation(1,2,3,4)", "EnergieActivation(1,2,3,4)"},
        {"energie_activation(1,2,3,4)", "EnergieActivation(1,2,3,4)"},
        {"energieactivation(1,2,3,4)", "EnergieActivation(1,2,3,4)"},
        {"ea(1,2,3,4)", "EnergieActivation(1,2,3,4)"},
        {"EA(1,2,3,4)", "EnergieActivation(1,2,3,4)"},
        {"M(H2O)", "Masse(H2O)"},
        {"résoudre(x=1,x,0,2)", "Solve(x=1,x,0,2)"},
        {"Résoudre(x=1,x,0,2)", "Solve(x=1,x,0,2)"},
        {"solve(x=1,x,0,2)", "Solve(x=1,x,0,2)"},
        {"énergie_activation_f(1,2,3,4)", "EnergieActivation_f(1,2,3,4)"},
        {"energie_activation_f(1,2,3,4)", "EnergieActivation_f(1,2,3,4)"},
        {"energieactivation_f(1,2,3,4)", "EnergieActivation_f(1,2,3,4)"},
        {"ea_f(1,2,3,4)", "EnergieActivation_f(1,2,3,4)"},
        {"EA_f(1,2,3,4)", "EnergieActivation_f(1,2,3,4)"},
        {"M_f(H2O)", "Masse_f(H2O)"},
        {"énergie_activation_F(1,2,3,4)", "EnergieActivation_f(1,2,3,4)"},
        {"energie_activation_F(1,2,3,4)", "EnergieActivation_f(1,2,3,4)"},
        {"energieactivation_F(1,2,3,4)", "EnergieActivation_f(1,2,3,4)"},
        {"ea_F(1,2,3,4)", "EnergieActivation_f(1,2,3,4)"},
        {"EA_F(1,2,3,4)", "EnergieActivation_f(1,2,3,4)"},
        {"M_F(H2O)", "Masse_f(H2O)"},
        // Aliases are names of their own: the end of a longer name is left alone.
        {"area(2)", "area(2)"},
        {"SUM(2)+M(O2)", "SUM(2)+Masse(O2)"},
        {"myplot(1)+plot(x,0..1)", "myplot(1)+Plot(x,0..1)"},
        {"2*M(H2O)+M(O2)", "2*Masse(H2O)+Masse(O2)"},
        {"idea_f(1)", "idea_f(1)"},
        {"été_M(1)", "été_M(1)"},
        {"", ""},
        // Case-sensitive: these are no aliases.
        {"PLOT(x,0..1)", "PLOT(x,0..1)"},
        {"m(H2O)", "m(H2O)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CCalculateur::NormaliseNoms(c.text), c.expected);
    }

    // One variable serves the three calls, so finding kCalcOk after an error code shows that
    // PrepareLigne writes the code anew each time. The first line also shows that names are
    // replaced even when the parentheses do not balance.
    int code = -1;
    CCalculateur calculateur;
    EXPECT_EQ(calculateur.PrepareLigne("tracer((x,0..1)", code), "Plot((x,0..1)");
    EXPECT_EQ(code, kCalcTropDOuvrantes);
    EXPECT_EQ(calculateur.PrepareLigne("ea(1,2,3,4)", code), "EnergieActivation(1,2,3,4)");
    EXPECT_EQ(code, kCalcOk);
    EXPECT_EQ(calculateur.PrepareLigne("", code), "");
    EXPECT_EQ(code, kCalcTexteVide);
}

TEST(CalculateurTexte, HasSuffixeF) {
    EXPECT_TRUE(CCalculateur::HasSuffixeF("Masse_f(H2O)"));
    EXPECT_TRUE(CCalculateur::HasSuffixeF("x+EA_F(1,2,3,4)"));
    EXPECT_FALSE(CCalculateur::HasSuffixeF("Masse(H2O)"));
    // The parenthesis must follow the suffix directly: the space after a_f is enough to make the
    // answer false.
    EXPECT_FALSE(CCalculateur::HasSuffixeF("a_f (1)"));
}

TEST(CalculateurTexte, SplitParametres) {
    struct Case {
        const char* text;
        std::vector<std::string> morceaux;
    };
    // The depth of parentheses decides what a comma does. In "f(a, g(b,c))" the comma inside g is
    // at depth 2 and stays in its piece, which also keeps its leading space. At least one piece
    // comes back, so "f()", "x^2" and "" look the same to a caller. In "f(a))),b" the depth is -2
    // at the comma, which still opens a second piece, but b lies outside the parentheses and is
    // dropped, leaving that piece empty.
    const Case cases[] = {
        {"Masse(H2O)", {"H2O"}},
        {"f(a, g(b,c))", {"a", " g(b,c)"}},
        {"Plot(x^2,x=0..1,points=10)", {"x^2", "x=0..1", "points=10"}},
        {"f((a,b),c)", {"(a,b)", "c"}},
        {"x^2", {""}},
        {"", {""}},
        {"f()", {""}},
        {"f(a,,b)", {"a", "", "b"}},
        {"2*f(a)+g(b)", {"ab"}}, // outside the outermost parentheses nothing is kept
        {"f(a", {"a"}},
        {"f(a))),b", {"a", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The vector starts with an entry so that the comparison fails if SplitParametres adds to
        // the old contents instead of replacing them.
        std::vector<std::string> morceaux = {"stale"};
        EXPECT_EQ(CCalculateur::SplitParametres(c.text, morceaux), static_cast<int>(c.morceaux.size()));
        EXPECT_EQ(morceaux, c.morceaux);
    }
}

TEST(CalculateurTexte, ExtractAppel) {
    struct Case {
        const char* text;
        int start;
        const char* call;
    };
    // The call ends where the depth returns from 1 to 0. In "2*Masse(Ca(OH)2)+1" the depth goes 1,
    // 2, 1, 0, so the parenthesis after OH does not end it. Without such a return the rest of the
    // text is taken. A negative start counts as 0, and one at or past the end gives an empty text.
    const Case cases[] = {
        {"2*Masse(H2O)+1", 2, "Masse(H2O)"},
        {"2*Masse(Ca(OH)2)+1", 2, "Masse(Ca(OH)2)"},
        {"f(g(x)", 0, "f(g(x)"},
        {"f)x(y)z", 0, "f)x(y)z"}, // the first ")" takes the depth below 0, never from 1 to 0
        {"abc", 1, "bc"},
        {"abc", 3, ""},
        {"abc", 10, ""},
        {"f(x)", -4, "f(x)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CCalculateur::ExtractAppel(c.text, c.start), c.call);
    }
}

TEST(CalculateurTexte, ForceDivisionReelle) {
    std::string out = "stale";
    // Each division sign becomes "*1.0/", which makes the left operand real before the division,
    // so 1/3 does not lose its fraction to integer arithmetic. The result tells whether a sign was
    // replaced.
    EXPECT_TRUE(CCalculateur::ForceDivisionReelle("1/3", out));
    EXPECT_EQ(out, "1*1.0/3");
    EXPECT_TRUE(CCalculateur::ForceDivisionReelle("a/b/c", out));
    EXPECT_EQ(out, "a*1.0/b*1.0/c");
    EXPECT_FALSE(CCalculateur::ForceDivisionReelle("2*3", out));
    EXPECT_EQ(out, "2*3");
    // Signs between double or single quotes are text and must stay: of the three in this line, the
    // one before 2 is replaced.
    EXPECT_TRUE(CCalculateur::ForceDivisionReelle("size(\"a/b\")/2+'/'", out));
    EXPECT_EQ(out, "size(\"a/b\")*1.0/2+'/'");
    // The text read here is "\"/"/x. The escaped quote does not close the string, so the first
    // slash is still inside it and the second one is the division.
    EXPECT_TRUE(CCalculateur::ForceDivisionReelle("\"\\\"/\"/x", out));
    EXPECT_EQ(out, "\"\\\"/\"*1.0/x");
    // The output still holds the previous result here, so this also checks that an empty text
    // clears it although the function returns false.
    EXPECT_FALSE(CCalculateur::ForceDivisionReelle("", out));
    EXPECT_EQ(out, "");
}

TEST(CalculateurTexte, TexteValeurReadsBackExactly) {
    // Mixes both zeros, the smallest subnormal double 4.9e-324, a whole number above 2^53 and
    // values that are not exact in binary, because each of them can lose a digit or its sign on
    // the way to text and back.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -2.0,
                             0.1,
                             1.0 / 3.0,
                             1.23456e-5,
                             -7.5e300,
                             4.9e-324,
                             1e22,
                             123456789012345678.0,
                             2.5,
                             -0.001,
                             6.02214076e23};
    for (double v : values) {
        SCOPED_TRACE(v);
        const std::string text = CCalculateur::TexteValeur(v);
        // Two parentheses and one character are the least a value can take. The test stops on
        // anything shorter, since front, back and the substr below need those characters.
        ASSERT_GE(text.size(), 3u);
        EXPECT_EQ(text.front(), '(');
        EXPECT_EQ(text.back(), ')');
        const std::string inner = text.substr(1, text.size() - 2);
        // A real of the script language: a point or an exponent, never a bare integer.
        EXPECT_NE(inner.find_first_of(".e"), std::string::npos);
        double back = 0.0;
        const auto [end, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), back);
        EXPECT_EQ(ec, std::errc());
        // from_chars stops quietly at the first character it cannot use, so the end pointer has to
        // be checked to know that the whole text was read.
        EXPECT_EQ(end, inner.data() + inner.size());
        EXPECT_EQ(back, v);
        // 0.0 and -0.0 compare equal, so the line above would accept a lost minus sign; signbit
        // tells them apart.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
    }
    EXPECT_EQ(CCalculateur::TexteValeur(-2.0), "(-2.0)");
    EXPECT_EQ(CCalculateur::TexteValeur(0.1), "(0.1)");
    // Infinities and NaN give an empty text, without even the parentheses, so a caller has to
    // handle that case before putting the text in a formula.
    EXPECT_EQ(CCalculateur::TexteValeur(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(CCalculateur::TexteValeur(std::numeric_limits<double>::quiet_NaN()), "");
}

// The short numbers of curves are written without the general conversion; the text must stay the one
// it gives, character for character, on both sides of every bound of that shortcut.
TEST(CalculateurTexte, ValueTextSameAsGeneralConversion) {
    // Builds the reference text. Without a precision, to_chars writes the shortest digits that
    // read back to the same double, for which 64 characters are ample. It gives "100" for 100.0,
    // hence the ".0" added when there is neither point nor exponent. This holds for finite values,
    // the only ones listed below.
    auto attendu = [](double v) {
        char buffer[64];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        std::string text(buffer, end);
        if (text.find_first_of(".e") == std::string::npos) text += ".0";
        return "(" + text + ")";
    };
    // Gathers close neighbours around 1e-7 and 1e15, and values such as 0.1 + 0.2, whose shortest
    // text needs 17 significant digits.
    std::vector<double> values = {1e-7,
                                  9.99999999999999e-8,
                                  1.0000000000000001e-7,
                                  1e15,
                                  999999999999999.0,
                                  999999999999999.9,
                                  1e14,
                                  123456789012345.0,
                                  0.30000000000000004,
                                  0.1 + 0.2,
                                  1e6,
                                  1234567.0,
                                  100.0,
                                  1e-5,
                                  0.0001,
                                  0.001,
                                  1.5e-6,
                                  2e-7,
                                  5e-7,
                                  123456789012345e-7,
                                  0.123456789012345,
                                  9.5,
                                  1e-3 * 3};
    // Covers 0 to 99.999 by thousandths. The products carry rounding errors, so some of them need
    // many more digits than three decimals.
    for (int i = 0; i < 100000; ++i)
        values.push_back(i * 0.001);
    // Visits the powers of ten from 1e-8 to about 1e15, with a few multiples of each and the
    // doubles directly below and above it.
    for (double p = 1e-8; p < 1e16; p *= 10) {
        for (double m : {1.0, 1.5, 2.0 / 3.0, 9.99, 7.0 / 9.0, 1.25, 3.0})
            values.push_back(m * p);
        values.push_back(std::nextafter(p, 0.0));
        values.push_back(std::nextafter(p, 1e300));
    }
    // Loops over a copy, because push_back on the vector being walked may move its storage and
    // invalidate the loop's iterators. Negating the 0 of the thousandths also brings in -0.0.
    for (const double v : std::vector<double>(values))
        values.push_back(-v);
    for (double v : values) {
        SCOPED_TRACE(v);
        // ASSERT stops at the first difference; with some 200,000 values, EXPECT could flood the
        // log.
        ASSERT_EQ(CCalculateur::TexteValeur(v), attendu(v));
    }
}

TEST(CalculateurTexte, MessagesOfResultCodes) {
    struct Case {
        int code;
        const char* message;
    };
    // Codes without a text of their own share "Erreur inconnue", and so do numbers outside the
    // list such as 1013 and -5, so any integer can be passed.
    const Case cases[] = {
        {kCalcErreurScript, "Erreur inconnue"},
        {kCalcReset, "Erreur inconnue"},
        {kCalcTexteVide, "Le corps de la fonction est vide"},
        {kCalcErreurDefinition, "Erreur inconnue"},
        {kCalcSansParentheseOuvrante, "Aucune parenthèse ouvrante pour la fonction"},
        {kCalcTropDeFermantes, "Il y a plus de parenthèse ) que de parenthèse ("},
        {kCalcTropDOuvrantes, "Il y a plus de parenthèse ( que de parenthèse )"},
        {kCalcAucunParametre, "La fonction appelée ne doit avoir aucun paramètre"},
        {kCalcUnParametre, "La fonction appelée doit avoir un seul paramètre"},
        {kCalcDeuxParametres, "La fonction appelée doit avoir deux paramètres"},
        {kCalcTroisParametres, "La fonction appelée doit avoir trois paramètres"},
        {kCalcQuatreParametres, "La fonction appelée doit avoir quatre paramètres"},
        {kCalcErreurParametre1, "Erreur dans le premier paramètre de la fonction"},
        {kCalcErreurParametre2, "Erreur dans le second paramètre de la fonction"},
        {kCalcErreurParametre3, "Erreur dans le troisième paramètre de la fonction"},
        {kCalcErreurParametre4, "Erreur dans le quatrième paramètre de la fonction"},
        {kCalcErreurParametre5, "Erreur dans le cinquième paramètre de la fonction"},
        {kCalcMessageDetaille, ""}, // no command stored a message yet
        {1013, "Erreur inconnue"},
        {-5, "Erreur inconnue"},
    };
    CCalculateur calculateur;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(calculateur.GetMessageErreur(c.code), c.message);
    }
}

} // namespace
