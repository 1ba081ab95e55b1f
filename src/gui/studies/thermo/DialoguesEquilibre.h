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
class QLineEdit;
class QRadioButton;

inline constexpr int kMaxCourbesEquilibre = 200;
inline constexpr int kMaxPointsAxe3D = 500;

// The ordinate of an equilibrium graph: the quantity, "???" for a code of no quantity, and for the
// quantities given per species the grid of the species drawn.
class CGroupeOrdonneeEquilibre : public QGroupBox {
    Q_OBJECT
public:
    enum : int { kOrdonnee = 1014, kEspeces = 1026 };
    CGroupeOrdonneeEquilibre(const QString& titre, QWidget* parent);
    void SetEspeces(const std::vector<std::string>& especes);
    void Charge(const CDataAxe& axe);
    // False (message shown) when the choice draws nothing.
    bool Verifie();
    // The quantity and species into the axis; a quantity kept keeps its transformation.
    void Ecrit(CDataAxe& axe) const;
    QComboBox* GetCombo() const { return m_combo; }
    CGrilleCases* GetGrille() const { return m_grille; }

private:
    void actualiser();
    QComboBox* m_combo;
    CGrilleCases* m_grille;
    std::vector<std::string> m_especes;
};

// The abscissa of an equilibrium graph: T, P, V or an initial amount, and its range. A stored range shows as
// stored; the parameter's own range comes only when the user picks another parameter.
class CGroupeAbscisseEquilibre : public QGroupBox {
    Q_OBJECT
public:
    enum : int { kAbscisse = 1019, kMinimum = 1024, kMaximum = 1025 };
    explicit CGroupeAbscisseEquilibre(QWidget* parent);
    void SetEspeces(const std::vector<std::string>& especes);
    void Charge(const CDataAxe& axe);
    bool Verifie();
    void Ecrit(CDataAxe& axe) const;
    QComboBox* GetCombo() const { return m_combo; }

private:
    QComboBox* m_combo;
    QLineEdit* m_minimum;
    QLineEdit* m_maximum;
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

private:
    std::vector<std::string> m_especes;
    CGroupeOrdonneeEquilibre* m_ordonnee;
    CGroupeAbscisseEquilibre* m_abscisse;
};

// The axes of an equilibrium graph: abscissa and main ordinate.
class CDLOGGrapheEquilibreAxeY : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 396;
    static constexpr int kHelpContext = 1380;
    explicit CDLOGGrapheEquilibreAxeY(QWidget* parent = nullptr);
    void SetDonnees(const CDataAxe& abscisse, const CDataAxe& ordonnee, const std::vector<std::string>& especes);
    void GetDonnees(CDataAxe& abscisse, CDataAxe& ordonnee) const;
    void accept() override;
    CGroupeOrdonneeEquilibre* GetOrdonnee() const { return m_ordonnee; }
    CGroupeAbscisseEquilibre* GetAbscisse() const { return m_abscisse; }

private:
    CDataAxe m_abscisseRecue;
    CDataAxe m_ordonneeRecue;
    CGroupeOrdonneeEquilibre* m_ordonnee;
    CGroupeAbscisseEquilibre* m_abscisse;
};

// The secondary ordinate of an equilibrium graph and its mode: 0 none, 1 the main axis's quantity, 2 its own.
class CDLOGGrapheEquilibreAxeYY : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 397;
    static constexpr int kHelpContext = 1580;
    explicit CDLOGGrapheEquilibreAxeYY(QWidget* parent = nullptr);
    void SetDonnees(const CDataAxe& secondaire, const CDataAxe& principal, int mode,
                    const std::vector<std::string>& especes);
    void GetDonnees(CDataAxe& secondaire, int& mode) const;
    void accept() override;
    int GetMode() const;
    void SetMode(int mode);
    CGroupeOrdonneeEquilibre* GetOrdonnee() const { return m_ordonnee; }

private:
    CDataAxe m_secondaireRecu;
    CDataAxe m_principal;
    std::vector<QRadioButton*> m_modes;
    CGroupeOrdonneeEquilibre* m_ordonnee;
};

// Registers the two axis dialogs with the graph page.
void RegisterDialoguesAxesEquilibre();

// The surface of an equilibrium: the quantity (and its species), the parameter along x by a count of
// points, the parameter along y by a count or a step.
class CDLOGGraphe3DEquilibre : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 402;
    static constexpr int kHelpContext = 31900;
    enum : int { kGrandeur = 1023, kParametreX = 1018, kParametreY = 3048, kEspece = 1027 };

    explicit CDLOGGraphe3DEquilibre(QWidget* parent = nullptr);
    // The lists of GetListesReseau: the quantities (n and x per species included), the parameters with
    // their current values.
    void SetDonnees(const CDataReseau3D& reseau, const std::vector<std::string>& parametres,
                    const std::vector<double>& valeurs, const std::vector<std::string>& especes);
    const CDataReseau3D& GetReseau3D() const { return m_reseau; }
    void accept() override;

    // The check of the entries; empty when they make a surface, else the message.
    static std::string VerifieDonnees(int grandeur, int espece, int nbEspeces, int idX, int idY, double debutX,
                                      double finX, int nombreX, double debutY, double finY, int nombreY);

private:
    void charger();
    void onParametre(QComboBox* combo, QLineEdit* debut, QLineEdit* fin);
    CDataReseau3D m_reseau;
    std::vector<std::string> m_parametres;
    std::vector<double> m_valeurs;
    std::vector<std::string> m_especes;
    QComboBox* m_grandeur;
    QComboBox* m_espece;
    QComboBox* m_x;
    QComboBox* m_y;
    QLineEdit* m_debutX;
    QLineEdit* m_finX;
    QLineEdit* m_nombreX;
    QLineEdit* m_debutY;
    QLineEdit* m_finY;
    QLineEdit* m_nombreY;
};

// The page's commands: true when "Valider" gave the study new settings.
bool EditeReseauEquilibre(QWidget* parent, CEquilibre& equilibre);
bool EditeGraphe3DEquilibre(QWidget* parent, CEquilibre& equilibre);
