/*
 * Lets the user build the reaction of a calorimetry from a list of species. A pick in the table
 * grid or a click in the species grid sets m_selection and decides which buttons are enabled; the
 * add, delete, clear and combustion slots then change m_especes and refresh the species grid and
 * the equation. The equation is balanced again from m_especes and the coefficient controls. Edits
 * stay in the controls and m_especes until ControlesVersSimulation writes the name and equation
 * into m_etude, while m_initial keeps the study as it was given, for a restore.
 */
#include "gui/studies/thermo/calorimetry/DLOGCaracteristiquesCalorimetrie.h"

#include "core/numeric/Vecteur.h"
#include "core/text/NumberFormat.h"
#include "gui/species/DLOGDataBaseThermo.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/common/GrilleBaseThermo.h"
#include "gui/studies/thermo/calorimetry/DLOGCacheCalorimetrie.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

using namespace EditionCalorimetrie;

// Builds the rows from top to bottom and makes the connections last. Buttons fetched with BoutonDe
// are only placed in this layout, while those from CreerBouton are made here.
CDLOGCaracteristiquesCalorimetrie::CDLOGCaracteristiquesCalorimetrie(QWidget* parent)
    : CDLOGCaracteristiquesEtude(kTemplateId, kTypeCalorimetrie, parent) {
    setWindowTitle(QStringLiteral("Caractéristiques de la simulation étudiée"));
    QVBoxLayout* contenu = GetContenu();
    auto* haut = new QHBoxLayout;
    haut->addWidget(new QLabel(QStringLiteral("Nom de la simulation :"), this));
    m_nom = CreerChamp(this, kNom);
    haut->addWidget(m_nom, 1);
    haut->addWidget(BoutonDe(kNouvelle));
    haut->addWidget(BoutonDe(kMessage));
    contenu->addLayout(haut);

    auto* milieu = new QHBoxLayout;
    m_grilleBase = new CGrilleBaseThermo(kOngletsBase, kGrilleBase, 1, this);
    m_grilleBase->setMinimumSize(420, 260);
    milieu->addWidget(m_grilleBase, 3);
    auto* boutons = new QVBoxLayout;
    m_ajouter = CreerBouton(this, kAjouter, QStringLiteral("Ajouter"),
                            QStringLiteral("Effacer l'espèce sélectionnée à la liste des espèces de l'équilibre"));
    m_supprimer = CreerBouton(this, kSupprimer, QStringLiteral("Supprimer"),
                              QStringLiteral("Supprimer l'espèce sélectionnée de la liste des espèces de "
                                             "l'équilibre"));
    m_toutSupprimer = CreerBouton(this, kToutSupprimer, QStringLiteral("Tout supprimer"),
                                  QStringLiteral("Effacer la liste des espèces de l'équilibre étudié"));
    m_combustion = CreerBouton(this, kCombustion, QStringLiteral("Combustion"),
                               QStringLiteral("Equation bilan de la combustion de la première espèce de la liste"));
    for (QPushButton* b : {m_ajouter, m_supprimer, m_toutSupprimer, m_combustion})
        boutons->addWidget(b);
    boutons->addStretch(1);
    milieu->addLayout(boutons);
    auto* droite = new QVBoxLayout;
    m_grilleEspeces = CreerGrille(this, 2);
    // The id as object name lets the widget be found by number, as the two radio buttons below can
    // be.
    m_grilleEspeces->setObjectName(QString::number(kGrilleEspeces));
    m_grilleEspeces->SetNumberCols(1);
    m_grilleEspeces->horizontalHeader()->hide();
    m_grilleEspeces->verticalHeader()->hide();
    // Cells only mirror m_especes; a text typed in one would no longer match the list that is
    // balanced.
    m_grilleEspeces->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grilleEspeces->setMinimumWidth(140);
    droite->addWidget(m_grilleEspeces, 1);
    droite->addWidget(new QLabel(QStringLiteral("(La première doit être un réactif)"), this));
    milieu->addLayout(droite, 1);
    contenu->addLayout(milieu, 1);

    auto* groupe = new QGroupBox(QStringLiteral("Coefficients stoechiométriques"), this);
    auto* g = new QHBoxLayout(groupe);
    m_tousEntiers = new QRadioButton(QStringLiteral("Tous entiers"), groupe);
    m_tousEntiers->setObjectName(QString::number(kTousEntiers));
    m_imposer = new QRadioButton(QStringLiteral("Imposer à l'espèce n° "), groupe);
    m_imposer->setObjectName(QString::number(kImposer));
    m_espece = CreerChamp(groupe, kEspeceImposee);
    m_espece->setMaximumWidth(50);
    m_coefficient = CreerChamp(groupe, kCoefficientImpose);
    m_coefficient->setMaximumWidth(50);
    // The list type is spelled out because the pointers have different widget types, from which no
    // common type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{m_tousEntiers, m_imposer, m_espece,
                                                      new QLabel(QStringLiteral("le coefficient"), groupe),
                                                      m_coefficient})
        g->addWidget(w);
    g->addStretch(1);
    contenu->addWidget(groupe);
    auto* ligneEquation = new QHBoxLayout;
    ligneEquation->addWidget(new QLabel(QStringLiteral("Equation :"), this));
    m_equation = CreerChamp(this, kEquation);
    ligneEquation->addWidget(m_equation, 1);
    contenu->addLayout(ligneEquation);

    auto* bas = new QHBoxLayout;
    BoutonDe(kBaseDonnees)->setToolTip(QStringLiteral("Accés à la base de données thermodynamiques"));
    for (QPushButton* b : {BoutonDe(kBaseDonnees), BoutonDe(kCollection), BoutonDe(kCache)})
        bas->addWidget(b);
    bas->addStretch(1);
    contenu->addLayout(bas);

    connect(m_grilleBase, &CGrilleBaseThermo::FormuleChoisie, this, &CDLOGCaracteristiquesCalorimetrie::OnFormuleChoisie);
    // An addition made in the table grid brings its own formula, so it works whatever the enabled
    // state of the Ajouter button.
    connect(m_grilleBase, &CGrilleBaseThermo::FormuleAjoutee, this, [this](const QString& f) {
        m_selection = S(f);
        OnAjouter();
    });
    // Only clicks matter here; the row comes from the grid's m_clickRow, not from the signal's
    // arguments.
    connect(m_grilleEspeces, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgClic) OnClicEspece(m_grilleEspeces->m_clickRow);
    });
    connect(m_ajouter, &QPushButton::clicked, this, &CDLOGCaracteristiquesCalorimetrie::OnAjouter);
    connect(m_supprimer, &QPushButton::clicked, this, &CDLOGCaracteristiquesCalorimetrie::OnSupprimer);
    connect(m_toutSupprimer, &QPushButton::clicked, this, &CDLOGCaracteristiquesCalorimetrie::OnToutSupprimer);
    connect(m_combustion, &QPushButton::clicked, this, &CDLOGCaracteristiquesCalorimetrie::OnCombustion);
    // The signals clicked and textEdited come from the user only, so setChecked and setText in
    // ApresRevenir do not balance the equation several times over.
    for (QRadioButton* r : {m_tousEntiers, m_imposer})
        connect(r, &QRadioButton::clicked, this, &CDLOGCaracteristiquesCalorimetrie::UpdateEquation);
    for (QLineEdit* e : {m_espece, m_coefficient})
        connect(e, &QLineEdit::textEdited, this, &CDLOGCaracteristiquesCalorimetrie::UpdateEquation);
    resize(900, 560);
}

// Both copies must be in place before OnRevenir, because a restore copies m_initial over m_etude.
void CDLOGCaracteristiquesCalorimetrie::SetSimulation(const CEquilibre& etude) {
    m_etude = etude;
    m_initial = etude;
    OnRevenir();
}

// Touches the study only; the controls show it again once SimulationVersControles has run.
void CDLOGCaracteristiquesCalorimetrie::RestaurerInitiale() {
    m_etude = m_initial;
}

// Puts the coefficient controls back to "-1 imposed on species 1", the negative sign fitting a
// first species that must be a reactant. Setting controls from code emits neither clicked nor
// textEdited, so UpdateEquation has to be called here.
void CDLOGCaracteristiquesCalorimetrie::ApresRevenir() {
    m_coefficient->setText(QStringLiteral("-1"));
    m_espece->setText(QStringLiteral("1"));
    m_imposer->setChecked(true);
    m_grilleBase->SetOnglet(0);
    UpdateEquation();
    setEtatBoutons(0);
}

// Rebuilds m_especes in the order of the reaction, so that row i of the grid is species i of the
// equation.
void CDLOGCaracteristiquesCalorimetrie::SimulationVersControles() {
    m_nom->setText(Q(m_etude.GetNom()));
    m_especes.clear();
    const CReaction& r = m_etude.GetReaction();
    for (int i = 0; i < r.GetSize(); ++i)
        m_especes.push_back(r.GetAt(i)->GetFormuleEtat(false));
    m_equation->setText(Q(r.GetEquation()));
    updateGrilleEspeces();
    // On the first fill the species field is still empty, and the reaction's own equation stays
    // until ApresRevenir has set the defaults. With an empty list UpdateEquation changes nothing.
    if (!m_espece->text().isEmpty()) UpdateEquation();
    setEtatBoutons(0);
}

bool CDLOGCaracteristiquesCalorimetrie::ControlesVersSimulation() {
    m_etude.SetNom(S(m_nom->text()));
    // The same equation keeps the reaction as the page left it: its amounts, temperature and data.
    const std::string equation = S(m_equation->text());
    const CReaction& r = m_etude.GetReaction();
    // An empty or undefined reaction is set from the text even when the texts are equal. Changing
    // only the name therefore leaves a defined reaction alone.
    if (equation != r.GetEquation() || r.IsEmpty() || m_etude.GetDefini() <= 0) m_etude.SetReaction(equation);
    m_etude.SetType(kTypeCalorimetrie);
    return true;
}

// A field that does not read as a number, or a species outside 1 to kEspeceMax, leaves the default
// of Coefficients. The species is truncated and the coefficient rounded: "2.7" gives species 2,
// and "-1.5" gives -2, since lround rounds halves away from zero.
EditionCalorimetrie::Coefficients CDLOGCaracteristiquesCalorimetrie::coefficients() const {
    Coefficients c;
    c.entiers = m_tousEntiers->isChecked();
    double v = 0.0;
    if (LireNombreChamp(m_espece, v) && v >= 1 && v <= kEspeceMax) c.espece = static_cast<int>(v);
    if (LireNombreChamp(m_coefficient, v)) c.valeur = static_cast<int>(std::lround(v));
    return c;
}

// Returns at once on an empty list, so whoever empties the list must clear the equation too. The
// text from Equilibrer is shown whatever v and reussi hold.
void CDLOGCaracteristiquesCalorimetrie::UpdateEquation() {
    if (m_especes.empty()) return;
    vecteur v;
    bool reussi = false;
    m_equation->setText(Q(Equilibrer(m_especes, coefficients(), v, reussi)));
}

// Keeps grid row i equal to index i of m_especes, which OnClicEspece and OnSupprimer rely on.
void CDLOGCaracteristiquesCalorimetrie::updateGrilleEspeces() {
    m_grilleEspeces->SetNumberRows(static_cast<int>(m_especes.size()));
    for (int i = 0; i < static_cast<int>(m_especes.size()); ++i)
        m_grilleEspeces->SetCellText(0, i, m_especes[std::size_t(i)]);
    m_grilleEspeces->RedrawAll();
}

// kind is 0 for no selection, 1 for a formula picked in the table and 2 for a species clicked in
// the list; other values are ignored. Call it after a change of m_especes, because two of the
// buttons depend on its content.
void CDLOGCaracteristiquesCalorimetrie::setEtatBoutons(int kind) {
    if (kind < 0 || kind > 2) return;
    m_ajouter->setEnabled(kind == 1);
    m_supprimer->setEnabled(kind == 2);
    m_toutSupprimer->setEnabled(!m_especes.empty());
    // The kind is tested first, so the balance is tried only for a formula from the table.
    m_combustion->setEnabled(kind == 1 && CanBalanceCombustion(m_especes, m_selection, coefficients()));
}

void CDLOGCaracteristiquesCalorimetrie::OnFormuleChoisie(const QString& formule) {
    m_selection = S(formule);
    setEtatBoutons(m_selection.empty() ? 0 : 1);
}

// A click outside the filled rows empties the selection and disables adding and deleting. The row
// is kept as received, and OnSupprimer checks its range again.
void CDLOGCaracteristiquesCalorimetrie::OnClicEspece(int row) {
    m_ligneEspece = row;
    m_selection = row >= 0 && row < static_cast<int>(m_especes.size()) ? m_especes[std::size_t(row)] : std::string();
    setEtatBoutons(m_selection.empty() ? 0 : 2);
}

// The species goes to the end, so the first one remains the reactant. Duplicates are accepted:
// adding the same formula twice gives two rows.
void CDLOGCaracteristiquesCalorimetrie::OnAjouter() {
    if (!m_selection.empty()) m_especes.push_back(m_selection);
    updateGrilleEspeces();
    UpdateEquation();
    setEtatBoutons(0);
}

// Deletes by row and not by formula, so that of two equal species the clicked one goes.
void CDLOGCaracteristiquesCalorimetrie::OnSupprimer() {
    if (m_ligneEspece >= 0 && m_ligneEspece < static_cast<int>(m_especes.size()))
        m_especes.erase(m_especes.begin() + m_ligneEspece);
    // Forgetting the row keeps a second call from erasing the species that moved up into its
    // place.
    m_ligneEspece = -1;
    updateGrilleEspeces();
    UpdateEquation();
    // UpdateEquation leaves the field alone for an empty list, and the equation of the last
    // species would otherwise stay.
    if (m_especes.empty()) m_equation->clear();
    setEtatBoutons(0);
}

void CDLOGCaracteristiquesCalorimetrie::OnToutSupprimer() {
    m_especes.clear();
    m_equation->clear();
    updateGrilleEspeces();
    setEtatBoutons(0);
}

void CDLOGCaracteristiquesCalorimetrie::OnCombustion() {
    // The new list is computed from the old one and the selected formula, then replaces it whole.
    m_especes = ListeCombustion(m_especes, m_selection);
    updateGrilleEspeces();
    UpdateEquation();
}

void CDLOGCaracteristiquesCalorimetrie::OnBaseDeDonnees() {
    CDLOGDataBaseThermo dlg(this);
    ExecDialog(dlg);
}

// Returns true only if the dialog was accepted.
bool CDLOGCaracteristiquesCalorimetrie::EditerCache() {
    CDLOGCacheCalorimetrie dlg(this);
    dlg.SetCache(IsModeEleve(), m_etude.GetCache());
    return ExecDialog(dlg) == QDialog::Accepted;
}
