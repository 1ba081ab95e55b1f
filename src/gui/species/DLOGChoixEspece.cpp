/*
 * Lets the user pick a species and one of its forms from a tabbed grid, or browse and edit the
 * table. The caller sets idEspece, indexForme and modeChoix after construction, so nothing is read
 * from the database until the dialog is first shown. ConstruireListes fills one list per tab,
 * RemplirGrille draws the list of m_onglet, and a click turns row and column back into idEspece
 * and indexForme. OuvrirFiche stores an edited sheet in the database and then rebuilds the lists,
 * which would otherwise show the old data.
 */
#include "gui/species/DLOGChoixEspece.h"

#include "core/species/EditionEspeces.h"
#include "core/species/SorvekDataBase.h"
#include "gui/species/DLOGEspece.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

// Builds the widgets and connections only. The caller's fields still hold their defaults here, so
// whatever depends on them waits for OnInitDialog.
CDLOGChoixEspece::CDLOGChoixEspece(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Choix d'une espèce dans la table des espèces"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    m_onglets = new QTabBar(this);
    m_onglets->setObjectName(QStringLiteral("1518"));
    for (const char* titre : kOngletsEspeces)
        m_onglets->addTab(QString::fromUtf8(titre));
    contenu->addWidget(m_onglets);
    m_grille = CreerGrille(this, 0);
    contenu->addWidget(m_grille, 1);
    auto* boutons = new QHBoxLayout;
    m_consulter = CreerBouton(this, 1633, QStringLiteral("???"),
                              QStringLiteral("Accès aux propriétés de l'espèce sélectionnée"));
    m_nouvelle = CreerBouton(this, 1632, QStringLiteral("Nouvelle espèce"), QStringLiteral("Création d'une nouvelle espèce"));
    boutons->addWidget(m_consulter);
    boutons->addWidget(m_nouvelle);
    boutons->addStretch(1);
    contenu->addLayout(boutons);

    AddHelpButton();
    m_revenir = CreerBouton(GetBand(), 3032, QStringLiteral("Revenir"), QString::fromUtf8(kTipRevenir));
    GetBandLayout()->addWidget(m_revenir);
    m_ok = AddOkButton(QStringLiteral("Choisir l'espèce sélectionnée"));
    m_ok->setToolTip(QStringLiteral("Choisir l'espèce sélectionnée et fermer la boite de dialogue"));
    m_annuler = AddCancelButton();
    m_annuler->setToolTip(QStringLiteral("Ne pas choisir d'espèce"));

    connect(m_onglets, &QTabBar::currentChanged, this, &CDLOGChoixEspece::OnOnglet);
    connect(m_grille, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgClic) OnClicCellule(m_grille->m_clickCol, m_grille->m_clickRow);
    });
    connect(m_consulter, &QPushButton::clicked, this, &CDLOGChoixEspece::OnConsulter);
    connect(m_nouvelle, &QPushButton::clicked, this, &CDLOGChoixEspece::OnNouvelleEspece);
    connect(m_revenir, &QPushButton::clicked, this, &CDLOGChoixEspece::OnRevenir);
    resize(640, 480);
}

// Showing a QDialog, with exec() as with show(), passes through setVisible, so the contents are
// ready before the window appears.
void CDLOGChoixEspece::setVisible(bool visible) {
    if (visible) OnInitDialog();
    CADDialog::setVisible(visible);
}

void CDLOGChoixEspece::OnInitDialog() {
    if (m_initialise) return;
    m_initialise = true;
    // When browsing there is nothing to choose or restore, so OK becomes a plain close button and
    // the two others disappear.
    if (modeChoix == 0) {
        m_ok->setText(QStringLiteral("Fermer"));
        m_ok->setToolTip(QStringLiteral("Fermer la boite de dialogue"));
        m_annuler->hide();
        m_revenir->hide();
    }
    // Only teachers add species to the database.
    m_nouvelle->setEnabled(!IsModeEleve());
    ConstruireListes();
    // The caller's choice is kept aside because clicks overwrite idEspece and indexForme.
    // OnRevenir reads these copies and searches the lists, so it must come last.
    m_idInitial = idEspece;
    m_formeInitiale = indexForme;
    OnRevenir();
}

// Without a database each tab gets an empty list, so the other methods can use m_listes without
// testing for it.
void CDLOGChoixEspece::ConstruireListes() {
    const CSorvekDataBase* base = GetSorvekDataBase();
    for (int onglet = 0; onglet < 4; ++onglet)
        m_listes[static_cast<std::size_t>(onglet)] =
            base ? base->GetEspeceListe()->GetByNature(GetNatureOngletEspeces(onglet), false) : CDataEspeceListe();
}

void CDLOGChoixEspece::RemplirGrille() {
    RemplirGrilleEspeces(*m_grille, m_listes[static_cast<std::size_t>(m_onglet)], m_onglet);
}

void CDLOGChoixEspece::OnRevenir() {
    if (modeChoix == 0) {
        idEspece = -1;
    } else {
        idEspece = m_idInitial;
        indexForme = m_formeInitiale;
    }
    m_onglet = 0;
    m_texte = "???";
    bool trouvee = false;
    for (int onglet = 0; onglet < 4 && !trouvee; ++onglet) {
        const CDataEspece* espece = m_listes[static_cast<std::size_t>(onglet)].GetById(idEspece);
        if (!espece) continue;
        trouvee = true;
        m_onglet = onglet;
        m_texte = espece->GetFormuleAt(indexForme);
    }
    m_consulter->setEnabled(trouvee);
    m_consulter->setText(Q(m_texte));
    // Moving the tab would call OnOnglet and fill the grid. With the signal blocked, the call
    // below fills it once, even if the tab does not change.
    const QSignalBlocker bloque(m_onglets);
    m_onglets->setCurrentIndex(m_onglet);
    RemplirGrille();
}

void CDLOGChoixEspece::OnOnglet(int onglet) {
    m_onglet = onglet;
    RemplirGrille();
}

// A row is a species and a column one of its forms: column 2 of row 5 gives the id at position 5
// of the tab's list and indexForme 2. An empty cell, or a row past the end of the list, clears the
// choice.
void CDLOGChoixEspece::OnClicCellule(int col, int row) {
    const CDataEspeceListe& liste = m_listes[static_cast<std::size_t>(m_onglet)];
    const std::string texte = m_grille->GetCellText(col, row);
    if (!texte.empty() && row < liste.GetSize()) {
        idEspece = liste.GetIdAt(row);
        indexForme = col;
        m_texte = texte;
        m_consulter->setEnabled(true);
    } else {
        idEspece = -1;
        indexForme = 0;
        m_texte = "???";
        m_consulter->setEnabled(false);
    }
    m_consulter->setText(Q(m_texte));
}

// Returns false, with the database unchanged, when there is no database, the id is unknown or the
// sheet is cancelled.
bool CDLOGChoixEspece::OuvrirFiche(int id, bool nouvelle) {
    CSorvekDataBase* base = GetSorvekDataBase();
    const CDataEspece* espece = base ? base->GetEspeceById(id) : nullptr;
    if (!espece) return false;
    CDLOGEspece fiche(this);
    fiche.SetEspece(*espece, nouvelle ? 1 : 0);
    if (ExecDialog(fiche) != QDialog::Accepted) return false;
    CDataEspece editee;
    fiche.GetEspece(editee);
    base->ModifyEspece(editee, id);
    // The species is looked up again so that the formula and the nature shown are those stored,
    // not those of the earlier pointer.
    const CDataEspece* stockee = base->GetEspeceById(id);
    indexForme = 0;
    m_texte = stockee ? stockee->GetFormuleBase() : "???";
    m_consulter->setText(Q(m_texte));
    m_consulter->setEnabled(stockee != nullptr);
    ConstruireListes();
    const int onglet = stockee ? GetOngletNatureEspece(stockee->m_nature) : -1;
    // An edit can change the nature and so the tab; the dialog follows the species there. A
    // negative index means no tab for it, and the current one stays.
    if (onglet >= 0) {
        m_onglet = onglet;
        const QSignalBlocker bloque(m_onglets);
        m_onglets->setCurrentIndex(onglet);
    }
    RemplirGrille();
    return true;
}

void CDLOGChoixEspece::OnConsulter() {
    OuvrirFiche(idEspece, false);
}

// The species is created in the database first, because OuvrirFiche works from an id.
void CDLOGChoixEspece::OnNouvelleEspece() {
    CSorvekDataBase* base = GetSorvekDataBase();
    if (!base) return;
    CDataEspece espece;
    const int id = base->NewEspece(espece);
    if (id < 0) return;
    idEspece = id;
    OuvrirFiche(id, true);
}

void CDLOGChoixEspece::accept() {
    CSorvekDataBase* base = GetSorvekDataBase();
    // In choice mode the save is left to the caller; CDLOGDataBaseCompose::OnChoixEspece does it
    // after OK.
    if (modeChoix == 0 && base && base->IsModified()) base->Save();
    CADDialog::accept();
}
