#pragma once

#include "core/simulation/Simulation.h"

#include <memory>
#include <string>

// Small studies for the tests: each resets its own type code and archives one value of its own after the
// base.
class CEtudeTest : public CSimulation {
    DECLARE_SERIAL(CEtudeTest)
public:
    CEtudeTest() { CEtudeTest::Reset(); }
    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<CEtudeTest>(*this); }
    void Reset() override;
    int PlotGraphe(CDataGraphe& graphe) override;
    void Serialize(CArchive& ar) override;

    int m_valeur = 0;
};

class CAutreEtudeTest : public CSimulation {
    DECLARE_SERIAL(CAutreEtudeTest)
public:
    CAutreEtudeTest() { CAutreEtudeTest::Reset(); }
    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<CAutreEtudeTest>(*this); }
    void Reset() override;
    void Serialize(CArchive& ar) override;

    std::string m_texte;
};
