/*
 * Keeps one potential-pH study inside the page and exchanges it with the controls in both
 * directions. The overridden hooks do this work: SimulationVersControles forwards to
 * RemplirControles to show the study, and ControlesVersSimulation forwards to LireControles to
 * read the edits back and passes on its result, so a false there also reaches the base class.
 * Simulation() and GetDiagramme() refer to the same member, so there is a single study per page
 * and no second copy to keep in step.
 */
#pragma once

#include "core/studies/solutions/DiagrammeEpH.h"
#include "gui/studies/common/FormEtude.h"

#include <array>
#include <string>
#include <vector>

// The header holds these widgets through pointers, so declaring the names is enough; code that
// calls their members must include the real headers.
class CADTable;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The potential-pH (or potential-pX) page: the element systems with their concentrations, the ranges of the
// graph, the water lines and the diagram variant.
class CFormPotpH : public CFormEtude {
    Q_OBJECT
public:
    static constexpr int kPageId = 278;
    static constexpr int kFormId = 388;
    static constexpr int kHelpContext = 11000;
    int GetHelpContext() const override { return kHelpContext; }

    enum : int {
        kTitre = 1009,
        kEau = 1679,
        kLibelleX = 1820,
        kXMin = 1281,
        kXMax = 1282,
        kEMin = 1712,
        kEMax = 1714,
        kDefinitif = 1899,
        kAvant = 1900,
        kSuperpose = 1901,
        kPlaceGrille = 3035,
    };
    static constexpr const char* kRefusConstantes =
        "Les potentiels et constantes d'équilibre sont cachés en mode élève.";
    static constexpr const char* kRefusEquations = "Les équations des droites sont cachées en mode élève.";

    CFormPotpH(CPageFrame* frame, QWidget* parent = nullptr);

    // Returns the member itself and not a copy, so the reference stays valid as long as the page
    // lives.
    CSimulation& Simulation() override { return m_diagramme; }
    const CDiagrammeEpH& GetDiagramme() const { return m_diagramme; }
    CDiagrammeEpH& GetDiagramme() { return m_diagramme; }
    CADTable* GetGrille() const { return m_grille; }
    bool OnCommand(int id) override;

    void RemplirControles();
    // The ranges and the variant into the study; false (message shown, focus back) on a text that is no number.
    bool LireControles();
    void ActiverControles() override;
    void OnOptions() override;
    void OnTraceEau();
    void OnCelluleModifiee(int row);

protected:
    bool CopierSimulation(const CSimulation& source) override;
    void SimulationVersControles() override { RemplirControles(); }
    bool ControlesVersSimulation() override { return LireControles(); }
    bool CalculerPourTracer() override;
    void AvantTrace(int graphe) override;
    bool EditerCaracteristiques() override;
    std::string PrefixeLog() const override { return "Simulation potentiel-pH : "; }
    int AfficherResultats(std::vector<std::string>& titres, matrice& table) override;
    int ContexteAide(int controlId) const override { return ContexteAideCommun(controlId, kHelpContext); }
    std::string MessageMemoirePleine() const override;
    void Disposer() override;

private:
    void creerControles();
    void remplirGrille();

    CDiagrammeEpH m_diagramme;
    QLineEdit* m_titre = nullptr;
    QCheckBox* m_eau = nullptr;
    QGroupBox* m_groupeVariante = nullptr;
    QButtonGroup* m_variantes = nullptr;
    // The braces set the pointers to null; without them the array would start with indeterminate
    // values.
    std::array<QRadioButton*, 3> m_radiosVariante{};
    QGroupBox* m_groupeBornes = nullptr;
    QLabel* m_libelleX = nullptr;
    std::array<QLineEdit*, 4> m_bornes{};
    CADTable* m_grille = nullptr;
};
