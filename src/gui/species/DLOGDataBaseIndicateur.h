/*
 * Declares the dialog that edits the coloured indicators. The type, the mode and the selected row
 * together determine what is displayed; the public slots change them and end in SetModeEdition,
 * which brings the widgets into line.
 */
#pragma once

#include "core/species/DataIndicateur.h"
#include "gui/ui/ADDialog.h"

class CADTable;
class CColourPicker;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

// "Base de données : indicateurs colorés": the acid-base and redox indicators of the species database,
// listed, added, modified and deleted; additions and modifications are saved at once.
class CDLOGDataBaseIndicateur : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 469;
    static constexpr int kHelpContext = 2900;
    explicit CDLOGDataBaseIndicateur(QWidget* parent = nullptr);

    int GetMode() const { return m_mode; }
    int GetType() const { return m_type; }
    int GetLigne() const { return m_ligne; }
    CADTable* GetGrille() const { return m_grille; }

public slots:
    void OnOnglet(int onglet);
    void OnClicCellule(int col, int row);
    void OnEdition();
    void OnNouveau();
    void OnValider();
    void OnSupprimer();
    void SetModeEdition(int mode);

private:
    void RemplirGrille();
    void ChargerZone();

    bool m_eleve;
    int m_type = kIndicateurAcidoBasique;
    // 0 nothing chosen, 1 consultation, 2 new indicator, 4 modification.
    int m_mode = 0;
    // Row of the selected indicator among those of m_type, or -1 when none is selected.
    int m_ligne = -1;
    // Working copy behind the zone; it carries the values that have no field through to the
    // database.
    InfoIndicateur m_indicateur;
    QTabBar* m_onglets;
    CADTable* m_grille;
    QGroupBox* m_zone;
    QLineEdit* m_nom;
    QLineEdit* m_pKa;
    QLineEdit* m_bas;
    QLineEdit* m_haut;
    QLabel* m_libellePKa;
    QLabel* m_libelle1;
    QLabel* m_libelle2;
    QLabel* m_unite;
    CColourPicker* m_couleur1;
    CColourPicker* m_couleur2;
    QPushButton* m_nouveau;
    QPushButton* m_supprimer;
    QPushButton* m_valider;
    QPushButton* m_annuler;
    QPushButton* m_fermer;
};
