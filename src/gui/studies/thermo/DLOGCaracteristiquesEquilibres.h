/*
 * Declares the dialog that edits a several-equilibria study on its own copy of the data. The
 * controls and the base class work on m_equilibres, while m_initial keeps a second copy from which
 * RestaurerInitiale can start again. The current grid row is kept apart in m_ligne.
 */
#pragma once

#include "core/studies/thermo/equilibria/Equilibres.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"

class CTableVariables;
class QLineEdit;

inline constexpr const char* kMessageSeparateurReaction =
    "Une réaction ne peut contenir les caractères « # » ni « | » : le texte est refusé.";

// Set-up of the several-equilibria study: its name and its reaction lines, each with a constant k, edited
// in a grid with buttons that add, insert, delete and move lines. "Valider" stores the non-empty lines.
class CDLOGCaracteristiquesEquilibres : public CDLOGCaracteristiquesEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 366;
    enum : int {
        kNom = 1683,
        kGrille = 1008,
        kEffacerTout = 2055,
        kAjouterLigne = 1646,
        kInsererLigne = 1647,
        kSupprimerLigne = 1648,
        kMonter = 1650,
        kDescendre = 1651,
    };

    explicit CDLOGCaracteristiquesEquilibres(QWidget* parent = nullptr);

    void SetSimulation(const CEquilibres& equilibres);
    const CEquilibres& GetSimulation() const { return m_equilibres; }
    // The base class reaches the same m_equilibres through this reference, so a change made
    // through it also shows in GetSimulation().
    CSimulation& Simulation() override { return m_equilibres; }

    CTableVariables* GetGrille() const { return m_grille; }
    int GetLigneCourante() const { return m_ligne; }
    void SetLigneCourante(int ligne);
    void UpdateGrille();
    void UpdateBoutons();
    void OnAjouterLigne();
    void OnInsererLigne();
    void OnSupprimerLigne();
    void OnMonter();
    void OnDescendre();
    void OnEffacerTout();

protected:
    // Only the data goes back here: the controls keep what they show, and m_initial is left intact
    // so that it can serve again.
    void RestaurerInitiale() override { m_equilibres = m_initial; }
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override;
    bool EditerCache() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void echanger(int a, int b);
    void onEdition();

    CEquilibres m_equilibres;
    CEquilibres m_initial;
    // Starts at -1, which is no row index, until a row becomes current.
    int m_ligne = -1;
    QLineEdit* m_champNom = nullptr;
    CTableVariables* m_grille = nullptr;
};

bool EditeCaracteristiquesEquilibres(QWidget* parent, CEquilibres& equilibres);
