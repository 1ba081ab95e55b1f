#pragma once

#include "core/simulation/Simulation.h"

#include <memory>

// The electrochemical cell study (type 12): the common study data only. It is edited, archived and kept in
// collections, but computes and draws nothing.
class CPile : public CSimulation {
    DECLARE_SERIAL(CPile)
public:
    CPile();
    CPile(const CPile& source);
    CPile& operator=(const CPile& source);
    ~CPile() override = default;

    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<CPile>(*this); }
    void Reset() override;
    // Leaves the graph as it is: a cell has no curve.
    int PlotGraphe(CDataGraphe& graphe) override;
    int TracerGraphe(CDataGraphe& graphe) { return PlotGraphe(graphe); }
    // Version 1 after the base's data; the version read is not used.
    void Serialize(CArchive& ar) override;
};
