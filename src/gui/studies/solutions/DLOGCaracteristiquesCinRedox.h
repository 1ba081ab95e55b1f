#pragma once

#include "core/studies/solutions/EditionCinRedox.h"
#include "core/studies/solutions/EtudeCinRedox.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"

#include <string>

class CADTable;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

// "Caractéristiques de la simulation étudiée" of the intensity-potential study: the name and, on three tabs
// (general study, electrodes 1 and 2), the redox systems built from the species database's half-equations
// with their concentrations, kinetics, diffusion limits and passivation peak. It edits a copy; the page
// takes GetEtude() after "Valider".
class CDLOGCaracteristiquesCinRedox : public CDLOGCaracteristiquesEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 362;
    static constexpr int kHelpContext = 13100;
    // Editing modes: none, consultation, modification, addition with and before an equation.
    enum Mode : int { kAucun = 0, kConsultation = 1, kModification = 2, kAjout = 5, kAjoutSansEquation = 6 };

    explicit CDLOGCaracteristiquesCinRedox(QWidget* parent = nullptr);

    void SetEtude(const CEtudeCinRedox& etude);
    const CEtudeCinRedox& GetEtude() const { return m_etude; }
    CSimulation& Simulation() override { return m_etude; }

    int GetMode() const { return m_mode; }
    int GetOnglet() const { return m_onglet; }
    int GetSelection() const { return m_selection; }
    CADTable* GetGrille() const { return m_grille; }

    void SetMode(int mode);
    void MajControles();
    void RemplirListeEquations();
    void RemplirTableSystemes();
    void MajAjoutContenu();
    // With select, the drop list shows the system's equation ("???" when it left the database).
    void ShowSysteme(const CDataCinRedox& systeme, bool select);
    // The editing area into the system; false (message, focus back) at a refused value.
    bool GetSysteme(CDataCinRedox& systeme);

public slots:
    void OnOnglet(int onglet);
    void OnClicGrille(int row);
    void OnEquation(int index);
    void OnAjouterSysteme();       // 1692
    void OnValiderAjout();         // 1646
    void OnModifier();             // 1651
    void OnAnnuler();              // 1647, 1649, 1650
    void OnSupprimer();            // 1694
    void OnSupprimerTout();        // 1695
    void OnAjoutContenu(int which); // 1829, 1830
    void OnAssistant();            // 1776
    void OnBaseDeDonnees() override;

protected:
    bool EditerCache() override;
    void RestaurerInitiale() override { m_etude = m_initiale; }
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override;
    void ApresRevenir() override;
    void ApresNouvelle() override;

private:
    void modifie();
    CDataCinRedoxListe& listeCourante() { return m_etude.GetListe(m_onglet); }
    // A new system from the database's equation of that id; false when it left the database.
    bool systemeDepuisBase(int idEquation, CDataCinRedox& systeme) const;

    CEtudeCinRedox m_etude;
    CEtudeCinRedox m_initiale;
    int m_onglet = 0;
    int m_mode = kAucun;
    int m_selection = -1;
    int m_idEquation = -1;
    int m_tabule = 0;
    int m_param = 2;
    std::array<int, 2> m_sources{-1, -1};
    EtatsCinRedox m_etats;

    QLineEdit* m_nom;
    QTabBar* m_onglets;
    CADTable* m_grille;
    QComboBox* m_equations;
    QGroupBox* m_groupe;
    QGroupBox* m_groupeCinetique;
    QLineEdit* m_E0;
    QLineEdit* m_cOx;
    QLineEdit* m_cRed;
    QLineEdit* m_cAutre;
    QLineEdit* m_logJ0;
    QLineEdit* m_alpha;
    QCheckBox* m_limiteRed; // 1774
    QLineEdit* m_valeurLimiteRed;
    QCheckBox* m_limiteOx; // 1769
    QLineEdit* m_valeurLimiteOx;
    QCheckBox* m_limiteAutre; // 1779
    QLineEdit* m_valeurLimiteAutre;
    QCheckBox* m_flade; // 1778
    QLineEdit* m_potentielFlade;
    QLineEdit* m_jFlade;
};
