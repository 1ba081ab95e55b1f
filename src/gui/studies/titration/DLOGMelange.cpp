/*
 * Builds the dialog that browses and edits a collection of mixtures, with two helpers that change
 * one row's amount and one that makes the contents grid. OuvrirCollection reads the file into five
 * parallel lists; a click on a name loads that entry into m_contenu, the working copy that
 * species, amount and label edits act on. Two values steer the controls: m_etat says whether a
 * mixture is shown, new or modified, and m_modeBoutons which table holds the selection. Edits stay
 * in memory until the add or modify button writes m_contenu to the collection file, which is then
 * read again.
 */
#include "gui/studies/titration/DLOGMelange.h"

#include "core/collections/CollectionMelanges.h"
#include "core/app/BaseDirectory.h"
#include "core/platform/Message.h"
#include "core/species/EditionEspeces.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"
#include "gui/species/DLOGDataBaseCompose.h"
#include "gui/species/DLOGQuantite.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/titration/DialoguesDosage.h"
#include "gui/ui/ADGrillesSpeciales.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>


// Replaces only the first value of the row's amount; its type, second value and hidden flag are
// read first and written back unchanged. Returns false with no message when the row does not
// exist, and after a warning when the text is no number; the list is untouched in both cases.
bool LireQuantiteEditee(CSelectionListe& liste, int row, const std::string& texte) {
    if (!liste.GetAt(row)) return false;
    // The grid writes its unit after the number: only the text before the first blank is the value.
    const std::size_t debut = texte.find_first_not_of(" \t");
    // For "  0.5 mol" debut is 2 and the next blank is at 5, so three characters, "0.5", are kept.
    // With no blank after the number the search gives npos, and substr stops at the end of the
    // text. A blank text gives an empty number, since substr must not be called with npos as its
    // start.
    const std::string nombre =
        debut == std::string::npos ? std::string() : texte.substr(debut, texte.find_first_of(" \t", debut) - debut);
    double valeur = 0.0;
    if (!LireNombreSaisi(nombre, valeur)) {
        ShowMessage(MessageNombreInvalide("Quantité", texte), MessageKind::warning);
        return false;
    }
    int type = 0, cache = 0;
    double a = 0.0, b = 0.0;
    liste.GetQuantite(row, type, a, b, cache);
    liste.SetQuantite(row, type, valeur, b, cache);
    return true;
}

// Returns true only when the dialog was accepted and the row written, so that callers know when to
// redraw and mark the mixture as modified. A cancelled dialog leaves the list as it was.
bool EditeQuantiteLigne(QWidget* parent, CSelectionListe& liste, int row, const std::string& nom, bool toutCache) {
    const CSelection* selection = liste.GetAt(row);
    if (!selection) return false;
    int type = 0, cache = 0;
    double a = 0.0, b = 0.0;
    liste.GetQuantite(row, type, a, b, cache);
    const CSorvekDataBase* base = GetSorvekDataBase();
    // Only a plain compound has a molar mass to look up; a row that is itself a mixture, or a
    // database that is not available, passes 0.0 to the dialog.
    const double masse = base && selection->m_melange == 0 ? base->GetMasseCompose(selection->m_idCompose) : 0.0;
    CDLOGQuantite dlg(parent);
    dlg.SetQuantite(type, a, b, cache, nom, masse, toutCache);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    dlg.GetQuantite(type, a, b, cache);
    liste.SetQuantite(row, type, a, b, cache);
    return true;
}

// The control number becomes the object name, by which the widget can be found. The caller's
// layout replaces the creation rectangle, so the minimum size is what keeps the grid usable.
CADTableMelange* CreerGrilleContenu(QWidget* parent, int controlId, int notificationId) {
    auto* grille = new CADTableMelange(parent);
    grille->CreateTable(QRect(0, 0, 50, 50), parent, 1234, notificationId, false);
    grille->setObjectName(QString::number(controlId));
    grille->setMinimumSize(220, 110);
    return grille;
}

namespace {
// The position of a title is the category number given to FillTable and GetIdCellule, so changing
// the order here would put the wrong compounds under a title.
const char* const kCategories[5] = {"Miné [1]", "Miné [2]", "Orga", "Métaux/ions", "Génériques"};

QPushButton* bouton(QWidget* parent, int id, const char* texte, const char* tip) {
    return CreerBouton(parent, id, QString::fromUtf8(texte), QString::fromUtf8(tip));
}
} // namespace

// Creates the widgets, then connects them, and only then opens the collection, because
// OuvrirCollection and SetEtat use nearly all of these widgets.
CDLOGMelange::CDLOGMelange(QWidget* parent, const std::string& baseDirectory)
    : CADDialog(kTemplateId, parent), m_fichiers(this, kCodeCollection, baseDirectory) {
    m_baseDirectory = m_fichiers.GetBaseDirectory();
    setWindowTitle(QStringLiteral("Caractéristiques du mélange étudié"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();

    auto* groupeChemin = new QGroupBox(QStringLiteral("Collection en cours :"), this);
    auto* lChemin = new QGridLayout(groupeChemin);
    m_champChemin = CreerChamp(groupeChemin, 1078, true);
    lChemin->addWidget(m_champChemin, 0, 0, 1, 3);
    auto* choisir = bouton(groupeChemin, 1079, "Choisir une collection...", "Ouvrir une autre collection de mélanges");
    auto* nouvelle = bouton(groupeChemin, 1080, "Nouvelle collection...", "Créer une collection de mélanges vide");
    auto* enregistrer = bouton(groupeChemin, 1081, "Enregistrer sous...", "Copier la collection sous un autre nom");
    lChemin->addWidget(choisir, 1, 0);
    lChemin->addWidget(nouvelle, 1, 1);
    lChemin->addWidget(enregistrer, 1, 2);
    contenu->addWidget(groupeChemin);

    auto* milieu = new QHBoxLayout;
    auto* groupeCollection = new QGroupBox(QStringLiteral("Mélange(s) dans la collection"), this);
    groupeCollection->setObjectName(QStringLiteral("1540"));
    auto* lCollection = new QVBoxLayout(groupeCollection);
    m_tableCollection = CreerGrille(groupeCollection, 2);
    m_tableCollection->setObjectName(QStringLiteral("1034"));
    m_tableCollection->horizontalHeader()->hide();
    m_tableCollection->verticalHeader()->hide();
    lCollection->addWidget(m_tableCollection, 1);
    auto* lBoutonsCollection = new QGridLayout;
    m_nouveau = bouton(groupeCollection, 1294, "Nouveau", "Créer un nouveau mélange");
    m_ajouterMelange = bouton(groupeCollection, 1286, "Ajouter", "Ajouter le mélange à la collection");
    m_modifierMelange = bouton(groupeCollection, 1289, "Modifier", "Modifier le mélange dans la collection");
    m_annulerMelange = bouton(groupeCollection, 1293, "Annuler", "Annuler l'ajout ou la modification du mélange");
    m_supprimerMelange = bouton(groupeCollection, 1287, "Supprimer", "Supprimer le mélange étudié de la collection");
    // "Modifier" takes the place of "Ajouter", "Annuler" that of "Supprimer": one of each pair is shown.
    lBoutonsCollection->addWidget(m_nouveau, 0, 0);
    lBoutonsCollection->addWidget(m_ajouterMelange, 0, 1);
    lBoutonsCollection->addWidget(m_modifierMelange, 0, 1);
    lBoutonsCollection->addWidget(m_supprimerMelange, 0, 2);
    lBoutonsCollection->addWidget(m_annulerMelange, 0, 2);
    lCollection->addLayout(lBoutonsCollection);
    milieu->addWidget(groupeCollection, 2);

    auto* centre = new QVBoxLayout;
    m_onglets = new QTabBar(this);
    m_onglets->setObjectName(QStringLiteral("1013"));
    for (const char* titre : kCategories)
        m_onglets->addTab(QString::fromUtf8(titre));
    centre->addWidget(m_onglets);
    m_tableChoix = CreerGrille(this, 1);
    m_tableChoix->setObjectName(QStringLiteral("1031"));
    m_tableChoix->setMinimumSize(320, 260);
    centre->addWidget(m_tableChoix, 1);
    milieu->addLayout(centre, 3);

    auto* groupeEspeces = new QGroupBox(QStringLiteral("Espèces dans le mélange"), this);
    groupeEspeces->setObjectName(QStringLiteral("1541"));
    auto* lEspeces = new QGridLayout(groupeEspeces);
    lEspeces->addWidget(new QLabel(QStringLiteral("Libéllé : "), groupeEspeces), 0, 0);
    m_champLibelle = new QPlainTextEdit(groupeEspeces);
    m_champLibelle->setObjectName(QStringLiteral("1288"));
    m_champLibelle->setMaximumHeight(48);
    lEspeces->addWidget(m_champLibelle, 0, 1, 1, 2);
    m_grilleContenu = CreerGrilleContenu(groupeEspeces, 1035, 3);
    lEspeces->addWidget(m_grilleContenu, 1, 0, 1, 3);
    m_ajouterEspece = bouton(groupeEspeces, 1290, "Ajouter", "Ajouter l'espèce sélectionnée au contenu du mélange");
    m_supprimerEspece =
        bouton(groupeEspeces, 1291, "Supprimer", "Supprimer l'espèce sélectionnée du contenu du mélange");
    m_viderEspeces = bouton(groupeEspeces, 1292, "Vider", "Supprimer tout le contenu du mélange");
    lEspeces->addWidget(m_ajouterEspece, 2, 0);
    lEspeces->addWidget(m_supprimerEspece, 2, 1);
    lEspeces->addWidget(m_viderEspeces, 2, 2);
    milieu->addWidget(groupeEspeces, 2);
    contenu->addLayout(milieu, 1);

    auto* bas = new QHBoxLayout;
    auto* cache = bouton(this, 1962, "Données cachées...", "Données cachées en mode élève");
    auto* base = bouton(this, 1087, "Base de données...", "Accés à la base de données de chimie des solutions");
    bas->addWidget(cache);
    bas->addWidget(base);
    bas->addStretch(1);
    contenu->addLayout(bas);

    AddHelpButton();
    m_fermer = AddOkButton(QStringLiteral("Fermer"));
    m_fermer->setToolTip(QString::fromUtf8(kTipFermer));

    connect(choisir, &QPushButton::clicked, this, &CDLOGMelange::OnChoisirCollection);
    connect(nouvelle, &QPushButton::clicked, this, &CDLOGMelange::OnNouvelleCollection);
    connect(enregistrer, &QPushButton::clicked, this, &CDLOGMelange::OnEnregistrerSous);
    connect(m_nouveau, &QPushButton::clicked, this, &CDLOGMelange::OnNouveau);
    connect(m_ajouterMelange, &QPushButton::clicked, this, &CDLOGMelange::OnAjouterMelange);
    connect(m_modifierMelange, &QPushButton::clicked, this, &CDLOGMelange::OnModifierMelange);
    connect(m_annulerMelange, &QPushButton::clicked, this, &CDLOGMelange::OnAnnuler);
    connect(m_supprimerMelange, &QPushButton::clicked, this, &CDLOGMelange::OnSupprimerMelange);
    connect(m_ajouterEspece, &QPushButton::clicked, this, &CDLOGMelange::OnAjouterEspece);
    connect(m_supprimerEspece, &QPushButton::clicked, this, &CDLOGMelange::OnSupprimerEspece);
    connect(m_viderEspeces, &QPushButton::clicked, this, &CDLOGMelange::OnViderEspeces);
    connect(cache, &QPushButton::clicked, this, &CDLOGMelange::OnCache);
    connect(base, &QPushButton::clicked, this, &CDLOGMelange::OnBaseDeDonnees);
    // Connected after the tabs are added: QTabBar emits currentChanged for its first tab, which
    // would call OnOnglet before m_tableChoix exists. The first category is therefore filled
    // explicitly at the end of the constructor.
    connect(m_onglets, &QTabBar::currentChanged, this, &CDLOGMelange::OnOnglet);
    connect(m_champLibelle, &QPlainTextEdit::textChanged, this, &CDLOGMelange::OnLibelle);
    connect(m_tableChoix, &CADTable::GridMessage, this, [this](int msg, int, qint64) {
        if (msg == CADTable::kMsgClic) OnClicChoix(m_tableChoix->m_clickCol, m_tableChoix->m_clickRow);
    });
    connect(m_tableCollection, &CADTable::GridMessage, this, [this](int msg, int, qint64) {
        if (msg == CADTable::kMsgClic) OnClicCollection(m_tableCollection->m_clickRow);
    });
    // A click selects the row, an edition message takes the text typed in the cell, and a quantity
    // message opens the full amount dialog for the row being edited.
    connect(m_grilleContenu, &CADTable::GridMessage, this, [this](int msg, int, qint64) {
        if (msg == CADTable::kMsgClic) OnClicContenu(m_grilleContenu->m_clickCol, m_grilleContenu->m_clickRow);
        else if (msg == CADTable::kMsgEdition) OnCelluleEditee();
        else if (msg == CADTable::kMsgQuantite) OnQuantite(m_grilleContenu->m_editRow);
    });

    // SetEtat does nothing when asked for the current state. Starting from kAucun makes the first
    // move to kConsultation run in full and set up every button.
    m_etat = kAucun;
    OuvrirCollection(cheminOption());
    m_modeleCache = m_modeleVierge;
    m_categorie = 0;
    if (const CSorvekDataBase* b = GetSorvekDataBase()) b->FillTable(*m_tableChoix, m_categorie);
    SetModeBoutons(0);
    resize(1000, 600);
}

// The remembered collection comes first; without one, the default collection in the bases
// directory is used.
std::string CDLOGMelange::cheminOption() const {
    const std::string chemin = m_fichiers.CheminMemorise();
    return chemin.empty() ? GetBasesPath(m_baseDirectory, kNomCollectionMelanges) : chemin;
}

// A negative count from ListMelanges means failure, while 0 is a valid empty collection. On
// failure m_cheminCollection keeps the previous path but the lists are emptied. In both cases the
// table is rebuilt and the dialog goes back to kConsultation, which drops the mixture being shown
// or edited.
bool CDLOGMelange::OuvrirCollection(const std::string& chemin) {
    std::vector<std::string> chemins, noms, infos, contenus;
    std::vector<int> ids;
    std::vector<double> volumes;
    const bool liste = ListMelanges(chemin, chemins, noms, infos, contenus, ids, volumes) >= 0;
    if (liste) {
        m_cheminCollection = chemin;
        // The five lists are parallel: one row number indexes them all in OnClicCollection, so
        // they must be replaced or cleared together.
        m_noms = std::move(noms);
        m_infos = std::move(infos);
        m_contenus = std::move(contenus);
        m_ids = std::move(ids);
        m_volumes = std::move(volumes);
    } else {
        // The listing has said why; no name of another file may stay under the previous path.
        m_noms.clear();
        m_infos.clear();
        m_contenus.clear();
        m_ids.clear();
        m_volumes.clear();
    }
    m_champChemin->setText(Q(m_cheminCollection));
    m_tableCollection->SetNumberCols(1);
    m_tableCollection->SetNumberRows(static_cast<int>(m_noms.size()));
    m_tableCollection->SetColumnKind(0, CADTable::kColonneLectureSeule);
    for (std::size_t i = 0; i < m_noms.size(); ++i)
        m_tableCollection->SetCellText(0, static_cast<int>(i), m_noms[i]);
    m_tableCollection->RedrawAll();
    SetEtat(kConsultation);
    return liste;
}

// Rebuilds the whole grid from m_contenu, the list being the reference and the grid only its view.
// Call it after each change to the list or to the student mode flag.
void CDLOGMelange::remplirContenu() {
    m_contenu.RemplirTable(*m_grilleContenu, m_modeleCache.IsCache2EnModeEleve());
    // Row -1 is the heading; it is written after RemplirTable so that this title is the one that
    // stays.
    m_grilleContenu->SetCellText(0, -1, "Concentration mol/L");
    m_grilleContenu->RedrawAll();
}

// Central place for what each state allows. Entering kConsultation also empties the label and the
// contents, so a caller that loads a mixture must not pass through it afterwards.
void CDLOGMelange::SetEtat(int etat) {
    if (etat == m_etat) return;
    m_etat = etat;
    if (etat == kConsultation) {
        // The signal is held back so that OnLibelle does not run for a change the user did not
        // type.
        const QSignalBlocker bloque(m_champLibelle);
        m_champLibelle->clear();
        m_contenu = CSelectionListe();
        remplirContenu();
    }
    const bool nouveau = etat == kNouveauRempli || etat == kNouveauVide;
    // True when no edit is pending. Only then can the user pick another mixture, start a new one,
    // delete or press the close button; otherwise the edit must first be saved or cancelled.
    const bool libre = etat == kConsultation || etat == kAffiche;
    m_nouveau->setEnabled(libre);
    m_ajouterMelange->setVisible(etat != kModifie);
    // A mixture that is shown unmodified can also be added again, as a further entry. A new
    // mixture can be added only once something has been entered.
    m_ajouterMelange->setEnabled(etat == kAffiche || etat == kNouveauRempli);
    m_modifierMelange->setVisible(etat == kModifie);
    m_annulerMelange->setVisible(etat == kModifie || nouveau);
    m_supprimerMelange->setVisible(libre);
    m_supprimerMelange->setEnabled(etat == kAffiche);
    m_tableCollection->setEnabled(libre);
    const bool edition = etat != kConsultation;
    m_tableChoix->setEnabled(edition);
    m_onglets->setEnabled(edition);
    m_grilleContenu->setEnabled(edition);
    m_champLibelle->setEnabled(edition);
    m_fermer->setEnabled(libre);
    // The contents grid has just been enabled whatever the selection, so the button mode is
    // applied again to restore its finer rules.
    if (edition) SetModeBoutons(m_modeBoutons);
    else {
        m_ajouterEspece->setEnabled(false);
        m_supprimerEspece->setEnabled(false);
        m_viderEspeces->setEnabled(false);
    }
}

// Mode 0 is no selection, 1 a compound chosen in the database table, 2 a row chosen in the
// contents. The same button adds in mode 1 and edits the amount in mode 2, hence its changing
// text. In mode 1 the contents grid is disabled until the compound is added or the selection
// dropped.
void CDLOGMelange::SetModeBoutons(int mode) {
    m_modeBoutons = mode;
    const bool edition = m_etat != kConsultation && m_etat != kAucun;
    m_ajouterEspece->setText(mode == 2 ? QStringLiteral("Modifier") : QStringLiteral("Ajouter"));
    m_ajouterEspece->setEnabled(edition && mode != 0);
    m_grilleContenu->setEnabled(edition && mode != 1);
    m_supprimerEspece->setEnabled(edition && mode == 2);
    m_viderEspeces->setEnabled(edition && mode != 1 && !m_contenu.IsEmpty());
}

// A new mixture stays new, so that it is saved by adding; an existing one becomes kModifie, which
// swaps the add button for the modify button.
void CDLOGMelange::marquerModifie() {
    if (m_etat == kNouveauVide || m_etat == kNouveauRempli) SetEtat(kNouveauRempli);
    else SetEtat(kModifie);
}

// The category and the table change together because OnClicChoix uses both to find a compound.
// Mode 0 then drops the selection, which belonged to the previous tab or to the contents grid.
void CDLOGMelange::OnOnglet(int onglet) {
    m_categorie = onglet;
    if (const CSorvekDataBase* b = GetSorvekDataBase()) b->FillTable(*m_tableChoix, m_categorie);
    SetModeBoutons(0);
}

// Filled cells select a compound; an empty cell cancels the selection.
void CDLOGMelange::OnClicChoix(int col, int row) {
    m_colClic = col;
    m_ligneClic = row;
    const CSorvekDataBase* b = GetSorvekDataBase();
    if (b && b->IsCelluleRemplie(*m_tableChoix, col, row)) {
        // The arguments are row then column here, the reverse of IsCelluleRemplie just above.
        m_idCompose = b->GetIdCellule(m_categorie, row, col);
        SetModeBoutons(1);
    } else {
        SetModeBoutons(0);
    }
}

// With one row or none, or a click on the heading, the earlier selection and button mode are kept.
void CDLOGMelange::OnClicContenu(int col, int row) {
    if (m_grilleContenu->GetNumberRows() <= 1 || row < 0) return;
    m_colClic = col;
    m_ligneClic = row;
    SetModeBoutons(2);
}

void CDLOGMelange::OnQuantite(int row) {
    if (!EditeQuantiteLigne(this, m_contenu, row, m_grilleContenu->GetRowHeading(row),
                            m_modeleCache.IsCache2EnModeEleve()))
        return;
    remplirContenu();
    marquerModifie();
}

// In mode 2 the button reads "Modifier" and opens the amount dialog for the selected row;
// otherwise it adds the chosen compound.
void CDLOGMelange::OnAjouterEspece() {
    if (m_modeBoutons == 2) {
        OnQuantite(m_ligneClic);
        return;
    }
    if (m_idCompose < 0) return;
    // A species enters with the amount 0.1, to be changed afterwards in its cell or through the
    // amount dialog.
    m_contenu.Add(CSelection(m_idCompose, 0, 0.1, 0.0, 0));
    remplirContenu();
    // Needed even though marquerModifie follows: SetEtat returns at once when the state does not
    // change, and the buttons would then stay in mode 1.
    SetModeBoutons(0);
    marquerModifie();
}

// m_ligneClic is shared by the two tables. It is a row of the contents here because the button is
// enabled only in mode 2, which OnClicContenu alone sets; a click in the compound table leaves
// that mode.
void CDLOGMelange::OnSupprimerEspece() {
    m_contenu.RemoveAt(m_ligneClic);
    remplirContenu();
    SetModeBoutons(0);
}

void CDLOGMelange::OnViderEspeces() {
    m_contenu.RemoveAll();
    remplirContenu();
    // Called after the removal, because the button that empties the list is enabled according to
    // m_contenu.IsEmpty().
    SetModeBoutons(0);
}

// The text being typed is preferred; when it is empty, the cell's own text is read.
void CDLOGMelange::OnCelluleEditee() {
    CADTableMelange& g = *m_grilleContenu;
    const std::string texte = g.m_currentText.empty() ? g.GetCellText(g.m_editCol, g.m_editRow) : g.m_currentText;
    const bool lu = LireQuantiteEditee(m_contenu, g.m_editRow, texte);
    // Redrawn even when the text was refused, so that the stored amount replaces it in the cell.
    remplirContenu();
    if (lu) marquerModifie();
}

void CDLOGMelange::OnLibelle() {
    // Without a mixture in hand there is nothing to name, and marking a change would wrongly start
    // a modification.
    if (m_etat == kConsultation || m_etat == kAucun) return;
    m_contenu.SetNom(S(m_champLibelle->toPlainText()));
    marquerModifie();
}

// Loads the clicked entry as a fresh working copy, so editing it does not alter the lists read
// from the file. The table is enabled only when no edit is pending, so nothing unsaved is lost.
void CDLOGMelange::OnClicCollection(int row) {
    if (row < 0 || row >= static_cast<int>(m_noms.size())) return;
    const auto r = static_cast<std::size_t>(row);
    m_idMelange = m_ids[r];
    m_contenu = CSelectionListe();
    m_contenu.SetNom(m_noms[r]);
    m_contenu.SetInfo(m_infos[r]);
    m_contenu.m_idMelange = m_ids[r];
    // The mixture's own amounts, for its own reference volume.
    const double volume = r < m_volumes.size() ? m_volumes[r] : kVolumeReferenceDefaut;
    m_contenu.m_volumeReference = volume;
    // The same volume serves as the list's reference and as both volumes of the selection; keep
    // the three in step, or the amounts no longer match the stored mixture.
    m_contenu.Add(CSelection(m_ids[r], m_noms[r], m_infos[r], m_contenus[r], volume,
                             m_modeleCache.IsCache2EnModeEleve() ? 1 : 0, volume));
    m_contenu.DecodeTexte(0.0);
    {
        const QSignalBlocker bloque(m_champLibelle);
        m_champLibelle->setPlainText(Q(m_noms[r]));
    }
    remplirContenu();
    // A mixture shown after another keeps state 1, but its buttons follow its contents.
    if (m_etat == kAffiche) m_etat = kConsultation;
    // The state was reset through the field itself, since SetEtat(kConsultation) would have
    // emptied the contents just decoded.
    SetEtat(kAffiche);
    SetModeBoutons(0);
}

void CDLOGMelange::OnNouveau() {
    // -1 marks a mixture that has no entry in the collection yet.
    m_idMelange = -1;
    {
        const QSignalBlocker bloque(m_champLibelle);
        m_champLibelle->clear();
    }
    m_contenu = CSelectionListe();
    remplirContenu();
    SetEtat(kNouveauVide);
    SetModeBoutons(0);
}

void CDLOGMelange::OnAnnuler() {
    // Nothing has been written to the file, so emptying the working copy is enough and the
    // collection need not be read again.
    SetEtat(kConsultation);
}

void CDLOGMelange::OnAjouterMelange() {
    m_contenu.SetNom(S(m_champLibelle->toPlainText()));
    AddMelange(m_cheminCollection, m_contenu);
    // Reading the file again brings the names and identifiers into line with it, and returns the
    // dialog to kConsultation.
    OuvrirCollection(m_cheminCollection);
}

void CDLOGMelange::OnModifierMelange() {
    m_contenu.SetNom(S(m_champLibelle->toPlainText()));
    // The identifier is that of the last clicked entry. It cannot be the -1 of a new mixture,
    // because the button shows only in kModifie, which new mixtures do not enter.
    m_contenu.m_idMelange = m_idMelange;
    ModifyMelange(m_cheminCollection, m_idMelange, m_contenu);
    OuvrirCollection(m_cheminCollection);
}

void CDLOGMelange::OnSupprimerMelange() {
    // Any answer other than yes keeps the mixture. The button is enabled only in kAffiche, so
    // m_idMelange is the mixture on screen.
    if (ShowMessage(kQuestionSupprimerMelange, MessageKind::questionWarning) != MessageAnswer::yes) return;
    DeleteMelange(m_cheminCollection, m_idMelange);
    OuvrirCollection(m_cheminCollection);
}

void CDLOGMelange::OnChoisirCollection() {
    // The result of OuvrirCollection is passed back to m_fichiers, so it learns whether the chosen
    // collection could be listed; the two methods below do the same.
    m_fichiers.Choisir([this](const std::string& chemin) { return OuvrirCollection(chemin); });
}

void CDLOGMelange::OnNouvelleCollection() {
    m_fichiers.Nouvelle([this](const std::string& chemin) { return OuvrirCollection(chemin); });
}

void CDLOGMelange::OnEnregistrerSous() {
    m_fichiers.EnregistrerSous(m_cheminCollection,
                               [this](const std::string& chemin) { return OuvrirCollection(chemin); });
}

void CDLOGMelange::OnCache() {
    EditeCacheDosage(this, m_modeleCache);
    // The hiding options decide what RemplirTable shows, so the grid is rebuilt at once; the
    // mixture itself is not marked as modified.
    remplirContenu();
}

void CDLOGMelange::OnBaseDeDonnees() {
    CDLOGDataBaseCompose dlg(this);
    ExecDialog(dlg);
}

void CDLOGMelange::accept() {
    CADDialog::accept();
}
