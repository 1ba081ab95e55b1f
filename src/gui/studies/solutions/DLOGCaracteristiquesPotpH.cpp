/*
 * Runs the dialog that sets up a potential-pH or potential-pX diagram and fills its list of
 * element systems. A system is edited in working lists (species, equations, complexes, mask),
 * filled either from the database when an element is picked or from the stored system when a grid
 * row is clicked. The diagram receives a system only once calculerSysteme has accepted the panel.
 * SetMode is the hub: it decides which controls respond, and it must run again after a change to
 * the selection, the ligand or the element. The abscissa ties everything together, since changing
 * it empties the list.
 */
#include "gui/studies/solutions/DLOGCaracteristiquesPotpH.h"

#include "core/platform/Message.h"
#include "core/species/SelectionListe.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/SystemeRedox.h"
#include "core/text/NumberFormat.h"
#include "gui/graph2d/dialogs/DialoguesGraphe.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/solutions/DLOGCacheEpH.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QComboBox>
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

#include <algorithm>

namespace {

// Indexes into m_boutons, whose size of 7 in the header matches these seven entries; an added
// button needs both changed.
enum Bouton { bModifier, bAnnulerModif, bNePlus, bAnnulerAjout, bAjouter, bSupprimer, bNouveau };

const char* phase(int etat) {
    switch (etat) {
    case kEtatSolution:
        return "(aq)";
    case kEtatSolide:
        return "(s)";
    case kEtatLiquide:
        return "(l)";
    case kEtatGaz:
        return "(g)";
    // A state outside the four known ones still gives a readable cell instead of a null pointer.
    default:
        return "(?)";
    }
}

// A constant shown with three decimals, the exact value kept behind its text; hidden ones show a word only.
void ecrireConstante(CADTable* t, int col, int row, double v, bool cache) {
    if (cache) t->SetCellText(col, row, "Caché");
    else t->SetCellNumber(col, row, v);
}

} // namespace

// Builds the widgets and connections but leaves the combos and the systems grid empty. Rafraichir
// fills the ligands and the grid, while the element combo is filled when a system is added or
// consulted.
CDLOGCaracteristiquesPotpH::CDLOGCaracteristiquesPotpH(QWidget* parent)
    : CDLOGCaracteristiquesEtude(kTemplateId, kTypePotentielPH, parent) {
    setWindowTitle(QStringLiteral("Caractéristiques de la simulation étudiée"));
    QVBoxLayout* contenu = GetContenu();

    m_nom = AjouterLigneNom();

    auto* milieu = new QHBoxLayout;
    auto* gauche = new QVBoxLayout;
    auto* type = new QGroupBox(QStringLiteral("Type de diagramme souhaité :"), this);
    auto* gType = new QGridLayout(type);
    m_radioPH = new QRadioButton(QStringLiteral("Diagramme potentiel-pH"), type);
    m_radioPH->setObjectName(QString::number(kRadioPH));
    m_radioPX = new QRadioButton(QStringLiteral("Diagramme potentiel-p "), type);
    m_radioPX->setObjectName(QString::number(kRadioPX));
    m_comboLigands = new QComboBox(type);
    m_comboLigands->setObjectName(QString::number(kLigands));
    gType->addWidget(m_radioPH, 0, 0, 1, 2);
    gType->addWidget(m_radioPX, 1, 0);
    gType->addWidget(m_comboLigands, 1, 1);
    gauche->addWidget(type);

    auto* systemes = new QGroupBox(QStringLiteral("Système(s) rédox étudié(s)"), this);
    auto* vSys = new QVBoxLayout(systemes);
    // The numbers 1, 2 and 3 given to CreerGrille for the three tables are the ones
    // OnCelluleModifiee and OnCelluleCliquee compare with their notification argument, so they
    // must change together.
    m_grilleSystemes = CreerGrille(systemes, 1, true);
    m_grilleSystemes->setObjectName(QStringLiteral("1125"));
    m_grilleSystemes->SetNumberCols(1);
    m_grilleSystemes->SetSideHeadingWidth(0);
    m_grilleSystemes->SetTopHeadingHeight(0);
    m_grilleSystemes->SetColumnKind(0, CADTable::kColonneLectureSeule);
    m_grilleSystemes->horizontalHeader()->setStretchLastSection(true);
    m_grilleSystemes->setMinimumSize(220, 200);
    vSys->addWidget(m_grilleSystemes, 1);
    m_boutons[bNouveau] = CreerBouton(systemes, kNouveauSysteme, QStringLiteral("Ajouter un système rédox"),
                                      QStringLiteral("Ajout d'un système rédox au diagramme"));
    m_boutons[bSupprimer] = CreerBouton(systemes, kSupprimer, QStringLiteral("Supprimer le système rédox"),
                                        QStringLiteral("Suppression d'un système rédox du diagramme"));
    vSys->addWidget(m_boutons[bNouveau]);
    vSys->addWidget(m_boutons[bSupprimer]);
    gauche->addWidget(systemes, 1);
    milieu->addLayout(gauche, 2);

    m_panneau = new QGroupBox(QStringLiteral("Nouveau système rédox"), this);
    m_panneau->setObjectName(QString::number(kPanneau));
    auto* vPan = new QVBoxLayout(m_panneau);
    auto* lignePan = new QHBoxLayout;
    lignePan->addWidget(new QLabel(QStringLiteral("Système du :"), m_panneau));
    m_comboElements = new QComboBox(m_panneau);
    m_comboElements->setObjectName(QString::number(kElements));
    lignePan->addWidget(m_comboElements, 1);
    lignePan->addWidget(new QLabel(QStringLiteral("Concentration :\n(atomique)"), m_panneau));
    m_champConcentration = CreerChamp(m_panneau, kConcentration);
    m_champConcentration->setMaximumWidth(90);
    lignePan->addWidget(m_champConcentration);
    lignePan->addWidget(new QLabel(QStringLiteral("mol/L"), m_panneau));
    vPan->addLayout(lignePan);
    m_tableEspeces = CreerGrille(m_panneau, 2, true);
    m_tableEspeces->setObjectName(QStringLiteral("1126"));
    m_tableEspeces->SetNumberCols(4);
    m_tableEspeces->SetSideHeadingWidth(0);
    const char* colonnes[4] = {"D.O.", "Référence", "Phase", "Intervient"};
    for (int c = 0; c < 4; ++c)
        m_tableEspeces->SetCellText(c, -1, colonnes[c]);
    // Only the "Intervient" column stays open to the user; the three others describe the species.
    for (int c = 0; c < 3; ++c)
        m_tableEspeces->SetColumnKind(c, CADTable::kColonneLectureSeule);
    m_tableEspeces->setMinimumHeight(150);
    vPan->addWidget(m_tableEspeces, 1);
    m_onglets = new QTabBar(m_panneau);
    m_onglets->setObjectName(QString::number(kOngletsId));
    for (const char* t : {"Potentiels standard", "Réactions acidobasiques", "Réactions de complexation/précipitation"})
        m_onglets->addTab(QString::fromUtf8(t));
    vPan->addWidget(m_onglets);
    m_tableOnglet = CreerGrille(m_panneau, 3, true);
    m_tableOnglet->setObjectName(QStringLiteral("1127"));
    m_tableOnglet->SetSideHeadingWidth(0);
    m_tableOnglet->setMinimumHeight(150);
    vPan->addWidget(m_tableOnglet, 1);
    auto* boutonsPan = new QHBoxLayout;
    m_boutons[bAjouter] = CreerBouton(m_panneau, kAjouter, QStringLiteral("Ajouter le système"),
                                      QStringLiteral("Ajouter le système rédox sélectionné"));
    m_boutons[bNePlus] = CreerBouton(m_panneau, kNePlusConsulter, QStringLiteral("Ne plus consulter le système"),
                                     QStringLiteral("Ne plus consulter le système rédox sélectionné"));
    m_boutons[bModifier] = CreerBouton(m_panneau, kModifier, QStringLiteral("Modifier le système"),
                                       QStringLiteral("Modifier le système rédox sélectionné"));
    m_boutons[bAnnulerAjout] = CreerBouton(m_panneau, kAnnulerAjout, QStringLiteral("Annuler l'ajout du système"),
                                           QStringLiteral("Annuler l'ajout du système rédox sélectionné"));
    m_boutons[bAnnulerModif] = CreerBouton(m_panneau, kAnnulerModification, QStringLiteral("Annuler modification"),
                                           QStringLiteral("Annuler la modification du système rédox sélectionné"));
    for (int b : {bAjouter, bNePlus, bModifier, bAnnulerAjout, bAnnulerModif})
        boutonsPan->addWidget(m_boutons[b]);
    boutonsPan->addStretch(1);
    vPan->addLayout(boutonsPan);
    // The panel keeps its room while hidden, so that the lists do not jump when a system is consulted.
    QSizePolicy garde = m_panneau->sizePolicy();
    garde.setRetainSizeWhenHidden(true);
    m_panneau->setSizePolicy(garde);
    milieu->addWidget(m_panneau, 3);
    contenu->addLayout(milieu, 1);

    auto* bas = new QHBoxLayout;
    // These three buttons come from the base class through BoutonDe; here they are only given a
    // place in the layout.
    for (QPushButton* b : {BoutonDe(kBaseDonnees), BoutonDe(kCollection), BoutonDe(kCache)})
        bas->addWidget(b);
    bas->addStretch(1);
    contenu->addLayout(bas);

    connect(m_radioPH, &QRadioButton::clicked, this, &CDLOGCaracteristiquesPotpH::OnChoixAbscisse);
    connect(m_radioPX, &QRadioButton::clicked, this, &CDLOGCaracteristiquesPotpH::OnChoixAbscisse);
    // The activated signal comes from user choices only, so the setCurrentIndex calls made while
    // filling the combos do not reach OnChoixLigand or OnChoixSysteme.
    connect(m_comboLigands, &QComboBox::activated, this, [this](int) { OnChoixLigand(); });
    connect(m_comboElements, &QComboBox::activated, this, [this](int) { OnChoixSysteme(); });
    // textEdited ignores setText, so showing a stored concentration does not turn a consultation
    // into a modification.
    connect(m_champConcentration, &QLineEdit::textEdited, this, &CDLOGCaracteristiquesPotpH::OnChangeConcentration);
    // Unlike activated, currentChanged also fires when code moves the tab, but not when the tab is
    // already the current one. That is why callers that select tab 0 also call remplirTableOnglet
    // themselves.
    connect(m_onglets, &QTabBar::currentChanged, this, [this](int) { remplirTableOnglet(); });
    connect(m_boutons[bNouveau], &QPushButton::clicked, this, &CDLOGCaracteristiquesPotpH::OnNouveauSysteme);
    connect(m_boutons[bAjouter], &QPushButton::clicked, this, &CDLOGCaracteristiquesPotpH::OnAjouterSysteme);
    connect(m_boutons[bModifier], &QPushButton::clicked, this, &CDLOGCaracteristiquesPotpH::OnModifierSysteme);
    connect(m_boutons[bSupprimer], &QPushButton::clicked, this, &CDLOGCaracteristiquesPotpH::OnSupprimerSysteme);
    // The three buttons share one handler because each of them just closes the panel and leaves
    // the diagram's list as it is.
    for (int b : {bAnnulerAjout, bAnnulerModif, bNePlus})
        connect(m_boutons[b], &QPushButton::clicked, this, &CDLOGCaracteristiquesPotpH::OnAnnulerSysteme);
    for (CADTable* g : {m_grilleSystemes, m_tableEspeces, m_tableOnglet})
        connect(g, &CADTable::GridMessage, this, [this, g](int message, int notification, qint64) {
            // The cell is read from the table that sent the message, since the signal itself
            // carries only the message and the notification.
            if (message == CADTable::kMsgEdition) OnCelluleModifiee(notification, g->m_editCol, g->m_editRow);
            else if (message == CADTable::kMsgClic) OnCelluleCliquee(notification, g->m_clickCol, g->m_clickRow);
        });

    if (const CSorvekDataBase* base = GetSorvekDataBase()) {
        // The hydroxide ion would give a pH diagram under another name.
        for (const auto& e : *base->GetEspeceListe())
            if ((e->m_nature == kNatureBase || e->m_nature == kNatureBaseAcide) &&
                e->m_id != CPotpH::kEspeceHydroxyde) {
                CDataEspece copie(*e);
                int id = 0;
                m_ligands.Add(copie, id, false);
            }
    }
    resize(1000, 640);
}

void CDLOGCaracteristiquesPotpH::SetSimulation(const CDiagrammeEpH& diagramme) {
    m_diagramme = diagramme;
    // This second copy is what RestaurerInitiale puts back, so it must be taken before the user
    // can change m_diagramme.
    m_initial = diagramme;
    OnRevenir();
}

// Edits the hiding options on the current diagram, not on the initial one. Unless the dialog is
// accepted, m_diagramme is left untouched and false is returned.
bool CDLOGCaracteristiquesPotpH::EditerCache() {
    CDLOGCacheEpH dlg(this);
    dlg.SetSimulation(m_diagramme);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    dlg.GetSimulation(m_diagramme);
    return true;
}

int CDLOGCaracteristiquesPotpH::remplirComboLigands(const std::string& nom) {
    std::string cherche = nom;
    // An abscissa name may come wrapped as "p(...)", while the ligand list holds bare formulas.
    // For "p(NH3)", of size 6, substr(2, 3) gives "NH3". The size test leaves an empty "p()" as it
    // is.
    if (cherche.size() > 3 && cherche.rfind("p(", 0) == 0 && cherche.back() == ')')
        cherche = cherche.substr(2, cherche.size() - 3);
    const QSignalBlocker bloque(m_comboLigands);
    m_comboLigands->clear();
    m_comboLigands->addItem(QStringLiteral("???"));
    int index = -1;
    for (int i = 0; i < m_ligands.GetSize(); ++i) {
        const std::string f = m_ligands.GetFormuleAt(i, 0);
        m_comboLigands->addItem(QString::fromStdString(f));
        if (f == cherche) index = i;
    }
    return index;
}

// Same convention as remplirComboLigands: the result is a position in the database list, -1 when
// the name is unknown or there is no database, and the combo item is that result plus one.
int CDLOGCaracteristiquesPotpH::remplirComboSystemes(const std::string& nom) {
    const QSignalBlocker bloque(m_comboElements);
    m_comboElements->clear();
    m_comboElements->addItem(QStringLiteral("???"));
    int index = -1;
    if (const CSorvekDataBase* base = GetSorvekDataBase()) {
        const CSystemeRedoxListe& liste = *base->GetSystemeRedoxListe();
        for (int i = 0; i < liste.GetSize(); ++i) {
            m_comboElements->addItem(QString::fromStdString(liste.GetNomAt(i)));
            if (liste.GetNomAt(i) == nom) index = i;
        }
    }
    return index;
}

int CDLOGCaracteristiquesPotpH::idElementChoisi() const {
    const CSorvekDataBase* base = GetSorvekDataBase();
    const int index = m_comboElements->currentIndex();
    return base && index > 0 ? base->GetSystemeRedoxListe()->GetIdAt(index - 1) : 0;
}

// Brings every control in line with m_diagramme. The ligand members must be set before
// OnChoixAbscisse is called: it compares m_codeLigand with the diagram's abscissa and would empty
// the list if a previous value were still there.
void CDLOGCaracteristiquesPotpH::Rafraichir() {
    m_nom->setText(QString::fromStdString(m_diagramme.GetNom()));
    const CPotpHListe& liste = m_diagramme.GetListe();
    const int index = remplirComboLigands(liste.m_nomAbscisse);
    const bool pH = liste.m_abscisse == CPotpH::kEspeceHydroxyde;
    m_radioPH->setChecked(pH);
    m_radioPX->setChecked(!pH);
    m_comboLigands->setCurrentIndex(pH ? 0 : std::max(0, index + 1));
    m_codeLigand = liste.m_abscisse;
    m_nomLigand = liste.m_nomAbscisse;
    m_champConcentration->setReadOnly(false);
    m_champConcentration->setText(QStringLiteral("1"));
    OnChoixAbscisse();
    SetMode(kModeAucun);
    remplirListeSystemes();
}

// Only the name and the abscissa are copied here, because the systems are written to m_diagramme
// as soon as they are added, modified or removed. It does not refuse anything: the result is true
// in all cases.
bool CDLOGCaracteristiquesPotpH::LireControles() {
    m_diagramme.SetNom(m_nom->text().toStdString());
    m_diagramme.GetListe().m_abscisse = m_codeLigand;
    m_diagramme.GetListe().m_nomAbscisse = m_nomLigand;
    m_diagramme.SetDefini(1);
    return true;
}

// Applies the choice between pH and pX. Going to pH changes the ligand at once and so empties a pX
// list. Going to pX keeps the current ligand code, and so the list, until OnChoixLigand receives
// an actual ligand.
void CDLOGCaracteristiquesPotpH::OnChoixAbscisse() {
    const bool pX = m_radioPX->isChecked();
    m_comboLigands->setVisible(pX);
    if (!pX) {
        m_codeLigand = CPotpH::kEspeceHydroxyde;
        m_nomLigand = "pH";
        const QSignalBlocker bloque(m_comboLigands);
        m_comboLigands->setCurrentIndex(0);
    }
    // Systems are computed for one ligand, so those already in the list cannot be kept under
    // another abscissa.
    if (m_diagramme.GetListe().m_abscisse != m_codeLigand) {
        m_diagramme.Reset();
        remplirListeSystemes();
    }
    SetMode(kModeAucun);
}

void CDLOGCaracteristiquesPotpH::OnChoixLigand() {
    const int index = m_comboLigands->currentIndex();
    if (index > 0) {
        m_codeLigand = m_ligands.GetIdAt(index - 1);
        m_nomLigand = m_ligands.GetFormuleAt(index - 1, 0);
        if (m_diagramme.GetListe().m_abscisse != m_codeLigand) {
            m_diagramme.Reset();
            // The new abscissa is stored right after the reset, so choosing the same ligand again
            // compares equal and does not empty the list a second time.
            m_diagramme.GetListe().m_abscisse = m_codeLigand;
            m_diagramme.GetListe().m_nomAbscisse = m_nomLigand;
            remplirListeSystemes();
        }
    }
    SetMode(kModeAucun);
}

void CDLOGCaracteristiquesPotpH::OnChoixSysteme() {
    // The last accepted combo item, put back when the element just chosen is refused.
    const int avant = m_indexElement;
    m_masqueDefaut.clear();
    const int id = idElementChoisi();
    if (id > 0) {
        // Water and phosphorus are refused before any working list is touched, so the panel keeps
        // showing the previous element. Sulfur, below, only brings a notice and goes on.
        if (id == kIdEau || id == kIdPhosphore) {
            ShowMessage(id == kIdEau ? kMessageEau : kMessagePhosphore, MessageKind::warning);
            const QSignalBlocker bloque(m_comboElements);
            m_comboElements->setCurrentIndex(avant);
            return;
        }
        if (id == kIdSoufre) ShowMessage(kMessageSoufre, MessageKind::information);
        m_indexElement = m_comboElements->currentIndex();
        remplirTableEspeces(true);
        m_onglets->setCurrentIndex(0);
        remplirTableOnglet();
    } else {
        m_indexElement = 0;
        remplirTableEspeces(true);
        remplirTableOnglet();
    }
    // The mode is set again even when unchanged, because the Add button depends on whether the
    // combo now holds an element. Changing the element of a consulted system counts as a
    // modification.
    if (m_mode == kModeAjout) SetMode(kModeAjout);
    if (m_mode == kModeConsultation) SetMode(kModeModification);
}

// Fills the species table from the working lists. With nouvelElement true they are first reloaded
// from the database, but only if the element differs from m_idElement, so picking the same element
// again keeps the edits. With false the caller must have set the lists and the combo itself.
void CDLOGCaracteristiquesPotpH::remplirTableEspeces(bool nouvelElement) {
    const int id = idElementChoisi();
    if (nouvelElement && id != m_idElement) {
        m_idElement = id;
        m_especes = CDataEspeceListe();
        m_equations = CDataEquationRedoxListe();
        m_complexes = CDataCplxListe();
        if (const CSorvekDataBase* base = GetSorvekDataBase(); base && id > 0)
            CPotpH::ListesSysteme(*base, id, m_codeLigand, m_especes, m_equations, m_complexes);
        const CSorvekDataBase* base = GetSorvekDataBase();
        const std::string symbole = base ? base->GetSystemeRedoxListe()->GetSymboleById(id) : std::string();
        m_masqueDefaut = CPotpH::MasqueParDefaut(symbole, m_especes);
        m_masque = m_masqueDefaut;
    }
    m_tableEspeces->SetNumberRows(id > 0 ? m_especes.GetSize() : 0);
    if (id > 0)
        for (int r = 0; r < m_especes.GetSize(); ++r) {
            const CDataEspece& e = *m_especes.GetAt(r);
            m_tableEspeces->SetCellText(0, r, FormatFractionUsuelle(e.m_degre, 2));
            m_tableEspeces->SetCellText(1, r, e.GetFormule());
            m_tableEspeces->SetCellText(2, r, phase(e.m_etat));
            // A species beyond the end of the mask counts as ticked: with a mask of 3 entries and
            // 5 species, rows 3 and 4 are checked.
            const bool coche = r >= int(m_masque.size()) || m_masque[std::size_t(r)] > 0;
            m_tableEspeces->SetCellText(3, r, coche ? "1" : "0");
            m_tableEspeces->SetCellType(3, r, CADTable::kTypeCaseACocher);
        }
    // The widths are twelfths of the usable width, 2 + 5 + 2 + 3 = 12. With w = 600 the columns
    // take 100, 250, 100 and 150 pixels.
    const int w = std::max(200, m_tableEspeces->width() - 4);
    m_tableEspeces->setColumnWidth(0, 2 * w / 12);
    m_tableEspeces->setColumnWidth(1, 5 * w / 12);
    m_tableEspeces->setColumnWidth(2, 2 * w / 12);
    m_tableEspeces->setColumnWidth(3, 3 * w / 12);
    m_tableEspeces->RedrawAll();
}

// Rebuilds the whole table for the current tab, since the three tabs share one widget with 4, 5 or
// 8 columns. When constants are hidden, their columns show a word and become read-only, so no edit
// can replace a value the user cannot see.
void CDLOGCaracteristiquesPotpH::remplirTableOnglet() {
    const bool cache = m_diagramme.IsConstantesCacheEnModeEleve();
    const int onglet = m_onglets->currentIndex();
    CADTable* t = m_tableOnglet;
    const int w = std::max(300, t->width() - 4);
    t->SetNumberRows(0);
    if (onglet == 0) {
        t->SetNumberCols(4);
        const char* titres[4] = {"Oxydant", "Réducteur", "Demi-équation rédox", "E° (V)"};
        const int largeurs[4] = {w / 6, w / 6, w / 2, w / 6};
        for (int c = 0; c < 4; ++c) {
            t->SetCellText(c, -1, titres[c]);
            t->setColumnWidth(c, largeurs[c]);
            t->SetColumnKind(c, c < 3 || cache ? CADTable::kColonneLectureSeule : 0);
        }
        // One row per equation, so here the row number is directly the index in m_equations.
        t->SetNumberRows(m_equations.GetSize());
        for (int r = 0; r < m_equations.GetSize(); ++r) {
            const CDataEquationRedox& eq = *m_equations.GetAt(r);
            t->SetCellText(0, r, eq.m_formuleOx);
            t->SetCellText(1, r, eq.GetFormuleRed());
            t->SetCellText(2, r, eq.GetTexteEquation());
            ecrireConstante(t, 3, r, eq.m_E0, cache);
        }
    } else if (onglet == 1) {
        t->SetNumberCols(5);
        t->SetCellText(0, -1, "Espèce");
        t->setColumnWidth(0, w / 3);
        t->SetColumnKind(0, CADTable::kColonneLectureSeule);
        for (int c = 1; c < 5; ++c) {
            t->SetCellText(c, -1, "pKa" + std::to_string(c));
            t->setColumnWidth(c, w / 6);
            t->SetColumnKind(c, cache ? CADTable::kColonneLectureSeule : 0);
        }
        int r = 0;
        for (const auto& e : m_especes) {
            // Species without an exchangeable proton get no row, so r is not the index in
            // m_especes. OnCelluleModifiee repeats this same walk to find the species again; the
            // two conditions must stay identical.
            if (e->m_nbHMax <= 0) continue;
            t->SetNumberRows(r + 1);
            t->SetCellText(0, r, e->GetFormule());
            for (int k = 0; k < 4; ++k)
                if (k < e->m_nbHMax) ecrireConstante(t, 1 + k, r, e->m_pKa[std::size_t(k)], cache);
                else t->SetCellText(1 + k, r, "---");
            ++r;
        }
    } else {
        t->SetNumberCols(8);
        t->SetCellText(0, -1, "Espèce");
        t->setColumnWidth(0, 2 * w / 9);
        t->SetColumnKind(0, CADTable::kColonneLectureSeule);
        t->SetCellText(1, -1, "pKs");
        for (int c = 1; c < 8; ++c) {
            if (c > 1) t->SetCellText(c, -1, "log beta" + std::to_string(c - 1));
            t->setColumnWidth(c, w / 9);
            t->SetColumnKind(c, cache ? CADTable::kColonneLectureSeule : 0);
        }
        int r = 0;
        for (const auto& e : m_especes) {
            // Only species that have a complex with the current ligand get a row. As for the pKa
            // tab, this filter is repeated in OnCelluleModifiee and must match it.
            const CDataCplx* c = m_complexes.GetByIds(e->m_id, m_codeLigand, false);
            if (!c) continue;
            t->SetNumberRows(r + 1);
            t->SetCellText(0, r, e->GetFormule());
            ecrireConstante(t, 1, r, c->m_pKs, cache);
            for (int k = 0; k < 6; ++k)
                ecrireConstante(t, 2 + k, r, c->m_logBeta[std::size_t(k)], cache);
            ++r;
        }
    }
    t->RedrawAll();
}

void CDLOGCaracteristiquesPotpH::remplirListeSystemes() {
    const CPotpHListe& liste = m_diagramme.GetListe();
    // Row i of the grid is system i of the list. OnCelluleCliquee relies on this, so the grid has
    // to be refilled after each change to the list.
    m_grilleSystemes->SetNumberRows(liste.GetSize());
    for (int i = 0; i < liste.GetSize(); ++i)
        m_grilleSystemes->SetCellText(0, i, liste[i].m_nom);
    m_grilleSystemes->RedrawAll();
}

// Switches the panel between closed, consulting, modifying and adding, and recomputes the state of
// the controls from the mode, the selection and the combos. The selection is cleared only when the
// panel closes; going to kModeAjout from a consultation keeps it.
void CDLOGCaracteristiquesPotpH::SetMode(int mode) {
    m_mode = mode;
    if (mode == kModeAucun) m_selection = -1;
    const bool panneau = mode != kModeAucun;
    m_panneau->setVisible(panneau);
    if (mode == kModeConsultation) m_panneau->setTitle(QStringLiteral("Consultation d'un système rédox"));
    if (mode == kModeModification) m_panneau->setTitle(QStringLiteral("Modification d'un système rédox"));
    if (mode == kModeAjout) m_panneau->setTitle(QStringLiteral("Ajout d'un système rédox"));
    // While a system is being added or modified, the abscissa, the grid and the button named "1"
    // are locked, so the pending work must first be confirmed or cancelled.
    const bool libre = mode == kModeAucun || mode == kModeConsultation;
    m_radioPH->setEnabled(libre);
    m_radioPX->setEnabled(libre);
    m_comboLigands->setEnabled(libre);
    m_grilleSystemes->setEnabled(libre);
    if (QPushButton* ok = findChild<QPushButton*>(QStringLiteral("1"))) ok->setEnabled(libre);
    // A pX diagram without a chosen ligand cannot receive systems, since their species and
    // complexes are looked up for that ligand.
    m_boutons[bNouveau]->setEnabled(libre && !(m_radioPX->isChecked() && m_comboLigands->currentIndex() <= 0));
    const bool selection = m_selection >= 0 && m_selection < m_diagramme.GetListe().GetSize();
    m_boutons[bSupprimer]->setEnabled((mode == kModeConsultation || mode == kModeModification) && selection);
    const bool element = m_comboElements->currentIndex() > 0;
    m_boutons[bNePlus]->setVisible(mode == kModeConsultation);
    m_boutons[bAjouter]->setVisible(mode == kModeAjout);
    m_boutons[bAjouter]->setEnabled(element);
    m_boutons[bAnnulerAjout]->setVisible(mode == kModeAjout);
    m_boutons[bModifier]->setVisible(mode == kModeModification);
    m_boutons[bModifier]->setEnabled(element);
    m_boutons[bAnnulerModif]->setVisible(mode == kModeModification);
}

void CDLOGCaracteristiquesPotpH::OnChangeConcentration() {
    if (m_mode == kModeConsultation) SetMode(kModeModification);
}

// Handles edits in the species table (notification 2) and in the constants table (notification 3).
// A constant goes into the working lists, and reaches a computed system only through the Add or
// Modify button.
void CDLOGCaracteristiquesPotpH::OnCelluleModifiee(int notification, int col, int row) {
    if (notification == 2) {
        if (m_mode == kModeConsultation && col == 3) SetMode(kModeModification);
        return;
    }
    if (notification != 3 || row < 0) return;
    const std::string texte = m_tableOnglet->GetCellText(col, row);
    double v = 0.0;
    // On unreadable text nothing is stored, and refilling the table puts the former value back in
    // the cell. The message counts rows and columns from 1.
    if (!LireNombreCellule(m_tableOnglet, col, row, v)) {
        ShowMessage("« " + texte + " » n'est pas un nombre (ligne " + std::to_string(row + 1) + ", colonne " +
                        std::to_string(col + 1) + ") : la valeur reste inchangée.",
                    MessageKind::warning);
        remplirTableOnglet();
        return;
    }
    const int onglet = m_onglets->currentIndex();
    if (onglet == 0 && col == 3 && row < m_equations.GetSize()) {
        m_equations.GetAt(row)->m_E0 = v;
    } else if (onglet == 1 && col >= 1) {
        int r = 0;
        for (int i = 0; i < m_especes.GetSize(); ++i) {
            CDataEspece& e = *m_especes.GetAt(i);
            if (e.m_nbHMax <= 0) continue;
            // Counts only the species that have a row in the pKa tab. With proton counts 0, 1 and
            // 2, an edit in row 1 skips the first species, passes the second (r = 0) and reaches
            // the third.
            if (r++ != row) continue;
            // Cells showing "---" have no constant behind them: a number typed there is dropped,
            // and the refill below restores the dashes.
            if (col <= e.m_nbHMax) e.m_pKa[std::size_t(col - 1)] = v;
            break;
        }
    } else if (onglet == 2 && col >= 1) {
        int r = 0;
        for (const auto& e : m_especes) {
            CDataCplx* c = m_complexes.GetByIds(e->m_id, m_codeLigand, false);
            if (!c) continue;
            if (r++ != row) continue;
            if (col == 1) c->m_pKs = v;
            else c->m_logBeta[std::size_t(col - 2)] = v;
            break;
        }
    }
    remplirTableOnglet();
    if (m_mode == kModeConsultation) SetMode(kModeModification);
}

void CDLOGCaracteristiquesPotpH::OnCelluleCliquee(int notification, int col, int row) {
    // A click on a tick box of the consulted system opens the modification at once, provided it
    // falls on an existing row.
    if (notification == 2) {
        if (m_mode == kModeConsultation && col == 3 && row >= 0 && row < m_tableEspeces->GetNumberRows())
            SetMode(kModeModification);
        return;
    }
    // A click in the systems grid would replace the working lists, so it is ignored while an
    // addition or a modification is pending.
    if (notification != 1 || m_mode == kModeModification || m_mode == kModeAjout) return;
    const CPotpHListe& liste = m_diagramme.GetListe();
    if (row < 0 || row >= liste.GetSize()) return;
    m_selection = row;
    const CPotpH& s = liste[row];
    // Set directly from the stored system, so that picking the same element again in the combo
    // does not reload the database values over the system's own ones.
    m_idElement = s.m_idSysteme;
    if (m_diagramme.IsConcentrationsCacheEnModeEleve()) {
        m_champConcentration->setText(QString::fromUtf8(kTexteCache));
        // Read-only also acts as a marker: lireConcentration then takes the stored concentration
        // instead of parsing the placeholder text.
        m_champConcentration->setReadOnly(true);
    } else {
        m_champConcentration->setReadOnly(false);
        AfficherNombre(m_champConcentration, s.m_C, FormatNombre(s.m_C, 0, 3));
    }
    m_indexElement = 1 + remplirComboSystemes(s.m_nom);
    m_comboElements->setCurrentIndex(m_indexElement);
    m_especes = s.GetEspeces();
    m_equations = s.GetEquations();
    m_complexes = s.GetComplexes();
    m_masque = s.m_masque;
    // False, because the species, constants and mask were just taken from the system itself and
    // may differ from the database.
    remplirTableEspeces(false);
    m_onglets->setCurrentIndex(0);
    remplirTableOnglet();
    SetMode(kModeConsultation);
}

void CDLOGCaracteristiquesPotpH::OnNouveauSysteme() {
    // A system the student adds has the concentration the student types.
    if (m_champConcentration->isReadOnly()) {
        m_champConcentration->setReadOnly(false);
        m_champConcentration->setText(QStringLiteral("1"));
    }
    remplirComboSystemes("");
    m_comboElements->setCurrentIndex(0);
    m_indexElement = 0;
    SetMode(kModeAjout);
    remplirTableEspeces(true);
    remplirTableOnglet();
    SetMode(kModeAjout);
}

// Rebuilds the mask with one entry per table row, in the order of m_especes, 1 for ticked and 0
// otherwise.
void CDLOGCaracteristiquesPotpH::lireMasque() {
    m_masque.clear();
    for (int r = 0; r < m_tableEspeces->GetNumberRows(); ++r)
        m_masque.push_back(m_tableEspeces->GetCellText(3, r) == "1" ? 1 : 0);
}

// Puts the concentration in c and returns true only if it is usable: a stored hidden value, or a
// typed number strictly above zero. Otherwise the user has to correct the field.
bool CDLOGCaracteristiquesPotpH::lireConcentration(double& c) {
    // A hidden concentration stays the one of the system looked at, whatever else changes in it.
    if (m_champConcentration->isReadOnly() && m_selection >= 0 && m_selection < m_diagramme.GetListe().GetSize()) {
        c = m_diagramme.GetListe()[m_selection].m_C;
        return true;
    }
    if (!LireChampNombre(m_champConcentration, QStringLiteral("concentration"), c)) return false;
    if (c <= 0.0) {
        ShowMessage("La concentration doit être positive.", MessageKind::warning);
        m_champConcentration->setFocus();
        return false;
    }
    return true;
}

// Reads the panel, checks the ticked species and computes the result into systeme, without
// touching the diagram. A false result leaves the mode unchanged, so the panel stays open for a
// correction.
bool CDLOGCaracteristiquesPotpH::calculerSysteme(CPotpH& systeme, int& dismutations, bool ajout) {
    double c = 0.0;
    if (!lireConcentration(c)) return false;
    lireMasque();
    const int coches = int(std::count(m_masque.begin(), m_masque.end(), 1));
    // This is only a warning, also shown when nothing is ticked; the checks that follow decide
    // whether the system is accepted.
    if (coches <= 1) ShowMessage(kMessageUneEspece, MessageKind::warning);
    const auto paires =
        CPotpH::VerifierSelection(m_especes, m_complexes, m_equations, m_masque, m_idElement, m_codeLigand);
    // Any pair returned by VerifierSelection blocks the computation; an empty result lets it go
    // on.
    if (!paires.empty()) {
        ShowMessage(CPotpH::MessagePairesNonReliees(paires), MessageKind::warning);
        return false;
    }
    const COptionEpH& options = m_diagramme.GetListe().m_options;
    dismutations = 0;
    if (!systeme.Calculer(m_especes, m_complexes, m_equations, m_masque, c, options.m_convention, options.m_pente,
                          m_idElement, m_codeLigand, dismutations)) {
        ShowMessage(kMessageEchec, MessageKind::warning);
        (void)ajout;
        return false;
    }
    return true;
}

void CDLOGCaracteristiquesPotpH::OnAjouterSysteme() {
    CPotpH systeme;
    int dismutations = 0;
    // The list and the dismutation record change only after a successful computation.
    if (!calculerSysteme(systeme, dismutations, true)) return;
    m_diagramme.GetListe().Add(systeme);
    m_diagramme.AjouterDismutations(dismutations);
    remplirListeSystemes();
    SetMode(kModeAucun);
}

void CDLOGCaracteristiquesPotpH::OnModifierSysteme() {
    CPotpH systeme;
    int dismutations = 0;
    if (m_selection < 0 || m_selection >= m_diagramme.GetListe().GetSize()) return;
    // A failed computation keeps the old system: the user can still correct the panel or cancel.
    if (!calculerSysteme(systeme, dismutations, false)) return;
    // The system keeps its place in the list, so the other rows of the grid do not move.
    m_diagramme.GetListe().SetAt(m_selection, systeme);
    m_diagramme.AjouterDismutations(dismutations);
    remplirListeSystemes();
    SetMode(kModeAucun);
}

void CDLOGCaracteristiquesPotpH::OnSupprimerSysteme() {
    // The question comes first, then the index is checked. Whatever the answer, the panel closes
    // and the selection is cleared, which matters after a removal because the following systems
    // move down by one.
    if (ShowMessage(kQuestionSupprimer, MessageKind::questionWarning) == MessageAnswer::yes && m_selection >= 0 &&
        m_selection < m_diagramme.GetListe().GetSize()) {
        m_diagramme.GetListe().RemoveAt(m_selection);
        remplirListeSystemes();
    }
    SetMode(kModeAucun);
}
