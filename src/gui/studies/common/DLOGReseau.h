#pragma once

#include "core/simulation/DataReseau.h"
#include "gui/ui/ADDialog.h"

#include <string>
#include <vector>

class CTableVariables;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// What the family and surface dialogs say of a parameter a student is kept from: beside it, and when it is chosen.
inline constexpr const char* kTexteParametreCache =
    "Les valeurs de ce paramètre sont cachées en mode élève : il ne peut pas varier.";
inline constexpr const char* kMessageParametreCache =
    "Ce paramètre est caché en mode élève : il ne peut pas varier. Choisissez un autre paramètre variable.";

// The parameters as a list shows them to a student: a hidden one named with its mark ("k1 (cachée)").
std::vector<std::string> NomsParametresCaches(const std::vector<std::string>& noms, const std::vector<bool>& caches,
                                              const std::vector<std::string>& marques);

// The common frame of the family-of-curves dialogs: which parameter varies ("???", one of the study's
// parameters, or "Paramètres avancés" for a table of every parameter, one row per curve), its range by a
// number of curves or by a step, the value table with "Compléter", "Revenir" and the help.
//
// The dialog works on its own copy of the study's family: "Annuler" leaves the study as it was; after
// "Valider" the caller assigns GetReseau() into the study. The dialogs that also choose the quantity drawn
// show it on a first tab and write it into the family graph's axes.
class CDLOGReseau : public CADDialog {
    Q_OBJECT
public:
    // What opening does to a family not set yet: every dialog gives the value table a row of the study's
    // values; the titration and equilibrium dialogs also mark the family set.
    enum class Ouverture { Table, TableEtEtat };

    enum : int {
        kIdOnglets = 1518,
        kIdGroupe = 1155,
        kIdChoix = 3048,
        kIdDebut = 3049,
        kIdFin = 3050,
        kIdPas = 3051,
        kIdModeNombre = 3053,
        kIdModePas = 3054,
        kIdNombre = 3055,
        kIdLignes = 3057,
        kIdCompleter = 3060,
        kIdRevenir = 3032,
        kIdGrille = 1234,
    };
    static constexpr const char* kParametresAvances = "Paramètres avancés";

    CDLOGReseau(int templateId, const QString& titre, int helpContext, bool onglets, Ouverture ouverture,
                int notification, QWidget* parent = nullptr);

    // A family of more curves than the maximum is refused at "Valider" with the message; 0: no maximum.
    void SetMaxCourbes(int maximum, const std::string& message);
    // The whole list of the study's parameters as the list shows them, those a student is kept
    // from marked, which keep their place but cannot vary; `varie` is the hidden one the family varies (or -1),
    // which the list then shows chosen. SetDonnees gets the parameters shown alone.
    void SetParametresCaches(const std::vector<std::string>& noms, const std::vector<bool>& caches, int varie);

    // The family settings built from the controls (the quantity's axes first); valid while the dialog lives.
    const CDataReseau& GetReseau();

    CTableVariables* GetGrille() const { return m_grille; }
    QTabWidget* GetOnglets() const { return m_onglets; }
    QWidget* Controle(int id) const;

public slots:
    void OnRevenir();
    void OnCompleter();
    void accept() override;

protected:
    // The frame's part of SetDonnees: the study's family (copied), its parameter names and current values.
    // Derived dialogs copy their own lists first: the quantity controls are then set up and "Revenir" runs.
    void SetDonneesReseau(const CDataReseau& reseau, const std::vector<std::string>& noms,
                          const std::vector<double>& valeurs);
    // The first tab's page (tabbed dialogs only).
    QWidget* GetPageGrandeur() const { return m_pageGrandeur; }
    CDataReseau& Travail() { return m_reseau; }

    // The quantity controls: set up once the lists are known, loaded from the working family's axes at
    // "Revenir", checked at "Valider" (false keeps the dialog open), written into the axes by GetReseau.
    virtual void InitialiseGrandeur() {}
    virtual void ChargeGrandeur() {}
    virtual bool VerifieGrandeur() { return true; }
    virtual void EcritGrandeur() {}
    // The first tab became current or was left.
    virtual void AfficheGrandeur(bool) {}
    // The user (never the dialog itself) picked the parameter of that choice (1 to n): a study may then
    // propose its range with SetPlage.
    virtual void ParametreChoisi(int choix) { (void)choix; }
    void SetPlage(double debut, double fin);

private:
    void OnChoix();
    void OnModeIntervalle();
    void OnLignes(int lignes);
    void OnOnglet(int onglet);
    void ChargeControles();
    bool LitControles(bool messages);
    void ConstruitReseau();
    matrice LitGrille() const;
    // The list's entries: the choice each stands for (0 "???", 1 to n a parameter shown, n + 1 "Paramètres
    // avancés", -k - 1 the hidden parameter k of the whole list).
    int indexListe(int choix) const;
    void remplirListe();
    int choixListe(int index) const;

    Ouverture m_ouverture;
    CDataReseau m_reseau;
    CDataReseau m_sauve;
    std::vector<std::string> m_noms;
    std::vector<double> m_valeurs;
    matrice m_tableau{0, 0};
    int m_maxCourbes = 0;
    std::string m_messageMax;
    std::vector<std::string> m_nomsComplets;
    std::vector<bool> m_caches;
    int m_varieCache = -1;
    std::vector<int> m_entrees;

    // Fields exchanged with the controls.
    int m_choix = 0;
    double m_debut = 1.0;
    double m_fin = 1.0;
    int m_nombre = 1;
    double m_pas = 1.0;
    int m_modeIntervalle = 0;
    int m_lignes = 1;
    bool m_lignesActives = false;

    QTabWidget* m_onglets = nullptr;
    QWidget* m_pageGrandeur = nullptr;
    QGroupBox* m_groupe;
    QComboBox* m_comboChoix;
    QLabel* m_libelleDebut;
    QLineEdit* m_editDebut;
    QLabel* m_libelleFin;
    QLineEdit* m_editFin;
    QRadioButton* m_radioNombre;
    QRadioButton* m_radioPas;
    QSpinBox* m_editNombre;
    QLineEdit* m_editPas;
    QSpinBox* m_editLignes;
    QLabel* m_libelleLignes;
    QLabel* m_libelleCache;
    QPushButton* m_boutonCompleter;
    CTableVariables* m_grille;
};

// The family dialog of the intensity-potential study: the frame alone.
class CDLOGReseauCinRedox : public CDLOGReseau {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 467;
    static constexpr int kHelpContext = 13800;

    explicit CDLOGReseauCinRedox(QWidget* parent = nullptr);
    void SetDonnees(const CDataReseau& reseau, const std::vector<std::string>& noms,
                    const std::vector<double>& valeurs) {
        SetDonneesReseau(reseau, noms, valeurs);
    }
};
