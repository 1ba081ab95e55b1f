/*
 * Shows and edits the messages attached to a simulation: a start alert, a student view and a
 * teacher view. Each of the two views keeps the texts it was given apart from those it will
 * return: SetMessages stores the first, "Revenir" puts them back in the fields, and accept copies
 * the fields into the second. The two functions at the end apply the rules: they decide which
 * dialog to run and write to the simulation only after it has ended. SetMessages therefore has to
 * come before the dialog runs, and the results are read after it was accepted.
 */
#include "gui/ui/DLOGMessageSimulation.h"

#include "core/app/UserMode.h"
#include "core/simulation/Simulation.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

// Adds a text field that shares the spare height with its neighbours. With a title the field is
// wrapped in a group box, whose layout becomes its owner's; without one it goes straight into the
// layout. The number serves as the object name.
QPlainTextEdit* addTextGroup(QVBoxLayout* layout, QWidget* parent, const QString& title, int id, bool readOnly) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setReadOnly(readOnly);
    // Tab moves to the next control instead of being typed into the text.
    edit->setTabChangesFocus(true);
    if (title.isEmpty()) {
        layout->addWidget(edit, 1);
        return edit;
    }
    auto* group = new QGroupBox(title, parent);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(edit);
    layout->addWidget(group, 1);
    return edit;
}

QPushButton* addRevenir(CADDialog* dialog) {
    auto* button = new QPushButton(QStringLiteral("Revenir"), dialog->GetBand());
    button->setObjectName(QStringLiteral("3032"));
    CADDialog::StyleButton(button, QString::fromUtf8(CADDialog::kTipRevenir));
    // Enter should not set off a button that throws away what was typed. The click is connected by
    // each dialog to its own OnRevenir.
    button->setAutoDefault(false);
    dialog->GetBandLayout()->addWidget(button);
    return button;
}

} // namespace

// --- alert ------------------------------------------------------------------------------------------------
CDLOGMessageAlerte::CDLOGMessageAlerte(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Attention !"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* content = CreateLayoutWithBand();
    m_texte = addTextGroup(content, this, QString(), 1303, true);
    m_check = new QCheckBox(QStringLiteral("Ne plus afficher cette alerte pour cette simulation"), this);
    m_check->setObjectName(QStringLiteral("1319"));
    content->addWidget(m_check);
    AddHelpButton();
    AddOkButton(QStringLiteral("Fermer"));
    resize(420, 260);
}

void CDLOGMessageAlerte::SetMessage(const std::string& message) {
    m_texte->setPlainText(toQ(message));
}

void CDLOGMessageAlerte::accept() {
    // The tick is taken over only here, so a dialog closed in another way does not pass it on.
    m_nePlusAfficher = m_check->isChecked() ? 1 : 0;
    CADDialog::accept();
}

// --- student view ------------------------------------------------------------------------------------------
CDLOGMessageSimulation::CDLOGMessageSimulation(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Informations sur la simulation"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* content = CreateLayoutWithBand();
    m_editInformations = addTextGroup(content, this, QString(), 1300, true);
    m_editAlerte = addTextGroup(content, this, QStringLiteral("Attention"), 1303, true);
    AddHelpButton();
    m_revenir = addRevenir(this);
    AddOkButton();
    AddCancelButton();
    connect(m_revenir, &QPushButton::clicked, this, &CDLOGMessageSimulation::OnRevenir);
    resize(460, 360);
}

void CDLOGMessageSimulation::SetMessages(const std::string& informations, const std::string& alerte,
                                         bool verrouille) {
    // The given texts are stored first because OnRevenir fills the fields from them; the first
    // display and a later return thus go through the same code.
    m_informations = informations;
    m_alerte = alerte;
    m_verrouille = verrouille;
    m_informationsAffichees = informations;
    OnRevenir();
}

void CDLOGMessageSimulation::showEvent(QShowEvent* event) {
    // Applies the lock before the window appears: a locked text is greyed and has no "Revenir"
    // button.
    m_editInformations->setEnabled(!m_verrouille);
    m_revenir->setVisible(!m_verrouille);
    CADDialog::showEvent(event);
}

void CDLOGMessageSimulation::OnRevenir() {
    // Goes back to what SetMessages received, and sets the returned text to it as well.
    m_informationsAffichees = m_informations;
    m_editInformations->setPlainText(toQ(m_informations));
    m_editAlerte->setPlainText(toQ(m_alerte));
    m_editInformations->setEnabled(!m_verrouille);
    m_revenir->setVisible(!m_verrouille);
}

void CDLOGMessageSimulation::accept() {
    // Takes the text from the field; until then GetInformations would give the text that was set.
    m_informationsAffichees = m_editInformations->toPlainText().toStdString();
    CADDialog::accept();
}

// --- teacher view -------------------------------------------------------------------------------------------
CDLOGMessageSimulationProf2::CDLOGMessageSimulationProf2(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Informations sur la simulation"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* content = CreateLayoutWithBand();
    m_editInformations = addTextGroup(content, this, QStringLiteral("Informations toujours disponibles"), 1300, false);
    m_editInformationsProf =
        addTextGroup(content, this, QStringLiteral("Informations cachées en mode élève"), 1301, false);
    m_check = new QCheckBox(QStringLiteral("Informations non modifiables en mode élève"), this);
    m_check->setObjectName(QStringLiteral("1302"));
    content->addWidget(m_check);
    m_editAlerte = addTextGroup(content, this,
                                QStringLiteral("Message d'alerte lors de l'affichage de la simulation"), 1303, false);
    AddHelpButton();
    QPushButton* revenir = addRevenir(this);
    AddOkButton();
    AddCancelButton();
    connect(revenir, &QPushButton::clicked, this, &CDLOGMessageSimulationProf2::OnRevenir);
    resize(480, 520);
}

void CDLOGMessageSimulationProf2::SetMessages(const std::string& informations, const std::string& informationsProf,
                                              const std::string& alerte, bool verrouille) {
    m_informations = informations;
    m_informationsProf = informationsProf;
    m_alerte = alerte;
    m_verrouille = verrouille;
    // Fills the fields and also the values returned by GetMessages, so these are defined before
    // any OK.
    OnRevenir();
}

void CDLOGMessageSimulationProf2::showEvent(QShowEvent* event) {
    CADDialog::showEvent(event);
}

void CDLOGMessageSimulationProf2::OnRevenir() {
    // Both sides are reset together, the returned copies and the fields. If only the fields were,
    // GetMessages could still give values from an earlier OK.
    m_informationsAffichees = m_informations;
    m_informationsProfAffichees = m_informationsProf;
    m_alerteAffichee = m_alerte;
    m_verrouilleAffiche = m_verrouille ? 1 : 0;
    m_editInformations->setPlainText(toQ(m_informations));
    m_editInformationsProf->setPlainText(toQ(m_informationsProf));
    m_editAlerte->setPlainText(toQ(m_alerte));
    m_check->setChecked(m_verrouille);
}

void CDLOGMessageSimulationProf2::accept() {
    // What was typed enters the returned copies only here, so a cancelled dialog leaves them as
    // they were.
    m_informationsAffichees = m_editInformations->toPlainText().toStdString();
    m_informationsProfAffichees = m_editInformationsProf->toPlainText().toStdString();
    m_alerteAffichee = m_editAlerte->toPlainText().toStdString();
    m_verrouilleAffiche = m_check->isChecked() ? 1 : 0;
    CADDialog::accept();
}

void CDLOGMessageSimulationProf2::GetMessages(std::string& informations, std::string& informationsProf,
                                              std::string& alerte, bool& verrouille) const {
    informations = m_informationsAffichees;
    informationsProf = m_informationsProfAffichees;
    alerte = m_alerteAffichee;
    // The lock is kept as 0 or 1 and becomes a bool again here.
    verrouille = m_verrouilleAffiche > 0;
}

// --- caller rules -------------------------------------------------------------------------------------------
bool AfficherAlerteSimulation(CSimulation& simulation, QWidget* parent) {
    // False means that no alert was shown; once the dialog has run the result is true, however it
    // was closed.
    if (!simulation.IsAlerteAAfficher()) return false;
    CDLOGMessageAlerte dlg(parent);
    dlg.SetMessage(simulation.GetMessageAlerte());
    const int result = ExecDialog(dlg);
    // The condition covers both tests: 0 is passed only when the dialog was accepted with the box
    // ticked. Ticked but cancelled gives 1, so the alert is not switched off by accident.
    simulation.SetAlerteAffichee(result == QDialog::Accepted && dlg.IsNePlusAfficher() ? 0 : 1);
    return true;
}

bool EditerMessagesSimulation(CSimulation& simulation, QWidget* parent) {
    if (GetUserMode() == kModeEleve) {
        // A lock on an empty text does not count, so the view then opens unlocked.
        const bool verrouille =
            simulation.IsInformationsVerrouillees() && !simulation.GetInformationsCompletes().empty();
        CDLOGMessageSimulation dlg(parent);
        dlg.SetMessages(simulation.GetInformationsCompletes(), simulation.GetMessageAlerte(), verrouille);
        if (ExecDialog(dlg) != QDialog::Accepted) return false;
        // Read and confirmed as it was, the teacher's text keeps its lock.
        if (!verrouille && dlg.GetInformations() != simulation.GetInformationsCompletes()) {
            simulation.SetInformations(dlg.GetInformations());
            simulation.SetInformationsVerrouillees(false);
        }
        // True means confirmed, not changed: it is also returned when nothing was written.
        return true;
    }
    // Every mode other than the student's gets the full view, including the hidden text and the
    // lock.
    CDLOGMessageSimulationProf2 dlg(parent);
    dlg.SetMessages(simulation.GetInformationsCompletes(), simulation.GetInformationsCacheesCompletes(),
                    simulation.GetMessageAlerte(), simulation.IsInformationsVerrouillees());
    // A cancel returns before the first setter, so the simulation keeps all its messages.
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    std::string informations, informationsProf, alerte;
    bool verrouille = false;
    dlg.GetMessages(informations, informationsProf, alerte, verrouille);
    // Unlike in the student's case the four values are written without comparison, even when none
    // was changed.
    simulation.SetInformations(informations);
    simulation.SetInformationsCachees(informationsProf);
    simulation.SetMessageAlerte(alerte);
    simulation.SetInformationsVerrouillees(verrouille);
    return true;
}
