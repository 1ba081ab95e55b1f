#include "core/numeric/NumericHelpers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NumericHelpers, MaximumAndMinimum) {
    EXPECT_EQ(GetMaximum(0), -1e100);
    EXPECT_EQ(GetMinimum(0), 1e100);
    EXPECT_EQ(GetMaximum(-2, 4.0), -1e100);
    EXPECT_EQ(GetMaximum(3, 1.0, 5.0, 5.0), 5.0);
    EXPECT_EQ(GetMinimum(3, 2.0, -1.0, 7.0), -1.0);
    EXPECT_EQ(GetMinimum(3, 2, -1, 7), -1.0);
    // Only the first n values count, and never more than are given.
    EXPECT_EQ(GetMaximum(2, 1.0, 2.0, 9.0), 2.0);
    EXPECT_EQ(GetMaximum(5, 1.0, 2.0), 2.0);
    EXPECT_EQ(GetMaximum(3, kNaN, 3.0, kNaN), 3.0);
    EXPECT_EQ(GetMinimum(2, kNaN, kNaN), 1e100);
}

TEST(NumericHelpers, SmallFormulas) {
    EXPECT_EQ(InterpolateLinear(1.5, 1.0, 10.0, 2.0, 20.0), 15.0);
    EXPECT_EQ(InterpolateLinear(3.0, 1.0, 10.0, 2.0, 20.0), 30.0);
    EXPECT_EQ(InterpolateLinear(1.5, 2.0, 10.0, 2.0, 20.0), 0.0);

    EXPECT_EQ(SnapToValue(1e-7, 0.0, 1e-6), 0.0);
    EXPECT_EQ(SnapToValue(2e-6, 0.0, 1e-6), 2e-6);
    EXPECT_EQ(SnapToValue(-1e-6, 0.0, 1e-6), -1e-6);

    double x = 9, y = 9;
    // Reference: 1 + 2x = 4 - x gives x = 1, y = 3.
    EXPECT_TRUE(IntersectDroites(1.0, 2.0, 4.0, -1.0, x, y));
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 3.0);
    EXPECT_FALSE(IntersectDroites(1.0, 2.0, 4.0, 2.0, x, y));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);

    double lo = 1e100, hi = -1e100;
    for (double v : {3.0, -2.0, 8.0, kNaN, 0.0})
        UpdateMinMax(v, lo, hi);
    EXPECT_EQ(lo, -2.0);
    EXPECT_EQ(hi, 8.0);
}

double somme(double a, double b, double, double, double, double, double) {
    return a + b;
}
double carre(double, double v, double, double, double, double, double) {
    return v * v;
}
double affine(double v, double, double, double, double, double, double) {
    return v - 5.0;
}
double constante(double, double, double, double, double, double, double) {
    return 5.0;
}
double trouee(double v, double, double, double, double, double, double) {
    return v > 1.0 && v < 9.0 ? kNaN : v - 5.0;
}

TEST(NumericHelpers, BisectionOnOneOfSevenParameters) {
    struct Case {
        const char* name;
        double (*f)(double, double, double, double, double, double, double);
        int k;
        double target, low, high, tolerance;
        bool found;
        double root, rootTolerance;
    };
    const double sqrt2 = std::sqrt(2.0);
    const Case cases[] = {
        // Reference: 2 + p1 = 5 gives p1 = 3.
        {"sum", somme, 1, 5.0, 0.0, 10.0, 1e-9, true, 3.0, 1e-8},
        {"no sign change", somme, 1, 5.0, 4.0, 10.0, 1e-9, false, 0.0, 0.0},
        // Reference: v^2 = 2 gives the square root of 2.
        {"square root", carre, 1, 2.0, 0.0, 2.0, 1e-12, true, sqrt2, 1e-11},
        {"reversed bounds", carre, 1, 2.0, 2.0, 0.0, 1e-12, true, sqrt2, 1e-11},
        {"tolerance below the spacing of doubles", carre, 1, 2.0, 0.0, 2.0, 1e-300, true, sqrt2, 4e-16},
        {"low end close enough", affine, 0, 0.0, 5.0, 10.0, 1e-9, true, 5.0, 0.0},
        {"both ends close enough: the high end", constante, 0, 5.0, 1.0, 2.0, 1e-9, true, 2.0, 0.0},
        {"midpoint exactly on the root", affine, 0, 0.0, 0.0, 10.0, 1e-9, true, 5.0, 0.0},
        {"NaN inside the interval", trouee, 0, 0.0, 0.0, 10.0, 1e-9, false, 0.0, 0.0},
        {"zero tolerance", carre, 1, 2.0, 0.0, 2.0, 0.0, false, 0.0, 0.0},
        {"negative tolerance", carre, 1, 2.0, 0.0, 2.0, -1e-6, false, 0.0, 0.0},
        {"NaN tolerance", carre, 1, 2.0, 0.0, 2.0, kNaN, false, 0.0, 0.0},
        {"NaN bound", carre, 1, 2.0, kNaN, 2.0, 1e-9, false, 0.0, 0.0},
        {"infinite bound", carre, 1, 2.0, 0.0, kInf, 1e-9, false, 0.0, 0.0},
        {"parameter index past 6", carre, 7, 2.0, 0.0, 2.0, 1e-9, false, 0.0, 0.0},
        {"negative parameter index", carre, -1, 2.0, 0.0, 2.0, 1e-9, false, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double r = -123.0;
        EXPECT_EQ(SolveParameterByDichotomie(c.f, {2, 0, 0, 0, 0, 0, 0}, c.k, c.target, c.low, c.high,
                                             c.tolerance, r),
                  c.found);
        if (c.found)
            EXPECT_NEAR(r, c.root, c.rootTolerance);
        else
            EXPECT_EQ(r, -123.0);
    }
}

TEST(NumericHelpers, BisectionOnTheFirstOfNineNumbers) {
    // Weights tell the eight passed numbers apart: in order they sum to 1*1 + 2*2 + ... + 8*8 = 204, reversed
    // to 120.
    const auto f = [](double v, double q1, double q2, double q3, double q4, double q5, double q6, double q7,
                      double q8) {
        return v - (q1 + 2 * q2 + 3 * q3 + 4 * q4 + 5 * q5 + 6 * q6 + 7 * q7 + 8 * q8);
    };
    double r = 0.0;
    ASSERT_TRUE(SolveByDichotomie(f, {999, 1, 2, 3, 4, 5, 6, 7, 8}, 0.0, 0.0, 1000.0, 1e-9, r));
    EXPECT_NEAR(r, 204.0, 1e-8);

    r = -1.0;
    EXPECT_FALSE(SolveByDichotomie(f, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0.0, 300.0, 1000.0, 1e-9, r));
    EXPECT_EQ(r, -1.0);
    EXPECT_FALSE(SolveByDichotomie(f, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0.0, 0.0, 1000.0, 0.0, r));
}

TEST(NumericHelpers, ApproximateFraction) {
    struct Case {
        const char* name;
        double x, tolerance;
        int maximum;
        bool found;
        int numerator, denominator;
    };
    const Case cases[] = {
        {"one half", 0.5, 1e-6, 20, true, 1, 2},
        {"integer", 3.0, 1e-6, 20, true, 3, 1},
        {"zero", 0.0, 1e-6, 20, true, 0, 1},
        {"three quarters", 0.75, 1e-6, 20, true, 3, 4},
        {"one third", 1.0 / 3.0, 1e-6, 20, true, 1, 3},
        {"five halves", 2.5, 1e-6, 20, true, 5, 2},
        {"within the tolerance", 0.6667, 1e-3, 100, true, 2, 3},
        {"square root of 2", std::sqrt(2.0), 1e-6, 20, false, 0, 0},
        {"one seventh beyond the largest denominator", 1.0 / 7.0, 1e-6, 5, false, 0, 0},
        {"negative", -0.5, 1e-6, 20, false, 0, 0},
        {"NaN", kNaN, 1e-6, 20, false, 0, 0},
        {"infinite", kInf, 1e-6, 20, false, 0, 0},
        {"zero tolerance", 0.5, 0.0, 20, false, 0, 0},
        {"beyond int", 1e12, 1e-6, 20, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int num = -7, den = -7;
        EXPECT_EQ(ApproximateFraction(c.x, num, den, c.tolerance, c.maximum), c.found);
        if (c.found) {
            EXPECT_EQ(num, c.numerator);
            EXPECT_EQ(den, c.denominator);
        }
    }
}

TEST(NumericHelpers, FormatFraction) {
    struct Case {
        const char* name;
        double x;
        bool keepSign;
        double tolerance;
        int maximum;
        const char* expected;
    };
    const Case cases[] = {
        {"negative kept", -0.75, true, 1e-6, 20, "-3/4"},
        {"negative dropped", -0.75, false, 1e-6, 20, "3/4"},
        {"integer", 2.0, true, 1e-6, 20, "2"},
        {"negative integer", -3.0, true, 1e-6, 20, "-3"},
        {"improper fraction", -2.5, true, 1e-6, 20, "-5/2"},
        {"within a coarse tolerance", 0.333, true, 0.001, 100, "1/3"},
        {"no fraction: automatic notation", std::sqrt(2.0), true, 1e-6, 20, "1.414"},
        {"no fraction, negative kept", -std::sqrt(2.0), true, 1e-6, 20, "-1.414"},
        {"no fraction, negative dropped", -std::sqrt(2.0), false, 1e-6, 20, "1.414"},
        {"small value in exponent notation", 1e-5, true, 1e-6, 20, "1.000E-005"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatFraction(c.x, c.keepSign, c.tolerance, c.maximum), c.expected);
    }
}

TEST(NumericHelpers, TimeUnits) {
    struct Case {
        int a, b;
        double factor;
    };
    // Reference: 1 min = 60 s, 1 h = 3600 s, 1 day = 86400 s, 1 year = 365.25 days = 3.15576e7 s.
    const Case cases[] = {
        {0, 1, 60.0},   {0, 4, 3.15576e7}, {1, 4, 525960.0}, {2, 3, 24.0},
        {2, 4, 8766.0}, {3, 4, 365.25},    {1, 0, 1.0 / 60}, {4, 0, 1 / 3.15576e7},
        {5, 0, 1.0},    {2, 2, 1.0},       {-1, 3, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
        EXPECT_NEAR(GetFacteurTemps(c.a, c.b), c.factor, c.factor * 1e-15);
    }
    const char* names[] = {"s", "min", "h", "j", "an"};
    for (int u = 0; u < 5; ++u)
        EXPECT_EQ(GetNomUniteTemps(u), names[u]);
    EXPECT_EQ(GetNomUniteTemps(7), "");
    EXPECT_EQ(GetNomUniteTemps(-1), "");
}

TEST(NumericHelpers, UnitConversions) {
    struct Case {
        const char* name;
        double (*convert)(double, int, int);
        double x;
        int from, to;
        double expected;
    };
    // Reference: 1 atm = 1.01325 bar = 101325 Pa = 760 mm Hg; 1 m3 = 1000 L; 0 °C = 273 K as the program
    // counts.
    const Case cases[] = {
        {"bar to mm Hg", ConvertPression, 1.0, 0, 2, 750.0616827},
        {"mm Hg to bar", ConvertPression, 760.0, 2, 0, 1.01325},
        {"bar to Pa", ConvertPression, 1.0, 0, 1, 1e5},
        {"Pa to bar", ConvertPression, 1e5, 1, 0, 1.0},
        {"Pa to mm Hg", ConvertPression, 101325.0, 1, 2, 760.0},
        {"unknown pressure unit is bar", ConvertPression, 2.0, 7, 1, 2e5},
        {"same pressure unit", ConvertPression, 3.0, 2, 2, 3.0},
        {"Celsius to kelvin with 273", ConvertTemperature, 25.0, 1, 0, 298.0},
        {"kelvin to Celsius", ConvertTemperature, 298.0, 0, 1, 25.0},
        {"any non-zero code is Celsius", ConvertTemperature, 10.0, 5, 0, 283.0},
        {"same temperature unit", ConvertTemperature, 300.0, 1, 4, 300.0},
        {"m3 to L", ConvertVolume, 1.0, 0, 1, 1000.0},
        {"L to mL", ConvertVolume, 1.0, 1, 2, 1000.0},
        {"mL to L", ConvertVolume, 500.0, 2, 1, 0.5},
        {"m3 to mL", ConvertVolume, 1.0, 0, 2, 1e6},
        {"mL to m3", ConvertVolume, 1e6, 2, 0, 1.0},
        {"unknown volume unit is the litre", ConvertVolume, 2.0, 9, 2, 2000.0},
        {"kJ to J", ConvertKilo, 1.5, 1, 0, 1500.0},
        {"J to kJ", ConvertKilo, 1000.0, 0, 1, 1.0},
        {"kJ to kJ", ConvertKilo, 5.0, 1, 1, 5.0},
        {"unknown kilo unit", ConvertKilo, 5.0, 2, 0, 5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.convert(c.x, c.from, c.to), c.expected, std::fabs(c.expected) * 1e-9);
    }
}

} // namespace
