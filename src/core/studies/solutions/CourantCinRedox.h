#pragma once

// The current-potential law of a redox half-equation Ox + n e- == Red (with an optional other species):
// Butler-Volmer kinetics with diffusion limits. Potentials in V, current densities in A/cm2, positive for
// an oxidation; diffusion limits L in mA/(cm2.mol/L), 0 or below for none. F/RT is taken as 40 V^-1.
//
// With a = exp(K (1 - alpha) n (E - E0)) and c = exp(-K alpha n (E - E0)), the kinetic current is
// d (cRed^|nuRed| a - cOx^|nuOx| c) (the other species joining the side its sign gives), and the law is that
// current with d = 1 divided by 1/j0 + a/(0.001 Lox) + c/(0.001 Lred) (+ the other species' term): the
// surface concentrations C (1 - i/i_lim) solved for i. Far from E0 it gives the diffusion plateaus.

constexpr double kFsurRT = 40.0;

struct ConcentrationsCinRedox {
    double cOx = 1.0;
    double cRed = 1.0;
    double cAutre = 1.0;
    double nuOx = 1.0;
    double nuRed = 1.0;
    double nuAutre = 0.0; // > 0 with the reductant, < 0 with the oxidant
};

double CourantCinetiqueAnodique(double E, double E0, int n, double d, double alpha, const ConcentrationsCinRedox& c);
double CourantCinetiqueCathodique(double E, double E0, int n, double d, double alpha,
                                  const ConcentrationsCinRedox& c);
double CourantCinetique(double E, double E0, int n, double d, double alpha, const ConcentrationsCinRedox& c);
// Computed on scaled exponentials, so that a large |E - E0| gives the plateau rather than inf/inf; without
// any limit the current may be infinite there (the caller leaves such points out).
double CourantAvecDiffusion(double E, double E0, int n, double j0, double alpha, const ConcentrationsCinRedox& c,
                            double limiteOx, double limiteRed, double limiteAutre);

// The law of CourantAvecDiffusion with everything that does not depend on E computed once, for the many
// potentials of a curve; gives the same values bit for bit.
class LoiCinRedox {
public:
    LoiCinRedox() = default;
    LoiCinRedox(double E0, int n, double j0, double alpha, const ConcentrationsCinRedox& c, double limiteOx,
                double limiteRed, double limiteAutre);
    double operator()(double E) const;

private:
    double m_E0 = 0.0;
    double m_penteA = 0.0; // F/RT (1 - alpha) n
    double m_penteC = 0.0; // -F/RT alpha n
    double m_j0 = 1.0;
    double m_facteurA = 0.0;
    double m_facteurC = 0.0;
    double m_resistanceA = 0.0;
    double m_resistanceC = 0.0;
};

// CourantCinetique prepared the same way.
class LoiCinetique {
public:
    LoiCinetique() = default;
    LoiCinetique(double E0, int n, double d, double alpha, const ConcentrationsCinRedox& c);
    double operator()(double E) const;

private:
    double m_E0 = 0.0;
    double m_penteA = 0.0;
    double m_penteC = 0.0;
    double m_dA = 0.0; // d times the concentration factor
    double m_dC = 0.0;
    bool m_brancheA = false; // false where the concentration factor is 0
    bool m_brancheC = false;
};

// Water: O2/H2O (E0 = 1.23 - 0.06 pH, n 4, alpha 0.48) and H2O/H2 (E0 = -0.06 pH, n 2, alpha 0.58), both with
// the rate constant 1e-12 A/cm2 and no diffusion.
double CourantOxydationEau(double E, double pH);
double CourantReductionEau(double E, double pH);
double CourantEau(double E, double pH);
LoiCinetique LoiOxydationEau(double pH);
LoiCinetique LoiReductionEau(double pH);
