/*
 * Shows one category of thermodynamic records as a grid of formulas and the record of the clicked
 * cell as a column of properties. SetEtat drives the screen: state 0 is idle, 1 consults a record,
 * 2 has changes to it, 6 is a blank record opened on an empty cell and 5 the same once typed in. A
 * click leads to 1 or 6, typing to 2 or 5, and Enregistrer writes the rows back before the return
 * to 0. The formula in the cell is the key used to load, modify and delete.
 */
#include "gui/species/DLOGDataBaseThermo.h"

#include "core/platform/Message.h"
#include "core/species/DataThermo.h"
#include "core/species/EditionEspeces.h"
#include "core/species/RecordDataBaseThermo.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/ADTable.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kGrilleCategorie = 1;
constexpr int kGrilleProprietes = 2;
constexpr const char* kQuestionSupprimer = "Souhaitez-vous vraiment supprimer cette donnée ?";
} // namespace

CDLOGDataBaseThermo::CDLOGDataBaseThermo(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Base de données thermodynamiques"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* corps = new QHBoxLayout;
    auto* gauche = new QVBoxLayout;
    m_onglets = new QTabBar(this);
    m_onglets->setObjectName(QStringLiteral("1973"));
    for (const char* titre : {"Non métaux", "Métaux", "Solution", "Orga.", "Divers"})
        m_onglets->addTab(QString::fromUtf8(titre));
    gauche->addWidget(m_onglets);
    m_categorie = CreerGrille(this, kGrilleCategorie, false);
    gauche->addWidget(m_categorie, 1);
    corps->addLayout(gauche, 3);
    auto* groupe = new QGroupBox(QStringLiteral("Caractéristiques de l'espèce"), this);
    auto* droite = new QVBoxLayout(groupe);
    m_proprietes = CreerGrille(groupe, kGrilleProprietes, true);
    m_proprietes->SetNumberCols(1);
    // Kind 0 and not kColonneLectureSeule: the user types in this column, and the edition messages
    // of this grid move the state on.
    m_proprietes->SetColumnKind(0, 0);
    droite->addWidget(m_proprietes, 1);
    auto* boutons = new QHBoxLayout;
    m_ajouter = CreerBouton(groupe, 1646, QStringLiteral("Ajouter"), QStringLiteral("Ajouter l'espèce à la base de données"));
    m_modifier = CreerBouton(groupe, 1651, QStringLiteral("Modifier"), QStringLiteral("Modifier l'espèce dans la base de données"));
    m_supprimer = CreerBouton(groupe, 1648, QStringLiteral("Supprimer"), QStringLiteral("Supprimer l'espèce de la base de données"));
    m_annuler = CreerBouton(groupe, 1966, QStringLiteral("Annuler"), QStringLiteral("Annuler l'ajout/modification de données"));
    for (QPushButton* b : {m_ajouter, m_modifier, m_supprimer, m_annuler})
        boutons->addWidget(b);
    droite->addLayout(boutons);
    corps->addWidget(groupe, 2);
    contenu->addLayout(corps, 1);
    AddHelpButton();
    m_fermer = AddOkButton(QStringLiteral("Fermer"));
    m_fermer->setToolTip(QString::fromUtf8(kTipFermer));

    connect(m_onglets, &QTabBar::currentChanged, this, &CDLOGDataBaseThermo::OnOnglet);
    connect(m_categorie, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgClic) OnClicCellule(m_categorie->m_clickCol, m_categorie->m_clickRow);
    });
    connect(m_proprietes, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgEdition) OnEditionPropriete();
    });
    connect(m_ajouter, &QPushButton::clicked, this, &CDLOGDataBaseThermo::OnAjouter);
    connect(m_modifier, &QPushButton::clicked, this, &CDLOGDataBaseThermo::OnModifier);
    connect(m_supprimer, &QPushButton::clicked, this, &CDLOGDataBaseThermo::OnSupprimer);
    connect(m_annuler, &QPushButton::clicked, this, [this] { SetEtat(0); });
    resize(1000, 620);
    // The first fill comes after all the widgets are created and the dialog is sized, because it
    // reads the viewport width and uses the grid pointers.
    RemplirCategorie();
    SetEtat(0);
}

// Places each record at its own column and row instead of listing them in sequence, so gaps in the
// grid are free places where a new species can be entered.
void CDLOGDataBaseThermo::RemplirCategorie() {
    const auto liste = LoadDataThermoByBac(GetNomBac(m_onglet));
    int ligneMax = -1;
    for (const auto& d : *liste)
        ligneMax = std::max(ligneMax, d->m_ligne);
    m_categorie->SetNumberCols(5);
    // One blank row is kept under the last record for additions. Records down to row 7 give 9
    // rows, 0 to 8; an empty category gives -1 + 2 = 1 row.
    m_categorie->SetNumberRows(ligneMax + 2);
    // The five columns share the width with a minimum of 60 each: a viewport of 700 gives 140, one
    // of 250 gives 60 instead of 50.
    const int largeur = std::max(60, m_categorie->viewport()->width() / 5);
    for (int col = 0; col < 5; ++col) {
        m_categorie->SetColumnKind(col, kColonneLectureSeule);
        m_categorie->SetColWidth(col, largeur);
    }
    // The old texts are cleared first, since the loop below writes only the occupied cells and a
    // leftover formula would be taken for a record when clicked.
    m_categorie->FillAll(std::string());
    for (const auto& d : *liste)
        if (d->m_colonne >= 0 && d->m_colonne < 5 && d->m_ligne >= 0)
            m_categorie->SetCellText(d->m_colonne, d->m_ligne, d->GetFormuleEtat(false));
    m_categorie->RedrawAll();
}

// Fills the property grid and also the identity (m_id, position, m_etats) that Enregistrer will
// need later. It relies on m_etat being 1 or 6: 1 loads m_formule, 6 starts from a default record
// placed at the clicked cell.
void CDLOGDataBaseThermo::RemplirProprietes() {
    std::unique_ptr<CDataThermo> donnees = std::make_unique<CDataThermo>();
    if (m_etat == 1) donnees = LoadDataThermoByFormule(m_formule);
    const bool nouveau = m_etat == 6;
    if (nouveau) {
        m_id = -1;
        m_ligne = m_categorie->m_clickRow;
        m_colonne = m_categorie->m_clickCol;
        m_etats = 0;
    } else {
        m_id = donnees->m_id;
        m_ligne = donnees->m_ligne;
        m_colonne = donnees->m_colonne;
        m_etats = donnees->m_etats;
    }
    const auto lignes = GetLignesEditeurThermo(*donnees, nouveau);
    m_textesAffiches.clear();
    for (const auto& l : lignes)
        m_textesAffiches.push_back(l.second);
    // Displayed and exact texts are kept side by side, with the same row index, so that
    // Enregistrer can tell an untouched row from an edited one. A new record has no stored values
    // to preserve.
    m_textesExacts = nouveau ? std::vector<std::string>() : GetTextesExactsEditeurThermo(*donnees);
    m_proprietes->SetNumberRows(static_cast<int>(lignes.size()));
    m_proprietes->SetSideHeadingWidth(m_proprietes->width() * 3 / 5);
    m_proprietes->SetColWidth(0, std::max(80, m_proprietes->viewport()->width()));
    // Row -1 is the column heading; it carries the formula of an existing record. A new one has
    // its formula in row 0 instead, where editing opens at once.
    m_proprietes->SetCellText(0, -1, nouveau ? std::string() : m_formule);
    for (int row = 0; row < static_cast<int>(lignes.size()); ++row) {
        m_proprietes->SetRowHeading(row, lignes[static_cast<std::size_t>(row)].first);
        m_proprietes->SetCellText(0, row, lignes[static_cast<std::size_t>(row)].second);
    }
    m_proprietes->RedrawAll();
    if (nouveau) {
        m_proprietes->setCurrentCell(0, 0);
        m_proprietes->StartEdit();
    }
}

void CDLOGDataBaseThermo::SetEtat(int etat) {
    // The state is stored before the refill because RemplirProprietes reads it to choose between a
    // loaded and a blank record.
    m_etat = etat;
    const ControlesEditeurThermo c = GetControlesEditeurThermo(etat, IsModeEleve());
    // States 2 and 5 must not refill the rows: they are entered while the user is typing, and the
    // input would be lost.
    if (etat == 1 || etat == 6) RemplirProprietes();
    m_fermer->setEnabled(c.fermer);
    m_ajouter->setEnabled(c.ajouter);
    m_supprimer->setEnabled(c.supprimer);
    m_modifier->setEnabled(c.modifier);
    m_annuler->setEnabled(c.annuler);
    m_onglets->setEnabled(c.categories);
    m_categorie->setEnabled(c.categories);
    m_proprietes->setVisible(c.proprietes);
}

void CDLOGDataBaseThermo::OnOnglet(int onglet) {
    m_onglet = onglet;
    RemplirCategorie();
}

void CDLOGDataBaseThermo::OnClicCellule(int col, int row) {
    // The position is also stored here so that a direct call of this slot works like a click:
    // RemplirProprietes places a new record from these two members.
    m_categorie->m_clickCol = col;
    m_categorie->m_clickRow = row;
    if (col < 0 || row < 0 || col >= m_categorie->GetNumberCols() || row >= m_categorie->GetNumberRows()) return;
    m_formule = m_categorie->GetCellText(col, row);
    // An empty cell opens a new record at that place; any text is taken as the formula of an
    // existing one.
    SetEtat(m_formule.empty() ? 6 : 1);
}

void CDLOGDataBaseThermo::OnEditionPropriete() {
    // Only the first edit changes the state. In 2 or 5 further messages have no effect.
    if (m_etat == 1)
        SetEtat(2);
    else if (m_etat == 6)
        SetEtat(5);
}

bool CDLOGDataBaseThermo::Enregistrer(bool ajout) {
    // In an addition row 0 holds the formula, so the properties start one row lower: property 0 is
    // read from row 1, but from row 0 in a modification.
    const int premiere = ajout ? 1 : 0;
    const std::string formule = ajout ? m_proprietes->GetCellText(0, 0) : m_formule;
    if (ajout) {
        // A negative id means that no record has this formula. An empty formula is not looked up;
        // MessageRefusFormuleThermo receives it as it is.
        const bool presente = !formule.empty() && LoadDataThermoByFormule(formule)->m_id >= 0;
        const std::string refus = MessageRefusFormuleThermo(formule, presente);
        if (!refus.empty()) {
            ShowMessage(refus, MessageKind::warning);
            return false;
        }
    }
    std::vector<std::string> textes;
    for (int i = 0; i < kNbLignesThermo; ++i) {
        // The rows show one decimal: a row the user left as shown keeps the stored value whole.
        const std::size_t k = static_cast<std::size_t>(i + premiere);
        std::string texte = m_proprietes->GetCellText(0, i + premiere);
        // For example, a stored 285.83 shown as 285.8 goes back as 285.83 if the cell still reads
        // 285.8; otherwise each save would round the untouched properties.
        if (!ajout && k < m_textesExacts.size() && k < m_textesAffiches.size() && texte == m_textesAffiches[k])
            texte = m_textesExacts[k];
        textes.push_back(std::move(texte));
    }
    CDataThermo donnees;
    std::string erreur;
    // The identity kept by RemplirProprietes is joined to the texts here. Texts that do not read
    // stop the save before anything is written, and the state is unchanged so that the user can
    // correct them.
    if (!LireLignesEditeurThermo(textes, formule, m_id, m_onglet, m_ligne, m_colonne, m_etats, donnees, erreur)) {
        ShowMessage(erreur, MessageKind::warning);
        return false;
    }
    if (ajout) {
        if (AddDataThermo(donnees) < 0)
            ShowMessage("L'espèce " + formule + " n'a pu être ajoutée à la base de données thermodynamiques.",
                        MessageKind::error);
        // Only an addition redraws the category: a modification keeps the formula and the cell.
        RemplirCategorie();
    } else if (!UpdateDataThermo(formule, donnees)) {
        ShowMessage("L'espèce " + formule + " n'a pu être modifiée dans la base de données thermodynamiques.",
                    MessageKind::error);
    }
    return true;
}

void CDLOGDataBaseThermo::OnAjouter() {
    if (Enregistrer(true)) SetEtat(0);
}

void CDLOGDataBaseThermo::OnModifier() {
    if (Enregistrer(false)) SetEtat(0);
}

void CDLOGDataBaseThermo::OnSupprimer() {
    if (ShowMessage(kQuestionSupprimer, MessageKind::questionWarning) == MessageAnswer::yes) {
        DeleteDataThermo(m_formule);
        RemplirCategorie();
    }
    // Refusing the question also ends in state 0, so the record is closed in both cases.
    SetEtat(0);
}
