/*
 * Gathers small stateless calculations: extremes, interpolation, root search by bisection,
 * fractions, line intersection and unit conversion. Both public root searches reduce their
 * function to one variable minus the target and share bisect. FormatFraction relies on
 * ApproximateFraction and falls back to a decimal number when no fraction fits. Functions
 * returning bool report failure that way, while the unit conversions accept any code and fall back
 * on a default.
 */
#include "core/numeric/NumericHelpers.h"

#include "core/text/NumberFormat.h"

#include <algorithm>
#include <climits>
#include <cmath>

double GetMaximum(int n, std::span<const double> values) {
    double maximum = -1e100;
    // The sign of n is tested before the cast, since a negative n would become a huge unsigned
    // count.
    const std::size_t count = n > 0 ? std::min(static_cast<std::size_t>(n), values.size()) : 0;
    for (std::size_t i = 0; i < count; ++i)
        if (values[i] > maximum) maximum = values[i];
    return maximum;
}

double GetMinimum(int n, std::span<const double> values) {
    double minimum = 1e100;
    const std::size_t count = n > 0 ? std::min(static_cast<std::size_t>(n), values.size()) : 0;
    for (std::size_t i = 0; i < count; ++i)
        if (values[i] < minimum) minimum = values[i];
    return minimum;
}

// Nothing clamps x to the interval, so a value outside it is extrapolated along the same line:
// through (2, 10) and (3, 20), x = 2.5 gives 15 and x = 4 gives 30.
double InterpolateLinear(double x, double x1, double y1, double x2, double y2) {
    if (x1 == x2) return 0.0;
    return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

namespace {

// g is the function minus the target. Each pass leaves a strictly smaller interval of doubles, so the loop
// ends even with a tolerance below the spacing of doubles near the root.
template <typename G> bool bisect(const G& g, double low, double high, double tolerance, double& result) {
    if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(tolerance) || !(tolerance > 0.0))
        return false;
    bool found = false;
    double root = 0.0;
    double gl = g(low);
    if (std::fabs(gl) < tolerance) {
        root = low;
        found = true;
    }
    double gh = g(high);
    if (std::fabs(gh) < tolerance) {
        root = high;
        found = true;
    }
    // A NaN at either end makes this comparison false, as do two ends of the same sign; the loop
    // is then skipped and found keeps what the end tests gave.
    while (gl * gh < 0.0 && !found) {
        double m = (low + high) / 2.0;
        // The sum of two very large bounds can overflow: 1.2e308 + 1.6e308 is infinite, while the
        // sum of their halves is 1.4e308.
        if (!std::isfinite(m)) m = low / 2.0 + high / 2.0;
        // The midpoint of two neighbouring doubles rounds to one of them, so no further split is
        // possible.
        if (m == low || m == high) {
            root = m;
            found = true;
            break;
        }
        const double gm = g(m);
        // Without this test a NaN would fail both comparisons below and be taken for a new high
        // end.
        if (std::isnan(gm)) return false;
        if (gm == 0.0) {
            root = m;
            found = true;
        } else if (gm * gl > 0.0) {
            // The midpoint replaces the end whose sign it shares, so the two ends keep opposite
            // signs and the crossing stays between them.
            low = m;
            gl = gm;
        } else {
            high = m;
            gh = gm;
        }
        if (std::fabs(low - high) < tolerance && !found) {
            root = (low + high) / 2.0;
            found = true;
        }
    }
    if (found) result = root;
    return found;
}

} // namespace

bool SolveParameterByDichotomie(const FonctionSeptParametres& f, const std::array<double, 7>& p, int k,
                                double target, double low, double high, double tolerance, double& result) {
    // k is checked because it indexes the parameter array, and calling an empty std::function
    // would throw.
    if (k < 0 || k > 6 || !f) return false;
    const auto g = [&](double v) {
        // Each evaluation works on its own copy with entry k replaced, so the value given in p[k]
        // plays no part.
        std::array<double, 7> q = p;
        q[static_cast<std::size_t>(k)] = v;
        return f(q[0], q[1], q[2], q[3], q[4], q[5], q[6]) - target;
    };
    return bisect(g, low, high, tolerance, result);
}

bool SolveByDichotomie(const FonctionNeufParametres& f, const std::array<double, 9>& p, double target,
                       double low, double high, double tolerance, double& result) {
    if (!f) return false;
    // v takes the place of the first argument, so p[0] is never read.
    const auto g = [&](double v) { return f(v, p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]) - target; };
    return bisect(g, low, high, tolerance, result);
}

// Denominators are tried upwards from 2 once the whole part alone does not fit. For x = 0.75 and
// tolerance 0.001, q = 2 gives 1 against 1.5, q = 3 gives 2 against 2.25, and q = 4 gives 3
// against 3, hence 3/4. The outputs are written only on success.
bool ApproximateFraction(double x, int& numerator, int& denominator, double tolerance,
                         int maximumDenominator) {
    if (!std::isfinite(x) || !(x >= 0.0) || !std::isfinite(tolerance) || !(tolerance > 0.0)) return false;
    constexpr double kIntMax = static_cast<double>(INT_MAX);
    const double w = std::trunc(x);
    if (std::fabs(w - x) < tolerance) {
        // Converting a double beyond the range of int is undefined, so the limit is tested before
        // the cast.
        if (w > kIntMax) return false;
        numerator = static_cast<int>(w);
        denominator = 1;
        return true;
    }
    for (int q = 2; q <= maximumDenominator; ++q) {
        // The tolerance is added before truncating so that a product just under a whole number,
        // such as 2.9999 for 3, still reaches it.
        const double k = std::trunc(q * (x + tolerance) / tolerance);
        const double num = std::trunc(k * tolerance);
        if (std::fabs(num - q * x) < tolerance) {
            if (num > kIntMax) return false;
            numerator = static_cast<int>(num);
            denominator = q;
            return true;
        }
    }
    return false;
}

std::string FormatFraction(double x, bool keepSign, double tolerance, int maximumDenominator) {
    const bool negative = keepSign && x < 0.0;
    int numerator = 0;
    int denominator = 1;
    // The search accepts only non-negative values, so it gets the magnitude and the sign is put
    // back when the text is made.
    if (!ApproximateFraction(std::fabs(x), numerator, denominator, tolerance, maximumDenominator))
        return FormatNombre(negative ? x : std::fabs(x), 0, 3);
    std::string text = FormatEntier(negative ? -numerator : numerator);
    if (denominator != 1) text += "/" + FormatEntier(denominator);
    return text;
}

double SnapToValue(double a, double b, double tolerance) {
    return std::fabs(a - b) < tolerance ? b : a;
}

// Setting a + b x equal to c + d x gives x = (c - a) / (b - d): for 1 + 2x and 4 + 0.5x, x = 3 /
// 1.5 = 2 and y = 5. Slopes are compared exactly, and coincident lines also return false.
bool IntersectDroites(double a, double b, double c, double d, double& x, double& y) {
    x = 0.0;
    y = 0.0;
    if (b == d) return false;
    x = (c - a) / (b - d);
    y = a + b * x;
    return true;
}

// The caller supplies the starting range. The tests are independent, so the first value can set
// both limits when they start at 1e100 and -1e100.
void UpdateMinMax(double x, double& minimum, double& maximum) {
    if (x < minimum) minimum = x;
    if (x > maximum) maximum = x;
}

namespace {
// Indexed by unit code, in the same order as the names in GetNomUniteTemps; a new unit needs an
// entry in both. The last one is 365.25 * 86400 seconds.
constexpr std::array<double, 5> kDureeSecondes{1.0, 60.0, 3.6e3, 8.64e4, 3.15576e7};
bool estUniteTemps(int unite) {
    return unite >= 0 && unite < static_cast<int>(kDureeSecondes.size());
}
} // namespace

std::string GetNomUniteTemps(int unite) {
    static constexpr std::array<const char*, 5> kNoms{"s", "min", "h", "j", "an"};
    return estUniteTemps(unite) ? kNoms[static_cast<std::size_t>(unite)] : "";
}

// Multiplying a duration in unit B by this factor expresses it in unit A: for A = 1 (min) and B =
// 2 (h) it is 3600 / 60 = 60.
double GetFacteurTemps(int uniteA, int uniteB) {
    if (uniteA == uniteB || !estUniteTemps(uniteA) || !estUniteTemps(uniteB)) return 1.0;
    return kDureeSecondes[static_cast<std::size_t>(uniteB)] /
           kDureeSecondes[static_cast<std::size_t>(uniteA)];
}

// Goes through bar: the first table gives the size of the source unit in bar, the second how many
// target units make one bar. So 760 mm Hg become 1.01325 bar, then 101325 Pa.
double ConvertPression(double x, int depuis, int vers) {
    const auto tailleEnBar = [](int unite) {
        switch (unite) {
        case 1:
            return 1e-5;
        case 2:
            return 1.01325 / 760.0;
        default:
            return 1.0;
        }
    };
    const auto nombreParBar = [](int unite) {
        switch (unite) {
        case 1:
            return 100000.0;
        case 2:
            return 760.0 / 1.01325;
        default:
            return 1.0;
        }
    };
    return x * tailleEnBar(depuis) * nombreParBar(vers);
}

double ConvertTemperature(double x, int depuis, int vers) {
    const bool depuisCelsius = depuis != 0;
    const bool versCelsius = vers != 0;
    if (depuisCelsius == versCelsius) return x;
    return depuisCelsius ? x + 273.0 : x - 273.0;
}

// The pivot unit is the litre: 250 mL are 0.25 L, then 0.00025 m3. Code 0 has its own case here,
// unlike in ConvertPression, where it is the default.
double ConvertVolume(double x, int depuis, int vers) {
    const auto tailleEnLitres = [](int unite) {
        switch (unite) {
        case 0:
            return 1000.0;
        case 2:
            return 0.001;
        default:
            return 1.0;
        }
    };
    const auto nombreParLitre = [](int unite) {
        switch (unite) {
        case 0:
            return 0.001;
        case 2:
            return 1000.0;
        default:
            return 1.0;
        }
    };
    return x * tailleEnLitres(depuis) * nombreParLitre(vers);
}

// Only the pairs 1 to 0 and 0 to 1 scale the value, so 2.5 becomes 2500 one way; any other pair of
// codes returns x unchanged.
double ConvertKilo(double x, int depuis, int vers) {
    if (depuis == 1 && vers == 0) return x * 1000.0;
    if (depuis == 0 && vers == 1) return x * 0.001;
    return x;
}
