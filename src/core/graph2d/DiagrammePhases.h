#pragma once

#include "core/graph2d/StatistiquesGraphe.h"

// The lever rule of a binary diagram, which the chemical-moments tool and its dialogs ask of the binary-mixture
// study plotted in the current graph. ComputePhases gives the two coexisting phases at the system point (x, T)
// with their compositions and amounts for a total amount; false outside a two-phase domain (the names are set
// even then). The two-phase test is the same computation for a total of 100.
class CDiagrammePhases {
public:
    virtual ~CDiagrammePhases() = default;
    virtual bool ComputePhases(double x, double T, double total, CPhasesBinaire& phases) const = 0;
    virtual bool GetCompositionsPhases(double x, double T, double& x1, double& x2) const;
    // False while the user may not read the diagram the rule reads (a student from whom it is hidden).
    virtual bool IsLisible() const { return true; }

protected:
    CDiagrammePhases() = default;
    CDiagrammePhases(const CDiagrammePhases&) = default;
    CDiagrammePhases& operator=(const CDiagrammePhases&) = default;
};
