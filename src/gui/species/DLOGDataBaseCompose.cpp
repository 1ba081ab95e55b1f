/*
 * Edits the compounds of the database, shown as a grid per family with an entry panel beside it. A
 * click loads the cell's compound into the panel, the buttons start a new one, and OnValider
 * writes the panel back, saves, refills the grid and reloads the cell. m_mode records which of
 * these is under way, and SetModeEdition derives the state of the controls from it. The species
 * ids and forms live in m_ids and m_formes, because the panel shows only their formulas.
 * m_chargement is set while code fills the controls, so that their signals are not taken for user
 * input.
 */
#include "gui/species/DLOGDataBaseCompose.h"

#include "core/platform/Message.h"
#include "core/species/DataCompose.h"
#include "core/species/EditionEspeces.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"
#include "gui/species/DLOGChoixEspece.h"
#include "gui/species/DLOGDataBaseIndicateur.h"
#include "gui/species/DLOGEspece.h"
#include "gui/species/DLOGEspecePropRedox.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
constexpr const char* kQuestionSauver = "Souhaitez-vous sauvegarder les modifications de la base de donnée ?";
constexpr const char* kTexteCache =
    "Désolé, les données concernant ce composé sont cachées, vous ne pouvez donc pas y accéder.";
constexpr const char* kRangs[4] = {"première", "seconde", "troisième", "quatrième"};
// These tables run in parallel with kRangs: index k is one species row of the panel. For k = 1,
// the second row, they give 1531, 1504, 1520, 1519 and 1532.
constexpr int kIdsComptes[4] = {1528, 1531, 1533, 1535};
constexpr int kIdsFormules[4] = {1503, 1504, 1505, 1506};
constexpr int kIdsChoix[4] = {1518, 1520, 1523, 1537};
constexpr int kIdsProprietes[4] = {1517, 1519, 1521, 1525};
constexpr int kIdsLibelles[4] = {1530, 1532, 1534, 1536};
} // namespace

// Read-only starts from the student mode alone; OnOnglet, called at the end, works it out again
// for the family shown.
CDLOGDataBaseCompose::CDLOGDataBaseCompose(QWidget* parent)
    : CADDialog(kTemplateId, parent), m_eleve(IsModeEleve()), m_lectureSeule(IsModeEleve()) {
    setWindowTitle(QStringLiteral("Gestion des composés de la base de données"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* corps = new QHBoxLayout;
    auto* gauche = new QVBoxLayout;
    m_onglets = new QTabBar(this);
    m_onglets->setObjectName(QStringLiteral("1100"));
    for (const char* titre : {"Miné[1]", "Miné[2]", "Métaux/ions", "Orga.", "Génériques"})
        m_onglets->addTab(QString::fromUtf8(titre));
    gauche->addWidget(m_onglets);
    m_grille = CreerGrille(this, 0, false);
    gauche->addWidget(m_grille, 1);
    auto* boutonsGrille = new QGridLayout;
    m_ajouter = CreerBouton(this, 1101, QStringLiteral("Ajouter..."), QStringLiteral("Ajouter un composé sur une nouvelle ligne"));
    m_inserer = CreerBouton(this, 1102, QStringLiteral("Insérer..."), QStringLiteral("Ajouter un composé dans la cellule sélectionnée"));
    m_supprimer = CreerBouton(this, 1103, QStringLiteral("Supprimer"), QStringLiteral("Supprimer le composé sélectionné"));
    m_deplacer = CreerBouton(this, 1105, QStringLiteral("Déplacer"), QStringLiteral("Déplacer le composé sélectionné"));
    m_ajouterLigne = CreerBouton(this, 1106, QStringLiteral("Ajouter une ligne"), QStringLiteral("Ajouter une ligne dans le tableau"));
    m_insererLigne = CreerBouton(this, 1107, QStringLiteral("Insérer une ligne"), QStringLiteral("Inserer une ligne dans le tableau"));
    boutonsGrille->addWidget(m_ajouter, 0, 0);
    boutonsGrille->addWidget(m_inserer, 0, 1);
    boutonsGrille->addWidget(m_supprimer, 0, 2);
    boutonsGrille->addWidget(m_deplacer, 1, 0);
    boutonsGrille->addWidget(m_ajouterLigne, 1, 1);
    boutonsGrille->addWidget(m_insererLigne, 1, 2);
    gauche->addLayout(boutonsGrille);
    auto* bases = new QHBoxLayout;
    auto* especes = CreerBouton(this, 1350, QStringLiteral("Espèces..."), QStringLiteral("Accès à la gestion des espèces de la base de données"));
    auto* redox = CreerBouton(this, 1351, QStringLiteral("Rédox..."), QStringLiteral("Accès à la gestion des demi-couples rédox de la base de données"));
    auto* electrodes = CreerBouton(this, 1353, QStringLiteral("Electrodes..."), QStringLiteral("Accès à la gestion des électrodes de la base de données"));
    auto* indicateurs = CreerBouton(this, 1352, QStringLiteral("Indicateurs..."), QStringLiteral("Accès à la gestion des indicateurs colorés de la base de données"));
    for (QPushButton* b : {especes, redox, electrodes, indicateurs})
        bases->addWidget(b);
    gauche->addLayout(bases);
    corps->addLayout(gauche, 3);

    auto* droite = new QVBoxLayout;
    m_zone = new QGroupBox(QStringLiteral("Composé de la base"), this);
    m_zone->setObjectName(QStringLiteral("1104"));
    auto* g = new QGridLayout(m_zone);
    g->addWidget(CreerLibelle(m_zone, 1055, QStringLiteral("Formule : ")), 0, 0);
    m_formule = CreerChamp(m_zone, 1524);
    g->addWidget(m_formule, 0, 1, 1, 3);
    g->addWidget(CreerLibelle(m_zone, 1056, QStringLiteral("Masse molaire :")), 1, 0);
    m_masse = CreerChamp(m_zone, 1529);
    g->addWidget(m_masse, 1, 1);
    g->addWidget(CreerLibelle(m_zone, 1057, QStringLiteral("g/mol")), 1, 2);
    g->addWidget(CreerLibelle(m_zone, 1058, QStringLiteral("État :")), 2, 0);
    m_etat = new QComboBox(m_zone);
    m_etat->setObjectName(QStringLiteral("1635"));
    m_etat->addItems({QStringLiteral("Espèce en solution"), QStringLiteral("Solide"), QStringLiteral("Liquide"), QStringLiteral("Gaz")});
    g->addWidget(m_etat, 2, 1, 1, 2);
    g->addWidget(CreerLibelle(m_zone, 1059, QStringLiteral("Nombre d'espèces :")), 3, 0);
    m_nombre = new QSpinBox(m_zone);
    m_nombre->setObjectName(QStringLiteral("1526"));
    // The upper limit of 4 matches the size of the species arrays, which are indexed up to this
    // count.
    m_nombre->setRange(0, 4);
    g->addWidget(m_nombre, 3, 1);
    g->addWidget(CreerLibelle(m_zone, 1060, QStringLiteral("Molécules d'eau :")), 4, 0);
    m_eau = new QSpinBox(m_zone);
    m_eau->setObjectName(QStringLiteral("1527"));
    m_eau->setRange(0, 99);
    g->addWidget(m_eau, 4, 1);
    // All four rows are built once. Each has its own parent widget, so AfficherEspeces can hide
    // its label, count, formula and buttons with one call.
    for (int k = 0; k < 4; ++k) {
        auto* ligne = new QWidget(m_zone);
        auto* l = new QHBoxLayout(ligne);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(CreerLibelle(ligne, kIdsLibelles[k], QStringLiteral("Espèce %1 :").arg(k + 1)));
        m_comptes[static_cast<std::size_t>(k)] = new QSpinBox(ligne);
        m_comptes[static_cast<std::size_t>(k)]->setObjectName(QString::number(kIdsComptes[k]));
        m_comptes[static_cast<std::size_t>(k)]->setRange(0, 99);
        l->addWidget(m_comptes[static_cast<std::size_t>(k)]);
        m_textesEspeces[static_cast<std::size_t>(k)] = CreerChamp(ligne, kIdsFormules[k], true);
        m_textesEspeces[static_cast<std::size_t>(k)]->setMinimumWidth(110);
        l->addWidget(m_textesEspeces[static_cast<std::size_t>(k)], 1);
        auto* choix = CreerBouton(ligne, kIdsChoix[k], QStringLiteral("Nature de l'espèce..."),
                                  QStringLiteral("Choix de la %1 espèce contenue dans le composé").arg(QString::fromUtf8(kRangs[k])));
        m_boutonsProprietes[static_cast<std::size_t>(k)] =
            CreerBouton(ligne, kIdsProprietes[k], QStringLiteral("Propriétés de l'espèce..."),
                        QStringLiteral("Propriétés de la %1 espèce contenue dans le composé").arg(QString::fromUtf8(kRangs[k])));
        l->addWidget(choix);
        l->addWidget(m_boutonsProprietes[static_cast<std::size_t>(k)]);
        g->addWidget(ligne, 5 + k, 0, 1, 4);
        m_lignesEspeces[static_cast<std::size_t>(k)] = ligne;
        // k is captured by value: the lambda runs long after the loop variable is gone.
        connect(choix, &QPushButton::clicked, this, [this, k] { OnChoixEspece(k); });
        connect(m_boutonsProprietes[static_cast<std::size_t>(k)], &QPushButton::clicked, this, [this, k] { OnProprietesEspece(k); });
        connect(m_comptes[static_cast<std::size_t>(k)], &QSpinBox::valueChanged, this, &CDLOGDataBaseCompose::OnComptes);
    }
    m_cache = new QCheckBox(QStringLiteral("Données cachées en mode élève ?"), m_zone);
    m_cache->setObjectName(QStringLiteral("1195"));
    g->addWidget(m_cache, 9, 0, 1, 4);
    m_valider = CreerBouton(m_zone, 1119, QStringLiteral("Ajouter"), QString());
    m_annuler = CreerBouton(m_zone, 1120, QStringLiteral("Annuler"), QString());
    g->addWidget(m_valider, 10, 1);
    g->addWidget(m_annuler, 10, 2);
    droite->addWidget(m_zone);
    m_texteCache = CreerLibelle(this, 1196, QString::fromUtf8(kTexteCache));
    m_texteCache->setWordWrap(true);
    droite->addWidget(m_texteCache);
    droite->addStretch(1);
    corps->addLayout(droite, 2);
    contenu->addLayout(corps, 1);

    AddHelpButton();
    m_auto = new QCheckBox(QStringLiteral("Enregistrement automatique"), GetBand());
    m_auto->setObjectName(QStringLiteral("1178"));
    // Checked and hidden, so Enregistrer writes the database after each change without asking.
    m_auto->setChecked(true);
    m_auto->hide();
    m_enregistrer = CreerBouton(GetBand(), 1177, QStringLiteral("Enregistrer"), QStringLiteral("Enregistrer la base de données"));
    GetBandLayout()->addWidget(m_auto);
    GetBandLayout()->addWidget(m_enregistrer);
    m_fermer = AddOkButton(QStringLiteral("Fermer"));
    m_fermer->setToolTip(QString::fromUtf8(kTipFermer));

    connect(m_onglets, &QTabBar::currentChanged, this, &CDLOGDataBaseCompose::OnOnglet);
    connect(m_grille, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgClic) OnClicCellule(m_grille->m_clickCol, m_grille->m_clickRow);
    });
    connect(m_ajouter, &QPushButton::clicked, this, &CDLOGDataBaseCompose::OnAjouter);
    connect(m_inserer, &QPushButton::clicked, this, &CDLOGDataBaseCompose::OnInserer);
    connect(m_supprimer, &QPushButton::clicked, this, &CDLOGDataBaseCompose::OnSupprimer);
    connect(m_insererLigne, &QPushButton::clicked, this, &CDLOGDataBaseCompose::OnInsererLigne);
    connect(m_valider, &QPushButton::clicked, this, &CDLOGDataBaseCompose::OnValider);
    connect(m_annuler, &QPushButton::clicked, this, [this] { SetModeEdition(0); });
    // valueChanged also fires when code sets the value, so the slots of the spin boxes must test
    // m_chargement themselves.
    connect(m_nombre, &QSpinBox::valueChanged, this, &CDLOGDataBaseCompose::OnNombreEspeces);
    connect(m_eau, &QSpinBox::valueChanged, this, &CDLOGDataBaseCompose::OnComptes);
    // textEdited fires for typing but not for setText, so a computed mass is never mistaken for
    // one the user entered.
    connect(m_masse, &QLineEdit::textEdited, this, &CDLOGDataBaseCompose::OnMasseSaisie);
    connect(m_cache, &QCheckBox::clicked, this, &CDLOGDataBaseCompose::ModeModification);
    connect(m_etat, &QComboBox::activated, this, &CDLOGDataBaseCompose::ModeModification);
    connect(m_formule, &QLineEdit::textEdited, this, &CDLOGDataBaseCompose::ModeModification);
    connect(m_enregistrer, &QPushButton::clicked, this, &CDLOGDataBaseCompose::OnEnregistrer);
    // The mode stays the same; applying it again lets the controls take account of the new state
    // of the box.
    connect(m_auto, &QCheckBox::clicked, this, [this] { SetModeEdition(m_mode); });
    connect(especes, &QPushButton::clicked, this, &CDLOGDataBaseCompose::OnEspeces);
    connect(redox, &QPushButton::clicked, this, &CDLOGDataBaseCompose::OnRedox);
    connect(indicateurs, &QPushButton::clicked, this, &CDLOGDataBaseCompose::OnIndicateurs);
    // Their effect is not settled: shown, but they do nothing.
    m_deplacer->setEnabled(false);
    m_ajouterLigne->setEnabled(false);
    electrodes->setEnabled(false);
    resize(1120, 580);
    // The tab bar already stands on tab 0 and will send no signal for it, so the first family is
    // loaded by hand. This comes last because it touches nearly all the controls created above.
    OnOnglet(0);
}

// Loads the family of the tab and drops the selection. SetModeEdition reads the selected cell,
// m_ids and m_lectureSeule, so these are set before it is called.
void CDLOGDataBaseCompose::OnOnglet(int onglet) {
    m_famille = GetFamilleOngletComposes(onglet);
    if (const CSorvekDataBase* base = GetSorvekDataBase()) base->FillTable(*m_grille, m_famille);
    // A fifth of the visible width, but at least 60: a 640-pixel viewport gives columns of 128,
    // and one of 250 would give 50 and so uses 60.
    const int largeur = std::max(60, m_grille->viewport()->width() / 5);
    for (int col = 0; col < m_grille->GetNumberCols(); ++col) {
        m_grille->SetColumnKind(col, kColonneLectureSeule);
        m_grille->SetColWidth(col, largeur);
    }
    m_lectureSeule = IsFamilleLectureSeule(m_famille, m_eleve);
    m_colonne = m_ligne = -1;
    m_ids = {-1, -1, -1, -1};
    m_texteCache->hide();
    SetModeEdition(0);
}

// Modes: 0 no compound open, 1 a stored compound shown, 2 a new one on an added row, 3 a new one
// in the selected cell, 4 a stored one being changed. The rules for the controls are in
// GetControlesGestionComposes; this method gathers its inputs and applies its answer. It can be
// called again with the current mode to refresh the controls.
void CDLOGDataBaseCompose::SetModeEdition(int mode) {
    m_mode = mode;
    // Clearing the count makes AfficherEspeces, at the end, hide all the species rows.
    if (mode == 0) {
        m_idCompose = 0;
        m_nbEspeces = 0;
    }
    const CSorvekDataBase* base = GetSorvekDataBase();
    // True only for a selected cell that holds no compound. With no selection or no database it is
    // false.
    const bool celluleVide = m_colonne >= 0 && m_ligne >= 0 && base && !base->IsCelluleRemplie(*m_grille, m_colonne, m_ligne);
    const ControlesGestionComposes c = GetControlesGestionComposes(mode, m_lectureSeule, celluleVide, m_ids,
                                                                   m_auto->isChecked(), base && base->IsModified());
    m_zone->setVisible(c.zoneEdition);
    m_zone->setTitle(Q(c.texteGroupe));
    m_onglets->setEnabled(c.onglets);
    m_grille->setEnabled(c.grille);
    m_fermer->setEnabled(c.fermer);
    m_ajouter->setEnabled(c.ajouter);
    m_inserer->setEnabled(c.inserer);
    m_supprimer->setEnabled(c.supprimer);
    m_insererLigne->setEnabled(c.insererLigne);
    m_valider->setEnabled(c.valider);
    m_valider->setText(Q(c.texteValider));
    m_annuler->setVisible(c.annulerVisible);
    for (std::size_t k = 0; k < 4; ++k)
        m_boutonsProprietes[k]->setEnabled(c.proprietes[k]);
    m_enregistrer->setEnabled(c.enregistrer);
    if (mode == 0) m_texteCache->hide();
    AfficherEspeces();
}

// Row k is shown when the count exceeds k: a count of 2 shows rows 0 and 1.
void CDLOGDataBaseCompose::AfficherEspeces() {
    for (int k = 0; k < 4; ++k)
        m_lignesEspeces[static_cast<std::size_t>(k)]->setVisible(m_nbEspeces > k);
}

// Copies the species formulas and their number from the members to the panel. It clears
// m_chargement on leaving, so a caller that still has controls to fill must do so before calling
// it or set the flag again.
void CDLOGDataBaseCompose::ValeursVersControles() {
    m_chargement = true;
    const CSorvekDataBase* base = GetSorvekDataBase();
    for (std::size_t k = 0; k < 4; ++k)
        m_textesEspeces[k]->setText(m_ids[k] > 0 && base ? Q(base->GetFormuleById(m_ids[k], m_formes[k]))
                                                          : QStringLiteral("???"));
    m_nombre->setValue(m_nbEspeces);
    m_chargement = false;
}

// Prepares the panel for a new compound: one species, not yet chosen, with a count of 1. OnValider
// refuses the compound until that species is chosen.
void CDLOGDataBaseCompose::EffacerValeurs() {
    m_chargement = true;
    for (std::size_t k = 0; k < 4; ++k)
        m_comptes[k]->setValue(1);
    m_eau->setValue(0);
    m_formule->setText(QStringLiteral("???"));
    m_masse->setText(QStringLiteral("0"));
    m_etat->setCurrentIndex(0);
    m_cache->setChecked(false);
    m_chargement = false;
    m_idCompose = 0;
    m_ids = {-1, -1, -1, -1};
    m_formes = {0, 0, 0, 0};
    m_nbEspeces = 1;
    ValeursVersControles();
}

// Selects the cell and shows its compound. The position is stored even when the cell is empty,
// since OnInserer and OnValider use it to place a new compound.
void CDLOGDataBaseCompose::OnClicCellule(int col, int row) {
    m_colonne = col;
    m_ligne = row;
    CSorvekDataBase* base = GetSorvekDataBase();
    const CDataCompose* compose = base ? base->GetComposeCellule(m_famille, row, col) : nullptr;
    // GetComposeCellule takes the row before the column, IsCelluleRemplie the column before the
    // row.
    if (!compose || !base->IsCelluleRemplie(*m_grille, col, row)) {
        SetModeEdition(0);
        return;
    }
    // A student gets the notice instead of the data. SetModeEdition(0) hides that notice, so it
    // must be shown afterwards.
    if (compose->m_cache > 0 && m_eleve) {
        SetModeEdition(0);
        m_texteCache->show();
        return;
    }
    m_lectureSeule = IsFamilleLectureSeule(m_famille, m_eleve);
    m_texteCache->hide();
    m_idCompose = compose->m_id;
    // The stored count is brought within 0 to 4 before it is used with the four-element arrays.
    m_nbEspeces = std::clamp(compose->m_nbEspeces, 0, 4);
    for (std::size_t k = 0; k < 4; ++k) {
        const bool present = static_cast<int>(k) < m_nbEspeces;
        // Slots past the count are cleared, so nothing of the compound shown before remains: with
        // 2 species, the third and fourth ids become 0.
        m_ids[k] = present ? compose->m_idEspece[k] : 0;
        m_formes[k] = present ? compose->m_forme[k] : 0;
    }
    // Without the flag, setting the counts would start a mass calculation over the stored mass.
    m_chargement = true;
    m_formule->setText(Q(compose->m_nom));
    AfficherNombre(m_masse, compose->m_masse, FormatNombreFixe(compose->m_masse, 1));
    m_eau->setValue(compose->m_nbEau);
    m_cache->setChecked(compose->m_cache > 0);
    m_etat->setCurrentIndex(std::clamp(compose->m_etat, 0, 3));
    for (std::size_t k = 0; k < 4; ++k)
        m_comptes[k]->setValue(compose->m_nbMolecules[k]);
    m_chargement = false;
    ValeursVersControles();
    // The mode is set last, because the species rows and their property buttons depend on
    // m_nbEspeces and m_ids.
    SetModeEdition(1);
}

// The first change by the user turns viewing (1) into modifying (4). New compounds (2 and 3) keep
// their mode, which OnValider needs in order to place them.
void CDLOGDataBaseCompose::ModeModification() {
    if (!m_chargement && m_mode == 1) SetModeEdition(4);
}

// Computes the mass from what the panel shows, including changes not yet stored.
void CDLOGDataBaseCompose::CalculMasseCompose() {
    const CSorvekDataBase* base = GetSorvekDataBase();
    if (!base) return;
    std::array<int, 4> nombres{};
    for (std::size_t k = 0; k < 4; ++k)
        nombres[k] = m_comptes[k]->value();
    // The leading :: is needed: without it the name would mean this method, which takes no
    // arguments.
    const double masse = ::CalculMasseCompose(*base, m_nombre->value(), m_ids, m_formes, nombres, m_eau->value());
    m_masse->setText(Q(FormatNombreFixe(masse, 1)));
}

// Shows or hides species rows at once. The ids of hidden rows are kept, so raising the number
// again brings back the same species.
void CDLOGDataBaseCompose::OnNombreEspeces() {
    if (m_chargement) return;
    m_nbEspeces = m_nombre->value();
    AfficherEspeces();
    ModeModification();
}

// Serves the four species counts and the water count, all of which enter into the mass.
void CDLOGDataBaseCompose::OnComptes() {
    if (m_chargement) return;
    if (m_masseAuto) CalculMasseCompose();
    ModeModification();
}

// A typed mass takes precedence: from here on, changing a count or a species no longer replaces
// it.
void CDLOGDataBaseCompose::OnMasseSaisie() {
    m_masseAuto = false;
    ModeModification();
}

void CDLOGDataBaseCompose::OnAjouter() {
    EffacerValeurs();
    SetModeEdition(2);
}

// Differs from OnAjouter in the mode alone: 3 makes OnValider use the selected cell instead of a
// new row.
void CDLOGDataBaseCompose::OnInserer() {
    EffacerValeurs();
    SetModeEdition(3);
}

// The grid is filled again before the mode is set, because SetModeEdition asks through the grid
// whether the selected cell is now empty.
void CDLOGDataBaseCompose::OnSupprimer() {
    if (CSorvekDataBase* base = GetSorvekDataBase()) base->DeleteCompose(m_famille, m_ligne, m_colonne, true);
    Enregistrer();
    if (const CSorvekDataBase* base = GetSorvekDataBase()) base->FillTable(*m_grille, m_famille);
    SetModeEdition(0);
}

void CDLOGDataBaseCompose::OnInsererLigne() {
    CSorvekDataBase* base = GetSorvekDataBase();
    // A row can be inserted only relative to a selected cell, and only in a family that may be
    // changed.
    if (!base || m_ligne < 0 || !base->PeutModifierFamille(m_famille)) return;
    base->GetComposeListe()->InsertLigne(m_famille, m_ligne);
    // The list is changed directly, so the database has to be marked by hand; otherwise
    // Enregistrer would see nothing to save.
    base->SetModified();
    Enregistrer();
    base->FillTable(*m_grille, m_famille);
    SetModeEdition(m_mode);
}

// Brings m_nbEspeces into line with the spin box before OnValider loops over the species.
bool CDLOGDataBaseCompose::LireValeurs() {
    m_nbEspeces = m_nombre->value();
    return true;
}

// Checks everything before touching the database: a refused name, species or mass leaves the panel
// open with its values.
void CDLOGDataBaseCompose::OnValider() {
    CSorvekDataBase* base = GetSorvekDataBase();
    if (!base) return;
    // In mode 1 nothing has been changed, so the button just closes the panel.
    if (m_mode == 1) {
        SetModeEdition(0);
        return;
    }
    if (m_famille < 0 || m_famille > 5 || m_mode < 2) return;
    LireValeurs();
    // Stored titrations and mixtures list compounds as "name#value", joined by "#" and "$".
    if (S(m_formule->text()).find_first_of("#$") != std::string::npos) {
        ShowMessage(kMessageNomComposeSeparateur, MessageKind::warning);
        return;
    }
    // A species the database does not have would be stored as "???" and left out of every computation.
    for (int k = 0; k < m_nbEspeces; ++k) {
        // With 2 species and the second not chosen, the loop stops at k = 1 and the message names
        // "Espèce 2".
        const int id = m_ids[static_cast<std::size_t>(k)];
        if (id > 0 && base->GetEspeceById(id)) continue;
        ShowMessage(MessageEspeceComposeAbsente(k), MessageKind::warning);
        return;
    }
    double masse = 0.0;
    if (!LireChampNombre(m_masse, "Masse molaire", masse)) return;
    const bool ajout = m_mode == 2;
    // A new row goes after the last one: a grid of 7 rows, numbered 0 to 6, gives row 7, column 0.
    // In the other modes the selected cell is used.
    const int ligne = ajout ? m_grille->GetNumberRows() : m_ligne;
    const int colonne = ajout ? 0 : m_colonne;
    std::array<int, 4> nombres{};
    // Hidden rows may still hold a count, so those past m_nbEspeces are stored as 0: counts 1, 2,
    // 1, 1 with 2 species become 1, 2, 0, 0.
    for (std::size_t k = 0; k < 4; ++k)
        nombres[k] = static_cast<int>(k) < m_nbEspeces ? m_comptes[k]->value() : 0;
    // The id 0 is provisional: a changed compound gets its own id back below, and AddCompose gives
    // out the id of a new one.
    CDataCompose compose(0, S(m_formule->text()), m_famille, ligne, colonne, m_nbEspeces, m_ids, m_formes, nombres,
                         m_eau->value(), masse, m_etat->currentIndex(), m_cache->isChecked() ? 1 : 0);
    if (m_mode == 4) {
        // The compound keeps its id and its cell: documents and mixtures refer to it by id.
        compose.m_id = m_idCompose;
        compose.m_ligne = m_ligne;
        compose.m_colonne = m_colonne;
        base->ReplaceCompose(compose, m_famille, m_ligne, m_colonne);
    } else if (m_nbEspeces == 1 && m_ids[0] > 0 && base->PeutModifierFamille(m_famille)) {
        // A compound of a single species is entered through its species: AddEspece receives the
        // species id and the cell, not the compound built above.
        base->GetComposeListe()->AddEspece(*base->GetEspeceListe(), m_ids[0], m_famille, ligne, colonne);
        base->SetModified();
    } else if (base->PeutModifierFamille(m_famille)) {
        int id = 0;
        base->GetComposeListe()->AddCompose(compose, id, true);
        m_idCompose = id;
        base->SetModified();
    }
    // Saving comes before the grid is refilled and the cell reloaded, so the controls are set from
    // the database as it stands after the save.
    Enregistrer();
    base->FillTable(*m_grille, m_famille);
    m_colonne = colonne;
    m_ligne = ligne;
    // Acts as a click on the cell just written, so the panel shows what was stored and returns to
    // mode 1.
    OnClicCellule(colonne, ligne);
    if (m_mode == 0) SetModeEdition(0);
}

// k counts from 0, while the labels of the panel count from 1.
std::string MessageEspeceComposeAbsente(int k) {
    return "Le champ « Espèce " + std::to_string(k + 1) +
           " » ne désigne aucune espèce de la base de données : choisissez-la avec le bouton « Nature de "
           "l'espèce... » de sa ligne. Le composé n'est pas enregistré.";
}

// Lets the user choose the species of row k, starting from the present one. Cancelling leaves the
// row as it was.
void CDLOGDataBaseCompose::OnChoixEspece(int k) {
    CDLOGChoixEspece dlg(this);
    dlg.idEspece = m_ids[static_cast<std::size_t>(k)];
    dlg.indexForme = m_formes[static_cast<std::size_t>(k)];
    dlg.modeChoix = 1;
    if (ExecDialog(dlg) != QDialog::Accepted) return;
    m_ids[static_cast<std::size_t>(k)] = dlg.idEspece;
    m_formes[static_cast<std::size_t>(k)] = dlg.indexForme;
    ValeursVersControles();
    if (m_masseAuto) CalculMasseCompose();
    // The choice dialog can create or edit species but does not save them in this mode, so it is
    // done here. The compound itself is written only by OnValider.
    Enregistrer();
    // A displayed compound becomes a modified one. For a new compound the same mode is applied
    // again, so that the property button of the row follows the new id.
    if (m_mode == 1)
        SetModeEdition(4);
    else
        SetModeEdition(m_mode);
}

// Edits the species itself, not just its use here: the change is stored in the database at once,
// and other compounds that refer to the same id are concerned too.
void CDLOGDataBaseCompose::OnProprietesEspece(int k) {
    CSorvekDataBase* base = GetSorvekDataBase();
    const CDataEspece* espece = base ? base->GetEspeceById(m_ids[static_cast<std::size_t>(k)]) : nullptr;
    if (!espece) return;
    CDLOGEspece dlg(this);
    dlg.SetEspece(*espece, 0);
    if (ExecDialog(dlg) != QDialog::Accepted) return;
    CDataEspece editee;
    dlg.GetEspece(editee);
    base->ModifyEspece(editee, editee.m_id);
    Enregistrer();
    // The formula may have changed in the sheet, so the rows are read again from the database.
    ValeursVersControles();
    if (m_mode == 1) SetModeEdition(4);
}

// Called after each change; it does nothing if automatic saving is off or the database is
// unchanged.
void CDLOGDataBaseCompose::Enregistrer() {
    CSorvekDataBase* base = GetSorvekDataBase();
    if (base && m_auto->isChecked() && base->IsModified()) base->Save();
}

// An explicit request saves whatever the check box says. The mode is then applied again, because
// the state of the save button depends on whether the database is modified.
void CDLOGDataBaseCompose::OnEnregistrer() {
    if (CSorvekDataBase* base = GetSorvekDataBase()) base->Save();
    SetModeEdition(m_mode);
}

// Opened for browsing, so its result is not read; that dialog saves its own changes when it is
// accepted.
void CDLOGDataBaseCompose::OnEspeces() {
    CDLOGChoixEspece dlg(this);
    dlg.modeChoix = 0;
    ExecDialog(dlg);
}

void CDLOGDataBaseCompose::OnRedox() {
    CDLOGEspecePropRedox dlg(this, 0);
    ExecDialog(dlg);
}

void CDLOGDataBaseCompose::OnIndicateurs() {
    CDLOGDataBaseIndicateur dlg(this);
    ExecDialog(dlg);
}

// Last chance to save what is still unsaved. With automatic saving off the user is asked, and any
// answer but yes closes the dialog without writing.
void CDLOGDataBaseCompose::accept() {
    CSorvekDataBase* base = GetSorvekDataBase();
    if (base && base->IsModified()) {
        if (m_auto->isChecked())
            base->Save();
        else if (ShowMessage(kQuestionSauver, MessageKind::questionWarning) == MessageAnswer::yes)
            base->Save();
    }
    CADDialog::accept();
}
