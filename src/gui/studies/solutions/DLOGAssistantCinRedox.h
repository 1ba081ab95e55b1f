#pragma once

#include "gui/ui/ADDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

// "Choix des paramètres pour la cinétique d'oxydo-réduction": the user describes the curve (fast or slow
// system and where it leaves the axis, diffusion plateaus, a passivation peak of a metal); the set-up
// dialog turns the answers into alpha and log10 j0. Nothing is written to a study here.
class CDLOGAssistantCinRedox : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 301;
    static constexpr int kHelpContext = 13500;

    struct Donnees {
        bool oxEnSolution = true;
        bool redEnSolution = true;
        bool metal = false;
        int lent = 0; // 0 "Système rapide", 1 "Système lent"
        double departOx = 0.3;
        double departRed = 0.3;
        bool diffusionOx = false;
        bool diffusionRed = false;
        double palierOx = 1.0;
        double palierRed = 1.0;
        bool passivation = false;
        double potentielPic = 0.0;
        double jmax = 0.001;
        bool autre = false;
        bool autreEnSolution = false;
        bool diffusionAutre = false;
        double palierAutre = 1.0;
    };

    explicit CDLOGAssistantCinRedox(QWidget* parent = nullptr);

    // Before the dialog is shown: these become the values "Revenir" brings back.
    void SetDonnees(const Donnees& donnees);
    // After "Valider".
    const Donnees& GetDonnees() const { return m_donnees; }
    bool IsChange() const { return m_change; }

    void Revenir();
    // The five visibility rules.
    void MajControles();
    void accept() override;

private:
    void ecrireControles();
    // False (message, focus back) at a text that is no number or a slow system's departure not positive.
    bool lireControles();

    Donnees m_initiales;
    Donnees m_donnees;
    bool m_change = false;

    QRadioButton* m_rapide;
    QRadioButton* m_lent;
    QWidget* m_zoneLent;
    QLineEdit* m_departOx;
    QLineEdit* m_departRed;
    QCheckBox* m_diffusionOx;
    QWidget* m_zonePalierOx;
    QLineEdit* m_palierOx;
    QLabel* m_noticeOx;
    QCheckBox* m_diffusionRed;
    QWidget* m_zonePalierRed;
    QLineEdit* m_palierRed;
    QLabel* m_noticeRed;
    QCheckBox* m_diffusionAutre;
    QWidget* m_zonePalierAutre;
    QLineEdit* m_palierAutre;
    QWidget* m_groupePassivation;
    QCheckBox* m_passivation;
    QWidget* m_zonePic;
    QLineEdit* m_potentielPic;
    QLineEdit* m_jmax;
};
