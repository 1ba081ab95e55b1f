#pragma once

#include "core/studies/kinetics/EditionCinetique.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"

class CTableVariables;
class QLineEdit;
class QPushButton;

// "Caractéristiques de la simulation étudiée" of a mechanism: its name and its elementary steps, one per grid
// row with their rate constants. It edits a copy; the page takes GetSimulation() after "Valider".
class CDLOGCaracteristiquesMecanisme : public CDLOGCaracteristiquesEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 364;
    static constexpr int kHelpContext = 21100;
    enum : int {
        kEffacerTout = 2055,
        kAjouter = 1646,
        kInserer = 1647,
        kSupprimer = 1648,
        kMonter = 1650,
        kDescendre = 1651,
    };

    explicit CDLOGCaracteristiquesMecanisme(QWidget* parent = nullptr);

    void SetSimulation(const CMecanisme& mecanisme);
    const CMecanisme& GetSimulation() const { return m_mecanisme; }
    CSimulation& Simulation() override { return m_mecanisme; }
    CTableVariables* GetGrille() const { return m_grille; }
    int GetLigneChoisie() const { return m_ligne; }
    bool IsMecanismeCache() const { return m_mecanismeCache; }
    bool IsConstantesCache() const { return m_constantesCache; }

    // Reads the grid into the working copy; the rows left out are returned (and shown again without them).
    std::vector<std::string> LireTableau();
    void AfficherTableau();

public slots:
    void OnEffacerTout();
    void OnAjouter();
    void OnInserer();
    void OnSupprimer();
    void OnMonter();
    void OnDescendre();
    void OnLigneChoisie(int ligne);

protected:
    void RestaurerInitiale() override { m_mecanisme = m_mecanismeInitial; }
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override;
    bool EditerCache() override;
            void showEvent(QShowEvent* event) override;

private:
    // The rows keep their number: a student reads back what the code hides by row.
    bool lignesFigees() const { return m_mecanismeCache || m_constantesCache; }
    void appliquerDonneesCachees();
    std::vector<LigneEtape> lignesGrille() const;
    void mettreAJourBoutons();
    void echangerLignes(int a, int b);

    CMecanisme m_mecanisme;
    CMecanisme m_mecanismeInitial;
    bool m_mecanismeCache = false;
    bool m_constantesCache = false;
    int m_ligne = -1;
    QLineEdit* m_champNom;
    CTableVariables* m_grille;
};

// The set-up dialog on a copy of the mechanism; true when the user validated (the mechanism then replaced).
bool EditeCaracteristiquesMecanisme(QWidget* parent, CMecanisme& mecanisme);
