/*
 * Declares the page that edits one Ellingham diagram through a title field, an elements grid, a
 * group of mode buttons and a pressures grid with its check box. The diagram is held by value in
 * the page, and the accessors hand out references to that same object, so a change made through
 * them is a change to the page's own study. SimulationVersControles and ControlesVersSimulation
 * are the two directions between the diagram and the widgets. The widget pointers start null, so
 * code that can run before the controls exist has to allow for that.
 */
#pragma once

#include "core/studies/thermo/ellingham/DiagrammeEllingham.h"
#include "gui/studies/common/FormEtude.h"

#include <string>
#include <vector>

class CADTable;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// The Ellingham page: the diagram's title and elements, its drawing mode and the pressure lines R T ln p.
class CFormEllingham : public CFormEtude {
    Q_OBJECT
public:
    static constexpr int kPageId = 306;
    static constexpr int kFormId = 383;
    static constexpr int kHelpContext = 33000;
    int GetHelpContext() const override { return kHelpContext; }

    enum : int {
        kTitre = 1009,
        kPlaceElements = 3035,
        kDefinitif = 1899,
        kAvant = 1900,
        kSuperposer = 1901,
        kGroupePressions = 1134,
        kTracerPressions = 1135,
        kPlacePressions = 1136,
    };
    static constexpr int kLignesPressionsMin = 20;

    explicit CFormEllingham(CPageFrame* frame, QWidget* parent = nullptr);

    // The reference points into the page itself and must not be kept once the page is destroyed.
    CSimulation& Simulation() override { return m_diagramme; }
    const CDiagrammeEllingham& GetDiagramme() const { return m_diagramme; }
    CDiagrammeEllingham& GetDiagramme() { return m_diagramme; }
    void ActiverControles() override;
    bool OnCommand(int id) override;

    // Both grid getters return the pointer as it stands, which is null as long as the grid has not
    // been created.
    CADTable* GetGrilleElements() const { return m_grilleElements; }
    CADTable* GetGrillePressions() const { return m_grillePressions; }
    // The radio index of the drawing mode (-1 none).
    int GetMode() const;

protected:
    bool CopierSimulation(const CSimulation& source) override;
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override;
    // Returns true without computing anything or touching the diagram, so this step cannot stop a
    // drawing.
    bool CalculerPourTracer() override { return true; }
    bool EditerCaracteristiques() override;
    std::string PrefixeLog() const override { return "Simulation Ellingham : "; }
    int AfficherResultats(std::vector<std::string>& titres, matrice& table) override;
    std::string MessageMemoirePleine() const override;
    void Disposer() override;

private:
    void creerControles();
    void onPressionEditee();
    // A student from whom the diagram after dismutation is hidden is held to the diagram before.
    bool modeImpose() const;

    CDiagrammeEllingham m_diagramme;
    QLineEdit* m_titre = nullptr;
    QGroupBox* m_groupeElements = nullptr;
    QGroupBox* m_groupeMode = nullptr;
    QButtonGroup* m_modes = nullptr;
    QGroupBox* m_groupePressions = nullptr;
    QCheckBox* m_casePressions = nullptr;
    CADTable* m_grilleElements = nullptr;
    CADTable* m_grillePressions = nullptr;
};
