#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// A stiff system dy/dt = f(y) integrated by the variable-order backward differentiation formulas of SUNDIALS'
// CVODE, each step solved by Newton's method on the system's own Jacobian (dense LU). The error of a step is
// held to toleranceRelative x |y_i| + tolerancesAbsolues[i] on every component. The cost grows with the steps
// the solution's own time scales ask for, not with the fastest rate times the time span.
class CIntegrateurRaide {
public:
    // Both return false when y gave a value that is not finite: the solver then tries a shorter step.
    using Derivees = std::function<bool(const double* y, double* derivees)>;
    // The Jacobian at y by columns (colonnes[j * n + i] = d f_i / d y_j); the columns come in zeroed.
    using Jacobien = std::function<void(const double* y, double* colonnes)>;
    enum class Etat {
        atteint, // y holds the solution at the time asked
        enCours, // the steps allowed for one call ran out first: y holds where the solver stands; call again
        echec,   // no step could go on: y holds the last solution reached
    };

    CIntegrateurRaide(std::size_t n, Derivees derivees, Jacobien jacobien, double toleranceRelative,
                      const std::vector<double>& tolerancesAbsolues);
    ~CIntegrateurRaide();
    CIntegrateurRaide(const CIntegrateurRaide&) = delete;
    CIntegrateurRaide& operator=(const CIntegrateurRaide&) = delete;

    // Starts at t0 from y0; no step goes past tFin. False when the solver could not be set up.
    bool Demarrer(double t0, const double* y0, double tFin);
    // From where the solver stands towards t (at most tFin), taking at most pasMax steps.
    Etat Avancer(double t, double* y, long pasMax);

private:
    struct Solveur;
    std::unique_ptr<Solveur> m_solveur;
};
