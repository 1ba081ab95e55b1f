#pragma once

#include "core/species/DataEquationRedox.h"
#include "core/species/DataEspece.h"
#include "gui/ui/ADDialog.h"

class CADTable;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Propriétés rédox": the redox system and oxidation degree of a species (species mode) and the
// half-couples of a system, created, balanced, modified and deleted in the database at once.
class CDLOGEspecePropRedox : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 269;
    static constexpr int kHelpContext = 2600;
    // modeEspece 1: opened on a species; 0: the database's half-couples, with "Fermer" only.
    explicit CDLOGEspecePropRedox(QWidget* parent = nullptr, int modeEspece = 0);

    void SetEspece(const CDataEspece& espece, int nouvelle);
    void GetEspece(CDataEspece& espece) const { espece = m_espece; }
    int GetModeAffichage() const { return m_mode; }
    int GetSystemeCourant() const { return m_systeme; }
    CADTable* GetGrille() const { return m_grille; }
    QComboBox* GetComboSysteme() const { return m_comboSysteme; }

public slots:
    void OnRevenir();
    void OnClicCellule(int col, int row);
    void OnNouveau();
    void OnSupprimer();
    void OnEquilibrer();
    void OnValiderDemiCouple();
    void OnSysteme(int item);
    void OnDegre();
    void OnEdition();
    void SetModeAffichage(int mode);
    void accept() override;

private:
    void RemplirSystemes();
    void RemplirEspecesSysteme();
    void RemplirGrille();
    // Id of the species chosen in an oxidant or reductant combo, -1 for "???".
    int IdEspeceItem(int item) const;
    int IdTroisieme() const;
    bool LireNombres(double& e0, double& j0, double& kd, double& alpha) const;
    void EcrireEspeceSysteme();

    CDataEspece m_espece;
    CDataEspece m_reference;
    int m_nouvelle = 0;
    int m_modeEspece;
    int m_systeme = 0;
    int m_idDemiCouple = -1;
    int m_mode = 0;
    CDataEquationRedoxListe m_demiCouples;
    CDataEspeceListe m_especesSysteme;
    CADTable* m_grille;
    QGroupBox* m_groupeSysteme;
    QLabel* m_libelleSysteme;
    QComboBox* m_comboSysteme;
    QLabel* m_libelleDegre;
    QSpinBox* m_degre;
    QGroupBox* m_groupeDemiCouple;
    QComboBox* m_oxydant;
    QComboBox* m_reducteur;
    QComboBox* m_troisieme;
    QLineEdit* m_equation;
    QLineEdit* m_e0;
    QCheckBox* m_auto;
    QCheckBox* m_cinetique;
    QLineEdit* m_j0;
    QLineEdit* m_kd;
    QLineEdit* m_alpha;
    QWidget* m_zoneCinetique;
    QPushButton* m_validerEdition;
    QPushButton* m_annulerEdition;
    QPushButton* m_nouveau;
    QPushButton* m_supprimer;
    QPushButton* m_ok;
};
