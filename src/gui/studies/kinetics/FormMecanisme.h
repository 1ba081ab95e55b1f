/*
 * Keeps a mechanism by value and ties it to two inputs, a one-row species grid and a time field.
 * SimulationVersControles carries the model to the controls and ControlesVersSimulation brings the
 * entries back before a command uses them. The base class leads the family and surface commands
 * and calls the protected overrides for dialogs, parameters and runs. Code that changes the
 * species through GetMecanisme must then call RemplirTableEspeces, or columns and species no
 * longer match.
 */
#pragma once

#include "core/studies/kinetics/Mecanisme.h"
#include "gui/studies/kinetics/FormCinetiqueBase.h"

class CTableVariables;
class QGroupBox;
class QLineEdit;

// The mechanism page: the species' initial concentrations (a "C" holds one constant) and the maximum time,
// and the study's commands. The page owns its mechanism; the document gets copies.
class CFormMecanisme : public CFormCinetiqueBase {
    Q_OBJECT
public:
    static constexpr int kPageId = 315;
    static constexpr int kFormId = 380;
    static constexpr int kHelpContext = 21000;
    int GetHelpContext() const override { return kHelpContext; }

    enum : int { kTempsMax = 1894, kPlaceGrille = 1008, kGroupeSimulation = 1895 };

    CFormMecanisme(CPageFrame* frame, QWidget* parent = nullptr);

    CSimulation& Simulation() override { return m_mecanisme; }
    const CMecanisme& GetMecanisme() const { return m_mecanisme; }
    CMecanisme& GetMecanisme() { return m_mecanisme; }
    CTableVariables* GetGrilleEspeces() const { return m_grille; }
    static int HelpContextOf(int controlId) { return ContexteAideCommun(controlId, kHelpContext); }

    // The species cells into the initial concentrations; false (message shown) at a cell that is no number.
    bool OnTableModifiee();
    void RemplirTableEspeces();
    void OnCalculPonctuel() override;

protected:
    bool CopierSimulation(const CSimulation& source) override;
    void SimulationVersControles() override;
    // Returns false as soon as the time or a cell is refused, and leaves the same answer in
    // m_controlesLus for CalculerPourTracer.
    bool ControlesVersSimulation() override;
    bool CalculerPourTracer() override;
    bool EditerCaracteristiques() override;
    std::string PrefixeLog() const override { return "Simulation mécanisme : "; }
    int AfficherResultats(std::vector<std::string>& titres, matrice& table) override;
    int ContexteAide(int controlId) const override { return HelpContextOf(controlId); }
    std::string MessageMemoirePleine() const override;
    void Disposer() override;
    std::unique_ptr<CDLOGReseauCinetiqueBase>
    CreerDialogueReseau(const CDataReseau& reseau, const std::vector<std::string>& noms,
                        const std::vector<double>& valeurs) override;
    std::unique_ptr<CDLOGGraphe3DCinetiqueBase>
    CreerDialogueSurface(const CDataReseau3D& surface, const std::vector<std::string>& noms,
                         const std::vector<double>& valeurs) override;
    void GetParametres(std::vector<std::string>& noms, std::vector<double>& valeurs,
                       std::vector<bool>& caches) const override;
    std::string EtudeIncomplete() const override;
    int CalculerReseau() override;
    int CalculerSurface() override;
    void RecalculerEtude() override;

private:
    // CopierSimulation and OnCalculPonctuel assign to it in place: a reference to the mechanism
    // stays valid, but its contents may be replaced.
    CMecanisme m_mecanisme;
    // The widgets belong to their Qt parents, so these pointers are not deleted here. The
    // constructor creates all three.
    QGroupBox* m_groupe = nullptr;
    QLineEdit* m_editTemps = nullptr;
    CTableVariables* m_grille = nullptr;
};
