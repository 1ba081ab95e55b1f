/*
 * Edits the user functions of one collection file, shown as a tree of categories, with the entry
 * fields below. UpdateArbre fills parallel lists from the file, and OnSelchangedArbre turns a tree
 * item into an index in them, m_selection, and the stored id, m_id. The handlers pass from state
 * to state through SetEtat, which shows and locks the widgets to match. m_remplissage is raised
 * while code fills the widgets, so that their signals are not taken for the user's work.
 * Validating tries the definition in the evaluator before the file is written.
 */
#include "gui/calculator/DLOGFonctionsHP.h"

#include "core/calculator/Calculateur.h"
#include "core/collections/CollectionCalculateur.h"
#include "core/app/UserMode.h"
#include "core/platform/Message.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

CDLOGFonctionsHP::CDLOGFonctionsHP(std::string chemin, QWidget* parent)
    : CADDialog(kTemplateId, parent), m_chemin(std::move(chemin)) {
    setWindowTitle(QStringLiteral("Fonctions intégrées au calculateur"));
    SetHelpContext(kHelpContext);
    resize(520, 560);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* liste = new QGroupBox(QStringLiteral("Liste des fonctions"), this);
    auto* colonne = new QVBoxLayout(liste);
    m_arbre = new QTreeWidget(liste);
    m_arbre->setObjectName(QStringLiteral("1140"));
    m_arbre->setHeaderHidden(true);
    colonne->addWidget(m_arbre);
    auto* boutons = new QHBoxLayout;
    m_ajouter = new QPushButton(QStringLiteral("Ajouter"), liste);
    m_ajouter->setObjectName(QStringLiteral("1646"));
    StyleButton(m_ajouter, QStringLiteral("Ajouter une Fonction à la liste"));
    m_supprimer = new QPushButton(QStringLiteral("Supprimer"), liste);
    m_supprimer->setObjectName(QStringLiteral("1648"));
    StyleButton(m_supprimer, QStringLiteral("Supprimer la Fonction sélectionnée"));
    boutons->addWidget(m_ajouter);
    boutons->addWidget(m_supprimer);
    boutons->addStretch();
    colonne->addLayout(boutons);
    contenu->addWidget(liste, 1);

    m_entree = new QGroupBox(QStringLiteral("Constante en cours "), this);
    m_entree->setObjectName(QStringLiteral("1023"));
    auto* champs = new QFormLayout(m_entree);
    m_categorie = new QLineEdit(m_entree);
    m_categorie->setObjectName(QStringLiteral("1009"));
    m_categorie->setToolTip(QStringLiteral("La catégorie à laquelle appartient la fonction"));
    m_syntaxe = new QLineEdit(m_entree);
    m_syntaxe->setObjectName(QStringLiteral("1683"));
    m_syntaxe->setToolTip(QStringLiteral("Syntaxe d'appel de la fonction : exemple f(x, y)"));
    m_definition = new QTextEdit(m_entree);
    m_definition->setObjectName(QStringLiteral("1684"));
    m_definition->setToolTip(QStringLiteral("Définition de la fonction : exemple x*y/(x+y)"));
    // Pasted text loses its formatting, which would be dropped anyway since the definition is read
    // back as plain text.
    m_definition->setAcceptRichText(false);
    m_definition->setMaximumHeight(60);
    m_description = new QTextEdit(m_entree);
    m_description->setObjectName(QStringLiteral("1010"));
    m_description->setToolTip(QStringLiteral("Une aide éventuelle sur la fonction"));
    m_description->setAcceptRichText(false);
    m_description->setMaximumHeight(60);
    champs->addRow(QStringLiteral("Catégorie :"), m_categorie);
    champs->addRow(QStringLiteral("Syntaxe :"), m_syntaxe);
    champs->addRow(QStringLiteral("Définition :"), m_definition);
    champs->addRow(QStringLiteral("Description : "), m_description);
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

    connect(m_ajouter, &QPushButton::clicked, this, &CDLOGFonctionsHP::OnAjouter);
    connect(m_supprimer, &QPushButton::clicked, this, &CDLOGFonctionsHP::OnSupprimer);
    connect(m_valider, &QPushButton::clicked, this, &CDLOGFonctionsHP::OnValider);
    connect(m_annuler, &QPushButton::clicked, this, &CDLOGFonctionsHP::OnAnnuler);
    connect(m_arbre, &QTreeWidget::currentItemChanged, this, &CDLOGFonctionsHP::OnSelchangedArbre);
    connect(m_categorie, &QLineEdit::textEdited, this, [this] { onEdition(false); });
    connect(m_syntaxe, &QLineEdit::textEdited, this, [this] { onEdition(false); });
    // Unlike textEdited of the line edits above, textChanged is also sent when code sets the text,
    // so the handlers that fill this field must raise m_remplissage first.
    connect(m_definition, &QTextEdit::textChanged, this, [this] { onEdition(false); });
    // The description is optional, so it is reported apart and does not count towards a complete
    // new entry.
    connect(m_description, &QTextEdit::textChanged, this, [this] { onEdition(true); });
    SetEtat(kRepos);
    UpdateArbre();
}

// Categories appear in the order in which they are first met: types A, B, A give the root A with
// the first and third functions, then B with the second.
void CDLOGFonctionsHP::UpdateArbre() {
    ListFonctions(m_chemin, m_ids, m_noms, m_types, m_actions, m_syntaxes, m_descriptions, m_aides, m_appels,
                  m_definitions, m_auteurs);
    // Clearing the tree can change its current item, and the signal would reach OnSelchangedArbre
    // while the tree is being rebuilt.
    m_remplissage = true;
    m_arbre->clear();
    std::vector<std::string> categories;
    for (const std::string& t : m_types)
        if (std::find(categories.begin(), categories.end(), t) == categories.end()) categories.push_back(t);
    for (const std::string& categorie : categories) {
        auto* racine = new QTreeWidgetItem(m_arbre, {QString::fromStdString(categorie)});
        for (std::size_t i = 0; i < m_noms.size() && i < m_types.size(); ++i)
            if (m_types[i] == categorie) new QTreeWidgetItem(racine, {QString::fromStdString(m_noms[i])});
    }
    m_arbre->expandAll();
    m_remplissage = false;
}

// The tree and the list buttons work only at rest or on a selection, which keeps m_selection and
// m_id fixed during an edit. For kSelection, m_selection must be set before the call, because the
// author of that function decides whether the fields are open.
void CDLOGFonctionsHP::SetEtat(int etat) {
    m_etat = etat;
    const bool libre = etat == kRepos || etat == kSelection;
    m_arbre->setEnabled(libre);
    m_ajouter->setEnabled(libre);
    m_supprimer->setEnabled(etat == kSelection);
    m_valider->setVisible(etat == kModifiee || etat == kNouvelleComplete);
    m_valider->setEnabled(etat != kSelection);
    m_valider->setText(etat == kNouvelleComplete ? QStringLiteral("Ajouter") : QStringLiteral("Modifier"));
    m_entree->setVisible(etat != kRepos);
    // A delivered function is shown, not edited.
    const bool livree = etat == kSelection && m_selection >= 0 &&
                        m_auteurs[static_cast<std::size_t>(m_selection)] == "AD";
    // Disabled fields take no typing, so a function by "AD" cannot reach kModifiee from here. In
    // every other state livree is false and the fields open again, which a new entry after a
    // delivered one depends on.
    for (QWidget* champ : std::initializer_list<QWidget*>{m_categorie, m_syntaxe, m_definition, m_description})
        champ->setEnabled(!livree);
    if (etat == kNouvelle && !m_remplissage && m_syntaxe->text().isEmpty() && m_definition->toPlainText().isEmpty()) {
        m_remplissage = true;
        // onEdition asks for a category before an entry is complete; with this one given, the
        // syntax and the definition are all the user has to fill in.
        m_categorie->setText(QStringLiteral("Fonction utilisateur"));
        m_description->clear();
        m_remplissage = false;
    }
}

// Ignored while the tree is filled or an entry is being edited.
void CDLOGFonctionsHP::OnSelchangedArbre() {
    if (m_remplissage || (m_etat != kRepos && m_etat != kSelection)) return;
    const QTreeWidgetItem* item = m_arbre->currentItem();
    // A category has no parent item and no function behind it; clicking one leaves the entry as it
    // was.
    if (!item || !item->parent()) return;
    const auto it = std::find(m_noms.begin(), m_noms.end(), item->text(0).toStdString());
    if (it == m_noms.end()) return;
    // The index is shared by all the lists UpdateArbre filled, so the type, syntax, definition,
    // description and id below belong to one function.
    m_selection = static_cast<int>(it - m_noms.begin());
    const auto i = static_cast<std::size_t>(m_selection);
    m_id = m_ids[i];
    // With one function already selected, setPlainText would otherwise reach onEdition in
    // kSelection and turn the mere choice of another into kModifiee, locking the tree.
    m_remplissage = true;
    m_categorie->setText(QString::fromStdString(m_types[i]));
    m_syntaxe->setText(QString::fromStdString(m_syntaxes[i]));
    m_definition->setPlainText(QString::fromStdString(m_definitions[i]));
    m_description->setPlainText(QString::fromStdString(m_descriptions[i]));
    m_remplissage = false;
    SetEtat(kSelection);
}

// Any edit of a selected function, its description included, makes it kModifiee. A new entry is
// judged again only when the category, syntax or definition changes: with "f(x)" and the default
// category it stays kNouvelle until a definition is typed.
void CDLOGFonctionsHP::onEdition(bool descriptionSeule) {
    if (m_remplissage) return;
    if (m_etat == kSelection) {
        SetEtat(kModifiee);
    } else if (!descriptionSeule && (m_etat == kNouvelle || m_etat == kNouvelleComplete)) {
        const bool complete = !m_syntaxe->text().trimmed().isEmpty() &&
                              !m_definition->toPlainText().trimmed().isEmpty() &&
                              !m_categorie->text().trimmed().isEmpty();
        SetEtat(complete ? kNouvelleComplete : kNouvelle);
    }
}

// The fields are emptied under m_remplissage because the state may still be kSelection, where
// clearing the definition would count as an edit. m_selection is dropped before SetEtat, as the
// new entry belongs to no listed function.
void CDLOGFonctionsHP::OnAjouter() {
    m_remplissage = true;
    m_syntaxe->clear();
    m_definition->clear();
    m_description->clear();
    m_remplissage = false;
    m_selection = -1;
    SetEtat(kNouvelle);
    m_syntaxe->setFocus();
}

void CDLOGFonctionsHP::OnAnnuler() {
    SetEtat(kRepos);
}

// The syntax and the definition are joined into one line for the evaluator, for example "f(x, y) =
// x*y/(x+y)". Nothing is stored unless it accepts that line.
void CDLOGFonctionsHP::OnValider() {
    if (m_etat != kModifiee && m_etat != kNouvelleComplete) return;
    const std::string syntaxe = m_syntaxe->text().trimmed().toStdString();
    const std::string definition = m_definition->toPlainText().trimmed().toStdString();
    const std::string texte = syntaxe + " = " + definition;
    std::string reponse;
    // A changed entry can have been emptied, since kModifiee is kept whatever the fields hold;
    // blanks are therefore refused here, before the evaluator is called.
    if (syntaxe.empty() || definition.empty() || GetCalculateur().Interpret(texte, reponse) != kCalcOk) {
        // The entry stays as typed, so that it can be corrected.
        ShowMessage("Erreur dans l'interprétation de : " + texte, MessageKind::error);
        return;
    }
    const FonctionRow row = FonctionUtilisateur(m_categorie->text().trimmed().toStdString(), syntaxe, definition,
                                                m_description->toPlainText().toStdString());
    // A change goes to the function stored under m_id; a complete new entry is added.
    if (m_etat == kModifiee) ModifyFonction(m_chemin, m_id, row);
    else AddFonction(m_chemin, row);
    UpdateArbre();
    // The flags are the reverse of those in the constants dialog: here only the functions have
    // changed. The call follows the write to the file.
    GetCalculateur().LoadTables(false, true);
    SetEtat(kRepos);
}

// The state and the index are both checked, because m_selection is used to read the lists.
void CDLOGFonctionsHP::OnSupprimer() {
    if (m_etat != kSelection || m_selection < 0) return;
    const auto i = static_cast<std::size_t>(m_selection);
    // A function by "AD" can be deleted only in kModeProf. The test comes before the question, so
    // nobody is asked to confirm a deletion that would then be refused.
    if (m_auteurs[i] == "AD" && GetUserMode() != kModeProf) {
        ShowMessage("Seul un professeur peut supprimer une fonction livrée avec Molvaria.", MessageKind::warning);
        return;
    }
    if (ShowMessage("Souhaitez vous vraiment supprimer cette Fonction", MessageKind::questionWarning) !=
        MessageAnswer::yes)
        return;
    // A copy, since UpdateArbre refills m_noms before the name is passed to the evaluator.
    const std::string nom = m_noms[i];
    DeleteFonction(m_chemin, m_id);
    UpdateArbre();
    // A deleted function is no longer defined.
    GetCalculateur().Oublie(nom);
    GetCalculateur().LoadTables(false, true);
    // The index pointed into the lists as they were before the deletion and would now name another
    // function or none.
    m_selection = -1;
    SetEtat(kRepos);
}
