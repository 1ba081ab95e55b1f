#pragma once

#include "core/studies/solutions/Repartition.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CADTableRepartition;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTabBar;

// The set-up of a distribution study: the kind of equilibrium (a tab each), the species or complex systems
// with their concentrations and constants, the abscissa and the ordinate.
class CDLOGCaracteristiquesRepartition : public CDLOGCaracteristiquesEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 370;
    static constexpr int kHelpContext = 14100;
    enum : int {
        kOnglets = 1039,
        kGroupeAbscisse = 1041,
        kPLigand = 1014,
        kPMetal = 1045,
        kPH = 1015,
        kComboLigands = 1037,
        kComboMetaux = 1038,
        kReinitialiser = 1036,
        kNom = 1683,
    };
    static constexpr const char* kMessageAbscisseNonChoisie =
        "Choisissez l'espèce de l'abscisse dans la liste avant de valider.";

    explicit CDLOGCaracteristiquesRepartition(QWidget* parent = nullptr);

    void SetSimulation(const CRepartition& repartition);
    const CRepartition& GetSimulation() const { return m_repartition; }
    CSimulation& Simulation() override { return m_repartition; }

    int GetOnglet() const { return m_onglet; }
    // The grid of kind 10 + tab.
    CADTableRepartition* GetGrille(int onglet) const { return m_grilles[std::size_t(onglet)]; }
    CADTableRepartition* GetGrilleCourante() const { return GetGrille(m_onglet); }
    const std::vector<int>& GetIdsLignes() const { return m_idsLignes; }
    QTabBar* GetTabBar() const { return m_tabs; }
    QComboBox* GetComboLigands() const { return m_comboLigands; }
    QComboBox* GetComboMetaux() const { return m_comboMetaux; }
    QRadioButton* GetRadioAbscisse(int index) const { return m_radiosAbscisse[std::size_t(index)]; }
    QRadioButton* GetRadioOrdonnee(int index) const { return m_radiosOrdonnee[std::size_t(index)]; }
    QGroupBox* GetGroupeAbscisse() const { return m_groupeAbscisse; }

    void AfficherSimulation();
    // The controls into the working copy; false (message shown, the copy untouched) on a text that is no
    // number or an abscissa species still at "???".
    bool LireControles();
    void AfficherOnglet();
    void OnChoixAbscisse();
    void OnChoixEspece();
    void RemplirGrille();
    // The database constants back in the current tab, keeping the ticks and the concentrations.
    void OnReinitialiser();

protected:
    void RestaurerInitiale() override { m_repartition = m_initiale; }
    void SimulationVersControles() override { AfficherSimulation(); }
    bool ControlesVersSimulation() override { return LireControles(); }
    bool EditerCache() override;
    void GarderDonneesCachees(const CSimulation& source) override;

private:
    // In student mode with the constants hidden: a constant of that column of a stored entry shows "Caché".
    bool constanteMasquee(int k) const;
    // The stored entries' hidden constants read "Caché" over the database's, in the tab of their kind.
    void masquerConstantes();
    void onOnglet(int onglet);
    void remplirCombo(QComboBox* combo, bool ligands);
    int idCombo(const QComboBox* combo) const;
    // A constant cell written from a value: its text and value are remembered, so that an unedited cell
    // reads back the exact value.
    void ecrireConstante(int col, int row, double valeur, bool tiretsSiNul);
    void montrerModele();
    // The value of a constant cell of the row of that id; false after a message when it is no number.
    bool lireConstante(int col, int row, int id, int colonneMatrice, double& valeur) const;

    CRepartition m_repartition;
    CRepartition m_initiale;
    int m_onglet = 0;
    std::vector<int> m_idsLignes;

    QLineEdit* m_nom = nullptr;
    QTabBar* m_tabs = nullptr;
    std::array<CADTableRepartition*, 4> m_grilles{};
    QGroupBox* m_groupeAbscisse = nullptr;
    QButtonGroup* m_abscisses = nullptr;
    std::array<QRadioButton*, 3> m_radiosAbscisse{};
    QButtonGroup* m_ordonnees = nullptr;
    std::array<QRadioButton*, 6> m_radiosOrdonnee{};
    QComboBox* m_comboLigands = nullptr;
    QComboBox* m_comboMetaux = nullptr;
};
