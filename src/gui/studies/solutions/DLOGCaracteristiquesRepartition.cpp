/*
 * Runs the set-up dialog of a distribution study, showing a working copy of the study in one grid
 * per kind of equilibrium and writing the controls back into it. AfficherSimulation turns the
 * study's type into a tab, AfficherOnglet sets up the controls and has RemplirGrille fill the grid
 * from the database, then montrerModele lays the stored entries over it. RemplirGrille also
 * rebuilds m_idsLignes, the id behind each row of the first three grids, on which reading, masking
 * and resetting rows depend. LireControles goes the other way and turns ticked rows into a list of
 * ids and a matrix with one line per id. Where constants are hidden from students, the cell holds
 * a marker word and the number is fetched from the working copy by id.
 */
#include "gui/studies/solutions/DLOGCaracteristiquesRepartition.h"

#include "core/numeric/Matrice.h"
#include "core/platform/Message.h"
#include "core/species/DataCplx.h"
#include "core/species/DataEspece.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/SystemeRedox.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/solutions/DLOGCacheRepartition.h"
#include "gui/ui/ADGrillesSpeciales.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// Written into masked cells and compared again by lireConstante, so both sides must use this same
// constant.
constexpr const char* kTexteCache = "Caché";
// Shown in place of a missing constant; lireConstante reads it back as 0.
constexpr const char* kTirets = "---";
// Indexed by the ordinate radio button. The last two are not in numeric order: button 4 (log s)
// gives 24 and button 5 (ps) gives 23. montrerModele spells out the inverse mapping, so a change
// here must be made there too.
constexpr int kTypesOrdonnee[6] = {4, 5, 8, 22, 24, 23};

// First constant column of the grid and of the matrix row, and how many, by tab.
struct Colonnes {
    int premiereGrille;
    int premiereMatrice;
    int nombre;
    // Equals premiereMatrice + nombre, because the concentration takes matrix column 0: for
    // precipitation, 1 + 7 = 8.
    int largeurMatrice;
};
// Grid columns 0 to 2 hold the tick, the name and the concentration, so constants start at 3.
// Precipitation has seven constants, the pKs followed by six log beta. The redox tab (3) has no
// entry, so code must rule it out before indexing.
constexpr Colonnes kColonnes[3] = {{3, 1, 4, 5}, {3, 1, 6, 7}, {3, 1, 7, 8}};

// Can be null: test it before use, as remplirCombo and RemplirGrille do.
const CSorvekDataBase* base() {
    return GetSorvekDataBase();
}

// The tab of a kind of distribution; -1 for none.
int ongletDuType(int type) {
    if (type == 10) return 0;
    // Types that share a tab differ by their abscissa: 20 and 30 use the ligand, 21 and 31 the
    // metal, 32 the pH.
    if (type == 20 || type == 21) return 1;
    if (type >= 30 && type <= 32) return 2;
    if (type == 40) return 3;
    return -1;
}

} // namespace

// Creates the controls for all kinds of equilibrium at once; AfficherOnglet later shows or hides
// them by tab. Object names carry the numeric control identifiers, while the code itself works
// with array indices.
CDLOGCaracteristiquesRepartition::CDLOGCaracteristiquesRepartition(QWidget* parent)
    : CDLOGCaracteristiquesEtude(kTemplateId, kTypeRepartition, parent) {
    setWindowTitle(QStringLiteral("Caractéristiques de la simulation étudiée"));
    QVBoxLayout* contenu = GetContenu();

    m_nom = AjouterLigneNom();

    auto* milieu = new QHBoxLayout;
    auto* gauche = new QVBoxLayout;
    // There are three tabs for four grids: the redox grid has no tab and is reached through a
    // study of type 40.
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QString::number(kOnglets));
    for (const char* t : {"Acido-basique", "Complexation", "Précipitation"})
        m_tabs->addTab(QString::fromUtf8(t));
    gauche->addWidget(m_tabs);
    for (int k = 0; k < 4; ++k) {
        auto* g = new CADTableRepartition(this);
        g->CreateTable(QRect(0, 0, 50, 50), this, 1234, 10 + k, false);
        g->setObjectName(QStringLiteral("grille%1").arg(10 + k));
        g->setMinimumSize(520, 300);
        gauche->addWidget(g, 1);
        m_grilles[std::size_t(k)] = g;
    }
    milieu->addLayout(gauche, 1);

    auto* droite = new QVBoxLayout;
    m_groupeAbscisse = new QGroupBox(this);
    m_groupeAbscisse->setObjectName(QString::number(kGroupeAbscisse));
    auto* vAbs = new QVBoxLayout(m_groupeAbscisse);
    m_abscisses = new QButtonGroup(this);
    // The position in this table is the button group's id, so checkedId() returns 0 for ligand, 1
    // for metal and 2 for pH. The first number of a pair serves as the object name.
    const std::pair<int, const char*> abscisses[3] = {
        {kPLigand, "Axe en p(Ligand)"}, {kPMetal, "Axe en p(Métal)"}, {kPH, "pH"}};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(abscisses[i].second), m_groupeAbscisse);
        r->setObjectName(QString::number(abscisses[i].first));
        m_abscisses->addButton(r, i);
        vAbs->addWidget(r);
        m_radiosAbscisse[std::size_t(i)] = r;
    }
    m_comboLigands = new QComboBox(m_groupeAbscisse);
    m_comboLigands->setObjectName(QString::number(kComboLigands));
    m_comboMetaux = new QComboBox(m_groupeAbscisse);
    m_comboMetaux->setObjectName(QString::number(kComboMetaux));
    vAbs->addWidget(m_comboLigands);
    vAbs->addWidget(m_comboMetaux);
    droite->addWidget(m_groupeAbscisse);

    auto* groupeOrd = new QGroupBox(QStringLiteral("Tracer en ordonnée :"), this);
    groupeOrd->setObjectName(QStringLiteral("1040"));
    auto* vOrd = new QVBoxLayout(groupeOrd);
    m_ordonnees = new QButtonGroup(this);
    // The order must match kTypesOrdonnee, and the last three must stay the solubility ones, since
    // AfficherOnglet hides indices 3 to 5 outside precipitation.
    const std::pair<int, const char*> ordonnees[6] = {{1019, "Pourcentages des différentes espèces"},
                                                      {1020, "Concentrations des différentes espèces"},
                                                      {1021, "Quantité de matière des différentes espèces"},
                                                      {1044, "s"},
                                                      {1043, "log s"},
                                                      {1042, "ps"}};
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(ordonnees[i].second), groupeOrd);
        r->setObjectName(QString::number(ordonnees[i].first));
        m_ordonnees->addButton(r, i);
        vOrd->addWidget(r);
        m_radiosOrdonnee[std::size_t(i)] = r;
    }
    droite->addWidget(groupeOrd);
    droite->addStretch(1);
    milieu->addLayout(droite);
    contenu->addLayout(milieu, 1);

    auto* bas = new QHBoxLayout;
    auto* reinitialiser = CreerBouton(this, kReinitialiser, QStringLiteral("Réinitialiser"),
                                      QStringLiteral("Retour aux valeurs proposées dans la base de données"));
    for (QPushButton* b : {BoutonDe(kBaseDonnees), BoutonDe(kCollection), BoutonDe(kCache), reinitialiser})
        bas->addWidget(b);
    bas->addStretch(1);
    contenu->addLayout(bas);

    // Connected once everything is built: adding the first tab makes it current and emits
    // currentChanged, which would reach AfficherOnglet before the grids and radio buttons exist.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int onglet) { onOnglet(onglet); });
    // idClicked and activated answer the user, not setChecked or setCurrentIndex. Code that
    // changes these controls must therefore call OnChoixAbscisse or OnChoixEspece itself.
    connect(m_abscisses, &QButtonGroup::idClicked, this, [this](int) { OnChoixAbscisse(); });
    for (QComboBox* c : {m_comboLigands, m_comboMetaux})
        connect(c, &QComboBox::activated, this, [this](int) { OnChoixEspece(); });
    connect(reinitialiser, &QPushButton::clicked, this, &CDLOGCaracteristiquesRepartition::OnReinitialiser);
    resize(900, 560);
}

// Both copies are set before OnRevenir: m_repartition is the one being edited, m_initiale the one
// RestaurerInitiale goes back to.
void CDLOGCaracteristiquesRepartition::SetSimulation(const CRepartition& repartition) {
    m_repartition = repartition;
    m_initiale = repartition;
    OnRevenir();
}

// Takes the other dialog's result into the working copy only when it was accepted, and returns
// false on cancel.
bool CDLOGCaracteristiquesRepartition::EditerCache() {
    CDLOGCacheRepartition dlg(this);
    dlg.SetSimulation(m_repartition);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    dlg.GetSimulation(m_repartition);
    return true;
}

// m_onglet must change first, since GetGrilleCourante and the filling code rely on it. The stored
// entries are not laid over the grid here: after a change of tab by hand, rows show database
// constants and no ticks.
void CDLOGCaracteristiquesRepartition::onOnglet(int onglet) {
    m_onglet = onglet;
    AfficherOnglet();
}

void CDLOGCaracteristiquesRepartition::AfficherOnglet() {
    // The redox tab is left out because the bar has no fourth entry to select. Blocking the
    // signals keeps setCurrentIndex from coming back here through onOnglet.
    if (m_tabs->currentIndex() != m_onglet && m_onglet < 3) {
        const QSignalBlocker bloque(m_tabs);
        m_tabs->setCurrentIndex(m_onglet);
    }
    const bool precipitation = m_onglet == 2;
    const bool choix = m_onglet == 1 || m_onglet == 2;
    // s, log s and ps are offered for precipitation alone.
    for (int i = 3; i < 6; ++i)
        m_radiosOrdonnee[std::size_t(i)]->setVisible(precipitation);
    m_groupeAbscisse->setTitle(m_onglet == 0   ? QStringLiteral("En abscisse : pH")
                               : m_onglet == 3 ? QStringLiteral("En abscisse : E")
                                               : QStringLiteral("Choisir en abscisse : "));
    m_radiosAbscisse[0]->setVisible(choix);
    m_radiosAbscisse[1]->setVisible(choix);
    m_radiosAbscisse[2]->setVisible(precipitation);
    // OnChoixAbscisse returns at once in the acid-base and redox tabs, so the lists have to be
    // hidden here.
    if (!choix) {
        m_comboLigands->hide();
        m_comboMetaux->hide();
    }
    for (int k = 0; k < 4; ++k)
        m_grilles[std::size_t(k)]->setVisible(k == m_onglet);
    // Selecting a default, log s for precipitation and percentages elsewhere, also keeps a button
    // that was just hidden from staying checked.
    m_radiosOrdonnee[precipitation ? 4 : 0]->setChecked(true);
    // The default abscissa, ligand here and pH for precipitation, must be checked before
    // OnChoixAbscisse, which reads the checked button.
    if (m_onglet == 1) m_radiosAbscisse[0]->setChecked(true);
    if (m_onglet == 2) m_radiosAbscisse[2]->setChecked(true);
    OnChoixAbscisse();
    // Needed for the acid-base and redox tabs, where OnChoixAbscisse fills nothing.
    RemplirGrille();
}

void CDLOGCaracteristiquesRepartition::remplirCombo(QComboBox* combo, bool ligands) {
    const QSignalBlocker bloque(combo);
    combo->clear();
    combo->addItem(QStringLiteral("???"), -1);
    if (const CSorvekDataBase* b = base())
        for (const auto& e : *b->GetEspeceListe()) {
            // A ligand is a species of nature base or base-acid, a metal one of nature Lewis acid.
            const bool garde = ligands ? (e->m_nature == kNatureBase || e->m_nature == kNatureBaseAcide)
                                       : e->m_nature == kNatureAcideLewis;
            if (garde) combo->addItem(QString::fromStdString(e->GetFormuleBase()), e->m_id);
        }
    combo->setCurrentIndex(0);
}

int CDLOGCaracteristiquesRepartition::idCombo(const QComboBox* combo) const {
    return combo->currentIndex() > 0 ? combo->currentData().toInt() : -1;
}

// Shows the list that goes with the abscissa and refills it from the database, which resets its
// choice. montrerModele therefore selects the stored species after this call, not before.
void CDLOGCaracteristiquesRepartition::OnChoixAbscisse() {
    const int index = m_abscisses->checkedId();
    const bool choix = m_onglet == 1 || m_onglet == 2;
    if (!choix || index < 0) return;
    if (index == 0) {
        m_comboLigands->show();
        m_comboMetaux->hide();
        remplirCombo(m_comboLigands, true);
        OnChoixEspece();
    } else if (index == 1) {
        m_comboLigands->hide();
        m_comboMetaux->show();
        remplirCombo(m_comboMetaux, false);
        OnChoixEspece();
    } else {
        // On the pH axis there is no species to choose: RemplirGrille and LireControles both use
        // id 2.
        m_comboLigands->hide();
        m_comboMetaux->hide();
        RemplirGrille();
    }
}

void CDLOGCaracteristiquesRepartition::OnChoixEspece() {
    RemplirGrille();
}

// With tiretsSiNul, zero or a negative value shows as dashes. This is asked for the log beta,
// where 0 means there is no such constant, and not for pKa or pKs.
void CDLOGCaracteristiquesRepartition::ecrireConstante(int col, int row, double valeur, bool tiretsSiNul) {
    CADTableRepartition* g = GetGrilleCourante();
    if (tiretsSiNul && valeur <= 0.0) g->SetCellText(col, row, kTirets);
    else g->SetCellNumber(col, row, valeur);
}

// Rebuilds the rows of the current tab from the database, with ticks at 0 and concentrations at
// 0.1. Whatever the user or the study had put there is lost, so montrerModele and OnReinitialiser
// write it back afterwards.
void CDLOGCaracteristiquesRepartition::RemplirGrille() {
    CADTableRepartition* g = GetGrilleCourante();
    const CSorvekDataBase* b = base();
    // Redox rows are listed by name and leave m_idsLignes alone; without a database the grid has
    // no rows.
    if (m_onglet == 3) {
        const int n = b ? b->GetSystemeRedoxListe()->GetSize() : 0;
        g->SetNumberRows(n);
        for (int i = 0; i < n; ++i) {
            g->SetCellText(0, i, "0");
            g->SetCellText(1, i, b->GetSystemeRedoxListe()->GetNomAt(i));
            g->SetCellText(2, i, "0.1");
        }
        g->RedrawAll();
        return;
    }
    // Cleared and refilled in step with the rows: entry r must be the id shown in row r.
    m_idsLignes.clear();
    if (m_onglet == 0) {
        if (b)
            for (const auto& e : *b->GetEspeceListe())
                if (e->m_nature == kNatureBaseAcide && e->GetFormuleBase() != "OH-") m_idsLignes.push_back(e->m_id);
        g->SetNumberRows(int(m_idsLignes.size()));
        for (int r = 0; r < int(m_idsLignes.size()); ++r) {
            const CDataEspece* e = b->GetEspeceListe()->GetById(m_idsLignes[std::size_t(r)]);
            g->SetCellText(0, r, "0");
            g->SetCellText(1, r, e->GetFormule());
            g->SetCellText(2, r, "0.1");
            for (int k = 0; k < 4; ++k) {
                // A species with m_nbHMax of 2 gets constants in columns 3 and 4 and blanks in 5
                // and 6. montrerModele tests for those blanks later.
                if (k < e->m_nbHMax)
                    ecrireConstante(3 + k, r, e->m_pKa[std::size_t(k)], false);
                else
                    g->SetCellText(3 + k, r, "");
            }
        }
        // Comes after the constants are written, because it replaces their text.
        masquerConstantes();
        g->RedrawAll();
        return;
    }
    const int abscisse = m_abscisses->checkedId();
    // Stays at -1 while no species is chosen, which leaves the grid empty.
    int id = -1;
    if (abscisse == 0) id = idCombo(m_comboLigands);
    else if (abscisse == 1) id = idCombo(m_comboMetaux);
    else if (abscisse == 2 && m_onglet == 2) id = 2;
    // The abscissa fixes one half of the complex and the rows vary the other: with a ligand on the
    // axis, column 1 lists cations, and the reverse with a metal.
    const bool parLigand = abscisse == 0 || abscisse == 2;
    // Row -1 is the header, whose title follows the half that varies.
    g->SetCellText(1, -1, m_onglet == 1 ? (parLigand ? "Cation" : "Ligand")
                                        : (abscisse == 0 ? "Cation" : abscisse == 1 ? "Anion" : "Hydroxyde de"));
    std::vector<const CDataCplx*> systemes;
    if (b && id >= 0)
        for (const auto& c : *b->GetCplxListe()) {
            // Each complex is compared by its fixed half, the ligand or the cation.
            const int idSysteme = parLigand ? GetIdLigand(c->m_id) : GetIdCation(c->m_id);
            if (idSysteme != id) continue;
            // Precipitation keeps the systems with a positive pKs; written this way, the test also
            // rejects a NaN.
            if (m_onglet == 2 && !(c->m_pKs > 0.0)) continue;
            systemes.push_back(c.get());
        }
    g->SetNumberRows(int(systemes.size()));
    for (int r = 0; r < int(systemes.size()); ++r) {
        const CDataCplx* c = systemes[std::size_t(r)];
        m_idsLignes.push_back(c->m_id);
        g->SetCellText(0, r, "0");
        g->SetCellText(1, r, parLigand ? c->m_formuleCation : c->m_formuleLigand);
        g->SetCellText(2, r, "0.1");
        // In precipitation the pKs takes column 3 and pushes the six log beta to columns 4 to 9;
        // in complexation they fill 3 to 8. This layout must agree with kColonnes.
        int col = 3;
        if (m_onglet == 2) ecrireConstante(col++, r, c->m_pKs, false);
        for (int k = 0; k < 6; ++k)
            ecrireConstante(col++, r, c->m_logBeta[std::size_t(k)], true);
    }
    masquerConstantes();
    g->RedrawAll();
}

bool CDLOGCaracteristiquesRepartition::constanteMasquee(int k) const {
    // The solubility product is never hidden.
    return m_repartition.IsCache1EnModeEleve() && !(m_onglet == 2 && k == 0);
}

void CDLOGCaracteristiquesRepartition::masquerConstantes() {
    if (!m_repartition.IsCache1EnModeEleve()) return;
    int type = 0, pID = 0, typeOrdonnee = 0;
    std::vector<int> ids;
    matrice valeurs(0, 0);
    m_repartition.GetDonnees(type, pID, typeOrdonnee, ids, valeurs);
    // Row ids are species in the acid-base tab and complexes in the next two, so equal numbers
    // from different tabs may be unrelated. The test also keeps tab 3 away from kColonnes.
    if (ongletDuType(type) != m_onglet || m_onglet > 2) return;
    CADTableRepartition* g = GetGrilleCourante();
    const Colonnes& col = kColonnes[m_onglet];
    for (int r = 0; r < int(m_idsLignes.size()) && r < g->GetNumberRows(); ++r) {
        // Rows that are not stored in the study keep showing the database constants.
        if (std::find(ids.begin(), ids.end(), m_idsLignes[std::size_t(r)]) == ids.end()) continue;
        for (int k = 0; k < col.nombre; ++k)
            if (constanteMasquee(k)) g->SetCellText(col.premiereGrille + k, r, kTexteCache);
    }
}

// Lays the study's choices and entries over the database rows. It expects AfficherOnglet to have
// run for the tab of the study's type, and that tab to be below 3, since it indexes kColonnes.
void CDLOGCaracteristiquesRepartition::montrerModele() {
    int type = 0, pID = 0, typeOrdonnee = 0;
    std::vector<int> ids;
    matrice valeurs(0, 0);
    m_repartition.GetDonnees(type, pID, typeOrdonnee, ids, valeurs);
    // The inverse of kTypesOrdonnee; a type not recognised for this tab falls back to index 0, the
    // percentages.
    int indexOrd = typeOrdonnee == 5 ? 1 : typeOrdonnee == 8 ? 2 : 0;
    if (m_onglet == 2) {
        if (typeOrdonnee == 22) indexOrd = 3;
        if (typeOrdonnee == 24) indexOrd = 4;
        if (typeOrdonnee == 23) indexOrd = 5;
    }
    m_radiosOrdonnee[std::size_t(indexOrd)]->setChecked(true);
    int abscisse = -1;
    if (m_onglet == 1) abscisse = type == 21 ? 1 : 0;
    if (m_onglet == 2) abscisse = type == 31 ? 1 : type == 32 ? 2 : 0;
    if (abscisse >= 0) {
        m_radiosAbscisse[std::size_t(abscisse)]->setChecked(true);
        // Fills the list first, so that the stored species can be looked up in it.
        OnChoixAbscisse();
        QComboBox* combo = abscisse == 0 ? m_comboLigands : abscisse == 1 ? m_comboMetaux : nullptr;
        if (combo) {
            const int index = combo->findData(pID);
            if (index >= 0) {
                const QSignalBlocker bloque(combo);
                combo->setCurrentIndex(index);
            }
            // setCurrentIndex does not emit activated, so the rows for this species have to be
            // filled explicitly.
            OnChoixEspece();
        }
    } else {
        RemplirGrille();
    }
    CADTableRepartition* g = GetGrilleCourante();
    const Colonnes& col = kColonnes[m_onglet];
    // Stops at the shorter of the id list and the matrix. An entry whose id has no row in the grid
    // is passed over.
    for (std::size_t i = 0; i < ids.size() && int(i) < valeurs.GetNbLignes(); ++i) {
        for (int r = 0; r < int(m_idsLignes.size()); ++r) {
            if (m_idsLignes[std::size_t(r)] != ids[i]) continue;
            g->SetCellText(0, r, "1");
            // Matrix column 0 is the concentration, shown in grid column 2.
            g->SetCellNumber(2, r, valeurs.GetElement(int(i), 0));
            for (int k = 0; k < col.nombre && col.premiereMatrice + k < valeurs.GetNbColonnes(); ++k) {
                const double v = valeurs.GetElement(int(i), col.premiereMatrice + k);
                const bool pKs = m_onglet == 2 && k == 0;
                if (constanteMasquee(k)) {
                    g->SetCellText(col.premiereGrille + k, r, kTexteCache);
                } else {
                    // Acid-base rows keep their blanks beyond the species' acidities.
                    if (m_onglet == 0 && g->GetCellText(col.premiereGrille + k, r).empty() && v == 0.0) continue;
                    // A stored 0 becomes dashes for the log beta but stays a number for pKa and
                    // pKs.
                    ecrireConstante(col.premiereGrille + k, r, v, m_onglet != 0 && !pKs);
                }
            }
        }
    }
    g->RedrawAll();
}

void CDLOGCaracteristiquesRepartition::AfficherSimulation() {
    m_nom->setText(QString::fromStdString(m_repartition.GetNom()));
    const int onglet = ongletDuType(m_repartition.GetTypeRepartition());
    // A study of unknown type refreshes the name and leaves the tab and grid as they were.
    if (onglet < 0) return;
    m_onglet = onglet;
    // Must come before montrerModele, since it resets the radio buttons to their defaults and
    // refills the grid.
    AfficherOnglet();
    if (onglet < 3) montrerModele();
}

// Tries in turn the number kept behind the cell, the hidden marker, a blank or dashes, and finally
// the typed text.
bool CDLOGCaracteristiquesRepartition::lireConstante(int col, int row, int id, int colonneMatrice,
                                                     double& valeur) const {
    const std::string texte = GetGrilleCourante()->GetCellText(col, row);
    // Comes first so that a value displayed rounded is read back exact.
    if (GetGrilleCourante()->GetCellNumber(col, row, valeur)) return true;
    if (texte == kTexteCache) {
        // Hidden constants are the stored ones, by id.
        int type = 0, pID = 0, typeOrdonnee = 0;
        std::vector<int> ids;
        matrice valeurs(0, 0);
        m_repartition.GetDonnees(type, pID, typeOrdonnee, ids, valeurs);
        // Stays 0 if the id or the column is not in the stored matrix.
        valeur = 0.0;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id && int(i) < valeurs.GetNbLignes() && colonneMatrice < valeurs.GetNbColonnes())
                valeur = valeurs.GetElement(int(i), colonneMatrice);
        return true;
    }
    std::string t = texte;
    // On a text made of spaces, find_first_not_of returns npos and everything is erased; the next
    // line then computes npos + 1 = 0 and erases from 0, which is valid on an empty string.
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    if (t.empty() || t == kTirets) {
        valeur = 0.0;
        return true;
    }
    if (LireNombreSaisi(t, valeur)) return true;
    ShowMessage("« " + texte + " » n'est pas un nombre (ligne " + std::to_string(row + 1) + ", colonne " +
                    std::to_string(col + 1) + "). Tapez un nombre, par exemple 0,5 ou 2.5.",
                MessageKind::warning);
    return false;
}

// Reads everything into local variables and writes to the working copy at the end, so an early
// return on a bad entry changes nothing.
bool CDLOGCaracteristiquesRepartition::LireControles() {
    // For redox, the name is taken and the study marked as defined; the grid is not read.
    if (m_onglet == 3) {
        m_repartition.SetNom(m_nom->text().toStdString());
        m_repartition.SetDefini(1);
        return true;
    }
    const int abscisse = m_abscisses->checkedId();
    // The values for the acid-base tab, which has no abscissa to choose.
    int type = 10, pID = 1;
    if (m_onglet == 1) {
        type = abscisse == 1 ? 21 : 20;
        pID = idCombo(abscisse == 1 ? m_comboMetaux : m_comboLigands);
    } else if (m_onglet == 2) {
        type = abscisse == 1 ? 31 : abscisse == 2 ? 32 : 30;
        pID = abscisse == 2 ? 2 : idCombo(abscisse == 1 ? m_comboMetaux : m_comboLigands);
    }
    if (pID < 0) {
        ShowMessage(kMessageAbscisseNonChoisie, MessageKind::warning);
        return false;
    }
    // checkedId() is -1 when nothing is checked, which becomes index 0. Outside precipitation an
    // index of 3 or more falls back to type 4.
    const int indexOrd = std::max(0, m_ordonnees->checkedId());
    const int typeOrdonnee = (m_onglet == 2 || indexOrd < 3) ? kTypesOrdonnee[indexOrd] : 4;

    CADTableRepartition* g = GetGrilleCourante();
    const Colonnes& col = kColonnes[m_onglet];
    std::vector<int> ids;
    std::vector<std::vector<double>> lignes;
    for (int r = 0; r < int(m_idsLignes.size()) && r < g->GetNumberRows(); ++r) {
        double coche = 0.0;
        // A row whose tick is 0, blank or unreadable is skipped before its other cells are read,
        // so a mistyped number there does not block validation.
        if (!LireNombreSaisi(g->GetCellText(0, r), coche) || coche <= 0.0) continue;
        std::vector<double> ligne(std::size_t(col.largeurMatrice), 0.0);
        const std::string texteC = g->GetCellText(2, r);
        if (!LireNombreCellule(g, 2, r, ligne[0])) {
            ShowMessage("« " + texteC + " » n'est pas un nombre (concentration de " + g->GetCellText(1, r) +
                            "). Tapez un nombre, par exemple 0,5 ou 2.5.",
                        MessageKind::warning);
            return false;
        }
        // For precipitation, k = 1 reads grid column 4 into matrix column 2.
        for (int k = 0; k < col.nombre; ++k)
            if (!lireConstante(col.premiereGrille + k, r, m_idsLignes[std::size_t(r)], col.premiereMatrice + k,
                               ligne[std::size_t(col.premiereMatrice + k)]))
                return false;
        // Added together once the whole row has been read, so that ids[i] belongs to line i of the
        // matrix.
        ids.push_back(m_idsLignes[std::size_t(r)]);
        lignes.push_back(std::move(ligne));
    }
    // No species, no values: the empty matrix a study starts with, so that defaults confirmed change nothing.
    matrice valeurs(int(lignes.size()), lignes.empty() ? 0 : col.largeurMatrice);
    for (std::size_t i = 0; i < lignes.size(); ++i)
        for (int j = 0; j < col.largeurMatrice; ++j)
            valeurs.GetElement(int(i), j) = lignes[i][std::size_t(j)];
    m_repartition.SetNom(m_nom->text().toStdString());
    // Hidden constants were carried over row by row above: the matrix always matches the list.
    m_repartition.SetDonnees(type, pID, typeOrdonnee, ids, valeurs, true);
    m_repartition.SetDefini(1);
    return true;
}

// Gives the hidden constants of the working copy the values the source holds for the same ids.
// Concentrations, in matrix column 0, are left alone, as are entries the source does not have.
void CDLOGCaracteristiquesRepartition::GarderDonneesCachees(const CSimulation& source) {
    if (!m_repartition.IsCache1EnModeEleve()) return;
    int type = 0, pID = 0, typeOrdonnee = 0, typeSource = 0, pIDSource = 0, ordonneeSource = 0;
    std::vector<int> ids, idsSource;
    matrice valeurs(0, 0), valeursSource(0, 0);
    m_repartition.GetDonnees(type, pID, typeOrdonnee, ids, valeurs);
    // The cast is not checked at run time: the caller must pass a CRepartition.
    static_cast<const CRepartition&>(source).GetDonnees(typeSource, pIDSource, ordonneeSource, idsSource,
                                                        valeursSource);
    const int onglet = ongletDuType(type);
    // Entries of another kind of equilibrium have other constants.
    if (onglet < 0 || onglet > 2 || onglet != ongletDuType(typeSource)) return;
    const Colonnes& col = kColonnes[onglet];
    bool garde = false;
    for (std::size_t i = 0; i < ids.size() && int(i) < valeurs.GetNbLignes(); ++i)
        for (std::size_t j = 0; j < idsSource.size() && int(j) < valeursSource.GetNbLignes(); ++j) {
            if (idsSource[j] != ids[i]) continue;
            // Precipitation starts at 1 because the pKs is not hidden, so the working copy keeps
            // its own.
            for (int k = onglet == 2 ? 1 : 0; k < col.nombre; ++k) {
                const int c = col.premiereMatrice + k;
                // Either matrix may be narrower than the tab's full width, for instance when it is
                // empty.
                if (c >= valeurs.GetNbColonnes() || c >= valeursSource.GetNbColonnes()) continue;
                valeurs.GetElement(int(i), c) = valeursSource.GetElement(int(j), c);
                garde = true;
            }
            break;
        }
    if (garde) m_repartition.SetDonnees(type, pID, typeOrdonnee, ids, valeurs, true);
}

void CDLOGCaracteristiquesRepartition::OnReinitialiser() {
    // The redox grid shows no constants to restore.
    if (m_onglet == 3) return;
    CADTableRepartition* g = GetGrilleCourante();
    // A concentration shown rounded keeps the exact value behind its text: the study's own, unless it was typed.
    struct Garde {
        std::string coche, concentration;
        std::optional<double> exacte;
    };
    // Keyed by id rather than by row, because RemplirGrille rebuilds the rows and m_idsLignes.
    std::map<int, Garde> gardes;
    for (int r = 0; r < int(m_idsLignes.size()) && r < g->GetNumberRows(); ++r) {
        Garde& garde = gardes[m_idsLignes[std::size_t(r)]];
        garde = {g->GetCellText(0, r), g->GetCellText(2, r), std::nullopt};
        // Has a value when the cell holds a number behind its text; otherwise the text alone is
        // put back.
        if (double v = 0.0; g->GetCellNumber(2, r, v)) garde.exacte = v;
    }
    RemplirGrille();
    for (int r = 0; r < int(m_idsLignes.size()); ++r) {
        const auto it = gardes.find(m_idsLignes[std::size_t(r)]);
        if (it == gardes.end()) continue;
        const Garde& garde = it->second;
        g->SetCellText(0, r, garde.coche);
        // Passing the old text with the number keeps both the display and the exact value as they
        // were.
        if (garde.exacte) g->SetCellNumber(2, r, *garde.exacte, garde.concentration);
        else g->SetCellText(2, r, garde.concentration);
    }
    g->RedrawAll();
}
