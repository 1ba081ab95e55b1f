/*
 * Copies the two compositions out of ComputePhases, leaving x1 and x2 untouched on false.
 */
#include "core/graph2d/DiagrammePhases.h"

bool CDiagrammePhases::GetCompositionsPhases(double x, double T, double& x1, double& x2) const {
    CPhasesBinaire phases;
    if (!ComputePhases(x, T, 100, phases)) return false;
    x1 = phases.x1;
    x2 = phases.x2;
    return true;
}
