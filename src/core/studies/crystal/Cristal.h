#pragma once

#include "core/simulation/Simulation.h"

#include <memory>

// The crystallography study (type 50), held by the document by value. Its own data arrive with the crystal
// study; until then it is the study base alone, and so is its archive form.
class CCristal : public CSimulation {
    DECLARE_SERIAL(CCristal)
public:
    CCristal();
    CCristal(const CCristal&) = default;
    CCristal& operator=(const CCristal&) = default;
    ~CCristal() override = default;

    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<CCristal>(*this); }
    void Copy(const CCristal& source) { *this = source; }
    void Reset() override;
    // A crystal draws no 2D curve.
    int PlotGraphe(CDataGraphe& graphe) override;
    void Serialize(CArchive& ar) override;
};
