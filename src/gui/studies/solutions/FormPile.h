#pragma once

#include "core/studies/solutions/Pile.h"
#include "gui/studies/common/FormEtude.h"

// The cell page: the study's name, its set-up dialog, collection, messages and memorisation. A cell draws
// nothing, so the commands that would compute or plot are disabled.
class CFormPile : public CFormEtude {
    Q_OBJECT
public:
    static constexpr int kPageId = 376;
    static constexpr int kHelpContext = 12000;
    int GetHelpContext() const override { return kHelpContext; }

    explicit CFormPile(CPageFrame* frame, QWidget* parent = nullptr);

    CSimulation& Simulation() override { return m_pile; }
    const CPile& GetPile() const { return m_pile; }
    void ActiverControles() override;
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCmdUI& cmdUI) override;

protected:
    bool CopierSimulation(const CSimulation& source) override;
    void SimulationVersControles() override { SetNom(m_pile.GetNom()); }
    bool ControlesVersSimulation() override { return true; }
    bool CalculerPourTracer() override { return false; }
    bool EditerCaracteristiques() override;
    std::string PrefixeLog() const override { return "Simulation pile : "; }
    int ContexteAide(int controlId) const override { return ContexteAideCommun(controlId, kHelpContext); }
    std::string MessageMemoirePleine() const override;

private:
    CPile m_pile;
};
