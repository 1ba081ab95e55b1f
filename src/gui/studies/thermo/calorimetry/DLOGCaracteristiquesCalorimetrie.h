/*
 * Declares the dialog that edits a copy of a calorimetry study. The caller gives the study with
 * SetSimulation, runs the dialog and, once it is accepted, takes the result from GetSimulation.
 * The protected overrides move data between that copy and the controls, and the slots keep the
 * species list, the selection and the equation in step.
 */
#pragma once

#include "core/studies/thermo/calorimetry/EditionCalorimetrie.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"

#include <string>
#include <vector>

class CADTable;
class CGrilleBaseThermo;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Caractéristiques de la simulation étudiée" of a calorimetry: the name, the species picked from the
// thermodynamic table (the first a reactant) and their balanced equation, with the combustion shortcut.
class CDLOGCaracteristiquesCalorimetrie : public CDLOGCaracteristiquesEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 367;
    static constexpr int kHelpContext = 32100;
    // These numbers identify the controls and serve as object names for some, so each must stay
    // unique within the dialog.
    enum : int {
        kNom = 1683,
        kOngletsBase = 1973,
        kGrilleBase = 1048,
        kGrilleEspeces = 1047,
        kAjouter = 1963,
        kSupprimer = 1964,
        kToutSupprimer = 1965,
        kCombustion = 1997,
        kTousEntiers = 1980,
        kImposer = 1981,
        kEspeceImposee = 1982,
        kCoefficientImpose = 1983,
        kEquation = 1984,
    };

    explicit CDLOGCaracteristiquesCalorimetrie(QWidget* parent = nullptr);

    void SetSimulation(const CEquilibre& etude);
    const CEquilibre& GetSimulation() const { return m_etude; }
    // Gives the base class the edited copy itself, not the caller's study.
    CSimulation& Simulation() override { return m_etude; }
    const std::vector<std::string>& GetEspeces() const { return m_especes; }
    CGrilleBaseThermo* GetGrilleBase() const { return m_grilleBase; }

public slots:
    void OnFormuleChoisie(const QString& formule);
    void OnClicEspece(int row);
    void OnAjouter();
    void OnSupprimer();
    void OnToutSupprimer();
    void OnCombustion();
    void UpdateEquation();

protected:
    void RestaurerInitiale() override;
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override;
    void ApresRevenir() override;
    void OnBaseDeDonnees() override;
    bool EditerCache() override;

private:
    void setEtatBoutons(int kind);
    void updateGrilleEspeces();
    EditionCalorimetrie::Coefficients coefficients() const;

    CEquilibre m_etude;
    // The study as SetSimulation received it; RestaurerInitiale copies it back.
    CEquilibre m_initial;
    // Order matters: it is the order given to the balancing and the row order of the species grid.
    std::vector<std::string> m_especes;
    // Shared by both grids, so the last pick in either replaces the other; empty means nothing is
    // selected.
    std::string m_selection;
    // Row last clicked in the species grid, -1 for none.
    int m_ligneEspece = -1;
    QLineEdit* m_nom = nullptr;
    CGrilleBaseThermo* m_grilleBase = nullptr;
    CADTable* m_grilleEspeces = nullptr;
    QPushButton* m_ajouter = nullptr;
    QPushButton* m_supprimer = nullptr;
    QPushButton* m_toutSupprimer = nullptr;
    QPushButton* m_combustion = nullptr;
    QRadioButton* m_tousEntiers = nullptr;
    QRadioButton* m_imposer = nullptr;
    QLineEdit* m_espece = nullptr;
    QLineEdit* m_coefficient = nullptr;
    QLineEdit* m_equation = nullptr;
};
