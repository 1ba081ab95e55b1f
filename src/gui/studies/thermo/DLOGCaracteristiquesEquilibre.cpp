/*
 * Lets the user pick species into a list and balances the equation again after each change to the
 * list, to the balancing mode or to the imposed values. A click in the base grid or in the species
 * grid records the selection and sets which buttons are enabled; adding or removing then edits
 * m_especes, redraws the grid and calls UpdateEquation. The settings go at once into the working
 * copy m_equilibre, but its reaction is set only in ControlesVersSimulation. m_initial keeps the
 * study as it was given, for a restore. The caller's study is replaced only when the dialog is
 * accepted.
 */
#include "gui/studies/thermo/DLOGCaracteristiquesEquilibre.h"

#include "core/platform/Message.h"
#include "core/species/FormulaHelpers.h"
#include "core/studies/thermo/equilibrium/PanneauEquilibre.h"
#include "core/text/NumberFormat.h"
#include "gui/species/DLOGDataBaseThermo.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/common/GrilleBaseThermo.h"
#include "gui/studies/thermo/DLOGCacheEquilibre.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The integer of a field while the user types: false for anything else, without a message.
bool entierSaisi(const QLineEdit* champ, int& valeur) {
    double x = 0.0;
    // The bound is tested before the cast, so the conversion to int cannot overflow. 2.5 is
    // refused because its floor is 2. On failure valeur is left untouched, which UpdateEquation
    // relies on to keep the last good number.
    if (!LireNombreChamp(champ, x) || x != std::floor(x) || std::fabs(x) > 1e6) return false;
    valeur = static_cast<int>(x);
    return true;
}

} // namespace

// The Ajouter, Supprimer and Tout supprimer buttons must be created here with their ids, because
// SetEtatBoutons and UpdateEquation fetch them through BoutonDe and use the result without a test.
CDLOGCaracteristiquesEquilibre::CDLOGCaracteristiquesEquilibre(QWidget* parent)
    : CDLOGCaracteristiquesEtude(kTemplateId, 30, parent) {
    setWindowTitle(QStringLiteral("Caractéristiques de la simulation étudiée"));
    QVBoxLayout* contenu = GetContenu();

    auto* haut = new QHBoxLayout;
    haut->addWidget(CreerLibelle(this, 1076, QStringLiteral("Nom de la simulation :")));
    m_champNom = CreerChamp(this, kNom);
    haut->addWidget(m_champNom, 1);
    haut->addWidget(BoutonDe(kNouvelle));
    haut->addWidget(BoutonDe(kMessage));
    contenu->addLayout(haut);

    auto* milieu = new QHBoxLayout;
    m_base = new CGrilleBaseThermo(kOnglets, kGrilleBase, 1, this);
    m_base->setMinimumSize(420, 300);
    milieu->addWidget(m_base, 3);

    auto* groupe = new QGroupBox(QStringLiteral("Espèces intervenant dans la réaction"), this);
    auto* g = new QVBoxLayout(groupe);
    m_grilleEspeces = CreerGrille(groupe, 2);
    m_grilleEspeces->setObjectName(QString::number(kGrilleEspeces));
    m_grilleEspeces->horizontalHeader()->hide();
    m_grilleEspeces->verticalHeader()->hide();
    m_grilleEspeces->SetNumberCols(1);
    m_grilleEspeces->SetColumnKind(0, CADTable::kColonneLectureSeule);
    m_grilleEspeces->setMinimumSize(150, 160);
    g->addWidget(m_grilleEspeces, 1);
    g->addWidget(new QLabel(QStringLiteral("(La première doit être un réactif)"), groupe));
    auto* ajouter = CreerBouton(groupe, kAjouter, QStringLiteral("Ajouter"),
                                QStringLiteral("Ajouter l'espèce sélectionnée à la liste des espèces de l'équilibre"));
    auto* supprimer =
        CreerBouton(groupe, kSupprimer, QStringLiteral("Supprimer"),
                    QStringLiteral("Supprimer l'espèce sélectionnée de la liste des espèces de l'équilibre"));
    auto* tout = CreerBouton(groupe, kToutSupprimer, QStringLiteral("Tout supprimer"),
                             QStringLiteral("Effacer la liste des espèces de l'équilibre étudié"));
    for (QPushButton* b : {ajouter, supprimer, tout})
        g->addWidget(b);
    milieu->addWidget(groupe, 2);
    contenu->addLayout(milieu, 1);

    auto* coefficients = new QGroupBox(QStringLiteral("Coefficients stoechiométriques"), this);
    auto* c = new QGridLayout(coefficients);
    m_tousEntiers = new QRadioButton(QStringLiteral("Tous entiers"), coefficients);
    m_tousEntiers->setObjectName(QString::number(kTousEntiers));
    m_imposer = new QRadioButton(QStringLiteral("Imposer à l'espèce n° "), coefficients);
    m_imposer->setObjectName(QString::number(kImposer));
    // The two choices exclude each other, and their ids match the mode values 0 and 1.
    // UpdateEquation does not read these ids, it tests whether m_imposer is checked.
    auto* radios = new QButtonGroup(this);
    radios->addButton(m_tousEntiers, 0);
    radios->addButton(m_imposer, 1);
    m_champNumero = CreerChamp(coefficients, kNumero);
    m_champCoefficient = CreerChamp(coefficients, kCoefficient);
    for (QLineEdit* e : {m_champNumero, m_champCoefficient}) {
        e->setAlignment(Qt::AlignCenter);
        e->setMaximumWidth(60);
    }
    c->addWidget(m_tousEntiers, 0, 0);
    c->addWidget(m_imposer, 1, 0);
    c->addWidget(m_champNumero, 1, 1);
    c->addWidget(new QLabel(QStringLiteral("un coefficient algébrique de : "), coefficients), 1, 2);
    c->addWidget(m_champCoefficient, 1, 3);
    c->setColumnStretch(4, 1);
    contenu->addWidget(coefficients);

    auto* equation = new QHBoxLayout;
    equation->addWidget(CreerLibelle(this, 1960, QStringLiteral("Equation bilan :")));
    m_champEquation = CreerChamp(this, kEquation, true);
    equation->addWidget(m_champEquation, 1);
    contenu->addLayout(equation);

    auto* bas = new QHBoxLayout;
    BoutonDe(kBaseDonnees)->setToolTip(QStringLiteral("Accés à la base de données thermodynamiques"));
    for (QPushButton* b : {BoutonDe(kBaseDonnees), BoutonDe(kCollection), BoutonDe(kCache)})
        bas->addWidget(b);
    bas->addStretch(1);
    contenu->addLayout(bas);
    // Shown (by user mode at the click) so that a teacher reaches the hidden data of the study.
    BoutonDe(kCache)->setVisible(true);

    connect(m_base, &CGrilleBaseThermo::FormuleChoisie, this, [this](const QString& f) { ChoisirFormule(S(f)); });
    // The formula is selected first because OnAjouter takes what it adds from m_formule. This path
    // does not go through the Ajouter button, so it works whatever the state of that button.
    connect(m_base, &CGrilleBaseThermo::FormuleAjoutee, this, [this](const QString& f) {
        ChoisirFormule(S(f));
        OnAjouter();
    });
    // A change of sheet disables Ajouter and Supprimer until something is picked again.
    connect(m_base->GetOnglets(), &QTabBar::currentChanged, this, [this] { SetEtatBoutons(0); });
    connect(m_grilleEspeces, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgClic) ChoisirEspece(m_grilleEspeces->m_clickRow);
    });
    connect(ajouter, &QPushButton::clicked, this, &CDLOGCaracteristiquesEquilibre::OnAjouter);
    connect(supprimer, &QPushButton::clicked, this, &CDLOGCaracteristiquesEquilibre::OnSupprimer);
    connect(tout, &QPushButton::clicked, this, &CDLOGCaracteristiquesEquilibre::OnToutSupprimer);
    // The signals clicked and textEdited come from the user only, not from setChecked or setText.
    // SimulationVersControles can therefore fill the controls one by one without the equation
    // being balanced from a half-filled page.
    connect(m_tousEntiers, &QRadioButton::clicked, this, &CDLOGCaracteristiquesEquilibre::UpdateEquation);
    connect(m_imposer, &QRadioButton::clicked, this, &CDLOGCaracteristiquesEquilibre::UpdateEquation);
    connect(m_champNumero, &QLineEdit::textEdited, this, &CDLOGCaracteristiquesEquilibre::UpdateEquation);
    connect(m_champCoefficient, &QLineEdit::textEdited, this, &CDLOGCaracteristiquesEquilibre::UpdateEquation);
    resize(820, 620);
}

// Both copies are set before OnRevenir, so that a restore from m_initial gives back this same
// study.
void CDLOGCaracteristiquesEquilibre::SetSimulation(const CEquilibre& equilibre) {
    m_equilibre = equilibre;
    m_initial = equilibre;
    OnRevenir();
}

// Ajouter and Supprimer follow the state, but Tout supprimer follows the list, so call this after
// m_especes has changed and not before.
void CDLOGCaracteristiquesEquilibre::SetEtatBoutons(int etat) {
    if (etat < 0 || etat > 2) return;
    m_etatBoutons = etat;
    BoutonDe(kAjouter)->setEnabled(etat == 1);
    BoutonDe(kSupprimer)->setEnabled(etat == 2);
    BoutonDe(kToutSupprimer)->setEnabled(!m_especes.empty());
}

void CDLOGCaracteristiquesEquilibre::ChoisirFormule(const std::string& formule) {
    m_formule = formule;
    SetEtatBoutons(formule.empty() ? 0 : 1);
}

// A click on a row that holds no species, or a negative row, clears the selection and gives state
// 0.
void CDLOGCaracteristiquesEquilibre::ChoisirEspece(int ligne) {
    const bool rempli = ligne >= 0 && ligne < static_cast<int>(m_especes.size());
    m_ligneEspece = rempli ? ligne : -1;
    SetEtatBoutons(rempli ? 2 : 0);
}

void CDLOGCaracteristiquesEquilibre::OnAjouter() {
    if (m_formule.empty()) return;
    // The size is tested before the push, so the list cannot grow past kEspecesPanneau through
    // this method. The refusal leaves the list, the selection and the buttons as they were.
    if (static_cast<int>(m_especes.size()) >= kEspecesPanneau) {
        ShowMessage(kMessageSeptiemeEspece, MessageKind::warning);
        return;
    }
    m_especes.push_back(m_formule);
    UpdateGrilleEspeces();
    UpdateEquation();
    SetEtatBoutons(0);
}

void CDLOGCaracteristiquesEquilibre::OnSupprimer() {
    if (m_ligneEspece < 0 || m_ligneEspece >= static_cast<int>(m_especes.size())) return;
    m_especes.erase(m_especes.begin() + m_ligneEspece);
    // The rows below have moved up, so the old index would now point at the next species, and a
    // second call would delete that one too.
    m_ligneEspece = -1;
    UpdateGrilleEspeces();
    UpdateEquation();
    SetEtatBoutons(0);
}

void CDLOGCaracteristiquesEquilibre::OnToutSupprimer() {
    m_especes.clear();
    m_ligneEspece = -1;
    UpdateGrilleEspeces();
    UpdateEquation();
    SetEtatBoutons(0);
}

// The row count is set before the texts so that each species has its cell. SetCellText takes the
// column first, then the row.
void CDLOGCaracteristiquesEquilibre::UpdateGrilleEspeces() {
    m_grilleEspeces->SetNumberRows(static_cast<int>(m_especes.size()));
    for (int i = 0; i < static_cast<int>(m_especes.size()); ++i)
        m_grilleEspeces->SetCellText(0, i, m_especes[std::size_t(i)]);
    m_grilleEspeces->RedrawAll();
}

// Reads the mode and the two numbers from the controls, writes them to the working copy, then
// balances m_especes. The controls must already show the study's own values, since whatever they
// hold overwrites its settings.
void CDLOGCaracteristiquesEquilibre::UpdateEquation() {
    const int mode = m_imposer->isChecked() ? 1 : 0;
    // A number not yet typed keeps the last one: the field is checked at "Valider" only.
    int numero = m_equilibre.GetEspeceImposee() + 1;
    int coefficient = m_equilibre.GetCoefficientImpose();
    entierSaisi(m_champNumero, numero);
    entierSaisi(m_champCoefficient, coefficient);
    m_equilibre.SetModeEquilibrage(mode);
    // The field counts species from 1 and the study from 0: a typed 3 is stored as 2, while
    // BalanceReaction below receives 3.
    m_equilibre.SetEspeceImposee(numero - 1);
    m_equilibre.SetCoefficientImpose(coefficient);
    BalanceReaction(m_especes, mode == 0, numero, coefficient, m_equation, m_coefficients);
    m_champEquation->setText(Q(m_equation));
    // SimulationVersControles fills the list without calling SetEtatBoutons, so the button is
    // brought up to date here as well.
    BoutonDe(kToutSupprimer)->setEnabled(!m_especes.empty());
}

void CDLOGCaracteristiquesEquilibre::SimulationVersControles() {
    m_champNom->setText(Q(m_equilibre.GetNom()));
    m_especes.clear();
    m_equilibre.GetReaction().GetFormules(m_especes);
    UpdateGrilleEspeces();
    {
        const QSignalBlocker b1(m_tousEntiers), b2(m_imposer);
        (m_equilibre.GetModeEquilibrage() == 0 ? m_tousEntiers : m_imposer)->setChecked(true);
    }
    m_champNumero->setText(QString::number(m_equilibre.GetEspeceImposee() + 1));
    m_champCoefficient->setText(QString::number(m_equilibre.GetCoefficientImpose()));
    // This comes last because UpdateEquation copies the radio buttons and both fields back into
    // m_equilibre. Called earlier, it would replace the study's settings with those left from the
    // previous display.
    UpdateEquation();
}

// Checks the typed numbers strictly, unlike UpdateEquation, which passes over a bad one in
// silence. Both fields are checked even when "Tous entiers" is chosen. On failure the focus goes
// to the field concerned and neither the name nor the reaction is changed.
bool CDLOGCaracteristiquesEquilibre::ControlesVersSimulation() {
    int numero = 0, coefficient = 0;
    if (!LireChampEntier(m_champNumero, "Imposer à l'espèce n°", 1, 20, numero)) {
        m_champNumero->setFocus();
        return false;
    }
    if (!LireChampEntier(m_champCoefficient, "coefficient algébrique", -1000000, 1000000, coefficient)) {
        m_champCoefficient->setFocus();
        return false;
    }
    // The equation is balanced again from the fields just checked, so the comparison below uses a
    // current m_equation.
    UpdateEquation();
    m_equilibre.SetNom(S(m_champNom->text()));
    // The same equation keeps the reaction's data, the amounts and values typed on the page among them.
    const CReaction& r = m_equilibre.GetReaction();
    // An empty reaction, or a study whose defined mark is not positive, is set even when the text
    // is the same. Since r refers to the reaction inside m_equilibre, do not rely on it after
    // SetReaction.
    if (m_equation != r.GetEquation() || r.IsEmpty() || m_equilibre.GetDefini() <= 0)
        m_equilibre.SetReaction(m_equation);
    return true;
}

// The code of hidden data goes into the working copy, so it reaches the caller only if this set-up
// dialog is accepted too.
bool CDLOGCaracteristiquesEquilibre::EditerCache() {
    CDLOGCacheEquilibre dlg(this);
    dlg.SetCache(IsModeEleve(), m_equilibre.GetCache());
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    m_equilibre.SetCache(dlg.GetCode());
    return true;
}

// Nothing is read back from the database dialog: species enter the list through m_base only.
void CDLOGCaracteristiquesEquilibre::OnBaseDeDonnees() {
    CDLOGDataBaseThermo dlg(this);
    ExecDialog(dlg);
}

void CDLOGCaracteristiquesEquilibre::ApresRevenir() {
    m_base->SetOnglet(0);
    SetEtatBoutons(0);
}

// Works on the dialog's own copy. A cancel returns false and leaves equilibre as it was, including
// after changes already made in the nested dialogs.
bool EditeCaracteristiquesEquilibre(QWidget* parent, CEquilibre& equilibre) {
    CDLOGCaracteristiquesEquilibre dlg(parent);
    dlg.SetSimulation(equilibre);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    equilibre = dlg.GetSimulation();
    return true;
}
