#pragma once

#include "core/species/SelectionListe.h"
#include "core/species/Constantes.h"
#include "core/studies/titration/Dosage.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"

#include <string>

class CADTable;
class CADTableMelange;
class QLineEdit;
class QPushButton;
class QTabBar;

// "Caractéristiques de la simulation étudiée": the name, the beaker and the burette of a titration with
// their volumes, whether it is a redox titration, and the ways to its constants, hidden data, message,
// mixtures and the species database. It edits a copy; the page takes GetDosage() after "Valider".
class CDLOGCaracteristiquesDosage : public CDLOGCaracteristiquesEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 361;
    static constexpr int kHelpContext = 10100;
    static constexpr int kFamilleMelanges = 8;
    // What a click selected: 0 nothing, 1 (and 4) an item of the choice table, 2 a beaker row, 3 a burette row.
    enum ModeSelection : int { kRien = 0, kChoix = 1, kLigneBecher = 2, kLigneBurette = 3, kChoix4 = 4 };
    enum Solution : int { kBecher = 0, kBurette = 1 };

    explicit CDLOGCaracteristiquesDosage(QWidget* parent = nullptr);

    // Before the dialog is shown.
    void SetDosage(const CDosage& dosage);
    const CDosage& GetDosage() const { return m_dosage; }
    CSimulation& Simulation() override { return m_dosage; }
    void DosageVersControles() { EcrireControles(); }
    // False, with the check's messages shown, when the contents cannot make a titration.
    bool ControlesVersDosage();
    virtual void RemplirTableChoix();
    void SetModeSelection(int mode);
    void AjouterSelection(int which);

    int GetModeSelection() const { return m_modeSelection; }
    int GetFamille() const { return m_famille; }
    int GetIdChoisi() const { return m_idChoisi; }
    const CSelectionListe& GetBecher() const { return m_becher; }
    const CSelectionListe& GetBurette() const { return m_burette; }
    const CConstantes& GetConstantes() const { return m_constantes; }
    CADTable* GetTableChoix() const { return m_tableChoix; }
    CADTableMelange* GetGrilleBecher() const { return m_grilleBecher; }
    CADTableMelange* GetGrilleBurette() const { return m_grilleBurette; }

public slots:
    void OnOnglet(int onglet);
    void OnClicChoix(int col, int row);
    void OnClicContenu(int which, int col, int row);
    void OnCelluleEditee(int which);
    void OnQuantite(int which, int row);
    void OnAjouter(int which);
    void OnSupprimer(int which);
    void OnVider(int which);
    void OnIntervertir();
    void OnConstantes();
    void OnMelanges();

protected:
    void RestaurerInitiale() override { m_dosage = m_dosageInitial; }
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override { return ControlesVersDosage(); }
    bool EditerCache() override;
    void ApresRevenir() override;
    // Hidden constants: those of the equilibria the contents still bring stay the teacher's, however the
    // contents changed (a change rebuilds them from the database).
    void GarderDonneesCachees(const CSimulation& source) override;
    void ApresNouvelle() override { SetModeSelection(kRien); }

private:
    // The fields into the members; false (message shown, later fields kept) at a text that is no number.
    bool lireControles();
    void ecrireControles();
    void remplirGrilles();
    void construireConstantes();
    CSelectionListe& liste(int which) { return which == kBecher ? m_becher : m_burette; }
    CADTableMelange* grille(int which) const { return which == kBecher ? m_grilleBecher : m_grilleBurette; }

    std::string m_nom;
    double m_volumeBecher = 10.0;  // mL
    double m_volumeBurette = 25.0; // mL
    bool m_redox = false;
    CDosage m_dosage;
    CDosage m_dosageInitial;
    CSelectionListe m_becher;
    CSelectionListe m_burette;
    CConstantes m_constantes;
    int m_famille = 0;
    int m_idChoisi = -1;
    int m_modeSelection = kRien;
    int m_colChoix = -1;
    int m_ligneChoix = -1;
    int m_colSelection = -1;
    int m_ligneSelection = -1;

    QLineEdit* m_champNom;
    QLineEdit* m_champBecher;
    QLineEdit* m_champBurette;
    QTabBar* m_onglets;
    CADTable* m_tableChoix;
    CADTableMelange* m_grilleBecher;
    CADTableMelange* m_grilleBurette;
    QPushButton* m_ajouter[2];
    QPushButton* m_supprimer[2];
    QPushButton* m_vider[2];
    QPushButton* m_redoxBouton;
};

// Volumes as the fields show them: the shortest form with up to 15 significant digits.
std::string FormatVolumeChamp(double volumeMl);
