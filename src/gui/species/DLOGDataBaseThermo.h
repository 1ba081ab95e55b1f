#pragma once

#include "gui/ui/ADDialog.h"

#include <string>
#include <vector>

class CADTable;
class QPushButton;
class QTabBar;

// "Base de données thermodynamiques": the records of the thermodynamic table by category, laid out at their
// row and column, and the record of the chosen cell, one property a row, added, changed or deleted at once.
class CDLOGDataBaseThermo : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 423;
    static constexpr int kHelpContext = 2000;
    explicit CDLOGDataBaseThermo(QWidget* parent = nullptr);

    int GetEtat() const { return m_etat; }
    int GetOnglet() const { return m_onglet; }
    CADTable* GetGrilleCategorie() const { return m_categorie; }
    CADTable* GetGrilleProprietes() const { return m_proprietes; }

public slots:
    void OnOnglet(int onglet);
    void OnClicCellule(int col, int row);
    void OnEditionPropriete();
    void OnAjouter();
    void OnModifier();
    void OnSupprimer();
    void SetEtat(int etat);

private:
    void RemplirCategorie();
    void RemplirProprietes();
    // Writes the record; false when it was refused (message shown) and the editing goes on.
    bool Enregistrer(bool ajout);

    int m_etat = 0;
    int m_onglet = 0;
    std::string m_formule;
    // The rows of the record shown, as shown and as the stored values read.
    std::vector<std::string> m_textesAffiches;
    std::vector<std::string> m_textesExacts;
    int m_id = -1;
    int m_ligne = 0;
    int m_colonne = 0;
    int m_etats = 0;
    QTabBar* m_onglets;
    CADTable* m_categorie;
    CADTable* m_proprietes;
    QPushButton* m_ajouter;
    QPushButton* m_modifier;
    QPushButton* m_supprimer;
    QPushButton* m_annuler;
    QPushButton* m_fermer;
};
