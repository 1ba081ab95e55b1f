#include "core/text/NumberFormat.h"

#include "core/text/FormatCode.h"
#include "core/text/Str.h"
#include "core/text/TexteResultats.h"

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <locale>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct FormatCase {
    double x;
    int type;
    int precision;
    const char* expected;
};

void checkFormat(const FormatCase& c) {
    SCOPED_TRACE(testing::Message() << "x=" << c.x << " type=" << c.type << " precision=" << c.precision);
    EXPECT_EQ(FormatNombre(c.x, c.type, c.precision), c.expected);
}

// Expected texts are worked out by hand from the printf conversions, with the exponent written with three
// digits ("E+003") as the Windows C runtime does.
TEST(FormatNombre, AutomaticChoosesFixedBetweenOneHundredthAndOneThousand) {
    const FormatCase cases[] = {
        {0.01, 0, 3, "1.000E-002"}, // 0.01 itself is outside the fixed range
        {0.011, 0, 3, "0.011"},
        {1000, 0, 3, "1000.000"}, // 1000 itself is inside
        {1000.001, 0, 3, "1.000E+003"},
        {1500, 0, 3, "1.500E+003"},
        {12345.6, 0, 3, "1.235E+004"},
        {12345, 0, 3, "1.234E+004"}, // an exact tie goes to the even digit, as in the C library
        {0, 0, 3, "0.000"},
        {-0.5, 0, 3, "-0.500"},
        {-0.01, 0, 3, "-1.000E-002"},
        {-1500, 0, 2, "-1.50E+003"},
        {1e-5, 0, 3, "1.000E-005"},
        {1e100, 0, 3, "1.000E+100"}, // three digits already: nothing added
        {1e-300, 0, 1, "1.0E-300"},
        {123.4567, 0, 0, "123"},
        {0.02, 0, 1, "0.0"},                  // fixed notation even when the decimals show nothing
        {6.02214076e23, 7, 4, "6.0221E+023"}, // any type outside 1..5 is automatic
        {1.5, -4, 2, "1.50"},
    };
    for (const auto& c : cases)
        checkFormat(c);
}

TEST(FormatNombre, PrintfTypes) {
    const FormatCase cases[] = {
        // type 1, "%.*G": exponent form when the exponent is below -4 or at least the precision
        {1234.5, 1, 3, "1.23E+003"},
        {100, 1, 3, "100"},
        {1e5, 1, 3, "1E+005"},
        {0.0001234, 1, 3, "0.000123"},
        {0.00001234, 1, 3, "1.23E-005"},
        {2.5e-10, 1, 9, "2.5E-010"},
        {0.5, 1, 0, "0.5"}, // a precision of 0 counts as 1 in %G
        // type 2, "%.*f"
        {2.345678, 2, 2, "2.35"},
        {-3, 2, 0, "-3"},
        {1e15, 2, 3, "1000000000000000.000"},
        // type 3, "%.*E"
        {1234.5, 3, 2, "1.23E+003"},
        {0.015, 3, 3, "1.500E-002"},
        {-2, 3, 0, "-2E+000"},
        {9.9996, 3, 3, "1.000E+001"}, // rounding carries into the exponent
        {1.7976931348623157e308, 3, 2, "1.80E+308"},
        {5e-324, 3, 1, "4.9E-324"},
    };
    for (const auto& c : cases)
        checkFormat(c);
}

TEST(FormatNombre, PrecisionAboveNineIsNine) {
    const FormatCase cases[] = {
        {1.5, 2, 12, "1.500000000"},
        {1.0 / 3.0, 1, 20, "0.333333333"},
        {1.0 / 3.0, 3, 10, "3.333333333E-001"},
        {1.0 / 3.0, 4, 15, "0.333333333"},
        {-1.25, 2, -1, "-1"}, // a negative precision counts as 0
    };
    for (const auto& c : cases)
        checkFormat(c);
}

TEST(FormatNombre, Positional) {
    const FormatCase cases[] = {
        // type 4: significant digits, trailing zeros kept, no exponent
        {1234.5, 4, 3, "1230"},
        {0.0012345, 4, 3, "0.00123"},
        {1.5, 4, 3, "1.50"},
        {-12.5, 4, 3, "-12.5"},
        {0, 4, 3, "0.000"},
        {-0.0, 4, 3, "0.000"},
        {1e-201, 4, 2, "0.00"}, // below 1e-200 counts as 0, without sign
        {-1e-250, 4, 0, "0"},
        {5, 4, 0, "5"}, // precision 0 writes one digit
        {1234.5, 4, 0, "1000"},
        {0.5, 4, 0, "0.5"},
        {9.9996, 4, 3, "10.0"}, // rounding to 3 digits moves the point
        {999.6, 4, 3, "1000"},
        {0.000999996, 4, 4, "0.001000"},
        {1e20, 4, 3, "100000000000000000000"}, // longer than 19 characters: returned whole
        {1.23456789e-15, 4, 9, "0.00000000000000123456789"},
        // type 5: type 4 without the trailing zeros of a fractional part
        {1.5, 5, 3, "1.5"},
        {100, 5, 3, "100"}, // zeros of the integer part stay
        {2.0, 5, 3, "2"},
        {0, 5, 3, "0"},
        {0.00100, 5, 3, "0.001"},
        {9.9996, 5, 3, "10"},
        {1234.5, 5, 0, "1000"},
        {-0.5, 5, 0, "-0.5"},
        {120.04, 5, 6, "120.04"},
        {120.0004, 5, 6, "120"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " type=" << c.type << " precision=" << c.precision);
        EXPECT_EQ(FormatNombreType(c.x, c.type, c.precision), c.expected);
        EXPECT_EQ(FormatNombre(c.x, c.type, c.precision), c.expected);
    }
    EXPECT_EQ(FormatNombre(1e200, 4, 1), "1" + std::string(200, '0'));
    EXPECT_EQ(FormatNombre(-1e-200, 4, 2), "-0.0" + std::string(198, '0') + "10");
}

TEST(FormatNombre, FailuresGiveAnEmptyText) {
    struct Case {
        double x;
        int type;
        const char* buffer; // what FormatNombreBuffer leaves
    };
    const Case cases[] = {
        {1e201, 4, ">Range"}, {-1e201, 5, ">Range"}, {kInf, 4, ">Range"}, {kNaN, 5, ">Range"},
        {1.0, 0, ""},         {1.0, 6, ""},          {1.0, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " type=" << c.type);
        std::string buffer = "old contents";
        EXPECT_FALSE(FormatNombreBuffer(c.x, c.type, 3, buffer));
        EXPECT_EQ(buffer, c.buffer);
        EXPECT_EQ(FormatNombreType(c.x, c.type, 3), "");
    }
    std::string buffer = "old contents";
    EXPECT_TRUE(FormatNombreBuffer(2.5, 2, 1, buffer));
    EXPECT_EQ(buffer, "2.5");
}

TEST(FormatNombre, NonFiniteValues) {
    const FormatCase cases[] = {
        {kInf, 0, 3, "INF"},  {-kInf, 3, 3, "-INF"}, {kNaN, 1, 3, "NAN"},
        {-kNaN, 0, 3, "NAN"}, {kInf, 2, 3, "inf"},   {kNaN, 2, 3, "nan"},
    };
    for (const auto& c : cases)
        checkFormat(c);
}

TEST(FormatNombre, FixedShortcuts) {
    EXPECT_EQ(FormatNombreFixe(1.5, 12), "1.500000000");
    EXPECT_EQ(FormatNombreFixe(-2.25, 1), "-2.2"); // 2.25 is exact: the tie goes to the even digit
    EXPECT_EQ(FormatNombreFixe0(2.7), "3");
    EXPECT_EQ(FormatNombreFixe1(2.75), "2.8");
    EXPECT_EQ(FormatNombreFixe2(1.0 / 3.0), "0.33");
    EXPECT_EQ(FormatNombreFixe3(-0.0004), "0.000");
    EXPECT_EQ(FormatNombreFixe(1e9, 9), "1000000000.000000000");
}

// Reference: the C library's %.*f, which rounds the exact binary value (a tie to the even digit). The cases
// sit next to halfway points, where rounding the scaled product instead of the exact value goes wrong.
TEST(FormatNombre, FixedAndExponentMatchTheCLibraryNearHalfwayCases) {
    // The C library writes "-0.00" for a negative value that rounds to zero; the program writes no sign
    // there.
    const auto sansSigne = [](std::string texte) {
        if (texte.rfind('-', 0) == 0 &&
            texte.find_first_of("123456789") >= std::min(texte.find('E'), texte.size()))
            texte.erase(0, 1);
        return texte;
    };
    const auto printfFixe = [&](double x, int p) {
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, "%.*f", p, x);
        return sansSigne(buffer);
    };
    std::vector<double> valeurs = {0.0005,  0.0015, 0.0625, 0.03125, 2.5,       0.5,      1.0005,      1.0015,
                                   1.4445,  2.675,  1.005,  999.9995, 123.4565, -0.0625, -1.0005,     -0.0,
                                   1e-300,  5e-324, 4.35,   0.125,    8.345,     1.115,    999999999.5, 123456789.0125};
    // Decimal halfway values (k + 0.5) / 10^p, which are never exact in binary but lie within an ulp of the
    // tie, and a deterministic spread of ordinary values.
    for (int k = 0; k < 2000; ++k) {
        valeurs.push_back((k + 0.5) / 1000.0);
        valeurs.push_back(-(k * 7 + 0.5) / 100.0);
        valeurs.push_back(std::ldexp(static_cast<double>(k * 2654435761u % 1000003u), -(k % 40)));
    }
    // %E with the exponent widened to three digits, as the stored texts have it.
    const auto printfExposant = [&](double x, int p) {
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, "%.*E", p, x);
        std::string texte = buffer;
        const std::size_t e = texte.find('E');
        if (e != std::string::npos && texte.size() - e - 2 < 3) texte.insert(e + 2, "0");
        return sansSigne(texte);
    };
    const std::size_t nombre = valeurs.size();
    for (std::size_t i = 0; i < nombre; ++i) {
        valeurs.push_back(valeurs[i] * 1e-7);
        valeurs.push_back(valeurs[i] * 1e12);
    }
    for (const double x : {9.9995e-5, 9.99949999e-5, 1e-5, 1e22, 9.5, 99.95, 1e-300, 1.7976931348623157e308})
        valeurs.push_back(x);
    for (const double x : valeurs)
        for (int p = 0; p <= 9; ++p) {
            SCOPED_TRACE(testing::Message() << std::hexfloat << x << " p=" << p);
            EXPECT_EQ(FormatNombre(x, 2, p), printfFixe(x, p));
            EXPECT_EQ(FormatNombre(x, 3, p), printfExposant(x, p));
        }
}

// A list written by appending each number holds FormatNombre's automatic texts, with the cases that leave the
// shortcuts for the general conversion: non-finite values, halfway cases, large fixed values, any precision.
TEST(FormatNombre, AppendedNumbersMatchTheAutomaticChoice) {
    std::vector<double> valeurs = {
        0,      -0.0, 0.01,  0.011, 1000,     1000.001, 12345,  -0.01,  1e100, 1e-300,
        5e-324, kInf, -kInf, kNaN,  999.9995, 0.0005,   -2.675, 9.5e-5, 1e22,  1.7976931348623157e308};
    for (int k = 0; k < 500; ++k) {
        valeurs.push_back((k + 0.5) / 1000.0);
        valeurs.push_back(-std::ldexp(static_cast<double>(k * 2654435761u % 1000003u), -(k % 60)));
    }
    for (const int p : {-1, 0, 3, 6, 7, 9, 12}) {
        std::string liste = "n(CO)#1.000#";
        for (const double x : valeurs) {
            const std::size_t avant = liste.size();
            AjouteNombre(liste, x, p);
            ASSERT_EQ(liste.substr(avant), FormatNombre(x, 0, p)) << std::hexfloat << x << " p=" << p;
        }
        EXPECT_EQ(liste.rfind("n(CO)#1.000#0", 0), 0u) << "the text before is kept";
    }
}

TEST(FormatFractionUsuelle, IntegersFractionsAndNumbers) {
    struct Case {
        double x;
        int n;
        const char* expected;
    };
    const Case cases[] = {
        {0.6667, 3, "2/3"},
        {2.0001, 3, "2"},
        {1.9999, 3, "2"}, // rounding noise below an integer reads as the integer too
        {0.9996, 3, "1"},
        {-2.9995, 3, "-3"},
        {1.998, 3, "1.998E+000"},
        {0.1, 3, "1.000E-001"}, // fallback: FormatNombre(x, 3, 3), exponent notation
        {0.1, 2, "0.100"},      // fallback: FormatNombre(x, 2, 3), fixed notation
        {0.75, 2, "3/4"},
        {0.7499, 3, "3/4"},
        {0.7, 1, "3/4"},  // also within 0.1 of 2/3: 3/4 is tried first
        {0.42, 1, "1/2"}, // also within 0.1 of 1/3
        {0.5, 3, "1/2"},
        {0.3333, 3, "1/3"},
        {0.2501, 3, "1/4"},
        {0.3, 2, "0.300"},
        {0.34, 2, "1/3"},       // |0.34 - 1/3| = 0.0067 < 0.01
        {1.5, 3, "1.500E+000"}, // only the fractions themselves, not 1 + 1/2
        {-0.5, 2, "-0.500"},
        {-2.0004, 3, "-2"},
        {-0.0001, 3, "0"},
        {7, 2, "7"},
        {3e9, 3, "3000000000"}, // beyond the int range, written in full
        {-1e12, 2, "-1000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " n=" << c.n);
        EXPECT_EQ(FormatFractionUsuelle(c.x, c.n), c.expected);
    }
}

TEST(FormatEntier, NameAndSurroundingTexts) {
    EXPECT_EQ(FormatEntier(5, "n"), "n = 5");
    EXPECT_EQ(FormatEntier(-3, ""), "-3");
    EXPECT_EQ(FormatEntier(0), "0");
    EXPECT_EQ(FormatEntier(INT_MIN), "-2147483648");
    EXPECT_EQ(FormatEntier(INT_MAX, "max"), "max = 2147483647");
    EXPECT_EQ(FormatTexteEntier(12, "Colonne ", " !"), "Colonne 12 !");
    EXPECT_EQ(FormatTexteEntier(-1, "", ""), "-1");
}

TEST(ParseNombre, ReadsTheNumberAtTheStart) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"3,5", 3.5},
        {"3.5", 3.5},
        {"", 0.0},
        {"abc", 0.0},
        {"12abc", 12.0},
        {" \t\n 7", 7.0},
        {"+7", 7.0},
        {"-,25", -0.25},
        {",5", 0.5},
        {"5,", 5.0},
        {".", 0.0},
        {"-", 0.0},
        {"+-1", 0.0},
        {"1,5e3", 1500.0},
        {"1.5E-3", 0.0015},
        {"2e", 2.0}, // an exponent without digits is not part of the number
        {"2e+", 2.0},
        {"2e+x", 2.0},
        {"1,234,5", 1.234}, // the second comma ends the number
        {"1 000", 1.0},
        {"0,1 mol/L", 0.1},
        {"0x1A", 0.0}, // hexadecimal is not read: the "0" before the "x"
        {"0X10", 0.0},
        {"inf", 0.0},
        {"-infinity", 0.0},
        {"nan", 0.0},
        {"NAN(123)", 0.0},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0.0},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"0.1000000000000000055511151231257827", 0.1},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"4.9e-324", 4.9e-324},
        {"1e99999999999999999999", std::numeric_limits<double>::infinity()},
        {"0.00000000000000000000000000000000000000000000000000000000000000000000000000000000001e-250", 0.0},
        {"00000000000000000000000000000000000000000000000000000000000000000000000000000000012", 12.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseNombre(c.text), c.expected);
    }
    EXPECT_TRUE(std::signbit(ParseNombre("-0")));
    EXPECT_TRUE(std::signbit(ParseNombre("-1e-400")));
    EXPECT_FALSE(std::signbit(ParseNombre("-")));
}

TEST(ParseNombre, ReadsBackEveryFormattedText) {
    const double values[] = {0.0, 1.0, -2.5, 1e-150, 6.02214076e23, 0.1, 1.0 / 3.0, -123456.789};
    for (double v : values) {
        for (int type = 1; type <= 5; ++type) {
            const std::string text = FormatNombre(v, type, 9);
            SCOPED_TRACE(text);
            // Nine significant digits, or nine decimals in fixed notation.
            const double tolerance = std::fabs(v) * 1e-8 + (type == 2 ? 1e-9 : 0.0);
            EXPECT_NEAR(ParseNombre(text), v, tolerance);
        }
    }
}

TEST(ParseNombre, ValidityTellsOnlyWhetherTheTextIsEmpty) {
    struct Case {
        const char* text;
        double value;
        bool valid;
    };
    const Case cases[] = {
        {"", 0.0, false},
        {"abc", 0.0, true},
        {"2,5", 2.5, true},
        {" ", 0.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool valid = !c.valid;
        EXPECT_EQ(ParseNombreValide(c.text, valid), c.value);
        EXPECT_EQ(valid, c.valid);
    }
}

TEST(ParseEntier, RemovesTheTwoTextsThenReadsTheInteger) {
    struct Case {
        const char* text;
        const char* remove1;
        const char* remove2;
        int expected;
    };
    const Case cases[] = {
        {"12ab", "", "", 12},
        {"  -7x", "", "", -7},
        {"+5", "", "", 5},
        {"- 5", "", "", 0},
        {"", "", "", 0},
        {"x12", "", "", 0},
        {"3.9", "", "", 3},
        {"$3$", "$", "", 3},
        {"ID12", "ID", "", 12},
        {"1a2b3", "a", "b", 123},
        {"aabb1", "ab", "", 0}, // one pass: "aabb1" loses one "ab" and leaves "ab1"
        {"C-12", "C", "-", 12}, // the second removal sees the result of the first
        {"2147483647", "", "", INT_MAX},
        {"2147483648", "", "", INT_MAX},
        {"99999999999999999999999", "", "", INT_MAX},
        {"-2147483648", "", "", INT_MIN},
        {"-2147483649", "", "", INT_MIN},
        {"-99999999999999999999999", "", "", INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " without " << c.remove1 << " and " << c.remove2);
        EXPECT_EQ(ParseEntier(c.text, c.remove1, c.remove2), c.expected);
    }
}

// A numpunct that writes "," as the decimal point, as a French user locale does.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return ' '; }
    std::string do_grouping() const override { return "\3"; }
};

class WithCommaLocale : public testing::Test {
protected:
    void SetUp() override {
        m_savedC = std::setlocale(LC_ALL, nullptr);
        m_savedGlobal = std::locale();
        for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "fr_FR", "de_DE.UTF-8", "de_DE.utf8"})
            if (std::setlocale(LC_NUMERIC, name)) {
                m_cLocaleSet = true;
                break;
            }
        std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    }
    void TearDown() override {
        std::locale::global(m_savedGlobal);
        std::setlocale(LC_ALL, m_savedC.c_str());
    }
    std::string m_savedC;
    std::locale m_savedGlobal;
    bool m_cLocaleSet = false;
};

TEST_F(WithCommaLocale, TextsDoNotChange) {
    if (m_cLocaleSet) {
        EXPECT_EQ(std::localeconv()->decimal_point, std::string(","));
    }
    EXPECT_EQ(FormatNombre(1234.5, 0, 3), "1.234E+003");
    EXPECT_EQ(FormatNombre(0.5, 0, 3), "0.500");
    EXPECT_EQ(FormatNombre(0.5, 1, 3), "0.5");
    EXPECT_EQ(FormatNombre(1234.5, 4, 5), "1234.5");
    EXPECT_EQ(FormatNombre(0.25, 5, 5), "0.25");
    EXPECT_EQ(FormatFractionUsuelle(0.1, 2), "0.100");
    EXPECT_EQ(ParseNombre("3.5"), 3.5);
    EXPECT_EQ(ParseNombre("3,5"), 3.5);
    EXPECT_EQ(ParseNombre("1.5e2"), 150.0);
    EXPECT_EQ(ParseEntier("1 234"), 1);
}

TEST(LireNombreSaisi, OneFiniteNumberAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    for (const Case& c : {Case{"0,5", true, 0.5}, Case{" 2.5e3 ", true, 2500}, Case{"-3", true, -3},
                          Case{"", false, 0}, Case{"abc", false, 0}, Case{"1,5 g", false, 0},
                          Case{"1e999", false, 0}, Case{"1e", false, 0}, Case{"nan", false, 0},
                          Case{"0x10", false, 0}, Case{",5", true, 0.5}}) {
        SCOPED_TRACE(c.text);
        double v = -1;
        EXPECT_EQ(LireNombreSaisi(c.text, v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}

} // namespace

// Every way the program writes a number for the user, given a negative value that rounds to zero at the
// digits shown: -0.0 (a solver's lower bound), -1e-9 and -4e-4. A zero is never shown with a minus sign; a
// value that shows a digit other than 0 keeps its sign.
TEST(FormatNombre, NoMinusZeroInAnyNumberFormat) {
    struct Format {
        const char* nom;
        std::function<std::string(double x, int p)> ecrire;
    };
    const auto code = [](const char* texte) {
        return [texte](double x, int) { return CFormatNombre(texte).Format(x).value_or("?"); };
    };
    const Format formats[] = {
        {"automatic", [](double x, int p) { return FormatNombre(x, 0, p); }},
        {"general", [](double x, int p) { return FormatNombre(x, 1, p); }},
        {"fixed", [](double x, int p) { return FormatNombreType(x, 2, p); }},
        {"exponent", [](double x, int p) { return FormatNombreType(x, 3, p); }},
        {"positional", [](double x, int p) { return FormatNombre(x, 4, p); }},
        {"positional trimmed", [](double x, int p) { return FormatNombre(x, 5, p); }},
        {"buffer",
         [](double x, int p) {
             std::string t = "avant";
             FormatNombreBuffer(x, 2, p, t);
             return t;
         }},
        {"fixed decimals", [](double x, int p) { return FormatNombreFixe(x, p); }},
        {"fixed 0 to 3",
         [](double x, int p) {
             return std::vector<std::string>{FormatNombreFixe0(x), FormatNombreFixe1(x), FormatNombreFixe2(x),
                                             FormatNombreFixe3(x)}[static_cast<std::size_t>(p % 4)];
         }},
        {"appended",
         [](double x, int p) {
             std::string t;
             AjouteNombre(t, x, p);
             return t;
         }},
        {"general digits", [](double x, int p) { return FormatNombreGeneral(x, p + 1); }},
        {"stored text", [](double x, int) { return FormatNombreCollection(x); }},
        {"usual fraction", [](double x, int p) { return FormatFractionUsuelle(x, 2 + p % 2); }},
        {"results table",
         [](double x, int p) { return TexteValeurResultat(x, p % 3, p % 2 ? "pH" : "V (mL)"); }},
        {"format code 0.000", code("0.000")},
        {"format code #,##0.0", code("#,##0.0")},
        {"format code %.2lf", code("%.2lf")},
        {"format code number part",
         [](double x, int p) { return FormatNombreSection(x, p, true, true, 100); }},
        {"string helper",
         [](double x, int) {
             CStr s;
             s.SetNombre(x);
             return s.GetText();
         }},
    };
    // A minus sign must stand before a digit other than 0 of the mantissa, and only there.
    const auto montreUnChiffre = [](const std::string& t) {
        const std::size_t e = t.find_first_of("Ee");
        return t.substr(0, e).find_first_of("123456789") != std::string::npos;
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(f.nom);
        for (const double x : {-0.0, -1e-9, -4e-4, -1.5}) {
            for (int p = 0; p <= 9; ++p) {
                const std::string t = f.ecrire(x, p);
                SCOPED_TRACE(testing::Message() << x << " p=" << p << ": " << t);
                ASSERT_FALSE(t.empty());
                EXPECT_EQ(t.front() == '-', montreUnChiffre(t));
            }
        }
    }
}
