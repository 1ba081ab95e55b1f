/*
 * Declares four modal editors for the vertical axes of kinetics graphs, two for a single reaction
 * and two for a mechanism. In each pair the secondary-axis dialog derives from the primary one and
 * adds a usage button group, a mode number and a copy of the primary axis. Axes come in through
 * SetDonnees, live as values inside the dialog, and go out through GetDonnees into objects the
 * caller owns.
 */
#pragma once

#include "core/graph2d/DataAxe.h"
#include "gui/ui/ADDialog.h"

#include <string>
#include <vector>

class CADTable;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// What the vertical axes of a kinetics graph show. The dialogs write axis codes only; the curves follow at
// the next drawing. "Revenir" goes back to the axes given, "Annuler" leaves the graph untouched.
class CDLOGGrapheCinetiqueAxeY : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 392;
    static constexpr int kHelpContext = 1360;
    explicit CDLOGGrapheCinetiqueAxeY(QWidget* parent = nullptr);

    void SetDonnees(const CDataAxe& ordonnee, int uniteTemps, const std::string& nom);
    void GetDonnees(CDataAxe& ordonnee) const;
    int GetChoix() const { return m_choix; }
    void SetChoix(int choix);
    QLineEdit* GetDeltaT() const { return m_deltaT; }
    QLineEdit* GetFonction() const { return m_fonction; }
    QRadioButton* Choix(int i) const;

public slots:
    void OnRevenir();
    void accept() override;

protected:
    // Lets the secondary dialog reuse this construction with its own identifiers and title: the
    // static constants are not virtual, so they have to be passed in.
    CDLOGGrapheCinetiqueAxeY(int templateId, int helpContext, const QString& titre, QWidget* parent);
    void charger(const CDataAxe& axe);
    // Virtual so that a refresh started in shared code also reaches the secondary dialog's
    // controls. During the base constructor a call still lands here, as the derived part does not
    // exist yet.
    virtual void actualiser();

    CDataAxe m_axe;
    CDataAxe m_sauve;
    std::string m_nom = "G";
    int m_choix = 0;
    double m_dt = 10.0;
    // These pointers have no initialiser, so the constructor must set each of them before anything
    // reads it.
    QGroupBox* m_groupe;
    QButtonGroup* m_radios;
    QLineEdit* m_fonction;
    QLabel* m_aide;
    QLabel* m_libelleDeltaT;
    QLineEdit* m_deltaT;
    QComboBox* m_unite;
    QWidget* m_haut;
};

class CDLOGGrapheCinetiqueAxeYY : public CDLOGGrapheCinetiqueAxeY {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 393;
    static constexpr int kHelpContext = 1560;
    explicit CDLOGGrapheCinetiqueAxeYY(QWidget* parent = nullptr);

    // Hides the inherited SetDonnees rather than overriding it: through a base pointer only the
    // single-axis form can be called, and the mode and primary axis would not be passed.
    void SetDonnees(const CDataAxe& secondaire, int mode, const CDataAxe& principal, int uniteTemps,
                    const std::string& nom);
    void GetDonnees(CDataAxe& secondaire, int& mode) const;
    int GetUsage() const;
    void SetUsage(int usage);

protected:
    void actualiser() override;

private:
    CDataAxe m_principal;
    int m_mode = 0;
    QButtonGroup* m_usages;
};

// The mechanism graph's axes: the abscissa (time, or a species' concentration or its logarithm) and the
// ordinate's choice with the species drawn, ticked in a grid.
class CDLOGGrapheMecanismeAxeY : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 394;
    static constexpr int kHelpContext = 1370;
    explicit CDLOGGrapheMecanismeAxeY(QWidget* parent = nullptr);

    void SetDonnees(const CDataAxe& abscisse, const CDataAxe& ordonnee, const std::vector<std::string>& especes);
    void GetDonnees(CDataAxe& abscisse, CDataAxe& ordonnee) const;
    int GetChoix() const { return m_choix; }
    void SetChoix(int choix);
    int GetAbscisse() const;
    void SetAbscisse(int abscisse);
    CADTable* GetGrille() const { return m_grille; }
    // The index must be 0 or 1, since the array holds two entries and nothing checks it. The
    // result is null until the combos have been created.
    QComboBox* Espece(int i) const { return m_especes[i]; }
    QLabel* GetNote() const { return m_note; }

public slots:
    void OnRevenir();
    void accept() override;

protected:
    CDLOGGrapheMecanismeAxeY(bool secondaire, int templateId, int helpContext, const QString& titre, QWidget* parent);
    void chargerOrdonnee(const CDataAxe& axe);
    void ecrireOrdonnee(CDataAxe& axe) const;
    virtual void actualiser();
    virtual void chargerAxes();

    bool m_secondaire;
    CDataAxe m_x, m_xSauve, m_y, m_ySauve;
    std::vector<std::string> m_nomsEspeces;
    int m_choix = 0;
    QGroupBox* m_groupe;
    QButtonGroup* m_radios;
    QLineEdit* m_fonction;
    QLabel* m_aide;
    QLabel* m_note;
    CADTable* m_grille;
    // The abscissa controls start at null, unlike the pointers above, so code shared with the
    // secondary dialog can test for them before use.
    QGroupBox* m_groupeAbscisse = nullptr;
    QButtonGroup* m_abscisses = nullptr;
    QComboBox* m_especes[2] = {nullptr, nullptr};
};

class CDLOGGrapheMecanismeAxeYY : public CDLOGGrapheMecanismeAxeY {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 395;
    static constexpr int kHelpContext = 1570;
    explicit CDLOGGrapheMecanismeAxeYY(QWidget* parent = nullptr);

    // Takes no abscissa, unlike the primary dialog's version, which it hides. The mode comes back
    // through the reference parameter of GetDonnees.
    void SetDonnees(const CDataAxe& secondaire, const std::vector<std::string>& especes, int mode,
                    const CDataAxe& principal);
    void GetDonnees(CDataAxe& secondaire, int& mode) const;
    int GetUsage() const;
    void SetUsage(int usage);

protected:
    void actualiser() override;
    void chargerAxes() override;

private:
    CDataAxe m_principal;
    int m_mode = 0;
    QButtonGroup* m_usages;
};

// The four dialogs registered with the graph page's "Axe Y..." and "Axe YY...".
void RegisterDialoguesAxesCinetique();
