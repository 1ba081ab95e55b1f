#pragma once

#include <QWidget>

#include <string>
#include <vector>

class CDataAxe;
class CGrilleCases;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Where the quantity controls of a titration serve: the first tab of a family dialog, the main vertical axis
// (with the abscissa) or the secondary vertical axis of a graph. The codes they write are the same; the
// family writes the amount's transformation as it was, the graph dialogs 1001.
enum class UsagePanneau { Reseau, AxeY, AxeYY };

// "Notez C1 la concentration en A, C2 celle en B." ("Notez C1 la concentration en " alone for no name).
std::string TexteAideConcentrations(const std::vector<std::string>& noms);
// The general titration's help: the concentrations of A, ".\r", then the amounts of A followed by C.
std::string TexteAideQuantites(const std::vector<std::string>& noms, const std::vector<std::string>& quantites);

// The abscissa group: "Volume", or "x" with the volume for which x = 1.
class CGroupeAbscisseDosage : public QWidget {
    Q_OBJECT
public:
    explicit CGroupeAbscisseDosage(QWidget* parent);
    void Charge(const CDataAxe& abscisse);
    // False after a message when "x" is chosen and the volume is no number.
    bool Verifie();
    void Ecrit(CDataAxe& abscisse) const;
    void MetAJour();

    QRadioButton* m_volume;
    QRadioButton* m_x;
    QLabel* m_avec;
    QLineEdit* m_volumeX;
    QLabel* m_ml;
};

// The quantity of an acid-base or redox titration: ten (nine) radios, the conductivity's dilution list, the
// personal function and the grids of species, sets of species and indicators.
class CPanneauGrandeurDosage : public QWidget {
    Q_OBJECT
public:
    enum Sorte { kPotentiel, kDerivee1, kDerivee2, kConductivite, kQuantite, kConcentration, kLogConcentration,
                 kMoinsLogConcentration, kPourcentages, kFonction };

    CPanneauGrandeurDosage(bool redox, UsagePanneau usage, QWidget* parent);

    // A student kept from the concentrations: the amounts, the concentrations and their logarithms are left
    // out, and an axis holding one of them loads as no choice (the family's first). Before the axis is loaded.
    void SetSansConcentrations(bool sans);
    // False, after the French message, when the personal function is chosen and names anything its help does
    // not list (or reads no value).
    bool VerifieFonction();
    // The rows of the grids and the help text.
    void SetListes(const std::vector<std::string>& especes, const std::vector<std::string>& ensembles,
                   const std::vector<std::string>& indicateurs);
    // The choice and the grids of the axis's quantity ("Revenir"); grids the quantity does not concern keep
    // their boxes. A quantity the dialog does not offer leaves the family's choice (pH or E before any), and no
    // radio chosen in a graph dialog.
    void ChargeOrdonnee(const CDataAxe& ordonnee);
    // The choice into the axis; with no radio chosen the axis is left as it was.
    void EcritOrdonnee(CDataAxe& ordonnee) const;
    void MetAJour();
    // Secondary axis: mode 0 hides the quantity, 1 shows it read only, 2 lets it be changed.
    void SetModeYY(int mode);
    void ViderGrilles();

    // The index of the chosen radio, -1 for none.
    int GetChoix() const;
    void SetChoix(int choix);
    int NbChoix() const { return static_cast<int>(m_radios.size()); }
    Sorte GetSorte(int choix) const;
    int IndexDe(Sorte sorte) const;

    QGroupBox* m_groupe;
    std::vector<QRadioButton*> m_radios;
    QButtonGroup* m_boutons;
    QComboBox* m_dilution = nullptr;
    QLineEdit* m_fonction;
    QLabel* m_aideFonction;
    QLabel* m_aide;
    QFrame* m_cadreEspeces;
    QFrame* m_cadreIndicateurs = nullptr;
    CGrilleCases* m_especes;
    CGrilleCases* m_ensembles;
    CGrilleCases* m_indicateurs = nullptr;
    std::string m_texteAide;

private:
    bool retiree(Sorte sorte) const;

    bool m_redox;
    UsagePanneau m_usage;
    int m_modeYY = 2;
    bool m_sansConcentrations = false;
};

// The quantity of a general titration: the list of quantities (with "pH" only when "H+" is a species), the
// variants, the personal function and the grids of concentrations, amounts, percentages and indicators.
class CPanneauGrandeurDosageAutomatique : public QWidget {
    Q_OBJECT
public:
    CPanneauGrandeurDosageAutomatique(UsagePanneau usage, QWidget* parent);

    // A student kept from the concentrations: the list leaves out "Concentration" and "Quantité de matière".
    // Before the lists are set.
    void SetSansConcentrations(bool sans) { m_sansConcentrations = sans; }
    // As the acid-base and redox panel's.
    bool VerifieFonction();

    // The graph's label lists: A the names with a concentration (components first), B the complexes, C the
    // names with an amount only, D per name of A then C the components it holds ("1,0,2," ...).
    void SetListes(const std::vector<std::string>& a, const std::vector<std::string>& b,
                   const std::vector<std::string>& c, const std::vector<std::string>& d,
                   const std::vector<std::string>& indicateurs);
    void ChargeOrdonnee(const CDataAxe& ordonnee);
    void EcritOrdonnee(CDataAxe& ordonnee) const;
    // The visibility and enabling of the chosen quantity; resets the variant to the quantity itself unless
    // told to keep it.
    void AppliqueQuantite(bool garderVariante);
    void AppliqueVariante();
    void SetModeYY(int mode);

    int GetCode() const;
    int GetVariante() const;
    void SetVariante(int variante);
    // The percentage grid's text: per row, "1" or "0" and "," per column, then "#".
    std::string GetSelectionPourcentages() const;
    void ChargePourcentages(const std::string& texte);
    const std::vector<int>& GetCodes() const { return m_codes; }

    QGroupBox* m_groupe;
    QLabel* m_choixLibelle;
    QComboBox* m_quantite;
    std::vector<QRadioButton*> m_variantes;
    QButtonGroup* m_boutons;
    QComboBox* m_fonction;
    QLabel* m_aideFonction;
    QLabel* m_aide;
    QFrame* m_cadreEspeces;
    QFrame* m_cadrePourcentages;
    QFrame* m_cadreIndicateurs = nullptr;
    CGrilleCases* m_concentrations;
    CGrilleCases* m_quantites;
    CGrilleCases* m_pourcentages;
    CGrilleCases* m_indicateurs = nullptr;
    std::string m_texteAide;

private:
    UsagePanneau m_usage;
    int m_modeYY = 2;
    bool m_sansConcentrations = false;
    std::vector<int> m_codes;
    std::vector<std::string> m_listeD;
};
