/*
 * Edits the set-up of a titration: name, volumes, contents of beaker and burette, equilibrium
 * constants and redox mode. SimulationVersControles copies the study into working members and
 * shows them, and ControlesVersDosage checks them and writes them back. In between, the handlers
 * change the working lists and redraw the grids from them. Clicks set a selection mode that
 * decides which content buttons are enabled and what "Ajouter" does. m_construit in the constants
 * links contents to constants: at zero or below, they are built from the lists when next needed,
 * and adding or removing an entry puts it back to 0.
 */
#include "gui/studies/titration/DLOGCaracteristiquesDosage.h"

#include "core/platform/ArchiveBytes.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/titration/DLOGConstantesDosage.h"
#include "gui/studies/titration/DLOGMelange.h"
#include "gui/studies/titration/DialoguesDosage.h"
#include "gui/ui/ADGrillesSpeciales.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <cstdint>
#include <utility>
#include <vector>

// Fifteen digits are what a double keeps of any typed decimal, so 0.1 reads back as 0.1 and not as
// 0.10000000000000001.
std::string FormatVolumeChamp(double volumeMl) {
    return FormatNombreGeneral(volumeMl, 15);
}

namespace {
// The position of a title is its meaning: OnOnglet takes tabs 0 to 4 as the family number and tab
// 5 as the mixtures. Moving a title without changing OnOnglet would show another family under it.
const char* const kOnglets[6] = {"Miné [1]", "Miné [2]", "Orga", "Métaux/ions", "Génériques", "Mélanges"};
} // namespace

CDLOGCaracteristiquesDosage::CDLOGCaracteristiquesDosage(QWidget* parent)
    : CDLOGCaracteristiquesEtude(kTemplateId, kTypeDosage, parent) {
    setWindowTitle(QStringLiteral("Caractéristiques de la simulation étudiée"));
    QVBoxLayout* contenu = GetContenu();

    m_champNom = AjouterLigneNom();

    auto* milieu = new QHBoxLayout;
    auto* gauche = new QVBoxLayout;
    m_onglets = new QTabBar(this);
    m_onglets->setObjectName(QStringLiteral("1013"));
    for (const char* titre : kOnglets)
        m_onglets->addTab(QString::fromUtf8(titre));
    gauche->addWidget(m_onglets);
    m_tableChoix = CreerGrille(this, 1);
    m_tableChoix->setObjectName(QStringLiteral("1031"));
    m_tableChoix->setMinimumSize(360, 300);
    gauche->addWidget(m_tableChoix, 1);
    milieu->addLayout(gauche, 3);

    auto* droite = new QVBoxLayout;
    // Builds the box of one solution and files its widgets under that solution, so later code can
    // treat both sides alike through the index. The three buttons take consecutive ids from
    // idAjouter: 1016, 1017 and 1018 for the burette, 1020, 1021 and 1022 for the beaker.
    const auto creerSolution = [&](int which, int idGroupe, int idVolume, int idGrille, int idAjouter) {
        const bool becher = which == kBecher;
        auto* groupe = new QGroupBox(becher ? QStringLiteral("Bécher") : QStringLiteral("Burette"), this);
        groupe->setObjectName(QString::number(idGroupe));
        auto* g = new QGridLayout(groupe);
        g->addWidget(new QLabel(QStringLiteral("Volume (mL) :"), groupe), 0, 0);
        QLineEdit* volume = CreerChamp(groupe, idVolume);
        (becher ? m_champBecher : m_champBurette) = volume;
        g->addWidget(volume, 0, 1, 1, 2);
        CADTableMelange* grilleSolution = CreerGrilleContenu(groupe, idGrille, becher ? 2 : 3);
        (becher ? m_grilleBecher : m_grilleBurette) = grilleSolution;
        g->addWidget(grilleSolution, 1, 0, 1, 3);
        const QString du = becher ? QStringLiteral("du bécher") : QStringLiteral("de la burette");
        m_ajouter[which] = CreerBouton(groupe, idAjouter, QStringLiteral("Ajouter"),
                                       QStringLiteral("Ajouter l'espèce sélectionnée au contenu ") + du);
        m_supprimer[which] = CreerBouton(groupe, idAjouter + 1, QStringLiteral("Supprimer"),
                                         QStringLiteral("Supprimer l'espèce sélectionnée du contenu ") + du);
        m_vider[which] = CreerBouton(groupe, idAjouter + 2, QStringLiteral("Vider"),
                                     QStringLiteral("Supprimer tout le contenu ") + du);
        g->addWidget(m_ajouter[which], 2, 0);
        g->addWidget(m_supprimer[which], 2, 1);
        g->addWidget(m_vider[which], 2, 2);
        return groupe;
    };
    droite->addWidget(creerSolution(kBurette, 1540, 1191, 1034, 1016));
    auto* intervertir = CreerBouton(this, 1285, QStringLiteral("Intervertir"),
                                    QStringLiteral("Intervertir le contenu du bécher et de la burette"));
    droite->addWidget(intervertir, 0, Qt::AlignHCenter);
    droite->addWidget(creerSolution(kBecher, 1541, 1192, 1035, 1020));
    milieu->addLayout(droite, 2);
    contenu->addLayout(milieu, 1);

    auto* bas = new QHBoxLayout;
    auto* constantes = CreerBouton(this, 1551, QStringLiteral("Constantes d'équilibre..."),
                                   QStringLiteral("Réactions et constantes mises en jeu"));
    m_redoxBouton = CreerBouton(this, 1549, QStringLiteral("DOSAGE REDOX"),
                                QStringLiteral("Lors de la simulation d'un dosage rédox, aucun équilibre "
                                               "acido-basique, de complexation ou de précipitation n'est pris en "
                                               "compte"));
    m_redoxBouton->setCheckable(true);
    auto* melanges = CreerBouton(this, 1963, QStringLiteral("Mélanges..."),
                                 QStringLiteral("Gestion des mélanges disponibles pour les dosages"));
    for (QPushButton* b : {constantes, m_redoxBouton, BoutonDe(kBaseDonnees), BoutonDe(kCollection), BoutonDe(kCache),
                           melanges})
        bas->addWidget(b);
    bas->addStretch(1);
    contenu->addLayout(bas);

    connect(m_onglets, &QTabBar::currentChanged, this, &CDLOGCaracteristiquesDosage::OnOnglet);
    connect(m_tableChoix, &CADTable::GridMessage, this, [this](int msg, int, qint64) {
        if (msg == CADTable::kMsgClic) OnClicChoix(m_tableChoix->m_clickCol, m_tableChoix->m_clickRow);
    });
    for (int which : {kBecher, kBurette}) {
        CADTableMelange* g = grille(which);
        // The solution and its grid are captured by value, because the loop variables are gone by
        // the time a message arrives. A click selects a row, an edit reads the typed cell, and a
        // quantity message opens the editor for that row.
        connect(g, &CADTable::GridMessage, this, [this, which, g](int msg, int, qint64) {
            if (msg == CADTable::kMsgClic) OnClicContenu(which, g->m_clickCol, g->m_clickRow);
            else if (msg == CADTable::kMsgEdition) OnCelluleEditee(which);
            else if (msg == CADTable::kMsgQuantite) OnQuantite(which, g->m_editRow);
        });
        connect(m_ajouter[which], &QPushButton::clicked, this, [this, which] { OnAjouter(which); });
        connect(m_supprimer[which], &QPushButton::clicked, this, [this, which] { OnSupprimer(which); });
        connect(m_vider[which], &QPushButton::clicked, this, [this, which] { OnVider(which); });
    }
    // The volumes follow the fields as they are typed; a text that is not yet a number waits for "Valider".
    connect(m_champBecher, &QLineEdit::textEdited, this, [this](const QString& t) {
        double v = 0.0;
        if (LireNombreSaisi(S(t), v)) m_volumeBecher = v;
    });
    connect(m_champBurette, &QLineEdit::textEdited, this, [this](const QString& t) {
        double v = 0.0;
        if (LireNombreSaisi(S(t), v)) m_volumeBurette = v;
    });
    connect(m_redoxBouton, &QPushButton::toggled, this, [this](bool coche) { m_redox = coche; });
    connect(intervertir, &QPushButton::clicked, this, &CDLOGCaracteristiquesDosage::OnIntervertir);
    connect(constantes, &QPushButton::clicked, this, &CDLOGCaracteristiquesDosage::OnConstantes);
    connect(melanges, &QPushButton::clicked, this, &CDLOGCaracteristiquesDosage::OnMelanges);
    resize(900, 640);
}

// Both copies are replaced before OnRevenir is called, so going back cannot bring up the previous
// study.
void CDLOGCaracteristiquesDosage::SetDosage(const CDosage& dosage) {
    m_dosage = dosage;
    m_dosageInitial = dosage;
    OnRevenir();
}

// Shows the working members, not m_dosage, so it can be called again without losing edits that are
// not yet written back.
void CDLOGCaracteristiquesDosage::ecrireControles() {
    m_champNom->setText(Q(m_nom));
    AfficherNombre(m_champBecher, m_volumeBecher, FormatVolumeChamp(m_volumeBecher));
    AfficherNombre(m_champBurette, m_volumeBurette, FormatVolumeChamp(m_volumeBurette));
    // The button is being set from m_redox, so its toggled signal would bring no news and is held
    // back.
    const QSignalBlocker bloque(m_redoxBouton);
    m_redoxBouton->setChecked(m_redox);
    remplirGrilles();
}

// Reads the fields into the working members and stops at the first volume that is refused, with
// the focus on it. By then the name and the redox choice have been taken, and the beaker volume
// too if the burette's is the bad one.
bool CDLOGCaracteristiquesDosage::lireControles() {
    m_nom = S(m_champNom->text());
    m_redox = m_redoxBouton->isChecked();
    // Reading goes through a local, so a refused text leaves the member with its last good volume.
    double v = 0.0;
    if (!LireChampNombre(m_champBecher, "Volume du bécher", v)) {
        m_champBecher->setFocus();
        return false;
    }
    m_volumeBecher = v;
    if (!LireChampNombre(m_champBurette, "Volume de la burette", v)) {
        m_champBurette->setFocus();
        return false;
    }
    m_volumeBurette = v;
    remplirGrilles();
    return true;
}

void CDLOGCaracteristiquesDosage::remplirGrilles() {
    // Under the concentrations flag every beaker entry is hidden from a student, marked or not.
    m_becher.RemplirTable(*m_grilleBecher, m_dosage.IsCache2EnModeEleve());
    m_burette.RemplirTable(*m_grilleBurette, false);
}

// Replaces all the working members with the study's values, dropping edits in progress. The
// constants arrive with their m_construit, so constants the study marks as built are not built
// again just because the dialog was opened.
void CDLOGCaracteristiquesDosage::SimulationVersControles() {
    m_nom = m_dosage.GetNom();
    m_volumeBecher = m_dosage.m_v0;
    m_volumeBurette = m_dosage.m_volumeBurette;
    m_becher = m_dosage.m_becher;
    m_burette = m_dosage.m_burette;
    m_becher.m_solution = kBecher;
    m_burette.m_solution = kBurette;
    m_constantes = m_dosage.m_constantes;
    m_redox = m_dosage.GetTypeDosage() == kDosageRedox;
    ecrireControles();
    // The lists just written decide the content buttons, whatever wrote them (a study loaded from the
    // collection included).
    SetModeSelection(kRien);
}

// Decodes copies, so whatever decoding changes does not reach the lists shown in the grids. The
// beaker is decoded with its volume and the burette with zero.
void CDLOGCaracteristiquesDosage::construireConstantes() {
    CSelectionListe becher = m_becher;
    CSelectionListe burette = m_burette;
    becher.DecodeTexte(m_volumeBecher);
    burette.DecodeTexte(0.0);
    m_constantes.SetFromSelections(becher, burette, true);
}

// Writes the working members into m_dosage and returns false if a field or the set-up is refused.
// The name, volumes and lists are stored before VerifieDonneesDosage is asked, so after its
// refusal m_dosage holds them along with its former constants and type.
bool CDLOGCaracteristiquesDosage::ControlesVersDosage() {
    if (!lireControles()) return false;
    m_dosage.SetNom(m_nom);
    m_dosage.m_v0 = m_volumeBecher;
    m_dosage.m_volumeBurette = m_volumeBurette;
    m_dosage.m_becher = m_becher;
    m_dosage.m_burette = m_burette;
    if (!VerifieDonneesDosage(m_volumeBecher, m_volumeBurette, m_becher, m_burette, &m_constantes)) return false;
    // Nothing chosen yet, nothing to build: a set-up confirmed empty leaves the titration as it was.
    if (m_constantes.m_construit <= 0 && !(m_becher.IsEmpty() && m_burette.IsEmpty())) construireConstantes();
    m_dosage.m_constantes = m_constantes;
    // The beaker decides: a set-up with just the burette filled is stored, but is not marked as
    // defined here.
    if (!m_becher.IsEmpty()) m_dosage.SetDefini(1);
    m_dosage.SetTypeDosage(m_redox ? kDosageRedox : kDosageGeneral);
    return true;
}

// Without a database the cells stay as they are. The columns are made read-only after the filling,
// so that the setting covers the columns present at that point.
void CDLOGCaracteristiquesDosage::RemplirTableChoix() {
    if (const CSorvekDataBase* base = GetSorvekDataBase()) base->FillTable(*m_tableChoix, m_famille);
    for (int col = 0; col < m_tableChoix->GetNumberCols(); ++col)
        m_tableChoix->SetColumnKind(col, CADTable::kColonneLectureSeule);
}

// Sets the content buttons from the mode and from the lists, so it has to be called after a list
// changes. With a species chosen, both "Ajouter" are enabled and the grids and "Vider" are
// disabled. With a beaker row selected, the beaker's button reads "Modifier", its "Supprimer" is
// enabled and the burette cannot be emptied. With kRien, what remains is "Vider" for a list that
// is not empty.
void CDLOGCaracteristiquesDosage::SetModeSelection(int mode) {
    m_modeSelection = mode;
    const bool choix = mode == kChoix || mode == kChoix4;
    for (int which : {kBecher, kBurette}) {
        const bool ligne = mode == (which == kBecher ? kLigneBecher : kLigneBurette);
        const bool autreLigne = mode == (which == kBecher ? kLigneBurette : kLigneBecher);
        grille(which)->setEnabled(!choix);
        m_ajouter[which]->setText(ligne ? QStringLiteral("Modifier") : QStringLiteral("Ajouter"));
        m_ajouter[which]->setEnabled(choix || ligne);
        m_supprimer[which]->setEnabled(ligne);
        m_vider[which]->setEnabled(!choix && !autreLigne && !liste(which).IsEmpty());
    }
}

// Adds the chosen species or mixture to one list with a default quantity the user can then change:
// 0.1 for a species, 10 for a mixture in the beaker and 1000 in the burette. The fields are read
// first, and a volume that is refused cancels the addition.
void CDLOGCaracteristiquesDosage::AjouterSelection(int which) {
    if (!lireControles()) return;
    const CSorvekDataBase* base = GetSorvekDataBase();
    if (m_famille == kFamilleMelanges) {
        std::string nom, info, contenu;
        if (!base || !base->GetMelangeDefaut(m_idChoisi, nom, info, contenu)) return;
        // A mixture added while the concentrations are hidden from a student carries the hidden
        // mark from the start.
        const int cache = m_dosage.IsCache2EnModeEleve() ? 1 : 0;
        liste(which).Add(CSelection(m_idChoisi, nom, info, contenu, which == kBecher ? 10.0 : 1000.0, cache));
    } else {
        // A negative id stands for no species and adds nothing.
        if (m_idChoisi < 0) return;
        liste(which).Add(CSelection(m_idChoisi, 0, 0.1, 0.0, 0));
    }
    remplirGrilles();
    SetModeSelection(kRien);
    // The constants no longer match the contents; 0 makes OnConstantes or ControlesVersDosage
    // build them again.
    m_constantes.m_construit = 0;
}

// The selection is dropped along with the old table, because the chosen cell belonged to the
// family that was showing.
void CDLOGCaracteristiquesDosage::OnOnglet(int onglet) {
    m_famille = onglet < 5 ? onglet : kFamilleMelanges;
    RemplirTableChoix();
    SetModeSelection(kRien);
}

// A click on a filled cell makes it the current choice; a click on an empty one cancels the
// selection, so the add buttons cannot use an earlier species.
void CDLOGCaracteristiquesDosage::OnClicChoix(int col, int row) {
    m_colChoix = col;
    m_ligneChoix = row;
    const CSorvekDataBase* base = GetSorvekDataBase();
    if (base && base->IsCelluleRemplie(*m_tableChoix, col, row)) {
        // The two calls take the cell in opposite orders: column then row for the test, row then
        // column for the id.
        m_idChoisi = base->GetIdCellule(m_famille, row, col);
        SetModeSelection(kChoix);
    } else {
        SetModeSelection(kRien);
    }
}

// Rows past the end of the list are ignored and leave the mode unchanged: with 2 entries, rows 0
// and 1 can be selected and row 2 cannot. This keeps m_ligneSelection a valid index for "Modifier"
// and "Supprimer".
void CDLOGCaracteristiquesDosage::OnClicContenu(int which, int col, int row) {
    if (row < 0 || row >= liste(which).GetSize()) return;
    m_colSelection = col;
    m_ligneSelection = row;
    SetModeSelection(which == kBecher ? kLigneBecher : kLigneBurette);
}

void CDLOGCaracteristiquesDosage::OnCelluleEditee(int which) {
    CADTableMelange* g = grille(which);
    // Prefers the text held by the editor and falls back on the cell's own text when that is
    // empty.
    const std::string texte = g->m_currentText.empty() ? g->GetCellText(g->m_editCol, g->m_editRow) : g->m_currentText;
    LireQuantiteEditee(liste(which), g->m_editRow, texte);
    // The grid is refilled from the list whatever became of the text, so it shows the quantity the
    // list really holds.
    remplirGrilles();
}

// Redraws when the editor reports a change. The last argument tells it to hide the quantity, which
// concerns the beaker alone and a student under the concentrations flag.
void CDLOGCaracteristiquesDosage::OnQuantite(int which, int row) {
    if (EditeQuantiteLigne(this, liste(which), row, grille(which)->GetRowHeading(row),
                           which == kBecher && m_dosage.IsCache2EnModeEleve()))
        remplirGrilles();
}

// One button, two actions, matching the caption SetModeSelection gave it: with a row of this
// solution selected it edits the quantity, otherwise it adds the chosen species.
void CDLOGCaracteristiquesDosage::OnAjouter(int which) {
    if (m_modeSelection == (which == kBecher ? kLigneBecher : kLigneBurette))
        OnQuantite(which, m_ligneSelection);
    else
        AjouterSelection(which);
}

// Relies on the row checked by OnClicContenu. After the removal that index may name another entry
// or none, so the selection is dropped.
void CDLOGCaracteristiquesDosage::OnSupprimer(int which) {
    liste(which).RemoveAt(m_ligneSelection);
    remplirGrilles();
    SetModeSelection(kRien);
    m_constantes.m_construit = 0;
}

void CDLOGCaracteristiquesDosage::OnVider(int which) {
    liste(which).RemoveAll();
    remplirGrilles();
    // Called after the list is emptied, so that "Vider" is disabled for it.
    SetModeSelection(kRien);
    m_constantes.m_construit = 0;
}

// Just the contents change sides; the two volumes stay with the beaker and the burette. The row
// selected before may belong to the other list now, hence the reset of the mode.
void CDLOGCaracteristiquesDosage::OnIntervertir() {
    std::swap(m_becher, m_burette);
    remplirGrilles();
    SetModeSelection(kRien);
}

// Shows the constants, building them first if the contents changed since the last time. If
// m_construit was 0 and nothing is edited, it ends at 0 and "Valider" builds them again; after an
// edit it ends at 1 and "Valider" keeps the edited values.
void CDLOGCaracteristiquesDosage::OnConstantes() {
    const int construit = m_constantes.m_construit;
    if (construit <= 0) construireConstantes();
    // Taken after the building and before the dialog, so the comparison sees the user's edits and
    // not the building itself.
    const std::vector<std::uint8_t> avant = ArchiveBytes(m_constantes);
    CDLOGConstantesDosage dlg(this);
    dlg.SetConstantes(m_constantes, !m_dosage.IsCache1EnModeEleve());
    if (ExecDialog(dlg) == QDialog::Accepted) dlg.GetConstantes(m_constantes);
    // Constants the user edited are kept on "Valider" until the contents change; constants only looked at are
    // built again from the contents, as they would have been.
    m_constantes.m_construit = ArchiveBytes(m_constantes) != avant ? 1 : construit;
}

bool CDLOGCaracteristiquesDosage::EditerCache() {
    // Hiding the concentrations marks the beaker's entries: the ones on screen, which "Valider" keeps.
    m_dosage.m_becher = m_becher;
    if (!EditeCacheDosage(this, m_dosage)) return false;
    // The marks have to come back into the working list: ControlesVersDosage copies that list over
    // the study's and would otherwise erase them.
    m_becher = m_dosage.m_becher;
    remplirGrilles();
    return true;
}

// Acts when the constants are hidden from a student, taking their values from the source study.
// The source must be a CDosage, as the cast does not check it. The working copy is updated too,
// because "Valider" writes that one back.
void CDLOGCaracteristiquesDosage::GarderDonneesCachees(const CSimulation& source) {
    if (!m_dosage.IsCache1EnModeEleve()) return;
    m_dosage.m_constantes.ReprendreValeurs(static_cast<const CDosage&>(source).m_constantes);
    m_constantes = m_dosage.m_constantes;
}

void CDLOGCaracteristiquesDosage::OnMelanges() {
    {
        CDLOGMelange dlg(this);
        ExecDialog(dlg);
    }
    // Runs after the inner block has destroyed the dialog, and whatever button closed it, so the
    // default mixtures are read afresh in both cases.
    if (CSorvekDataBase* base = GetSorvekDataBase()) base->LoadMelangesDefaut();
    // The choice table depends on the mixtures when their tab is in front; the other families need
    // no redraw.
    if (m_famille == kFamilleMelanges) RemplirTableChoix();
}

// Returns to the first family and shows the working members again. The tab's signal is blocked
// because OnOnglet would repeat the filling and the reset done here; they cannot be left to it,
// since a tab bar already on tab 0 sends no change.
void CDLOGCaracteristiquesDosage::ApresRevenir() {
    m_famille = 0;
    {
        const QSignalBlocker bloque(m_onglets);
        m_onglets->setCurrentIndex(0);
    }
    RemplirTableChoix();
    SetModeSelection(kRien);
    ecrireControles();
}
