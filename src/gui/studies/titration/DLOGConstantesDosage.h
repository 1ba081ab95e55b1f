#pragma once

#include "core/species/Constantes.h"
#include "gui/ui/ADDialog.h"

#include <array>
#include <string>

class CADTable;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

// "Constantes nécessaires aux calculs": the pKa, log β, pKs and E0 of a titration's contents, one tab per
// kind of reaction, each with the flag that takes the reaction into account. A row clicked shows its entry
// below the table; the entry is written back only by "Valider modification".
class CDLOGConstantesDosage : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 285;
    static constexpr int kHelpContext = 10500;
    // Heading of the redox tab's column telling the half-equations that the computation takes.
    static constexpr const char* kTitreUtilisee = "Utilisée par le calcul";
    enum Etat : int { kEtatAucun = -1, kEtatConsultation = 0, kEtatAffiche = 1, kEtatModifie = 2 };
    enum Onglet : int { kOngletAcide = 0, kOngletComplexe = 1, kOngletPrecipite = 2, kOngletRedox = 3 };

    explicit CDLOGConstantesDosage(QWidget* parent = nullptr);

    // Before the dialog is shown; with valeursVisibles false every value reads "Caché" and nothing is editable.
    virtual void SetConstantes(const CConstantes& constantes, bool valeursVisibles);
    // After "Valider".
    virtual void GetConstantes(CConstantes& constantes) const;
    virtual void AfficherEdition(bool afficher);
    virtual void RemplirTable(int onglet);
    virtual void SetEtat(int etat);

    int GetEtat() const { return m_etat; }
    int GetOnglet() const { return m_onglet; }
    CADTable* GetTable() const { return m_table; }
    const CConstantes& GetConstantesTravail() const { return m_constantes; }

public slots:
    void OnInitDialog();
    void OnOnglet(int onglet);
    void OnClicTable(int ligne);
    void OnValiderModification();
    void OnAnnulerModification();
    void OnRevenir();
    void OnModifie();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The entry's flags and texts into the controls.
    void ecrireControles();
    std::string texteValeur(double valeur) const;

    bool m_initialise = false;
    bool m_valeursVisibles = true;
    int m_etat = kEtatAucun;
    int m_onglet = kOngletAcide;
    int m_ligne = -1;
    int m_nbAcidites = 0;
    int m_autoAcide = 0;
    std::array<int, 6> m_autoCplx{};
    int m_autoPcpt = 0;
    int m_autoRedox = 0;
    std::array<std::string, 6> m_valeurs;
    std::string m_pKs;
    std::string m_e0;
    std::string m_titreEntree;
    CConstantes m_constantes;
    CConstantes m_constantesInitiales;

    QTabBar* m_onglets;
    CADTable* m_table;
    QGroupBox* m_groupe;
    QCheckBox* m_caseAcide;
    std::array<QCheckBox*, 6> m_casesCplx{};
    QCheckBox* m_casePcpt;
    QCheckBox* m_caseRedox;
    std::array<QLabel*, 4> m_textesPKa{};
    std::array<QLineEdit*, 6> m_champs{};
    QLabel* m_textePKs;
    QLineEdit* m_champPKs;
    QLabel* m_texteE0;
    QLineEdit* m_champE0;
    QPushButton* m_validerModification;
    QPushButton* m_annulerModification;
    QPushButton* m_ok;
    QPushButton* m_annuler;
    QPushButton* m_revenir;
};
