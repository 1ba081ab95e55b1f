#pragma once

#include "core/species/DataEspece.h"
#include "gui/ui/ADDialog.h"

#include <array>
#include <string>

class CADTable;
class QPushButton;
class QTabBar;

// "Choix d'une espèce dans la table des espèces": the species of the database by family on four tabs; it
// returns a species and one of its forms, or only browses the table (and then saves a changed database
// when it closes).
class CDLOGChoixEspece : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 268;
    static constexpr int kHelpContext = 2200;
    explicit CDLOGChoixEspece(QWidget* parent = nullptr);

    // Set by the caller before the dialog is shown; read after OK.
    int idEspece = -1;
    int indexForme = 0;
    int modeChoix = 1; // 1: returns a choice; 0: browses

    // Builds the lists and shows the caller's choice; done once, when the dialog is first shown.
    void OnInitDialog();
    void setVisible(bool visible) override;
    int GetOnglet() const { return m_onglet; }
    CADTable* GetGrille() const { return m_grille; }

public slots:
    void OnClicCellule(int col, int row);
    void OnOnglet(int onglet);
    void OnRevenir();
    void OnConsulter();
    void OnNouvelleEspece();
    void accept() override;

private:
    void ConstruireListes();
    void RemplirGrille();
    // The species sheet on a copy of species id; true when it was validated and stored.
    bool OuvrirFiche(int id, bool nouvelle);

    bool m_initialise = false;
    int m_onglet = 0;
    int m_idInitial = -1;
    int m_formeInitiale = 0;
    std::string m_texte;
    std::array<CDataEspeceListe, 4> m_listes;
    QTabBar* m_onglets;
    CADTable* m_grille;
    QPushButton* m_consulter;
    QPushButton* m_nouvelle;
    QPushButton* m_ok;
    QPushButton* m_annuler;
    QPushButton* m_revenir;
};
