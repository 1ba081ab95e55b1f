#pragma once

#include "core/numeric/Vecteur.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"

#include <string>
#include <vector>

class CADTable;
class CGrilleBaseThermo;
class QLineEdit;
class QRadioButton;

inline constexpr const char* kMessageSeptiemeEspece =
    "La réaction compte déjà six espèces, le plus que la page sait montrer : l'espèce n'est pas ajoutée.";

// Set-up of the equilibrium study: the species picked sheet by sheet from the thermodynamic table, the way
// the coefficients are fixed, and the equation balanced at every change. "Valider" rebuilds the working
// copy's reaction from that equation.
class CDLOGCaracteristiquesEquilibre : public CDLOGCaracteristiquesEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 365;
    enum : int {
        kNom = 1683,
        kOnglets = 1973,
        kGrilleBase = 1048,
        kGrilleEspeces = 1047,
        kAjouter = 1963,
        kSupprimer = 1964,
        kToutSupprimer = 1965,
        kTousEntiers = 1980,
        kImposer = 1981,
        kNumero = 1982,
        kCoefficient = 1983,
        kEquation = 1984,
    };

    explicit CDLOGCaracteristiquesEquilibre(QWidget* parent = nullptr);

    void SetSimulation(const CEquilibre& equilibre);
    const CEquilibre& GetSimulation() const { return m_equilibre; }
    CSimulation& Simulation() override { return m_equilibre; }

    // 0 nothing selected, 1 a sheet cell, 2 a species row; any other value changes nothing.
    void SetEtatBoutons(int etat);
    int GetEtatBoutons() const { return m_etatBoutons; }
    void UpdateEquation();
    void UpdateGrilleEspeces();
    const std::vector<std::string>& GetEspeces() const { return m_especes; }
    std::string GetEquation() const { return m_equation; }
    CGrilleBaseThermo* GetGrilleBase() const { return m_base; }
    CADTable* GetGrilleEspeces() const { return m_grilleEspeces; }

    void OnAjouter();
    void OnSupprimer();
    void OnToutSupprimer();
    // The selection of the sheet grid (a click) and of the species grid.
    void ChoisirFormule(const std::string& formule);
    void ChoisirEspece(int ligne);

protected:
    void RestaurerInitiale() override { m_equilibre = m_initial; }
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override;
    bool EditerCache() override;
    void OnBaseDeDonnees() override;
    void ApresRevenir() override;
    void ApresNouvelle() override { SetEtatBoutons(0); }

private:
    CEquilibre m_equilibre;
    CEquilibre m_initial;
    std::vector<std::string> m_especes;
    vecteur m_coefficients;
    std::string m_equation;
    std::string m_formule;
    int m_etatBoutons = 0;
    int m_ligneEspece = -1;

    QLineEdit* m_champNom = nullptr;
    CGrilleBaseThermo* m_base = nullptr;
    CADTable* m_grilleEspeces = nullptr;
    QRadioButton* m_tousEntiers = nullptr;
    QRadioButton* m_imposer = nullptr;
    QLineEdit* m_champNumero = nullptr;
    QLineEdit* m_champCoefficient = nullptr;
    QLineEdit* m_champEquation = nullptr;
};

// The set-up dialog on a copy of the study; true when "Valider" replaced it.
bool EditeCaracteristiquesEquilibre(QWidget* parent, CEquilibre& equilibre);
