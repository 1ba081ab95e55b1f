/*
 * Edits an Ellingham diagram: its name, type, temperature range and list of metal systems. Work on
 * one system happens in a separate copy, m_systeme, which is loaded from the diagram or from the
 * tables, shown on tabs (species data first, then one tab per couple), and written back by
 * OnAjouterLe or OnModifier. The current mode (list, new, consultation, modification) decides
 * through setMode which controls are shown and enabled, so handlers end by setting or refreshing
 * it. After the systems change, MettreAJourDismutation must run before the diagram is used again.
 */
#include "gui/studies/thermo/ellingham/DLOGCaracteristiquesEllingham.h"

#include "core/platform/Message.h"
#include "core/species/EditionEspeces.h"
#include "core/species/RecordDataBaseThermo.h"
#include "core/studies/thermo/ellingham/EditionEllingham.h"
#include "core/text/NumberFormat.h"
#include "gui/species/DLOGDataBaseThermo.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/thermo/ellingham/DLOGCacheEllingham.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace EditionEllingham;

namespace {

// Column order is shared with the rows of GetLignesEspeces and the column passed to
// AppliquerEdition. The same texts name the faulty column in OnCelluleEspece's message.
const char* const kTitresColonnes[kColonnesEspeces] = {"Espèce",        "DfH° (kJ/mol)", "S° (J/K.mol)",
                                                         "Tfus° (K)",     "Lfus (kJ/mol)", "Tvap° (K)",
                                                         "Lvap (kJ/mol)"};

constexpr const char* kQuestionType = "Souhaitez-vous vraiment changer le type de diagramme d'Ellingham (les données "
                                      "actuelles seront perdues) ?";
constexpr const char* kQuestionSupprimer = "Souhaitez-vous vraiment supprimer ce sytème du diagramme ?";

} // namespace

CDLOGCaracteristiquesEllingham::CDLOGCaracteristiquesEllingham(QWidget* parent)
    : CDLOGCaracteristiquesEtude(kTemplateId, kTypeEllingham, parent) {
    setWindowTitle(QStringLiteral("Caractéristiques du diagramme d'Ellingham étudié"));
    QVBoxLayout* contenu = GetContenu();

    auto* haut = new QHBoxLayout;
    haut->addWidget(new QLabel(QStringLiteral("Nom de la simulation :"), this));
    m_nom = CreerChamp(this, kNom);
    haut->addWidget(m_nom, 1);
    haut->addWidget(BoutonDe(kNouvelle));
    haut->addWidget(BoutonDe(kMessage));
    contenu->addLayout(haut);

    auto* groupeType = new QGroupBox(QStringLiteral("Type de diagramme souhaité :"), this);
    auto* ligneType = new QHBoxLayout(groupeType);
    ligneType->addWidget(new QLabel(QStringLiteral("Diagramme d'Ellingham :"), groupeType));
    m_type = new QComboBox(groupeType);
    m_type->setObjectName(QString::number(kType));
    // The position in this list is the type code itself: 0 for oxides, 1 for chlorides. Reordering
    // the entries would change what OnType stores.
    m_type->addItems({QStringLiteral("des oxydes"), QStringLiteral("des chlorures")});
    ligneType->addWidget(m_type);
    ligneType->addSpacing(20);
    ligneType->addWidget(new QLabel(QStringLiteral("Entre"), groupeType));
    m_tmin = CreerChamp(groupeType, kTmin);
    m_tmin->setMaximumWidth(80);
    ligneType->addWidget(m_tmin);
    ligneType->addWidget(new QLabel(QStringLiteral("et :"), groupeType));
    m_tmax = CreerChamp(groupeType, kTmax);
    m_tmax->setMaximumWidth(80);
    ligneType->addWidget(m_tmax);
    ligneType->addWidget(new QLabel(QStringLiteral("K"), groupeType));
    ligneType->addStretch(1);
    contenu->addWidget(groupeType);

    auto* milieu = new QHBoxLayout;
    m_groupeSystemes = new QGroupBox(this);
    m_groupeSystemes->setObjectName(QString::number(kGroupeSystemes));
    auto* colonneSystemes = new QVBoxLayout(m_groupeSystemes);
    m_grilleSystemes = CreerGrille(m_groupeSystemes, 1);
    m_grilleSystemes->setObjectName(QString::number(kGrilleSystemes));
    m_grilleSystemes->SetNumberCols(1);
    m_grilleSystemes->horizontalHeader()->hide();
    m_grilleSystemes->verticalHeader()->hide();
    // Cells here are for selecting a system, not for typing; a click reaches OnClicSysteme through
    // GridMessage.
    m_grilleSystemes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grilleSystemes->setMinimumWidth(220);
    colonneSystemes->addWidget(m_grilleSystemes, 1);
    m_ajouterUn = CreerBouton(m_groupeSystemes, kAjouterUn, QString(),
                              QStringLiteral("Ajout d'un système métal/oxyde au diagramme"));
    m_supprimer = CreerBouton(m_groupeSystemes, kSupprimer, QString(),
                              QStringLiteral("Suppression d'un système métal/oxyde du diagramme"));
    colonneSystemes->addWidget(m_ajouterUn);
    colonneSystemes->addWidget(m_supprimer);
    m_groupeSystemes->setMaximumWidth(320);
    milieu->addWidget(m_groupeSystemes, 2);

    m_groupeSysteme = new QGroupBox(this);
    m_groupeSysteme->setObjectName(QString::number(kGroupeSysteme));
    auto* colonneSysteme = new QVBoxLayout(m_groupeSysteme);
    auto* ligneListe = new QHBoxLayout;
    m_libelleSysteme = CreerLibelle(m_groupeSysteme, kLibelleSysteme, QString());
    m_liste = new QComboBox(m_groupeSysteme);
    m_liste->setObjectName(QString::number(kListeSystemes));
    ligneListe->addWidget(m_libelleSysteme);
    ligneListe->addWidget(m_liste, 1);
    colonneSysteme->addLayout(ligneListe);
    m_onglets = new QTabBar(m_groupeSysteme);
    m_onglets->setObjectName(QString::number(kOnglets));
    m_onglets->setExpanding(false);
    colonneSysteme->addWidget(m_onglets);
    m_grilleEspeces = CreerGrille(m_groupeSysteme, 2);
    m_grilleEspeces->setObjectName(QString::number(kGrilleEspeces));
    m_grilleEspeces->SetNumberCols(kColonnesEspeces);
    for (int c = 0; c < kColonnesEspeces; ++c)
        m_grilleEspeces->SetCellText(c, -1, kTitresColonnes[c]);
    m_grilleEspeces->verticalHeader()->hide();
    m_grilleEspeces->setMinimumSize(560, 150);
    colonneSysteme->addWidget(m_grilleEspeces, 100);

    auto* segments = new QGridLayout;
    m_libelleReaction = CreerLibelle(m_groupeSysteme, kLibelleReaction, QStringLiteral("Réaction :"));
    m_reaction = CreerChamp(m_groupeSysteme, kReaction, true);
    segments->addWidget(m_libelleReaction, 0, 0);
    segments->addWidget(m_reaction, 0, 1, 1, 7);
    // Each segment row owns eight consecutive ids, fields at even offsets and labels at odd ones:
    // row 0 takes 1916 to 1923, row 1 takes 1924 to 1931.
    for (int r = 0; r < kLignesSegments; ++r) {
        const int base = 1916 + 8 * r;
        auto champ = [&](int offset, bool centre) {
            QLineEdit* e = CreerChamp(m_groupeSysteme, base + offset, true);
            e->setMaximumWidth(70);
            if (centre) e->setAlignment(Qt::AlignCenter);
            return e;
        };
        auto libelle = [&](int offset, const char* texte) {
            return CreerLibelle(m_groupeSysteme, base + offset, QString::fromUtf8(texte));
        };
        auto& s = m_segments[std::size_t(r)];
        s[0] = champ(0, true);
        s[1] = champ(2, true);
        s[2] = champ(4, false);
        s[3] = champ(6, false);
        QWidget* ligne[8] = {s[0], libelle(1, "< T < "), s[1], libelle(3, ": deltaRG°(T) = "),
                             s[2], libelle(5, "+"),      s[3], libelle(7, "10-3  T (kJ/mol)")};
        // Row 0 of the layout holds the reaction, hence r + 1. The widgets are also kept by row so
        // that setMode can show or hide a whole segment, labels included.
        for (int c = 0; c < 8; ++c) {
            segments->addWidget(ligne[c], r + 1, c);
            m_ligneSegments[std::size_t(r)].push_back(ligne[c]);
        }
    }
    colonneSysteme->addLayout(segments);
    // Keeps the rows at the top while the species grid is hidden.
    colonneSysteme->addStretch(1);

    auto* boutonsSysteme = new QHBoxLayout;
    m_ajouterLe = CreerBouton(m_groupeSysteme, kAjouterLe, QString(),
                              QStringLiteral("Ajouter le système métal/oxyde sélectionné"));
    m_annulerAjout = CreerBouton(m_groupeSysteme, kAnnulerAjout, QStringLiteral("Annuler l'ajout du système"),
                                 QStringLiteral("Annuler l'ajout du système métal/oxyde sélectionné"));
    m_modifier = CreerBouton(m_groupeSysteme, kModifier, QStringLiteral("Modifier le système métal/oxyde"),
                             QStringLiteral("Modifier le système métal/oxyde sélectionné"));
    m_annulerModification =
        CreerBouton(m_groupeSysteme, kAnnulerModification, QStringLiteral("Annuler modification"),
                    QStringLiteral("Annuler la modification du système métal/oxyde sélectionné"));
    m_nePlusConsulter = CreerBouton(m_groupeSysteme, kNePlusConsulter, QString(),
                                    QStringLiteral("Ne plus consulter le système métal/oxyde sélectionné"));
    for (QPushButton* b : {m_ajouterLe, m_annulerAjout, m_modifier, m_annulerModification, m_nePlusConsulter})
        boutonsSysteme->addWidget(b);
    boutonsSysteme->addStretch(1);
    colonneSysteme->addLayout(boutonsSysteme);
    milieu->addWidget(m_groupeSysteme, 5);
    contenu->addLayout(milieu, 1);

    auto* bas = new QHBoxLayout;
    BoutonDe(kBaseDonnees)->setToolTip(QStringLiteral("Accés à la base de données thermodynamiques"));
    for (QPushButton* b : {BoutonDe(kBaseDonnees), BoutonDe(kCollection), BoutonDe(kCache)})
        bas->addWidget(b);
    bas->addStretch(1);
    contenu->addLayout(bas);

    // Connected after the lists are filled: adding the first items to an empty combo box changes
    // its current index, which would otherwise run OnType during construction.
    connect(m_type, &QComboBox::currentIndexChanged, this, &CDLOGCaracteristiquesEllingham::OnType);
    // textEdited is emitted for the user's typing and not for setText, so filling the fields from
    // the diagram does not come back through here.
    connect(m_tmin, &QLineEdit::textEdited, this, &CDLOGCaracteristiquesEllingham::OnTemperatures);
    connect(m_tmax, &QLineEdit::textEdited, this, &CDLOGCaracteristiquesEllingham::OnTemperatures);
    // Leaving a field repeats the check with messages allowed. The values read are dropped,
    // because OnTemperatures has already applied a valid range during typing.
    for (QLineEdit* e : {m_tmin, m_tmax})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            double a = 0.0;
            double b = 0.0;
            lireTemperatures(a, b, true);
        });
    connect(m_grilleSystemes, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgClic) OnClicSysteme(m_grilleSystemes->m_clickRow);
    });
    connect(m_grilleEspeces, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgEdition) OnCelluleEspece(m_grilleEspeces->m_editRow, m_grilleEspeces->m_editCol);
    });
    // activated comes from a user's choice, even of the entry already shown, and not from
    // setCurrentIndex. Code that moves the list must therefore call OnSystemeChoisi itself, as
    // OnClicSysteme does.
    connect(m_liste, &QComboBox::activated, this, &CDLOGCaracteristiquesEllingham::OnSystemeChoisi);
    connect(m_onglets, &QTabBar::currentChanged, this, &CDLOGCaracteristiquesEllingham::OnOnglet);
    connect(m_ajouterUn, &QPushButton::clicked, this, &CDLOGCaracteristiquesEllingham::OnAjouterUn);
    connect(m_supprimer, &QPushButton::clicked, this, &CDLOGCaracteristiquesEllingham::OnSupprimer);
    connect(m_ajouterLe, &QPushButton::clicked, this, &CDLOGCaracteristiquesEllingham::OnAjouterLe);
    connect(m_modifier, &QPushButton::clicked, this, &CDLOGCaracteristiquesEllingham::OnModifier);
    // The three ways of leaving a system without keeping it share one handler.
    for (QPushButton* b : {m_annulerAjout, m_annulerModification, m_nePlusConsulter})
        connect(b, &QPushButton::clicked, this, &CDLOGCaracteristiquesEllingham::OnAnnuler);
    resize(1040, 660);
}

// Keeps a second copy as the state that RestaurerInitiale puts back; edits touch m_diagramme
// alone.
void CDLOGCaracteristiquesEllingham::SetSimulation(const CDiagrammeEllingham& diagramme) {
    m_diagramme = diagramme;
    m_initial = diagramme;
    OnRevenir();
}

// Restores the data and leaves the controls alone; they show it once SimulationVersControles has
// run.
void CDLOGCaracteristiquesEllingham::RestaurerInitiale() {
    m_diagramme = m_initial;
}

// Forgets the selected row and the working copy. The fields are reset before setMode, which reads
// the selection, the tab and the system to decide what is visible.
void CDLOGCaracteristiquesEllingham::reinitialiserEdition() {
    m_selection = -1;
    m_onglet = 0;
    m_systeme = CEllingham();
    setMode(kListe);
}

// Bit 1 of the cache code, effective in student mode: updateOnglets then creates no couple tab, so
// no equation can be reached.
bool CDLOGCaracteristiquesEllingham::eleveSansEquations() const {
    return IsModeEleve() && m_diagramme.IsCache3Bit1();
}

// Bit 2 of the cache code, effective in student mode. It is passed to GetCouple both for the texts
// and for the number of rows shown, and the two calls must agree.
bool CDLOGCaracteristiquesEllingham::eleveSansApres() const {
    return IsModeEleve() && m_diagramme.IsCache3Bit2();
}

// Guards every access by m_selection, which is -1 when nothing is selected and may also hold a
// clicked row outside the list.
bool CDLOGCaracteristiquesEllingham::selectionValide() const {
    return m_selection >= 0 && m_selection < m_diagramme.GetElements().GetSize();
}

void CDLOGCaracteristiquesEllingham::SimulationVersControles() {
    // While set, OnTemperatures returns at once, so a half-filled dialog cannot write a range into
    // the diagram.
    m_remplissage = true;
    const CEllinghamListe& elements = m_diagramme.GetElements();
    m_nom->setText(Q(m_diagramme.GetNom()));
    m_tmin->setText(QString::fromStdString(FormatNombreGeneral(elements.m_tmin, 12)));
    m_tmax->setText(QString::fromStdString(FormatNombreGeneral(elements.m_tmax, 12)));
    // Any stored type other than 1 is shown as oxides. m_typeAffiche is set before the list moves,
    // since the captions and the list of systems are chosen from it.
    m_typeAffiche = elements.m_type == 1 ? 1 : 0;
    {
        // Without the blocker, moving the list would run OnType, which is meant for a user's
        // change.
        const QSignalBlocker bloque(m_type);
        m_type->setCurrentIndex(m_typeAffiche);
    }
    appliquerLegendes();
    // Resets the list to its first entry, which must precede setMode because that method reads the
    // list's index.
    updateListeSystemes();
    m_selection = -1;
    m_onglet = 0;
    setMode(kListe);
    updateGrilleSystemes();
    m_remplissage = false;
}

// Reads both fields, then checks them as a range. With dire false it stays silent, which suits
// calls made during typing; with dire true it names the first unreadable field and puts the focus
// there. For "300" and "abc" the first is read, the second is blamed and the result is false.
bool CDLOGCaracteristiquesEllingham::lireTemperatures(double& tmin, double& tmax, bool dire) {
    QLineEdit* fautif = nullptr;
    if (!LireNombreChamp(m_tmin, tmin)) fautif = m_tmin;
    else if (!LireNombreChamp(m_tmax, tmax)) fautif = m_tmax;
    if (fautif) {
        if (dire) {
            ShowMessage(MessageNombreInvalide(fautif == m_tmin ? "Entre" : "et", S(fautif->text())),
                        MessageKind::warning);
            fautif->setFocus();
        }
        return false;
    }
    // Both texts are numbers here but may not form an accepted range; the fault belongs to the
    // pair, so the focus goes to the first field.
    if (!TemperaturesValides(tmin, tmax)) {
        if (dire) {
            ShowMessage(kMessageTemperatures, MessageKind::warning);
            m_tmin->setFocus();
        }
        return false;
    }
    return true;
}

bool CDLOGCaracteristiquesEllingham::ControlesVersSimulation() {
    double tmin = 0.0;
    double tmax = 0.0;
    // Nothing has been written yet, so a refused range leaves the name and the diagram as they
    // were.
    if (!lireTemperatures(tmin, tmax, true)) return false;
    CEllinghamListe& elements = m_diagramme.GetElements();
    // Recomputes the systems when the range differs from the stored one; after ordinary typing
    // OnTemperatures has already made them equal.
    if (tmin != elements.m_tmin || tmax != elements.m_tmax) elements.SetTemperatures(tmin, tmax, true);
    m_diagramme.SetNom(S(m_nom->text()));
    m_diagramme.MettreAJourDismutation();
    // A diagram counts as defined once it holds at least one system. With an empty list the flag
    // keeps its previous value.
    if (elements.GetSize() > 0) m_diagramme.SetDefini(1);
    return true;
}

// The cache dialog works on its own copy. On acceptance its cache code is taken back, and on
// cancel m_diagramme is untouched and false is returned.
bool CDLOGCaracteristiquesEllingham::EditerCache() {
    CDLOGCacheEllingham dlg(this);
    dlg.SetSimulation(m_diagramme);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    dlg.GetSimulation(m_diagramme);
    return true;
}

// Sets the texts that differ between oxides and chlorides, so it must run again whenever
// m_typeAffiche changes.
void CDLOGCaracteristiquesEllingham::appliquerLegendes() {
    const Legendes l = GetLegendes(m_typeAffiche);
    m_groupeSysteme->setTitle(Q(l.nouveauSysteme));
    m_libelleSysteme->setText(Q(l.systeme));
    m_groupeSystemes->setTitle(Q(l.systemesEtudies));
    m_ajouterUn->setText(Q(l.ajouterUn));
    m_supprimer->setText(Q(l.supprimer));
    m_ajouterLe->setText(Q(l.ajouterLe));
    m_nePlusConsulter->setText(Q(l.neplusConsulter));
}

void CDLOGCaracteristiquesEllingham::updateListeSystemes() {
    m_symboles.clear();
    const std::vector<std::string> legendes = LoadListeEllingham(m_typeAffiche, m_symboles);
    const QSignalBlocker bloque(m_liste);
    m_liste->clear();
    m_liste->addItem(QStringLiteral("???"));
    for (const std::string& l : legendes)
        m_liste->addItem(Q(l));
    m_liste->setCurrentIndex(0);
}

// Row i shows element i of the diagram, which lets a clicked row serve directly as m_selection.
// Call it after every addition, removal or replacement.
void CDLOGCaracteristiquesEllingham::updateGrilleSystemes() {
    const CEllinghamListe& elements = m_diagramme.GetElements();
    m_grilleSystemes->SetNumberRows(elements.GetSize());
    for (int i = 0; i < elements.GetSize(); ++i)
        m_grilleSystemes->SetCellText(0, i, elements.GetAt(i)->GetTitre());
    m_grilleSystemes->RedrawAll();
}

// Applies a mode and also refreshes the current one, when called with m_mode after the tab, the
// list or the selection has changed. It reads those states and modifies none of them, so they must
// be up to date beforehand.
void CDLOGCaracteristiquesEllingham::setMode(int mode) {
    m_mode = mode;
    const int index = m_liste->currentIndex();
    const bool systeme = mode != kListe && index > 0;
    // Tab 0 is the species data and has no couple; the default Couple keeps the segment rows
    // hidden there.
    const Couple couple = m_onglet > 0 ? GetCouple(m_systeme, m_onglet, eleveSansApres()) : Couple{};
    m_grilleEspeces->setVisible(systeme && m_onglet == 0);
    m_groupeSysteme->setVisible(mode != kListe);
    m_onglets->setVisible(systeme);
    const bool segments = mode != kListe && m_onglet > 0 && couple.nbSegments > 0;
    m_libelleReaction->setVisible(segments);
    m_reaction->setVisible(segments);
    // A row shows when its number is below the couple's segment count: with 2 segments, rows 0 and
    // 1 appear and later ones are hidden.
    for (int r = 0; r < kLignesSegments; ++r)
        for (QWidget* w : m_ligneSegments[std::size_t(r)])
            w->setVisible(segments && couple.nbSegments > r);
    // For an unknown mode the visibility above still applies, but the buttons keep their previous
    // state.
    if (!IsModeConnu(mode)) return;
    const EtatMode e = GetEtatMode(mode, m_typeAffiche, selectionValide(), index);
    // The OK button is found by its object name, "1". It is locked together with the list of
    // systems, so a mode that disables validation also stops a change of selection.
    if (QPushButton* ok = findChild<QPushButton*>(QStringLiteral("1"))) ok->setEnabled(e.validerEtGrille);
    m_grilleSystemes->setEnabled(e.validerEtGrille);
    m_ajouterUn->setEnabled(e.ajouterUn);
    m_supprimer->setEnabled(e.supprimer);
    m_nePlusConsulter->setVisible(e.neplusConsulter);
    m_ajouterLe->setVisible(e.ajouterLe);
    m_ajouterLe->setEnabled(e.ajouterLeActif);
    m_annulerAjout->setVisible(e.annulerAjout);
    m_modifier->setVisible(e.modifier);
    m_annulerModification->setVisible(e.annulerModification);
    // An empty caption means the group keeps the title it already has.
    if (!e.legendeSysteme.empty()) m_groupeSysteme->setTitle(Q(e.legendeSysteme));
}

void CDLOGCaracteristiquesEllingham::OnType(int index) {
    if (index != m_typeAffiche) {
        CEllinghamListe& elements = m_diagramme.GetElements();
        // The question is asked when there are systems to lose; an empty diagram changes type at
        // once.
        if (elements.GetSize() > 0 &&
            ShowMessage(kQuestionType, MessageKind::questionWarning) != MessageAnswer::yes) {
            // Refusal puts the former type back. With 3 oxide systems and "chlorures" refused, the
            // list returns to entry 0 and the systems stay; the blocker prevents this from calling
            // OnType again.
            const QSignalBlocker bloque(m_type);
            m_type->setCurrentIndex(m_typeAffiche);
        } else {
            // Systems of one type have no place in a diagram of the other, so they go before the
            // type changes. The list of choices is then reloaded for the new type.
            elements.RemoveAll();
            elements.m_type = index == 1 ? 1 : 0;
            m_typeAffiche = elements.m_type;
            m_diagramme.MettreAJourDismutation();
            updateListeSystemes();
            updateGrilleSystemes();
        }
    }
    m_selection = -1;
    setMode(kListe);
    // Comes after setMode, so the title for the type replaces one that setMode may have given the
    // group.
    appliquerLegendes();
}

void CDLOGCaracteristiquesEllingham::OnTemperatures() {
    double tmin = 0.0;
    double tmax = 0.0;
    // While typing, a text that is no valid range yet recomputes nothing.
    if (m_remplissage || !lireTemperatures(tmin, tmax, false)) return;
    // The range goes to the diagram's systems and also to the working copy, which is separate from
    // them; otherwise the open tab would keep showing segments for the old range.
    m_diagramme.GetElements().SetTemperatures(tmin, tmax, true);
    if (m_systeme.GetSize() > 0) m_systeme.SetIntervalle(tmin, tmax);
    afficherOnglet();
}

void CDLOGCaracteristiquesEllingham::OnClicSysteme(int row) {
    // A click can still be reported while setMode has the grid disabled; following it would
    // replace the working copy during an edit.
    if (!m_grilleSystemes->isEnabled()) return;
    m_selection = row;
    if (!selectionValide()) return;
    // A copy, so that edits stay out of the diagram until OnModifier writes them back.
    m_systeme = *m_diagramme.GetElements().GetAt(row);
    const auto it = std::find(m_symboles.begin(), m_symboles.end(), m_systeme.m_symbole);
    {
        const QSignalBlocker bloque(m_liste);
        m_liste->setCurrentIndex(it == m_symboles.end() ? 0 : 1 + static_cast<int>(it - m_symboles.begin()));
    }
    // Must come before the next line: if a system was already being consulted, OnSystemeChoisi
    // switches to modification, and setting the consultation mode afterwards undoes that.
    OnSystemeChoisi(m_liste->currentIndex());
    setMode(kConsultation);
}

// Loads the chosen system and rebuilds its tabs; entry 0 loads nothing. Choosing from the list
// during consultation means replacing the selected system, hence the change to modification. In
// the other modes the call just refreshes the buttons, which depend on the list's index.
void CDLOGCaracteristiquesEllingham::OnSystemeChoisi(int index) {
    if (index > 0) {
        chargerSysteme();
        updateOnglets();
    }
    if (m_mode == kConsultation) setMode(kModification);
    else setMode(m_mode);
}

void CDLOGCaracteristiquesEllingham::chargerSysteme() {
    const int k = m_liste->currentIndex() - 1;
    if (k < 0 || k >= static_cast<int>(m_symboles.size())) return;
    const std::string& symbole = m_symboles[std::size_t(k)];
    m_systeme = CEllingham();
    const CEllinghamListe& elements = m_diagramme.GetElements();
    // A system already in the diagram is copied from there rather than from the tables, so values
    // edited earlier are kept.
    const int present = elements.IndexOf(symbole);
    if (present >= 0) {
        m_systeme = *elements.GetAt(present);
        return;
    }
    // A system new to the diagram receives the diagram's own m_sO2 and m_sCl2 before it is built
    // from its symbol.
    m_systeme.m_sO2 = elements.m_sO2;
    m_systeme.m_sCl2 = elements.m_sCl2;
    double tmin = elements.m_tmin;
    double tmax = elements.m_tmax;
    lireTemperatures(tmin, tmax, false);
    int indicateur = 0;
    m_systeme.SetFromSymbole(m_typeAffiche, symbole, tmin, tmax, indicateur);
}

void CDLOGCaracteristiquesEllingham::updateOnglets() {
    // Removing and adding tabs moves the current index; without the blocker each move would
    // display a half-built set. A single afficherOnglet at the end does the work.
    const QSignalBlocker bloque(m_onglets);
    while (m_onglets->count() > 0)
        m_onglets->removeTab(0);
    m_onglets->addTab(QStringLiteral("Données"));
    // Tab n, for n above 0, is the couple number n given to GetCouple, so the titles must stay in
    // that order after the data tab.
    if (!eleveSansEquations())
        for (const std::string& titre : GetTitresCouples(m_systeme))
            m_onglets->addTab(Q(titre));
    m_onglets->setCurrentIndex(0);
    m_onglet = 0;
    afficherOnglet();
}

void CDLOGCaracteristiquesEllingham::afficherOnglet() {
    // A tab bar without tabs reports -1, as before a first system is loaded; this is treated as
    // the data tab.
    m_onglet = std::max(0, m_onglets->currentIndex());
    if (m_onglet > 0) {
        const Couple c = GetCouple(m_systeme, m_onglet, eleveSansApres());
        m_reaction->setText(Q(c.equation));
        for (int r = 0; r < kLignesSegments; ++r) {
            // Rows beyond the couple's segments are emptied, so no text of the previous couple
            // remains in them.
            const bool present = r < static_cast<int>(c.segments.size());
            auto& champs = m_segments[std::size_t(r)];
            champs[0]->setText(present ? Q(c.segments[std::size_t(r)].tmin) : QString());
            champs[1]->setText(present ? Q(c.segments[std::size_t(r)].tmax) : QString());
            champs[2]->setText(present ? Q(c.segments[std::size_t(r)].a) : QString());
            champs[3]->setText(present ? Q(c.segments[std::size_t(r)].b) : QString());
        }
    } else {
        const auto lignes = GetLignesEspeces(m_systeme, m_typeAffiche, m_diagramme.GetElements());
        // Filling the cells must not be taken for a user's edit, which would reach OnCelluleEspece
        // through GridMessage.
        const QSignalBlocker bloque(m_grilleEspeces);
        m_grilleEspeces->SetNumberRows(static_cast<int>(lignes.size()));
        for (int r = 0; r < static_cast<int>(lignes.size()); ++r)
            for (int c = 0; c < kColonnesEspeces; ++c)
                m_grilleEspeces->SetCellText(c, r, lignes[std::size_t(r)][std::size_t(c)]);
        m_grilleEspeces->RedrawAll();
    }
    // The visible controls depend on the tab, so the mode is applied again even though it has not
    // changed.
    setMode(m_mode);
}

void CDLOGCaracteristiquesEllingham::OnOnglet(int) {
    afficherOnglet();
}

// Takes an edited cell into the working copy. The diagram's list receives the system later,
// through OnAjouterLe or OnModifier.
void CDLOGCaracteristiquesEllingham::OnCelluleEspece(int row, int col) {
    if (row < 0 || col < 0) return;
    const std::string texte = m_grilleEspeces->GetCellText(col, row);
    double valeur = 0.0;
    if (!LireNombreSaisi(texte, valeur)) {
        ShowMessage(MessageNombreInvalide(kTitresColonnes[std::min(col, kColonnesEspeces - 1)], texte),
                    MessageKind::warning);
        // Rewrites the grid from m_systeme, which replaces the unreadable text with the last
        // accepted value.
        afficherOnglet();
        return;
    }
    double tmin = m_diagramme.GetElements().m_tmin;
    double tmax = m_diagramme.GetElements().m_tmax;
    lireTemperatures(tmin, tmax, false);
    const EffetEdition effet = AppliquerEdition(m_systeme, m_diagramme, row, col, valeur, tmin, tmax);
    // The edit was turned back, so the cell shows zero again and the mode does not change.
    if (effet == EffetEdition::reactifRemis) {
        m_grilleEspeces->SetCellText(col, row, "0.0");
        return;
    }
    if (effet == EffetEdition::aucun) return;
    // The first effective edit of a consulted system opens the choice between keeping and
    // cancelling it. A system being added stays in its own mode.
    if (m_mode == kConsultation) setMode(kModification);
}

void CDLOGCaracteristiquesEllingham::OnAjouterUn() {
    {
        const QSignalBlocker bloque(m_liste);
        m_liste->setCurrentIndex(0);
    }
    m_systeme = CEllingham();
    m_onglet = 0;
    setMode(kNouveau);
}

void CDLOGCaracteristiquesEllingham::OnSupprimer() {
    if (ShowMessage(kQuestionSupprimer, MessageKind::questionWarning) != MessageAnswer::yes) return;
    if (!selectionValide()) return;
    auto& liste = m_diagramme.GetElements();
    CEllinghamListe reste;
    reste.m_type = liste.m_type;
    // The list has no removal of one element: it is rebuilt without it.
    std::vector<std::unique_ptr<CEllingham>> gardes;
    // Copies are made before RemoveAll empties the list. With three systems and row 1 selected,
    // systems 0 and 2 are kept and become rows 0 and 1.
    for (int i = 0; i < liste.GetSize(); ++i)
        if (i != m_selection) gardes.push_back(std::make_unique<CEllingham>(*liste.GetAt(i)));
    liste.RemoveAll();
    for (auto& e : gardes)
        liste.Add(std::move(e));
    m_diagramme.MettreAJourDismutation();
    // The old row number would now designate the following system, or none at all.
    m_selection = -1;
    updateGrilleSystemes();
    setMode(kListe);
}

void CDLOGCaracteristiquesEllingham::OnAjouterLe() {
    if (m_liste->currentIndex() <= 0) return;
    // The list owns its elements, so it receives a new object and m_systeme stays free for the
    // next edit.
    m_diagramme.GetElements().Add(std::make_unique<CEllingham>(m_systeme));
    m_diagramme.MettreAJourDismutation();
    updateGrilleSystemes();
    setMode(kListe);
}

// Replaces the selected system in place, so its row is unchanged even if another symbol was
// chosen. With no valid selection the method simply returns to the list.
void CDLOGCaracteristiquesEllingham::OnModifier() {
    if (selectionValide()) {
        *m_diagramme.GetElements().GetAt(m_selection) = m_systeme;
        m_diagramme.MettreAJourDismutation();
    }
    updateGrilleSystemes();
    setMode(kListe);
}

// Writes nothing back: the working copy is abandoned and will be overwritten by the next click,
// choice or addition.
void CDLOGCaracteristiquesEllingham::OnAnnuler() {
    setMode(kListe);
}

// The dialog's result is not used, and neither the list of systems nor the working copy is
// reloaded here when it closes.
void CDLOGCaracteristiquesEllingham::OnBaseDeDonnees() {
    CDLOGDataBaseThermo dlg(this);
    ExecDialog(dlg);
}
