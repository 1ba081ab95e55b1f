#pragma once

#include "gui/ui/ADDialog.h"

#include <string>

class CSimulation;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// The alert a teacher leaves on a simulation, shown when the simulation is displayed; the user may ask not
// to see it again.
class CDLOGMessageAlerte : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 461;
    static constexpr int kHelpContext = 4022;

    explicit CDLOGMessageAlerte(QWidget* parent = nullptr);
    void SetMessage(const std::string& message);
    bool IsNePlusAfficher() const { return m_nePlusAfficher > 0; }

    void accept() override;

private:
    int m_nePlusAfficher = 0;
    QPlainTextEdit* m_texte;
    QCheckBox* m_check;
};

// The student view of a simulation's information and alert, both read-only.
class CDLOGMessageSimulation : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 457;
    static constexpr int kHelpContext = 4021;

    explicit CDLOGMessageSimulation(QWidget* parent = nullptr);
    void SetMessages(const std::string& informations, const std::string& alerte, bool verrouille);
    std::string GetInformations() const { return m_informationsAffichees; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void OnRevenir();

private:
    std::string m_informations;
    std::string m_alerte;
    bool m_verrouille = false;
    std::string m_informationsAffichees;
    QPlainTextEdit* m_editInformations;
    QPlainTextEdit* m_editAlerte;
    QPushButton* m_revenir;
};

// The teacher view: the three texts and the lock, all editable.
class CDLOGMessageSimulationProf2 : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 456;
    static constexpr int kHelpContext = 4020;

    explicit CDLOGMessageSimulationProf2(QWidget* parent = nullptr);
    void SetMessages(const std::string& informations, const std::string& informationsProf,
                     const std::string& alerte, bool verrouille);
    void GetMessages(std::string& informations, std::string& informationsProf, std::string& alerte,
                     bool& verrouille) const;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void OnRevenir();

private:
    std::string m_informations;
    std::string m_informationsProf;
    std::string m_alerte;
    bool m_verrouille = false;
    std::string m_informationsAffichees;
    std::string m_informationsProfAffichees;
    std::string m_alerteAffichee;
    int m_verrouilleAffiche = 0;
    QPlainTextEdit* m_editInformations;
    QPlainTextEdit* m_editInformationsProf;
    QPlainTextEdit* m_editAlerte;
    QCheckBox* m_check;
};

// What every study page does when it displays a simulation: shows its alert when there is one to show and
// records whether it should be shown again. Closing with "Fermer" and the box ticked stops it; Esc or the
// close box leave it to be shown again. Returns whether the alert was shown.
bool AfficherAlerteSimulation(CSimulation& simulation, QWidget* parent = nullptr);

// The message button of every set-up dialog: the student or teacher view by the user mode, and what comes
// back after "Valider" written into the dialog's copy of the simulation. Returns whether it was validated.
bool EditerMessagesSimulation(CSimulation& simulation, QWidget* parent = nullptr);
