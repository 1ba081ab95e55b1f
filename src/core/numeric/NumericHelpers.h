#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <span>
#include <string>

// Free numeric helpers shared by the studies and the species data. None keeps state.

// The largest (smallest) of the first n values: -1e100 (1e100) when n < 1. A number only replaces the current
// one when strictly greater (smaller), so NaN values are skipped. n larger than the count given reads no more
// than is given.
double GetMaximum(int n, std::span<const double> values);
double GetMinimum(int n, std::span<const double> values);
template <std::convertible_to<double>... Values> double GetMaximum(int n, Values... values) {
    const std::array<double, sizeof...(Values)> list{static_cast<double>(values)...};
    return GetMaximum(n, std::span<const double>(list));
}
template <std::convertible_to<double>... Values> double GetMinimum(int n, Values... values) {
    const std::array<double, sizeof...(Values)> list{static_cast<double>(values)...};
    return GetMinimum(n, std::span<const double>(list));
}

// y1 + (x - x1)(y2 - y1)/(x2 - x1); 0.0 when x1 equals x2.
double InterpolateLinear(double x, double x1, double y1, double x2, double y2);

using FonctionSeptParametres = std::function<double(double, double, double, double, double, double, double)>;
using FonctionNeufParametres =
    std::function<double(double, double, double, double, double, double, double, double, double)>;

// Bisection for f(p0 .. p6 with pk = v) = target between low and high. True with the root in result when an
// end is within tolerance of the target (the high end wins when both are), when a midpoint hits it exactly,
// when the interval has shrunk below the tolerance, or when it cannot be split any further. False, result
// untouched, when the ends do not bracket the target, when a bound or the tolerance is not finite, the
// tolerance not positive, k outside 0 .. 6, or a NaN value of the function ends the search.
bool SolveParameterByDichotomie(const FonctionSeptParametres& f, const std::array<double, 7>& p, int k,
                                double target, double low, double high, double tolerance, double& result);
// The same on the first argument of a function of nine numbers; the other eight are p[1] .. p[8].
bool SolveByDichotomie(const FonctionNeufParametres& f, const std::array<double, 9>& p, double target,
                       double low, double high, double tolerance, double& result);

// A fraction num/den (den from 1 to maximumDenominator) within the tolerance of x >= 0. False for a negative
// or non-finite x, a tolerance that is not positive, or a numerator beyond the range of int.
bool ApproximateFraction(double x, int& numerator, int& denominator, double tolerance,
                         int maximumDenominator);

// x as an integer or a fraction ("-3/4", "2"), else in automatic notation with precision 3. The text is
// negative only when keepSign is set and x < 0.
std::string FormatFraction(double x, bool keepSign, double tolerance, int maximumDenominator);

// b when |a - b| < tolerance, else a.
double SnapToValue(double a, double b, double tolerance);

// Intersection of y = a + b x and y = c + d x; x and y are 0.0 and the result false for parallel lines.
bool IntersectDroites(double a, double b, double c, double d, double& x, double& y);

void UpdateMinMax(double x, double& minimum, double& maximum);

// Time units 0 s, 1 min, 2 h, 3 j (day), 4 an (year of 365.25 days).
std::string GetNomUniteTemps(int unite);
// How many units a one unit b lasts: 1.0 when a equals b or either is not a time unit.
double GetFacteurTemps(int uniteA, int uniteB);

// Units 0 bar, 1 Pa, 2 mm Hg (760 mm Hg = 1.01325 bar); any other code counts as bar.
double ConvertPression(double x, int depuis, int vers);
// Units 0 K, 1 °C, with 273 (not 273.15); any non-zero code counts as °C.
double ConvertTemperature(double x, int depuis, int vers);
// Units 0 m3, 1 L, 2 mL; any other code counts as the litre.
double ConvertVolume(double x, int depuis, int vers);
// Unit 1 is a thousand units 0 (kJ and J).
double ConvertKilo(double x, int depuis, int vers);
