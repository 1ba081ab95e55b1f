#pragma once

#include "core/simulation/DataReseau3D.h"
#include "gui/studies/common/DLOGReseau.h"
#include "gui/ui/ADDialog.h"

#include <QGroupBox>

#include <string>
#include <vector>

class CDataAxe;
class CEquilibre;
class CGrilleCases;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

inline constexpr int kMaxCourbesEquilibre = 200;
inline constexpr int kMaxPointsAxe3D = 500;

// The help beside a user's function: what the function knows (its variable, R and T0) and nothing else.
extern const char* const kAideFonctionAbscisse;
extern const char* const kAideFonctionOrdonnee;

// The ordinate of an equilibrium graph: the quantity ("???" first), its transformation (the quantity, ln, 1/x
// or the user's function of Y) and, for the quantities given per species, the grid of the species drawn.
class CGroupeOrdonneeEquilibre : public QGroupBox {
    Q_OBJECT
public:
    enum : int {
        kOrdonnee = 1023,
        kTransformation = 1019, // to 1022
        kFonction = 1907,
        kLibelleFonction = 1908,
        kAideFonction = 1029,
        kEspeces = 3035,
    };
    CGroupeOrdonneeEquilibre(const QString& titre, const QString& libelle, QWidget* parent);
    // The species of the grid.
    void SetEspeces(const std::vector<std::string>& especes);
    void Charge(const CDataAxe& axe);
    // The transformation radio from a stored code (the function text with it for 1700).
    void ChargeTransformation(int code, const std::string& fonction);
    // False (message shown) when the choice draws nothing.
    bool Verifie();
    // Quantity, item 0, transformation, function and species into the axis.
    void Ecrit(CDataAxe& axe) const;
    int GetCode() const;
    int GetTransformation() const;
    QComboBox* GetCombo() const { return m_combo; }
    CGrilleCases* GetGrille() const { return m_grille; }
    QRadioButton* GetRadio(int index) const { return m_radios[std::size_t(index)]; }
    QLineEdit* GetFonction() const { return m_fonction; }

private:
    void actualiser();
    QComboBox* m_combo;
    std::vector<QRadioButton*> m_radios;
    QLineEdit* m_fonction;
    QLabel* m_libelleFonction;
    QLabel* m_aide;
    CGrilleCases* m_grille;
    std::vector<std::string> m_especes;
};

// The abscissa of an equilibrium graph: "???", T, P, V, each initial amount or the extent, its transformation
// and its range with the unit. A stored range shows as stored; the quantity's own range comes only when the
// user picks another quantity.
class CGroupeAbscisseEquilibre : public QGroupBox {
    Q_OBJECT
public:
    enum : int {
        kAbscisse = 1018,
        kTransformation = 1014, // to 1017
        kFonction = 1024,
        kLibelleFonction = 1025,
        kAideFonction = 1028,
        kMinimum = 1026,
        kMaximum = 1027,
        kUnite = 1355,
    };
    explicit CGroupeAbscisseEquilibre(QWidget* parent);
    void SetEspeces(const std::vector<std::string>& especes);
    void Charge(const CDataAxe& axe);
    bool Verifie();
    // The code of the chosen entry, -1 for "???".
    int GetCode() const;
    // Quantity, entry number among the entries of its code, transformation, function and range.
    void Ecrit(CDataAxe& axe) const;
    // The code of each entry of the list, "???" (-1) first.
    const std::vector<int>& GetCodes() const { return m_codes; }
    QComboBox* GetCombo() const { return m_combo; }
    QRadioButton* GetRadio(int index) const { return m_radios[std::size_t(index)]; }
    QLabel* GetUnite() const { return m_unite; }

private:
    void actualiser();
    void uniteEtPlage(bool plage);
    std::vector<int> m_codes;
    QComboBox* m_combo;
    std::vector<QRadioButton*> m_radios;
    QLineEdit* m_fonction;
    QLabel* m_libelleFonction;
    QLabel* m_aide;
    QLineEdit* m_minimum;
    QLineEdit* m_maximum;
    QLabel* m_unite;
};

// The quantity drawn by an equilibrium family: the ordinate and abscissa groups on the first tab, written
// into the family graph's axes.
class CDLOGReseauEquilibre : public CDLOGReseau {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 403;
    static constexpr int kHelpContext = 31800;

    explicit CDLOGReseauEquilibre(QWidget* parent = nullptr);
    void SetDonnees(const CDataReseau& reseau, const std::vector<std::string>& parametres,
                    const std::vector<double>& valeurs, const std::vector<std::string>& especes);
    CGroupeOrdonneeEquilibre* GetOrdonnee() const { return m_ordonnee; }
    CGroupeAbscisseEquilibre* GetAbscisse() const { return m_abscisse; }

protected:
    void InitialiseGrandeur() override;
    void ChargeGrandeur() override;
    bool VerifieGrandeur() override;
    void EcritGrandeur() override;
    void ParametreChoisi(int choix) override;
    void AfficheGrandeur(bool premier) override;

private:
    void uniteParametre();
    std::vector<std::string> m_especes;
    QLabel* m_uniteParametre;
    CGroupeOrdonneeEquilibre* m_ordonnee;
    CGroupeAbscisseEquilibre* m_abscisse;
};

// The axes of an equilibrium graph: abscissa and main ordinate; "Revenir" shows the axes received again.
class CDLOGGrapheEquilibreAxeY : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 396;
    static constexpr int kHelpContext = 1380;
    explicit CDLOGGrapheEquilibreAxeY(QWidget* parent = nullptr);
    void SetDonnees(const CDataAxe& abscisse, const CDataAxe& ordonnee, const std::vector<std::string>& especes);
    // The quantity of the secondary axis when it has its own (mode 2): the abscissa must suit it too.
    void SetCodeSecondaire(int code) { m_codeSecondaire = code; }
    void GetDonnees(CDataAxe& abscisse, CDataAxe& ordonnee) const;
    void accept() override;
    CGroupeOrdonneeEquilibre* GetOrdonnee() const { return m_ordonnee; }
    CGroupeAbscisseEquilibre* GetAbscisse() const { return m_abscisse; }

private:
    CDataAxe m_abscisseRecue;
    CDataAxe m_ordonneeRecue;
    int m_codeSecondaire = -1;
    CGroupeOrdonneeEquilibre* m_ordonnee;
    CGroupeAbscisseEquilibre* m_abscisse;
};

// The secondary ordinate of an equilibrium graph and its mode: 0 none, 1 the main axis's quantity, 2 its own;
// "Revenir" shows the axis and mode received again.
class CDLOGGrapheEquilibreAxeYY : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 397;
    static constexpr int kHelpContext = 1580;
    explicit CDLOGGrapheEquilibreAxeYY(QWidget* parent = nullptr);
    void SetDonnees(const CDataAxe& secondaire, const CDataAxe& principal, int mode,
                    const std::vector<std::string>& especes);
    void GetDonnees(CDataAxe& secondaire, int& mode) const;
    // The code of the graph's abscissa, against which a quantity of its own (mode 2) is checked.
    void SetCodeAbscisse(int code) { m_codeAbscisse = code; }
    void accept() override;
    int GetMode() const;
    void SetMode(int mode);
    CGroupeOrdonneeEquilibre* GetOrdonnee() const { return m_ordonnee; }

private:
    CDataAxe m_secondaireRecu;
    void charger();
    CDataAxe m_principal;
    int m_modeRecu = 0;
    int m_codeAbscisse = -1;
    std::vector<QRadioButton*> m_modes;
    CGroupeOrdonneeEquilibre* m_ordonnee;
};

// Registers the two axis dialogs with the graph page.
void RegisterDialoguesAxesEquilibre();

// The surface of an equilibrium: the quantity (its transformation and, ticked in a grid, its species), the
// parameters along x and y, each by a count of points or by a step. "Valider" stays disabled, its tooltip saying what is missing, until a
// quantity and both parameters are chosen.
class CDLOGGraphe3DEquilibre : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 402;
    static constexpr int kHelpContext = 31900;
    enum : int {
        kGrandeur = 1023,
        kEspece = 3035,
        kParametreX = 1018,
        kDebutX = 1026,
        kFinX = 1027,
        kNombreX = 3058,
        kPasX = 3052,
        kModeNombreX = 3056,
        kModePasX = 3057,
        kUniteX = 1355,
        kParametreY = 3048,
        kDebutY = 3049,
        kFinY = 3050,
        kNombreY = 3055,
        kPasY = 3051,
        kModeNombreY = 3053,
        kModePasY = 3054,
        kUniteY = 1356,
    };

    explicit CDLOGGraphe3DEquilibre(QWidget* parent = nullptr);
    // The lists of GetListesReseau: the parameters with their current values, and the species.
    void SetDonnees(const CDataReseau3D& reseau, const std::vector<std::string>& parametres,
                    const std::vector<double>& valeurs, const std::vector<std::string>& especes);
    const CDataReseau3D& GetReseau3D() const { return m_reseau; }
    void accept() override;
    CGroupeOrdonneeEquilibre* GetOrdonnee() const { return m_ordonnee; }

    // The check of the entries (counts of points, a step already turned into its count); empty when they
    // make a surface, else the message.
    static std::string VerifieDonnees(int grandeur, int espece, int nbEspeces, int idX, int idY, double debutX,
                                      double finX, int nombreX, double debutY, double finY, int nombreY);
    // What "Valider" waits for, as its tooltip says it: empty when the choices are complete.
    static std::string ChoixManquant(bool grandeur, bool textesComplets, bool parametreX, bool parametreY);

private:
    struct Axe {
        QComboBox* choix;
        QLineEdit* debut;
        QLineEdit* fin;
        QRadioButton* modeNombre;
        QRadioButton* modePas;
        QLineEdit* nombre;
        QLineEdit* pas;
        QLabel* unite;
        std::vector<QWidget*> plage;
    };
    Axe creerAxe(QVBoxLayout* contenu, const QString& titre, int base);
    // The first ticked row of the species grid, -1 when none is.
    int especeCochee() const;
    void charger();
    void chargerAxe(Axe& a, int id, double debut, double fin, int valeurs, bool parPas);
    void onParametre(Axe& a, bool plage);
    void onMode(Axe& a);
    void verifierChoix();
    // The count of values an axis asks for, from its count or its step; false (message shown) on bad input.
    bool lireAxe(Axe& a, const char* lettre, double& debut, double& fin, int& valeurs, double& pas);
    CDataReseau3D m_reseau;
    std::vector<std::string> m_parametres;
    std::vector<double> m_valeurs;
    std::vector<std::string> m_especes;
    CGroupeOrdonneeEquilibre* m_ordonnee;
    Axe m_axeX{};
    Axe m_axeY{};
    QPushButton* m_valider = nullptr;
};

// The page's commands: true when "Valider" gave the study new settings.
bool EditeReseauEquilibre(QWidget* parent, CEquilibre& equilibre);
bool EditeGraphe3DEquilibre(QWidget* parent, CEquilibre& equilibre);
