/*
 * Edits the user constants of one collection file through a small state machine. UpdateListe reads
 * the file into parallel lists and the grid, and OnSelectionTable copies a row into the entry
 * fields. Typing there moves the state on through onEdition, and SetEtat alone decides from the
 * state what is shown and enabled. OnValider and OnSupprimer write to the file, read the list
 * again, bring the shared evaluator up to date and return to rest.
 */
#include "gui/calculator/DLOGConstantesHP.h"

#include "core/calculator/Calculateur.h"
#include "core/collections/CollectionCalculateur.h"
#include "core/platform/Message.h"
#include "gui/ui/ADTable.h"

#include <QFormLayout>
#include <cctype>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDLOGConstantesHP::CDLOGConstantesHP(std::string chemin, QWidget* parent)
    : CADDialog(kTemplateId, parent), m_chemin(std::move(chemin)) {
    setWindowTitle(QStringLiteral("Constantes intégrées au calculateur"));
    SetHelpContext(kHelpContext);
    resize(460, 440);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* liste = new QGroupBox(QStringLiteral("Liste des constantes "), this);
    auto* colonne = new QVBoxLayout(liste);
    m_grille = new CADTable(liste);
    m_grille->CreateTable(QRect(0, 0, 300, 200), liste, 1234, 1, false);
    m_grille->SetNumberCols(2);
    m_grille->SetCellText(0, -1, "Nom");
    m_grille->SetCellText(1, -1, "Valeur");
    // The cells cannot be typed in, so a change has to go through the entry fields and the check
    // in OnValider.
    m_grille->SetColumnKind(0, CADTable::kColonneLectureSeule);
    m_grille->SetColumnKind(1, CADTable::kColonneLectureSeule);
    m_grille->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    colonne->addWidget(m_grille);
    auto* boutons = new QHBoxLayout;
    m_ajouter = new QPushButton(QStringLiteral("Ajouter"), liste);
    m_ajouter->setObjectName(QStringLiteral("1646"));
    StyleButton(m_ajouter, QStringLiteral("Ajouter une constante à la liste"));
    m_supprimer = new QPushButton(QStringLiteral("Supprimer"), liste);
    m_supprimer->setObjectName(QStringLiteral("1648"));
    StyleButton(m_supprimer, QStringLiteral("Supprimer la constante sélectionnée"));
    boutons->addWidget(m_ajouter);
    boutons->addWidget(m_supprimer);
    boutons->addStretch();
    colonne->addLayout(boutons);
    contenu->addWidget(liste, 1);

    m_entree = new QGroupBox(QStringLiteral("Constante en cours "), this);
    m_entree->setObjectName(QStringLiteral("1023"));
    auto* champs = new QFormLayout(m_entree);
    m_nom = new QLineEdit(m_entree);
    m_nom->setObjectName(QStringLiteral("1683"));
    m_valeur = new QLineEdit(m_entree);
    m_valeur->setObjectName(QStringLiteral("1684"));
    champs->addRow(QStringLiteral("Nom :"), m_nom);
    champs->addRow(QStringLiteral("Valeur : "), m_valeur);
    auto* actions = new QHBoxLayout;
    m_valider = new QPushButton(QStringLiteral("Modifier"), m_entree);
    m_valider->setObjectName(QStringLiteral("1634"));
    StyleButton(m_valider, QStringLiteral("Valider l'action en cours"));
    m_annuler = new QPushButton(QStringLiteral("Annuler"), m_entree);
    m_annuler->setObjectName(QStringLiteral("1966"));
    StyleButton(m_annuler, QStringLiteral("Annuler l'action en cours"));
    actions->addWidget(m_valider);
    actions->addWidget(m_annuler);
    champs->addRow(actions);
    contenu->addWidget(m_entree);

    AddHelpButton();
    QPushButton* fermer = AddOkButton(QStringLiteral("Fermer"));
    StyleButton(fermer, QString::fromUtf8(kTipFermer));

    connect(m_ajouter, &QPushButton::clicked, this, &CDLOGConstantesHP::OnAjouter);
    connect(m_supprimer, &QPushButton::clicked, this, &CDLOGConstantesHP::OnSupprimer);
    connect(m_valider, &QPushButton::clicked, this, &CDLOGConstantesHP::OnValider);
    connect(m_annuler, &QPushButton::clicked, this, &CDLOGConstantesHP::OnAnnuler);
    // textEdited is sent for typing only, not for setText or clear. OnSelectionTable and OnAjouter
    // can thus fill or empty the fields without being taken for an edit.
    connect(m_nom, &QLineEdit::textEdited, this, &CDLOGConstantesHP::onEdition);
    connect(m_valeur, &QLineEdit::textEdited, this, &CDLOGConstantesHP::onEdition);
    // Both a click and a move of the current cell select. The row is asked of the grid, not taken
    // from the message.
    connect(m_grille, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgClic || message == CADTable::kMsgCelluleCourante)
            OnSelectionTable(m_grille->currentRow());
    });
    // SetEtat uses the grid, the buttons and the entry group, so it can run only after all of them
    // are created.
    SetEtat(kRepos);
    UpdateListe();
}

// The row number in the grid is also the index into the three lists, which OnSelectionTable relies
// on. It must run after each change of the file, or a row would lead to the id of another
// constant.
void CDLOGConstantesHP::UpdateListe() {
    ListConstantes(m_chemin, m_noms, m_valeurs, m_ids);
    m_grille->SetNumberRows(static_cast<int>(m_noms.size()));
    for (std::size_t i = 0; i < m_noms.size(); ++i) {
        m_grille->SetCellText(0, static_cast<int>(i), m_noms[i]);
        m_grille->SetCellText(1, static_cast<int>(i), m_valeurs[i]);
    }
    m_grille->RedrawAll();
}

// Once an entry is being changed or added, the grid and both list buttons are locked, so m_id
// cannot move to another row before the user validates or cancels. The validation button appears
// only when there is something to validate: as Modifier in kModifiee, as Ajouter in
// kNouvelleComplete. In kNouvelle the fields are shown without it.
void CDLOGConstantesHP::SetEtat(int etat) {
    m_etat = etat;
    const bool libre = etat == kRepos || etat == kSelection;
    m_grille->setEnabled(libre);
    m_ajouter->setEnabled(libre);
    m_supprimer->setEnabled(etat == kSelection);
    m_valider->setVisible(etat == kModifiee || etat == kNouvelleComplete);
    m_valider->setEnabled(etat != kSelection);
    m_valider->setText(etat == kNouvelleComplete ? QStringLiteral("Ajouter") : QStringLiteral("Modifier"));
    m_entree->setVisible(etat != kRepos);
}

// Messages from the grid are ignored while an entry is being edited, since they would overwrite
// what was typed. A row outside the lists, such as -1 for no current row, hides the entry again.
void CDLOGConstantesHP::OnSelectionTable(int ligne) {
    if (m_etat != kRepos && m_etat != kSelection) return;
    if (ligne < 0 || ligne >= static_cast<int>(m_ids.size())) {
        SetEtat(kRepos);
        return;
    }
    const auto i = static_cast<std::size_t>(ligne);
    // The id is kept rather than the row, because the file functions find the constant by id.
    m_id = m_ids[i];
    m_nom->setText(QString::fromStdString(m_noms[i]));
    m_valeur->setText(QString::fromStdString(m_valeurs[i]));
    SetEtat(kSelection);
}

// The first keystroke on a selected constant makes it kModifiee, and typing the old text back does
// not undo that; only validating or cancelling does. A new entry goes both ways: name "k" without
// a value is kNouvelle, adding "2" makes it kNouvelleComplete, and erasing the 2 takes it back.
void CDLOGConstantesHP::onEdition() {
    if (m_etat == kSelection) SetEtat(kModifiee);
    else if ((m_etat == kNouvelle || m_etat == kNouvelleComplete))
        SetEtat(!m_nom->text().trimmed().isEmpty() && !m_valeur->text().trimmed().isEmpty() ? kNouvelleComplete
                                                                                           : kNouvelle);
}

void CDLOGConstantesHP::OnAjouter() {
    m_nom->clear();
    m_valeur->clear();
    SetEtat(kNouvelle);
    m_nom->setFocus();
}

// Nothing has been written at this point, so hiding the entry is enough; the next selection or
// addition replaces the text left in the fields.
void CDLOGConstantesHP::OnAnnuler() {
    SetEtat(kRepos);
}

// The order matters: the name is checked, then the evaluator tries the definition, and only then
// does the file change. A refusal leaves file, list and state as they are.
void CDLOGConstantesHP::OnValider() {
    if (m_etat != kModifiee && m_etat != kNouvelleComplete) return;
    const std::string nom = m_nom->text().trimmed().toStdString();
    const std::string valeur = m_valeur->text().trimmed().toStdString();
    const std::string texte = nom + " = " + valeur;
    std::string reponse;
    // A name that is no identifier would make the check an expression, not a definition.
    bool identifiant = !nom.empty() && (std::isalpha(static_cast<unsigned char>(nom[0])) || nom[0] == '_');
    // Every character must be a letter, a digit or an underscore: "k_2" passes, "2k" fails on its
    // first character and "f(x)" on the bracket. The cast is needed because isalnum is undefined
    // for the negative values a plain char can hold.
    for (char c : nom)
        identifiant = identifiant && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!identifiant || GetCalculateur().Interpret(texte, reponse) != kCalcOk) {
        // The entry stays as typed, so that it can be corrected.
        ShowMessage("Erreur dans l'interprétation de : " + texte, MessageKind::error);
        return;
    }
    // kModifiee replaces the constant stored under m_id; the only other state that gets here is
    // kNouvelleComplete, which adds one.
    if (m_etat == kModifiee) ModifyConstante(m_chemin, m_id, nom, valeur);
    else AddConstante(m_chemin, nom, valeur);
    UpdateListe();
    GetCalculateur().LoadTables(true, false);
    SetEtat(kRepos);
}

void CDLOGConstantesHP::OnSupprimer() {
    if (m_etat != kSelection) return;
    if (ShowMessage("Souhaitez vous vraiment supprimer cette constante", MessageKind::questionWarning) !=
        MessageAnswer::yes)
        return;
    // The name has to be found before the deletion, because UpdateListe refills m_noms and the
    // evaluator is told to forget the constant by name. If the id is not in the list the name
    // stays empty and that step is skipped.
    const auto it = std::find(m_ids.begin(), m_ids.end(), m_id);
    const std::string nom = it == m_ids.end() ? std::string() : m_noms[static_cast<std::size_t>(it - m_ids.begin())];
    DeleteConstante(m_chemin, m_id);
    UpdateListe();
    // A deleted constant is no longer defined.
    if (!nom.empty()) GetCalculateur().Oublie(nom);
    GetCalculateur().LoadTables(true, false);
    SetEtat(kRepos);
}
