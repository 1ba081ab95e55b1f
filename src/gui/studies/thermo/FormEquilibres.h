#pragma once

#include "core/studies/thermo/equilibria/Equilibres.h"
#include "gui/studies/common/FormEtude.h"

class CADTable;

// The page of the several-equilibria study: the study's reaction lines with their constants, its set-up,
// collection and memorisation. The study computes nothing: the plot, family, surface, results and
// point-calculation commands stay disabled.
class CFormEquilibres : public CFormEtude {
    Q_OBJECT
public:
    static constexpr int kPageId = 377;
    static constexpr int kHelpContext = 31000;
    static constexpr int kGrille = 1008;
    int GetHelpContext() const override { return kHelpContext; }

    CFormEquilibres(CPageFrame* frame, QWidget* parent = nullptr);

    CSimulation& Simulation() override { return m_equilibres; }
    const CEquilibres& GetEquilibres() const { return m_equilibres; }
    void ActiverControles() override;
    CADTable* GetGrille() const { return m_grille; }

    static int HelpContextOf(int controlId) { return ContexteAideCommun(controlId, kHelpContext); }

protected:
    bool CopierSimulation(const CSimulation& source) override;
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override { return true; }
    bool CalculerPourTracer() override { return false; }
    bool EditerCaracteristiques() override;
    std::string PrefixeLog() const override { return "Simulation équilibres : "; }
    int ContexteAide(int controlId) const override { return HelpContextOf(controlId); }
    std::string MessageMemoirePleine() const override;
    void Disposer() override;

private:
    CEquilibres m_equilibres;
    CADTable* m_grille = nullptr;
};
