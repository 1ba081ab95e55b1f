/*
 * Computes the current of one redox half-equation at a potential E as an oxidation term minus a
 * reduction term. Concentrations are first reduced to one factor per branch, so E enters only
 * through the exponentials. The two law classes do that reduction in their constructors, and their
 * call operators then only evaluate. LoiCinRedox adds diffusion limits, while the water currents
 * are LoiCinetique objects with one branch emptied.
 */
#include "core/studies/solutions/CourantCinRedox.h"

#include <algorithm>
#include <cmath>

namespace {

// c^|nu|, with 0^0 = 1.
double puissance(double c, double nu) {
    // The sign of nu only picks the branch, so the power uses its magnitude: c = 0.1 with nu = -2
    // gives 0.01.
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
    // Zero times an overflowed exponential would be NaN, hence the test before multiplying.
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

LoiCinRedox::LoiCinRedox(double E0, int n, double j0, double alpha, const ConcentrationsCinRedox& c,
                         double limiteOx, double limiteRed, double limiteAutre)
    : m_E0(E0), m_penteA(kFsurRT * (1.0 - alpha) * n), m_penteC(-kFsurRT * alpha * n), m_j0(j0),
      m_facteurA(facteurAnodique(c)), m_facteurC(facteurCathodique(c)) {
    // The 0.001 turns mA into A: a limit of 50 adds 1 / 0.05 = 20. Without a limit the term stays
    // at 0.
    if (limiteOx > 0) m_resistanceA += 1.0 / (0.001 * limiteOx);
    if (limiteRed > 0) m_resistanceC += 1.0 / (0.001 * limiteRed);
    if (limiteAutre > 0) {
        if (c.nuAutre >= 1) m_resistanceA += 1.0 / (0.001 * limiteAutre);
        if (c.nuAutre < 0) m_resistanceC += 1.0 / (0.001 * limiteAutre);
    }
}

double LoiCinRedox::operator()(double E) const {
    const double la = m_penteA * (E - m_E0);
    const double lc = m_penteC * (E - m_E0);
    // Numerator and denominator are both divided by exp(m); the larger exponential is then exactly 1.
    const double m = std::max(la, lc);
    // With E - E0 = 0.1, n = 1 and alpha = 0.5, la = 2 and lc = -2, so a = 1 and k = exp(-4),
    // about 0.018. The equality test also keeps an infinite exponent from giving inf - inf.
    const double a = la == m ? 1.0 : std::exp(la - m);
    const double k = lc == m ? 1.0 : std::exp(lc - m);
    const double v = (m_facteurA == 0.0 ? 0.0 : m_facteurA * a) - (m_facteurC == 0.0 ? 0.0 : m_facteurC * k);
    const double A = std::exp(-m) / m_j0 + m_resistanceA * a + m_resistanceC * k;
    return v / A;
}

double CourantAvecDiffusion(double E, double E0, int n, double j0, double alpha, const ConcentrationsCinRedox& c,
                            double limiteOx, double limiteRed, double limiteAutre) {
    return LoiCinRedox(E0, n, j0, alpha, c, limiteOx, limiteRed, limiteAutre)(E);
}

// Slopes and products are grouped in the same order as in branche(); regrouping them could change
// the rounding against CourantCinetique.
LoiCinetique::LoiCinetique(double E0, int n, double d, double alpha, const ConcentrationsCinRedox& c)
    : m_E0(E0), m_penteA(kFsurRT * (1.0 - alpha) * n), m_penteC(-kFsurRT * alpha * n),
      m_dA(d * facteurAnodique(c)), m_dC(d * facteurCathodique(c)), m_brancheA(facteurAnodique(c) != 0.0),
      m_brancheC(facteurCathodique(c) != 0.0) {}

double LoiCinetique::operator()(double E) const {
    // A missing branch gives 0 whatever its exponential, as in branche().
    const double anodique = m_brancheA ? m_dA * std::exp(m_penteA * (E - m_E0)) : 0.0;
    const double cathodique = m_brancheC ? m_dC * std::exp(m_penteC * (E - m_E0)) : 0.0;
    return anodique + -cathodique;
}

LoiCinetique LoiOxydationEau(double pH) {
    // cOx = 0 makes the reduction factor 0, leaving a pure oxidation. At pH 7, E0 is 0.81 V and
    // the current there is 1e-12.
    return LoiCinetique(1.23 - 0.06 * pH, 4, kConstanteEau, 0.48, ConcentrationsCinRedox{0.0, 1.0, 0.0, 1.0, 1.0, 0.0});
}

LoiCinetique LoiReductionEau(double pH) {
    // Here cRed = 0 removes the oxidation branch, so the current is never positive.
    return LoiCinetique(-0.06 * pH, 2, kConstanteEau, 0.58, ConcentrationsCinRedox{1.0, 0.0, 0.0, 1.0, 1.0, 0.0});
}

double CourantOxydationEau(double E, double pH) {
    return LoiOxydationEau(pH)(E);
}

double CourantReductionEau(double E, double pH) {
    return LoiReductionEau(pH)(E);
}

double CourantEau(double E, double pH) {
    return CourantOxydationEau(E, pH) + CourantReductionEau(E, pH);
}
