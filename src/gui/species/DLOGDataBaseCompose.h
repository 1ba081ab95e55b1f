#pragma once

#include "gui/ui/ADDialog.h"

#include <array>
#include <string>

class CADTable;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabBar;

// "Gestion des composés de la base de données": the compounds of the species database by family, on a grid
// of five columns, added, inserted, modified and deleted, with the way to the species, redox and indicator
// editors. It works on the application's database directly.
class CDLOGDataBaseCompose : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 161;
    static constexpr int kHelpContext = 2100;
    explicit CDLOGDataBaseCompose(QWidget* parent = nullptr);

    int GetMode() const { return m_mode; }
    int GetFamille() const { return m_famille; }
    int GetIdCompose() const { return m_idCompose; }
    CADTable* GetGrille() const { return m_grille; }
    QTabBar* GetOnglets() const { return m_onglets; }

public slots:
    void OnOnglet(int onglet);
    void OnClicCellule(int col, int row);
    void OnAjouter();
    void OnInserer();
    void OnSupprimer();
    void OnInsererLigne();
    void OnValider();
    void OnChoixEspece(int k);
    void OnProprietesEspece(int k);
    void OnNombreEspeces();
    void OnComptes();
    void OnMasseSaisie();
    void OnEnregistrer();
    void OnEspeces();
    void OnRedox();
    void OnIndicateurs();
    void SetModeEdition(int mode);
    void accept() override;

private:
    void EffacerValeurs();
    void AfficherEspeces();
    void CalculMasseCompose();
    void ModeModification();
    bool LireValeurs();
    void ValeursVersControles();
    void Enregistrer();

    bool m_eleve;
    bool m_lectureSeule;
    bool m_masseAuto = true;
    bool m_chargement = false;
    int m_mode = 0;
    int m_famille = 0;
    int m_idCompose = 0;
    int m_colonne = -1;
    int m_ligne = -1;
    int m_nbEspeces = 0;
    std::array<int, 4> m_ids{-1, -1, -1, -1};
    std::array<int, 4> m_formes{};
    QTabBar* m_onglets;
    CADTable* m_grille;
    QGroupBox* m_zone;
    QLineEdit* m_formule;
    QLineEdit* m_masse;
    QSpinBox* m_nombre;
    QSpinBox* m_eau;
    QComboBox* m_etat;
    QCheckBox* m_cache;
    QCheckBox* m_auto;
    std::array<QWidget*, 4> m_lignesEspeces;
    std::array<QSpinBox*, 4> m_comptes;
    std::array<QLineEdit*, 4> m_textesEspeces;
    std::array<QPushButton*, 4> m_boutonsProprietes;
    QLabel* m_texteCache;
    QPushButton* m_ajouter;
    QPushButton* m_inserer;
    QPushButton* m_supprimer;
    QPushButton* m_deplacer;
    QPushButton* m_ajouterLigne;
    QPushButton* m_insererLigne;
    QPushButton* m_valider;
    QPushButton* m_annuler;
    QPushButton* m_enregistrer;
    QPushButton* m_fermer;
};

inline constexpr const char* kMessageNomComposeSeparateur =
    "Le nom d'un composé ne peut contenir ni « # » ni « $ » : ces caractères séparent les données des "
    "collections.";
// Species k (0-based) of a compound names no species of the database.
std::string MessageEspeceComposeAbsente(int k);
