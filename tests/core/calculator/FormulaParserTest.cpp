#include "core/calculator/FormulaParser.h"
#include "core/calculator/EvaluateFormule.h"

#include "core/platform/Message.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace {

constexpr const char* kRefused = " (une erreur a été interceptée)";
constexpr const char* kDivisionByZero = " (division par zéro)";
constexpr const char* kNoRoot = " (pas de racine d'un nombre négatif)";

struct Case {
    const char* formula;
    double x;
    double value;
    int position;
    std::string text;
};

void check(const Case& c, CFormulaParser& parser) {
    SCOPED_TRACE(c.formula);
    int position = -1;
    std::string text = "previous";
    const double value = parser.Calculation(c.formula, c.x, position, text);
    if (std::isinf(c.value))
        EXPECT_EQ(value, c.value);
    else
        EXPECT_NEAR(value, c.value, 1e-12 * std::max(1.0, std::fabs(c.value)));
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(text, c.text);
}

TEST(FormulaParser, GrammarAndPrecedence) {
    // Reference: hand evaluation with + - loosest, then * /, then ^ from the left, then a leading minus.
    const Case cases[] = {
        {"2+3*4", 1, 14, 0, ""},
        {"2*(3+4)", 1, 14, 0, ""},
        {"2-3-4", 1, -5, 0, ""},
        {"8/2/2", 1, 2, 0, ""},
        {"2+3*4^2", 1, 50, 0, ""},
        {"2^3^2", 1, 64, 0, ""},
        {"-2^2", 1, 4, 0, ""},
        {"2^-1", 1, 0.5, 0, ""},
        {"+2", 1, 2, 0, ""},
        {"  2 +  3 ", 1, 5, 0, ""},
        {"", 1, 0, 0, ""},
        {"(2+3", 1, 5, 0, ""},
        {"((2+3)*(4-1)", 1, 15, 0, ""},
        {"1.2.3", 1, 1.2, 0, ""},
        {".5", 1, 0.5, 0, ""},
        {"5.", 1, 5, 0, ""},
        {"x^2 - 3*X + 1", 4, 5, 0, ""},
        {"1/X", 0, 1e99, 0, ""},
        {"1/x", -0.0, 1e99, 0, ""},
        // ln(1e-99) = -99 ln 10
        {"LN(X)", 0, -99 * std::numbers::ln10, 0, ""},
        {"sin(x)", 1, std::sin(1.0), 0, ""},
        {"SIN X", 1, std::sin(1.0), 0, ""},
        {"Sin(x)", 1, std::sin(1.0), 0, ""},
        {"SIN X^2", 2, std::sin(2.0) * std::sin(2.0), 0, ""},
        {"SINH(1)", 1, std::sinh(1.0), 0, ""},
        {"cosh 0 + tanh 0", 1, 1, 0, ""},
        {"ABS(-3)", 1, 3, 0, ""},
        // A function's argument is one factor, and a minus cannot start one: -3 is subtracted.
        {"ABS ABS -3", 1, -3, 0, ""},
    };
    for (const Case& c : cases) {
        CFormulaParser parser;
        check(c, parser);
    }
}

TEST(FormulaParser, PositionErrors) {
    // The position is that of the first character no rule could read, counted from 1 in the trimmed formula.
    const Case cases[] = {
        {"2)", 1, 2, 2, "Erreur à la position 2 !"},
        {"2 3", 1, 2, 3, "Erreur à la position 3 !"},
        {"12 345", 1, 12, 4, "Erreur à la position 4 !"},
        {"  2 )", 1, 2, 3, "Erreur à la position 3 !"},
        {"2*Q", 1, 0, 3, "Erreur à la position 3 !"},
        {"2*V", 1, 0, 3, "Erreur à la position 3 !"},
        {"1e3", 1, 1, 2, "Erreur à la position 2 !"},
        {"5/0)", 1, 5, 4, "Erreur à la position 4 (division par zéro) !"},
        {"2*\xff", 1, 0, 3, "Erreur à la position 3 !"},
    };
    for (const Case& c : cases) {
        CFormulaParser parser;
        check(c, parser);
    }
    CFormulaParser parser;
    int position = 0;
    std::string text;
    EXPECT_EQ(parser.Calculation(std::string("2+\0"
                                             "1",
                                             4),
                                 1, position, text),
              2);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(text, "Erreur à la position 3 !");
}

TEST(FormulaParser, PowersOfZeroAndNegativeBases) {
    // Reference: real powers; a negative base has one only for whole exponents, 0 only for positive ones.
    // The refused cases keep the base.
    const Case cases[] = {
        {"(-2)^2", 1, 4, 0, ""},
        {"(-2)^3", 1, -8, 0, ""},
        {"(-2)^1", 1, -2, 0, ""},
        {"(-2)^-1", 1, -0.5, 0, ""},
        {"0^1", 1, 0, 0, ""},
        {"0^2.5", 1, 0, 0, ""},
        {"(-2)^0.5", 1, -2, 0, kNoRoot},
        {"(-8)^(1/3)", 1, -8, 0, kNoRoot},
        {"0^0", 1, 0, 0, kNoRoot},
        {"0^-1", 1, 0, 0, kNoRoot},
        {"4^0.5", 1, 2, 0, ""},
        {"10^400", 1, 10, 0, kRefused},
        {"10^-400", 1, 0, 0, ""},
    };
    for (const Case& c : cases) {
        CFormulaParser parser;
        check(c, parser);
    }
}

TEST(FormulaParser, FunctionsAndTheirRefusals) {
    const double pi = std::numbers::pi;
    // Reference: the functions' textbook values; a refused argument is returned unchanged with the message.
    const Case cases[] = {
        {"SQR(16)", 1, 4, 0, ""},
        {"SQR(-4)", 1, -4, 0, kRefused},
        {"ARCTAN(1)", 1, pi / 4, 0, ""},
        {"LN(EXP(2))", 1, 2, 0, ""},
        {"LN(0)", 1, -INFINITY, 0, ""},
        {"LN(-1)", 1, -1, 0, kRefused},
        {"LOG(1000)", 1, 3, 0, ""},
        {"LOG(-10)", 1, -10, 0, kRefused},
        {"EXP(1)", 1, std::numbers::e, 0, ""},
        {"EXP(50)", 1, std::exp(50.0), 0, ""},
        {"EXP(710)", 1, 710, 0, kRefused},
        {"COS(0)", 1, 1, 0, ""},
        {"TAN(ARCTAN(0.5))", 1, 0.5, 0, ""},
        {"ARCSIN(1)", 1, pi / 2, 0, ""},
        {"ARCSIN(-1)", 1, -pi / 2, 0, ""},
        {"ARCSIN(1.5)", 1, 1.5, 0, kRefused},
        {"ARCCOS(1)", 1, 0, 0, ""},
        {"ARCCOS(-1)", 1, pi, 0, ""},
        {"ARCCOS(-1.01)", 1, -1.01, 0, kRefused},
        {"INT(-2.7)", 1, -2, 0, ""},
        {"INT(3.99)", 1, 3, 0, ""},
        {"RAD(180)", 1, pi, 0, ""},
        {"DEG(ARCTAN(1))", 1, 45, 0, ""},
        // asinh(a) = ln(a + sqrt(a^2 + 1)): asinh(0.75) = ln 2
        {"ARSINH(0.75)", 1, std::numbers::ln2, 0, ""},
        {"ARSINH(-1000000000)", 1, -std::log(2e9), 0, ""},
        // acosh(1.25) = ln(1.25 + 0.75) = ln 2
        {"ARCOSH(1.25)", 1, std::numbers::ln2, 0, ""},
        {"ARCOSH(0.5)", 1, 0.5, 0, kRefused},
        {"ARCOSH(-2)", 1, -2, 0, kRefused},
        // atanh(0.5) = ln 3 / 2
        {"ARTANH(0.5)", 1, std::log(3.0) / 2, 0, ""},
        {"ARTANH(1)", 1, INFINITY, 0, ""},
        {"ARTANH(2)", 1, 2, 0, kRefused},
        {"5/0", 1, 5, 0, kDivisionByZero},
        // The last problem's text stays, evaluation goes on.
        {"SQR(-1) + 5/0 + 1", 1, 5, 0, kDivisionByZero},
    };
    for (const Case& c : cases) {
        CFormulaParser parser;
        check(c, parser);
    }
}

TEST(FormulaParser, ConstantsSurviveBetweenCalls) {
    CFormulaParser parser;
    const char letters[] = "BFGHJKMNU";
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(parser.SetFunctConst(i, 10.0 * i), i);
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(letters[i - 1]);
        int position = -1;
        std::string text;
        const std::string lower(1, static_cast<char>(letters[i - 1] - 'A' + 'a'));
        EXPECT_EQ(parser.Calculation(std::string(1, letters[i - 1]) + "*x", 2, position, text), 20.0 * i);
        EXPECT_EQ(parser.Calculation(lower, 5, position, text), 10.0 * i);
        EXPECT_EQ(position, 0);
    }
    check({"b*x", 0.1, 1, 0, ""}, parser);

    MessageRecorder recorder;
    for (int index : {0, 10, -1}) {
        SCOPED_TRACE(index);
        recorder.Clear();
        EXPECT_EQ(parser.SetFunctConst(index, 99), 0);
        ASSERT_EQ(recorder.Texts().size(), 1u);
        EXPECT_EQ(recorder.Texts()[0], "Erreur de programme dans SetFunctConst()");
    }
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(parser.GetFunctConst(i), 10.0 * i);
}

TEST(FormulaParser, HostileTextsEndWithAPosition) {
    CFormulaParser parser;
    int position = 0;
    std::string text;

    // Nesting far past any typed formula: stopped at the limit, with the character it stopped at.
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    parser.Calculation(deep, 1, position, text);
    EXPECT_EQ(position, 257);
    EXPECT_EQ(text, "Erreur à la position 257 (formule trop imbriquée) !");

    std::string chain;
    for (int i = 0; i < 5000; ++i)
        chain += "SIN ";
    parser.Calculation(chain + "X", 1, position, text);
    EXPECT_GT(position, 0);

    // Positions past 65535 are reported as they are.
    std::string sum;
    for (int i = 0; i < 40000; ++i)
        sum += "1+";
    EXPECT_EQ(parser.Calculation(sum + "1", 1, position, text), 40001);
    EXPECT_EQ(position, 0);
    parser.Calculation(sum + "1)", 1, position, text);
    EXPECT_EQ(position, 80002);

    const std::string digits(5000, '9');
    EXPECT_EQ(parser.Calculation(digits, 1, position, text), INFINITY);
    EXPECT_EQ(position, 0);

    // Every byte value at every place of a short formula: a value and a position, never a crash.
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        for (std::string f : {std::string(1, c), "2" + std::string(1, c) + "3", "SIN(" + std::string(1, c)}) {
            position = -1;
            parser.Calculation(f, 1, position, text);
            EXPECT_GE(position, 0);
        }
    }
}

} // namespace

// Every operation the parser refuses (its position stays 0, only its text says so) makes the value undefined,
// and so does an infinite result; the operand it hands back is never taken for the value. The formulas are
// compared with the same operations on real numbers.
TEST(FormulaParser, UndefinedPointIsAGap_RefusedOperationsAreNoValue) {
    struct Cas {
        const char* formule;
        double x;
        double reel; // NaN where the real function is undefined
    };
    const double nan = std::nan("");
    const Cas cas[] = {
        {"LN(X)", -10, nan},           {"LN(X)", 2, std::log(2.0)},   {"8.314*298*LN(X)", -10, nan},
        {"LOG(X-1)", 0.5, nan},        {"LOG(X)", 100, 2},            {"SQR(X)", -4, nan},
        {"SQR(X)", 4, 2},              {"EXP(X)", 800, nan},          {"EXP(X)", 709, std::exp(709.0)},
        {"ARCSIN(X)", 2, nan},         {"ARCSIN(X)", 0.5, std::asin(0.5)}, {"ARCSIN(X/2)", -3, nan},
        {"1/(X-2)", 2, nan},           {"1/(X-2)", 3, 1},             {"3/(X*0)", 5, nan},
        {"(X-3)^0.5", 2, nan},         {"(X-3)^0.5", 7, 2},           {"ARCCOS(X)", 1.5, nan},
        {"LN(X-1)", 1, nan},           {"2)", 1, nan},                {"1/X", 0, 1e99},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.formule) + " at " + std::to_string(c.x));
        CFormulaParser parser;
        int position = -1;
        std::string texte;
        const double v = parser.Calculation(c.formule, c.x, position, texte);
        EXPECT_EQ(FormuleDefinie(v, position, texte), !std::isnan(c.reel));
        if (!std::isnan(c.reel)) {
            EXPECT_NEAR(v, c.reel, 1e-12 * std::fabs(c.reel));
        }
    }
    // The evaluation of a coefficient or a small formula by names reads the parser's refusal the same way.
    EXPECT_EQ(EvaluateFormule("2/0", {}), 0.0);
    EXPECT_EQ(EvaluateFormule("SQR(a)", {{"a", -4.0}}), 0.0);
    EXPECT_EQ(EvaluateFormule("LN(a)", {{"a", -1.0}}), 0.0);
    EXPECT_EQ(EvaluateFormule("SQR(a)", {{"a", 4.0}}), 2.0);
}
