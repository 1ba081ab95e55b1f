#include "core/studies/solutions/CourantCinRedox.h"

#include <algorithm>
#include <cmath>

namespace {

// c^|nu|, with 0^0 = 1.
double puissance(double c, double nu) {
    const double e = std::fabs(nu);
    return e == 0.0 ? 1.0 : std::pow(c, e);
}

// The concentration factors of the oxidation and reduction branches.
double facteurAnodique(const ConcentrationsCinRedox& c) {
    double r = puissance(c.cRed, c.nuRed);
    if (c.nuAutre > 0) r *= puissance(c.cAutre, c.nuAutre);
    return r;
}

double facteurCathodique(const ConcentrationsCinRedox& c) {
    double r = puissance(c.cOx, c.nuOx);
    if (c.nuAutre < 0) r *= puissance(c.cAutre, c.nuAutre);
    return r;
}

// d x factor x exp(exposant), 0 when the factor is 0 whatever the exponential.
double branche(double d, double facteur, double exposant) {
    return facteur == 0.0 ? 0.0 : d * facteur * std::exp(exposant);
}

constexpr double kConstanteEau = 1e-12;

} // namespace

double CourantCinetiqueAnodique(double E, double E0, int n, double d, double alpha, const ConcentrationsCinRedox& c) {
    return branche(d, facteurAnodique(c), kFsurRT * (1.0 - alpha) * n * (E - E0));
}

double CourantCinetiqueCathodique(double E, double E0, int n, double d, double alpha,
                                  const ConcentrationsCinRedox& c) {
    return -branche(d, facteurCathodique(c), -kFsurRT * alpha * n * (E - E0));
}

double CourantCinetique(double E, double E0, int n, double d, double alpha, const ConcentrationsCinRedox& c) {
    return CourantCinetiqueAnodique(E, E0, n, d, alpha, c) + CourantCinetiqueCathodique(E, E0, n, d, alpha, c);
}

double CourantAvecDiffusion(double E, double E0, int n, double j0, double alpha, const ConcentrationsCinRedox& c,
                            double limiteOx, double limiteRed, double limiteAutre) {
    const double la = kFsurRT * (1.0 - alpha) * n * (E - E0);
    const double lc = -kFsurRT * alpha * n * (E - E0);
    // Numerator and denominator are both divided by exp(m).
    const double m = std::max(la, lc);
    const double a = std::exp(la - m);
    const double k = std::exp(lc - m);
    double resistanceA = 0.0; // terms growing with a
    double resistanceC = 0.0; // terms growing with c
    if (limiteOx > 0) resistanceA += 1.0 / (0.001 * limiteOx);
    if (limiteRed > 0) resistanceC += 1.0 / (0.001 * limiteRed);
    if (limiteAutre > 0) {
        if (c.nuAutre >= 1) resistanceA += 1.0 / (0.001 * limiteAutre);
        if (c.nuAutre < 0) resistanceC += 1.0 / (0.001 * limiteAutre);
    }
    const double fa = facteurAnodique(c);
    const double fc = facteurCathodique(c);
    const double v = (fa == 0.0 ? 0.0 : fa * a) - (fc == 0.0 ? 0.0 : fc * k);
    const double A = std::exp(-m) / j0 + resistanceA * a + resistanceC * k;
    return v / A;
}

double CourantOxydationEau(double E, double pH) {
    const ConcentrationsCinRedox c{0.0, 1.0, 0.0, 1.0, 1.0, 0.0};
    return CourantCinetique(E, 1.23 - 0.06 * pH, 4, kConstanteEau, 0.48, c);
}

double CourantReductionEau(double E, double pH) {
    const ConcentrationsCinRedox c{1.0, 0.0, 0.0, 1.0, 1.0, 0.0};
    return CourantCinetique(E, -0.06 * pH, 2, kConstanteEau, 0.58, c);
}

double CourantEau(double E, double pH) {
    return CourantOxydationEau(E, pH) + CourantReductionEau(E, pH);
}
