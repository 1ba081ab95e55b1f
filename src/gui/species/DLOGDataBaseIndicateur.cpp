/*
 * Lists the coloured indicators of one type in a grid and edits the chosen one in a zone beside
 * it. SetModeEdition drives the screen: mode 0 has no indicator chosen, 1 consults the selected
 * row, 2 prepares a new indicator and 4 modifies the one shown. The slots set m_ligne first and
 * then change mode, because loading the zone reads that row. ChargerZone copies the database
 * record into m_indicateur and the fields; OnValider takes the fields back into the same record,
 * writes it to the database and returns to mode 1.
 */
#include "gui/species/DLOGDataBaseIndicateur.h"

#include "core/species/EditionEspeces.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/ColourPicker.h"
#include "gui/ui/NombreAffiche.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// Both forms of a new indicator start with this grey. Its three components are equal, so the byte
// order of COLORREF does not matter here.
constexpr COLORREF kGris = 0x007E7E7E; // RGB(126, 126, 126)

CColourPicker* creerCouleur(QWidget* parent, int id) {
    auto* picker = new CColourPicker(parent);
    picker->setObjectName(QString::number(id));
    picker->m_strDefaultText = QStringLiteral("Défaut");
    picker->m_strCustomText = QStringLiteral("Autres couleurs...");
    picker->m_strEffectsText.clear();
    picker->m_strTransparentText.clear();
    picker->setMinimumSize(60, 24);
    return picker;
}

// "Défaut" is black.
COLORREF lireCouleur(const CColourPicker& picker) {
    // The picker reports kAutomatic when its default entry is chosen; that marker must not be
    // stored in the record as if it were a colour.
    const COLORREF c = picker.GetColour();
    return c == CColourPicker::kAutomatic ? 0 : c;
}
} // namespace

CDLOGDataBaseIndicateur::CDLOGDataBaseIndicateur(QWidget* parent)
    : CADDialog(kTemplateId, parent), m_eleve(IsModeEleve()) {
    setWindowTitle(QStringLiteral("Base de données : indicateurs colorés"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* corps = new QHBoxLayout;
    auto* gauche = new QVBoxLayout;
    // The tabs are added before currentChanged is connected. QTabBar emits that signal for its
    // first tab, and OnOnglet would then run while the grid and the zone do not exist yet.
    m_onglets = new QTabBar(this);
    m_onglets->setObjectName(QStringLiteral("1518"));
    m_onglets->addTab(QStringLiteral("Acido-basique"));
    m_onglets->addTab(QStringLiteral("Oxydo-réduction"));
    gauche->addWidget(m_onglets);
    m_grille = CreerGrille(this, 0, true);
    gauche->addWidget(m_grille, 1);
    auto* boutons = new QHBoxLayout;
    m_nouveau = CreerBouton(this, 1632, QStringLiteral("Nouvel indicateur"), QStringLiteral("Ajouter un nouvel indicateur coloré"));
    m_supprimer = CreerBouton(this, 1648, QStringLiteral("Supprimer l'indicateur"), QStringLiteral("Supprimer l'indicateur coloré"));
    boutons->addWidget(m_nouveau);
    boutons->addWidget(m_supprimer);
    gauche->addLayout(boutons);
    corps->addLayout(gauche, 1);

    m_zone = new QGroupBox(QStringLiteral("Indicateur coloré"), this);
    m_zone->setObjectName(QStringLiteral("1023"));
    auto* g = new QGridLayout(m_zone);
    g->addWidget(CreerLibelle(m_zone, 1819, QStringLiteral("Nom :")), 0, 0);
    m_nom = CreerChamp(m_zone, 1683);
    g->addWidget(m_nom, 0, 1, 1, 3);
    m_libellePKa = CreerLibelle(m_zone, 1820, QStringLiteral("pKa"));
    m_pKa = CreerChamp(m_zone, 1353);
    g->addWidget(m_libellePKa, 1, 0);
    g->addWidget(m_pKa, 1, 1);
    g->addWidget(CreerLibelle(m_zone, 1821, QStringLiteral("Virage de :")), 2, 0);
    m_bas = CreerChamp(m_zone, 3049);
    g->addWidget(m_bas, 2, 1);
    g->addWidget(CreerLibelle(m_zone, 1822, QStringLiteral("à :")), 2, 2);
    m_haut = CreerChamp(m_zone, 3050);
    g->addWidget(m_haut, 2, 3);
    m_unite = CreerLibelle(m_zone, 1823, QStringLiteral("V"));
    g->addWidget(m_unite, 2, 4);
    g->addWidget(CreerLibelle(m_zone, 1824, QStringLiteral("Teinte de la forme :")), 3, 0, 1, 2);
    m_libelle1 = CreerLibelle(m_zone, 1825, QString());
    m_couleur1 = creerCouleur(m_zone, 1354);
    m_libelle2 = CreerLibelle(m_zone, 1827, QString());
    m_couleur2 = creerCouleur(m_zone, 1356);
    g->addWidget(m_libelle1, 4, 0);
    g->addWidget(m_couleur1, 4, 1);
    g->addWidget(m_libelle2, 5, 0);
    g->addWidget(m_couleur2, 5, 1);
    m_valider = CreerBouton(m_zone, 1634, QStringLiteral("Ajouter"), QStringLiteral("Valider l'ajout/modification"));
    m_annuler = CreerBouton(m_zone, 1966, QStringLiteral("Annuler"), QStringLiteral("Annuler l'ajout/modification"));
    g->addWidget(m_valider, 6, 1);
    g->addWidget(m_annuler, 6, 3);
    corps->addWidget(m_zone, 1);
    contenu->addLayout(corps);

    AddHelpButton();
    m_fermer = AddOkButton(QStringLiteral("Fermer"));
    m_fermer->setToolTip(QString::fromUtf8(kTipFermer));

    connect(m_onglets, &QTabBar::currentChanged, this, &CDLOGDataBaseIndicateur::OnOnglet);
    connect(m_grille, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgClic) OnClicCellule(m_grille->m_clickCol, m_grille->m_clickRow);
    });
    // textEdited fires for typing only, not for setText, so ChargerZone can fill these fields
    // without switching consultation to modification.
    for (QLineEdit* e : {m_nom, m_pKa, m_bas, m_haut})
        connect(e, &QLineEdit::textEdited, this, &CDLOGDataBaseIndicateur::OnEdition);
    for (CColourPicker* p : {m_couleur1, m_couleur2})
        connect(p, &CPickerButton::PickerNotify, this, [this](int message, quint32, int) {
            if (message == CColourPicker::kSelEndOk) OnEdition();
        });
    connect(m_nouveau, &QPushButton::clicked, this, &CDLOGDataBaseIndicateur::OnNouveau);
    connect(m_supprimer, &QPushButton::clicked, this, &CDLOGDataBaseIndicateur::OnSupprimer);
    connect(m_valider, &QPushButton::clicked, this, &CDLOGDataBaseIndicateur::OnValider);
    connect(m_annuler, &QPushButton::clicked, this, [this] { SetModeEdition(0); });
    resize(700, 420);
    // These calls come last because they use nearly every widget pointer, and the pointers have no
    // value until the lines above have set them.
    RemplirGrille();
    SetModeEdition(0);
}

// Shows only the indicators of m_type. Callers deal with m_ligne themselves, since a row number
// kept from before the refill may designate another indicator.
void CDLOGDataBaseIndicateur::RemplirGrille() {
    if (const CSorvekDataBase* base = GetSorvekDataBase()) base->FillTableIndicateurs(*m_grille, m_type);
    m_grille->SetColumnKind(0, kColonneLectureSeule);
    // The single column fills the visible width but is never narrower than 120: a viewport of 300
    // gives 300, one of 90 gives 120.
    m_grille->SetColWidth(0, std::max(120, m_grille->viewport()->width()));
    m_grille->RedrawAll();
}

void CDLOGDataBaseIndicateur::OnOnglet(int onglet) {
    m_type = onglet == 1 ? kIndicateurRedox : kIndicateurAcidoBasique;
    RemplirGrille();
    m_ligne = -1;
    SetModeEdition(0);
}

void CDLOGDataBaseIndicateur::OnClicCellule(int col, int row) {
    // A click outside the cells, such as one giving row -1, or row 5 in a grid of 5 rows,
    // deselects and leads to mode 0.
    m_ligne = col >= 0 && row >= 0 && row < m_grille->GetNumberRows() ? row : -1;
    SetModeEdition(m_ligne >= 0 ? 1 : 0);
}

void CDLOGDataBaseIndicateur::OnEdition() {
    // Only the first change matters: it moves mode 1 to 4. Later keystrokes find mode 4 and do
    // nothing, and in mode 2 the indicator stays a new one.
    if (m_mode == 1) SetModeEdition(4);
}

void CDLOGDataBaseIndicateur::OnNouveau() {
    // Without a selected row ChargerZone takes its blank branch; a row left here would fill the
    // zone with an existing indicator.
    m_ligne = -1;
    SetModeEdition(2);
}

void CDLOGDataBaseIndicateur::ChargerZone() {
    const bool redox = m_type == kIndicateurRedox;
    m_libellePKa->setText(redox ? QStringLiteral("E°") : QStringLiteral("pKa"));
    m_libelle1->setText(redox ? QStringLiteral("réduite") : QStringLiteral("acide"));
    m_libelle2->setText(redox ? QStringLiteral("oxydée") : QStringLiteral("basique"));
    m_unite->setVisible(redox);
    const CSorvekDataBase* base = GetSorvekDataBase();
    InfoIndicateur info;
    // The record is found by type and row number, so the grid rows have to stay in the order the
    // database uses for that type. With no row, no database or a failed lookup, the blank record
    // is used instead.
    if (m_ligne >= 0 && base && base->GetIndicateurDeType(m_type, m_ligne, info)) {
        m_indicateur = info;
        m_nom->setText(Q(info.nom));
        AfficherNombre(m_pKa, info.pKa, FormatNombreFixe2(info.pKa));
        AfficherNombre(m_bas, info.zoneMin, FormatNombreFixe2(info.zoneMin));
        AfficherNombre(m_haut, info.zoneMax, FormatNombreFixe2(info.zoneMax));
    } else {
        // Start values depend on the type: pKa 7.0 with a range of 6.0 to 8.0, or E° 0.0 with a
        // range of -0.2 to 0.2. The id of -1 marks a record that does not come from the database.
        m_indicateur = InfoIndicateur();
        m_indicateur.id = -1;
        m_indicateur.type = m_type;
        m_indicateur.position = 0;
        m_indicateur.couleur = {kGris, kGris};
        m_indicateur.nomCouleur = {"non définie", "non définie"};
        m_indicateur.param1 = m_indicateur.param2 = m_indicateur.param3 = -1;
        m_nom->clear();
        m_pKa->setText(redox ? QStringLiteral("0.0") : QStringLiteral("7.0"));
        m_bas->setText(redox ? QStringLiteral("-0.2") : QStringLiteral("6.0"));
        m_haut->setText(redox ? QStringLiteral("0.2") : QStringLiteral("8.0"));
    }
    m_couleur1->SetColour(m_indicateur.couleur[0]);
    m_couleur2->SetColour(m_indicateur.couleur[1]);
}

// Every change of mode passes here, so that the zone and the buttons agree with m_mode.
// GetControlesEditeurIndicateurs decides what is enabled from the mode and the student flag.
// Skipping the load in mode 4 matters: a reload would wipe the character whose typing caused the
// switch.
void CDLOGDataBaseIndicateur::SetModeEdition(int mode) {
    m_mode = mode;
    const ControlesEditeurIndicateurs c = GetControlesEditeurIndicateurs(mode, m_eleve);
    // The zone is loaded when shown, except on the way from consultation to modification.
    if (c.zoneEdition && mode != 4) ChargerZone();
    m_zone->setVisible(c.zoneEdition);
    m_onglets->setEnabled(c.onglets);
    m_grille->setEnabled(c.grille);
    m_fermer->setEnabled(c.fermer);
    m_nouveau->setEnabled(c.nouveau);
    m_supprimer->setEnabled(c.supprimer);
    m_valider->setEnabled(c.valider);
    // An empty text means that the button keeps its present caption.
    if (!c.texteValider.empty()) m_valider->setText(Q(c.texteValider));
}

void CDLOGDataBaseIndicateur::OnValider() {
    CSorvekDataBase* base = GetSorvekDataBase();
    if (!base) return;
    double pKa = 0, bas = 0, haut = 0;
    const std::string nomPKa = m_type == kIndicateurRedox ? "E°" : "pKa";
    // All three numbers are read before m_indicateur is touched, so a refused field leaves the
    // record and the mode as they were. Reading stops at the first refusal.
    if (!LireChampNombre(m_pKa, nomPKa, pKa) || !LireChampNombre(m_bas, "Virage de :", bas) ||
        !LireChampNombre(m_haut, "à :", haut))
        return;
    // Only the name, colours, pKa and range are replaced. The id, type, position, colour names and
    // parameters stay as ChargerZone set them.
    m_indicateur.nom = S(m_nom->text());
    m_indicateur.couleur = {lireCouleur(*m_couleur1), lireCouleur(*m_couleur2)};
    m_indicateur.pKa = pKa;
    m_indicateur.zoneMin = bas;
    m_indicateur.zoneMax = haut;
    if (m_mode == 2) {
        base->NewIndicateur(m_indicateur);
        RemplirGrille();
        // The new indicator is taken to be the last row: with 12 rows after the refill, row 11 is
        // selected.
        m_ligne = m_grille->GetNumberRows() - 1;
    } else if (m_mode == 4) {
        base->UpdateIndicateur(m_indicateur);
        RemplirGrille();
    }
    if (base->IsModified()) base->Save();
    // Back in mode 1 the zone is loaded again from the database, so it shows what was stored and
    // not what was typed.
    SetModeEdition(1);
}

void CDLOGDataBaseIndicateur::OnSupprimer() {
    // Deletion also goes by type and row number, so it has to run before the refill and before
    // m_ligne is cleared.
    if (CSorvekDataBase* base = GetSorvekDataBase()) base->DeleteIndicateurDeType(m_type, m_ligne);
    RemplirGrille();
    m_ligne = -1;
    SetModeEdition(0);
}
