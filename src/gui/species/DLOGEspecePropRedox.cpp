/*
 * Edits the redox side of a species, meaning its redox system, its oxidation degree and the
 * half-couples of that system, or lets the user browse the systems when m_modeEspece is 0.
 * m_systeme is the shared key: it must be set before RemplirSystemes, RemplirEspecesSysteme and
 * RemplirGrille rebuild the combos and the grid from the database. m_mode tracks the half-couple
 * editor: 0 closed, 1 shown, 2 changed, 5 being created. Half-couples go to the database as soon
 * as they are confirmed, while the species record goes back to the caller after accept().
 */
#include "gui/species/DLOGEspecePropRedox.h"

#include "core/platform/Message.h"
#include "core/species/DegreOxydation.h"
#include "core/species/EditionEspeces.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"
#include "gui/species/DLOGNouveauSystemeRedox.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr const char* kMessageNouvelleEspece =
    "C'est une nouvelle espèce, vous devez avant tout préciser le système rédox auquel elle appartient ainsi que "
    "son degré d'oxydation !";
constexpr const char* kMessageEquilibre = "Impossible d'équilibrer le demi-couple rédox !";
constexpr const char* kMessageOxRed =
    "Vous devez au moins préciser la formule de l'oxydant et du réducteur pour ce demi-couple rédox !";
constexpr const char* kMessageSysteme = "Vous devez préciser le système rédox de référence de l'espèce !";

// Empty text counts as "none" too, since the combo is editable and the user can clear it. The
// comparison ignores case, so "AUCUNE" is accepted as well.
bool aucune(const std::string& texte) {
    return texte.empty() || TexteMinuscules(texte) == "aucune";
}
} // namespace

CDLOGEspecePropRedox::CDLOGEspecePropRedox(QWidget* parent, int modeEspece)
    : CADDialog(kTemplateId, parent), m_modeEspece(modeEspece) {
    setWindowTitle(QStringLiteral("Propriétés rédox"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    m_groupeSysteme = new QGroupBox(QStringLiteral("Système rédox de l'espèce"), this);
    m_groupeSysteme->setObjectName(QStringLiteral("1653"));
    auto* gs = new QGridLayout(m_groupeSysteme);
    m_libelleSysteme = CreerLibelle(m_groupeSysteme, 1351, QStringLiteral("L'espèce appartient au système rédox de :"));
    m_comboSysteme = new QComboBox(m_groupeSysteme);
    m_comboSysteme->setObjectName(QStringLiteral("1620"));
    m_libelleDegre = CreerLibelle(m_groupeSysteme, 1352, QStringLiteral("Degré d'oxydation :"));
    m_degre = new QSpinBox(m_groupeSysteme);
    m_degre->setObjectName(QStringLiteral("1622"));
    // The degrees that the potential-pH systems take, OsO4's 8 included: a wider range would let a degree in
    // that no diagram shows, a narrower one would write a clipped degree back on "Valider".
    m_degre->setRange(kDegreMin, kDegreMax);
    gs->addWidget(m_libelleSysteme, 0, 0);
    gs->addWidget(m_comboSysteme, 0, 1);
    gs->addWidget(m_libelleDegre, 0, 2);
    gs->addWidget(m_degre, 0, 3);
    contenu->addWidget(m_groupeSysteme);
    m_grille = CreerGrille(this, 0, true);
    contenu->addWidget(m_grille, 1);

    m_groupeDemiCouple = new QGroupBox(QStringLiteral("Demi-couple rédox"), this);
    m_groupeDemiCouple->setObjectName(QStringLiteral("1666"));
    auto* g = new QGridLayout(m_groupeDemiCouple);
    m_oxydant = new QComboBox(m_groupeDemiCouple);
    m_oxydant->setObjectName(QStringLiteral("1667"));
    m_reducteur = new QComboBox(m_groupeDemiCouple);
    m_reducteur->setObjectName(QStringLiteral("1668"));
    m_troisieme = new QComboBox(m_groupeDemiCouple);
    m_troisieme->setObjectName(QStringLiteral("1669"));
    m_troisieme->setEditable(true);
    g->addWidget(CreerLibelle(m_groupeDemiCouple, 1061, QStringLiteral("Oxydant :")), 0, 0);
    g->addWidget(m_oxydant, 0, 1);
    g->addWidget(CreerLibelle(m_groupeDemiCouple, 1057, QStringLiteral("Réducteur :")), 0, 2);
    g->addWidget(m_reducteur, 0, 3);
    g->addWidget(CreerLibelle(m_groupeDemiCouple, 1060, QStringLiteral("Autre :")), 0, 4);
    g->addWidget(m_troisieme, 0, 5);
    auto* equilibrer = CreerBouton(m_groupeDemiCouple, 1672, QStringLiteral("Demi-équation"),
                                   QStringLiteral("Equilibrer le demi-couple rédox"));
    g->addWidget(equilibrer, 1, 0);
    m_equation = CreerChamp(m_groupeDemiCouple, 1656, true);
    g->addWidget(m_equation, 1, 1, 1, 5);
    g->addWidget(CreerLibelle(m_groupeDemiCouple, 1058, QStringLiteral("E° = ")), 2, 0);
    m_e0 = CreerChamp(m_groupeDemiCouple, 1657);
    g->addWidget(m_e0, 2, 1);
    g->addWidget(CreerLibelle(m_groupeDemiCouple, 1059, QStringLiteral("V")), 2, 2);
    m_auto = new QCheckBox(QStringLiteral("Tenir compte automatiquement de ce demi-couple"), m_groupeDemiCouple);
    m_auto->setObjectName(QStringLiteral("1671"));
    g->addWidget(m_auto, 2, 3, 1, 3);
    m_cinetique = new QCheckBox(QStringLiteral("Données cinétiques"), m_groupeDemiCouple);
    m_cinetique->setObjectName(QStringLiteral("1658"));
    g->addWidget(m_cinetique, 3, 0);
    m_zoneCinetique = new QWidget(m_groupeDemiCouple);
    auto* lc = new QHBoxLayout(m_zoneCinetique);
    lc->setContentsMargins(0, 0, 0, 0);
    m_j0 = CreerChamp(m_zoneCinetique, 1660);
    m_kd = CreerChamp(m_zoneCinetique, 1662);
    m_alpha = CreerChamp(m_zoneCinetique, 1664);
    lc->addWidget(CreerLibelle(m_zoneCinetique, 1659, QStringLiteral("J0 = ")));
    lc->addWidget(m_j0);
    lc->addWidget(CreerLibelle(m_zoneCinetique, 1661, QStringLiteral("kd = ")));
    lc->addWidget(m_kd);
    lc->addWidget(CreerLibelle(m_zoneCinetique, 1663, QStringLiteral("alpha = ")));
    lc->addWidget(m_alpha);
    g->addWidget(m_zoneCinetique, 3, 1, 1, 5);
    contenu->addWidget(m_groupeDemiCouple);

    auto* boutons = new QHBoxLayout;
    m_nouveau = CreerBouton(this, 1080, QStringLiteral("Nouveau demi-couple"), QStringLiteral("Créer un nouveau demi-couple"));
    m_validerEdition = CreerBouton(this, 1634, QStringLiteral("Valider modification"),
                                   QStringLiteral("Créer ou modifier le demi-couple"));
    m_annulerEdition = CreerBouton(this, 1966, QStringLiteral("Annuler modification"),
                                   QStringLiteral("Annuler la création/modification du demi-couple"));
    m_supprimer = CreerBouton(this, 1648, QStringLiteral("Supprimer"), QStringLiteral("Supprimer le demi-couple en cours d'édition"));
    for (QPushButton* b : {m_nouveau, m_validerEdition, m_annulerEdition, m_supprimer})
        boutons->addWidget(b);
    boutons->addStretch(1);
    contenu->addLayout(boutons);

    AddHelpButton();
    auto* revenir = CreerBouton(GetBand(), 3032, QStringLiteral("Revenir"), QString::fromUtf8(kTipRevenir));
    GetBandLayout()->addWidget(revenir);
    m_ok = AddOkButton();
    m_ok->setToolTip(QStringLiteral("Choisir l'espèce sélectionnée et fermer la boite de dialogue"));
    QPushButton* annuler = AddCancelButton();
    annuler->setToolTip(QStringLiteral("Ne pas choisir d'espèce"));
    // Browsing mode has no species, so the degree, Cancel and "Revenir" make no sense and a single
    // closing button remains. SetEspece sets the mode to 1 but does not show these controls again,
    // so a dialog meant for a species must be built with another mode than 0.
    if (m_modeEspece == 0) {
        m_groupeSysteme->setTitle(QStringLiteral("Choix d'un système rédox"));
        m_libelleSysteme->setText(QStringLiteral("Système rédox à consulter :"));
        m_libelleDegre->hide();
        m_degre->hide();
        annuler->hide();
        revenir->hide();
        m_ok->setText(QStringLiteral("Fermer"));
        m_ok->setToolTip(QStringLiteral("Fermer la boite de dialogue"));
        setWindowTitle(QStringLiteral("Couples rédox de la base de données"));
    }

    m_grille->SetNumberCols(7);
    const char* titres[7] = {"Oxydant", "Réducteur", "Demi-équation rédox", "E° (V)", "J0", "Kd", "alpha"};
    for (int col = 0; col < 7; ++col) {
        m_grille->SetColumnKind(col, kColonneLectureSeule);
        // Only the half-equation column takes up the spare width; the others keep the fixed width
        // set on the next line.
        m_grille->horizontalHeader()->setSectionResizeMode(col, col == 2 ? QHeaderView::Stretch : QHeaderView::Fixed);
        m_grille->SetColWidth(col, col == 2 ? 280 : 70);
        m_grille->SetCellText(col, -1, titres[col]);
    }
    // Third species: "Aucune", then every species of the database.
    m_troisieme->addItem(QStringLiteral("Aucune"));
    // The order of these items carries no meaning: IdTroisieme looks the species up by its text,
    // which may also be typed.
    if (const CSorvekDataBase* base = GetSorvekDataBase())
        for (const auto& espece : *base->GetEspeceListe())
            m_troisieme->addItem(Q(espece->GetFormule()));
    RemplirSystemes();
    RemplirEspecesSysteme();
    RemplirGrille();

    // Signals are connected after the combos are filled. Filling the third-species combo changes
    // its current text, which would otherwise already reach OnEdition.
    connect(m_grille, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgClic) OnClicCellule(m_grille->m_clickCol, m_grille->m_clickRow);
    });
    connect(m_nouveau, &QPushButton::clicked, this, &CDLOGEspecePropRedox::OnNouveau);
    connect(m_supprimer, &QPushButton::clicked, this, &CDLOGEspecePropRedox::OnSupprimer);
    connect(equilibrer, &QPushButton::clicked, this, &CDLOGEspecePropRedox::OnEquilibrer);
    connect(m_validerEdition, &QPushButton::clicked, this, &CDLOGEspecePropRedox::OnValiderDemiCouple);
    connect(m_annulerEdition, &QPushButton::clicked, this, [this] { SetModeAffichage(0); });
    connect(revenir, &QPushButton::clicked, this, &CDLOGEspecePropRedox::OnRevenir);
    connect(m_comboSysteme, &QComboBox::activated, this, &CDLOGEspecePropRedox::OnSysteme);
    connect(m_degre, &QSpinBox::valueChanged, this, &CDLOGEspecePropRedox::OnDegre);
    for (QComboBox* c : {m_oxydant, m_reducteur})
        connect(c, &QComboBox::activated, this, &CDLOGEspecePropRedox::OnEdition);
    connect(m_troisieme, &QComboBox::currentTextChanged, this, &CDLOGEspecePropRedox::OnEdition);
    // textEdited, like activated and clicked, ignores changes made by the program, so loading a
    // half-couple does not count as an edit. The third-species combo uses currentTextChanged to
    // catch typed text, and has to be blocked by hand when it is loaded.
    for (QLineEdit* e : {m_e0, m_j0, m_kd, m_alpha})
        connect(e, &QLineEdit::textEdited, this, &CDLOGEspecePropRedox::OnEdition);
    connect(m_auto, &QCheckBox::clicked, this, &CDLOGEspecePropRedox::OnEdition);
    connect(m_cinetique, &QCheckBox::clicked, this, [this] {
        OnEdition();
        m_zoneCinetique->setVisible(m_cinetique->isChecked());
    });
    resize(820, 560);
    SetModeAffichage(0);
}

void CDLOGEspecePropRedox::RemplirSystemes() {
    const QSignalBlocker bloque(m_comboSysteme);
    m_comboSysteme->clear();
    m_comboSysteme->addItem(QStringLiteral("???"));
    const CSorvekDataBase* base = GetSorvekDataBase();
    const int n = base ? base->GetSystemeRedoxListe()->GetSize() : 0;
    for (int i = 0; i < n; ++i)
        m_comboSysteme->addItem(Q(base->GetSystemeRedoxListe()->GetNomAt(i)));
    m_comboSysteme->addItem(QStringLiteral("-----"));
    m_comboSysteme->addItem(QStringLiteral("Autre..."));
    const int index = base ? base->GetSystemeRedoxListe()->GetIndexById(m_systeme) : -1;
    m_comboSysteme->setCurrentIndex(index >= 0 ? index + 1 : 0);
}

void CDLOGEspecePropRedox::RemplirEspecesSysteme() {
    const CSorvekDataBase* base = GetSorvekDataBase();
    m_especesSysteme = CDataEspeceListe();
    if (base)
        for (const auto& espece : *base->GetEspeceListe())
            if (espece->m_refRedox == m_systeme && m_systeme > 0) {
                // Add() is given a local copy and a local id, so the species held by the database
                // stays as it is. The test on m_systeme keeps species without a system, whose
                // reference is 0, from being grouped as if they shared one.
                CDataEspece copie = *espece;
                int id = copie.m_id;
                m_especesSysteme.Add(copie, id, false);
            }
    for (QComboBox* c : {m_oxydant, m_reducteur}) {
        const QSignalBlocker bloque(c);
        c->clear();
        c->addItem(QStringLiteral("???"));
        for (const auto& espece : m_especesSysteme)
            c->addItem(Q(espece->GetFormule()));
    }
}

void CDLOGEspecePropRedox::RemplirGrille() {
    const CSorvekDataBase* base = GetSorvekDataBase();
    // m_demiCouples and the rows are renewed together, so a row number can be used directly as an
    // index in OnClicCellule. Without a database the list is empty and the loop, which uses base,
    // does not run.
    m_demiCouples = base ? base->GetEquationRedoxListe()->GetBySysteme(m_systeme, 2) : CDataEquationRedoxListe();
    m_grille->SetNumberRows(m_demiCouples.GetSize());
    const auto nombre = [](double x) { return FormatNombre(x, 0, 3); };
    for (int row = 0; row < m_demiCouples.GetSize(); ++row) {
        const CDataEquationRedox& e = *m_demiCouples.GetAt(row);
        m_grille->SetCellText(0, row, base->GetFormuleEspece(e.GetIdOx()));
        m_grille->SetCellText(1, row, base->GetFormuleEspece(e.GetIdRed()));
        m_grille->SetCellText(2, row, e.GetTexteEquation());
        m_grille->SetCellText(3, row, nombre(e.m_E0));
        // Without kinetic data the three columns show dashes, even if the record holds numbers for
        // them.
        const bool cin = e.m_fDataCinRedox > 0;
        m_grille->SetCellText(4, row, cin ? nombre(AfficherJ0(e.m_j0)) : "---");
        m_grille->SetCellText(5, row, cin ? nombre(e.m_diffusionOx) : "---");
        m_grille->SetCellText(6, row, cin ? nombre(e.m_alpha) : "---");
    }
    m_grille->RedrawAll();
}

void CDLOGEspecePropRedox::SetEspece(const CDataEspece& espece, int nouvelle) {
    m_espece = m_reference = espece;
    m_nouvelle = nouvelle;
    m_modeEspece = 1;
    m_systeme = espece.m_refRedox;
    setWindowTitle(Q("Propriétés rédox de " + espece.GetFormuleBase()));
    OnRevenir();
}

// Restores the working copy and the controls from the record given to SetEspece. Half-couples
// stored or removed in the meantime are not undone, because the grid is read again from the
// database.
void CDLOGEspecePropRedox::OnRevenir() {
    m_espece = m_reference;
    {
        // Without the blocker, setting the value would reach OnDegre, which writes the species to
        // the database. Merely displaying a degree of 2.5, shown as 2, would then store 2.
        const QSignalBlocker bloque(m_degre);
        m_degre->setValue(m_espece.m_id < 0 ? 0 : static_cast<int>(m_espece.m_degre));
    }
    m_systeme = m_espece.m_refRedox;
    RemplirSystemes();
    if (m_espece.m_id < 0) m_comboSysteme->setCurrentIndex(0);
    RemplirEspecesSysteme();
    RemplirGrille();
    SetModeAffichage(0);
    if (m_nouvelle) ShowMessage(kMessageNouvelleEspece, MessageKind::information);
}

// Brings every control in line with the mode, the table from GetControlesEditeurRedox and the
// student mode. Call it after changing m_systeme or the kinetics box, as both are read here.
void CDLOGEspecePropRedox::SetModeAffichage(int mode) {
    m_mode = mode;
    const ControlesEditeurRedox c = GetControlesEditeurRedox(mode, IsModeEleve());
    m_groupeDemiCouple->setVisible(c.demiCouple);
    m_zoneCinetique->setVisible(c.demiCouple && m_cinetique->isChecked());
    m_validerEdition->setVisible(c.boutonsEdition);
    m_annulerEdition->setVisible(mode == 2 || mode == 5);
    m_validerEdition->setText(Q(c.texteValiderEdition));
    m_annulerEdition->setText(Q(c.texteAnnulerEdition));
    m_nouveau->setVisible(mode == 0 || mode == 1);
    // A half-couple belongs to a system, so none can be created until one is chosen.
    m_nouveau->setEnabled(c.nouveau && m_systeme > 0);
    m_supprimer->setVisible(mode == 1 || mode == 2);
    m_supprimer->setEnabled(c.supprimer);
    m_oxydant->setEnabled(c.especes);
    m_reducteur->setEnabled(c.especes);
    m_grille->setEnabled(c.grille);
    m_ok->setEnabled(c.valider);
    // The system combo is locked along with the grid, so the system cannot change under a
    // half-couple being edited.
    m_comboSysteme->setEnabled(c.grille);
}

void CDLOGEspecePropRedox::OnClicCellule(int, int row) {
    const CDataEquationRedox* e = m_demiCouples.GetAt(row);
    if (!e) return;
    m_idDemiCouple = e->m_id;
    m_oxydant->setCurrentIndex(m_especesSysteme.GetIndexById(e->GetIdOx()) + 1);
    m_reducteur->setCurrentIndex(m_especesSysteme.GetIndexById(e->GetIdRed()) + 1);
    AfficherNombre(m_e0, e->m_E0, FormatNombre(e->m_E0, 0, 3));
    m_equation->setText(Q(e->GetTexteEquation()));
    m_cinetique->setChecked(e->m_fDataCinRedox > 0);
    const double j0 = AfficherJ0(e->m_j0);
    // One field stands for two diffusion values: 1.0 and 2.0 are shown as 1.5. OnValiderDemiCouple
    // makes sure that this mean is not written back unless the user typed it.
    const double kd = (e->m_diffusionOx + e->m_diffusionRed) / 2.0;
    AfficherNombre(m_j0, j0, FormatNombre(j0, 0, 3));
    AfficherNombre(m_kd, kd, FormatNombre(kd, 0, 3));
    AfficherNombre(m_alpha, e->m_alpha, FormatNombre(e->m_alpha, 0, 3));
    m_auto->setChecked(e->m_fAutoRedox > 0);
    {
        const QSignalBlocker bloque(m_troisieme);
        m_troisieme->setCurrentText(e->m_formuleAutre.empty() ? QStringLiteral("Aucune") : Q(e->m_formuleAutre));
    }
    // Comes last because setChecked() does not trigger the lambda on the kinetics box; this call
    // is what shows or hides the kinetic fields.
    SetModeAffichage(1);
}

// Only a half-couple that is merely shown becomes "changed". In mode 5 the editor must stay in
// creation, or confirming would look for a record to replace.
void CDLOGEspecePropRedox::OnEdition() {
    if (m_mode == 1) SetModeAffichage(2);
}

void CDLOGEspecePropRedox::OnNouveau() {
    // A negative id stands for "not stored yet"; OnValiderDemiCouple tests it to force creation.
    m_idDemiCouple = -1;
    m_oxydant->setCurrentIndex(0);
    m_reducteur->setCurrentIndex(0);
    m_equation->clear();
    for (QLineEdit* e : {m_e0, m_j0, m_kd, m_alpha})
        e->setText(QStringLiteral("0.000"));
    m_cinetique->setChecked(false);
    m_auto->setChecked(true);
    {
        const QSignalBlocker bloque(m_troisieme);
        m_troisieme->setCurrentText(QStringLiteral("Aucune"));
    }
    SetModeAffichage(5);
}

// Removal takes effect in the database at once. The grid is then rebuilt so that its rows and
// m_demiCouples match the remaining records.
void CDLOGEspecePropRedox::OnSupprimer() {
    if (CSorvekDataBase* base = GetSorvekDataBase()) base->RemoveEquationRedox(m_idDemiCouple);
    RemplirGrille();
    SetModeAffichage(0);
}

int CDLOGEspecePropRedox::IdEspeceItem(int item) const {
    const CDataEspece* espece = item > 0 ? m_especesSysteme.GetAt(item - 1) : nullptr;
    return espece ? espece->m_id : -1;
}

// Returns -1 both for "none" and for a formula that is not in the database; OnEquilibrer tells
// them apart by checking the text as well.
int CDLOGEspecePropRedox::IdTroisieme() const {
    const std::string texte = S(m_troisieme->currentText());
    if (aucune(texte)) return -1;
    const CSorvekDataBase* base = GetSorvekDataBase();
    int forme = 0;
    return base ? base->GetEspeceListe()->FindByFormule(texte, forme) : -1;
}

// Writes the balanced half-equation of the chosen species into the equation field. texte stays
// empty when a species is missing or the third one is unknown, so the single test on it below
// covers these cases together with a failed balance.
void CDLOGEspecePropRedox::OnEquilibrer() {
    const CSorvekDataBase* base = GetSorvekDataBase();
    const CDataEspece* ox = base ? base->GetEspeceById(IdEspeceItem(m_oxydant->currentIndex())) : nullptr;
    const CDataEspece* red = base ? base->GetEspeceById(IdEspeceItem(m_reducteur->currentIndex())) : nullptr;
    std::string texte;
    std::string autre = S(m_troisieme->currentText());
    if (aucune(autre)) autre.clear();
    bool balance = ox && red;
    if (balance && !autre.empty() && IdTroisieme() < 0) {
        ShowMessage("L'espèce " + autre +
                        " introduite n'existe pas dans la base de données. \nVous devez créer cette espèce avant de "
                        "l'utiliser.",
                    MessageKind::information);
        balance = false;
    }
    if (balance) {
        // The coefficients are required by the call but not used here; only the resulting text is
        // kept.
        int cOx = 0, cRed = 0, cAutre = 0, e = 0, h = 0, h2 = 0, o2 = 0, h2o = 0;
        BalanceDemiEquation(ox->GetFormule(), red->GetFormule(), autre,
                            base->GetSystemeRedoxListe()->GetSymboleById(m_systeme), static_cast<int>(ox->m_degre),
                            static_cast<int>(red->m_degre), cOx, cRed, cAutre, e, h, h2, o2, h2o, texte);
    }
    if (texte.empty()) {
        ShowMessage(kMessageEquilibre, MessageKind::information);
        return;
    }
    m_equation->setText(Q(texte));
    // A new equation counts as a change of a stored half-couple, but a half-couple being created
    // stays in mode 5.
    if (m_mode != 5) SetModeAffichage(2);
}

// Stops at the first unreadable field, so the user gets one message at a time and the later
// outputs keep their former values. The kinetic fields are read even when they are hidden.
bool CDLOGEspecePropRedox::LireNombres(double& e0, double& j0, double& kd, double& alpha) const {
    return LireChampNombre(m_e0, "E°", e0) && LireChampNombre(m_j0, "J0", j0) && LireChampNombre(m_kd, "kd", kd) &&
           LireChampNombre(m_alpha, "alpha", alpha);
}

// Replaces the stored half-couple in mode 2 and creates one otherwise. Each early return leaves
// the editor open with its contents, so the user can correct them and confirm again.
void CDLOGEspecePropRedox::OnValiderDemiCouple() {
    CSorvekDataBase* base = GetSorvekDataBase();
    if (!base) return;
    double e0 = 0, j0 = 0, kd = 0, alpha = 0;
    if (!LireNombres(e0, j0, kd, alpha)) return;
    // The record keeps log10 J0: a kinetic J0 of 0 or less has none.
    if (m_cinetique->isChecked() && j0 <= 0.0) {
        ShowMessage("J0 doit être strictement positif (densité de courant d'échange en A/cm2, par exemple "
                    "0,001) : le demi-couple n'est pas modifié.",
                    MessageKind::warning);
        m_j0->setFocus();
        return;
    }
    const int idAutre = IdTroisieme();
    if (m_idDemiCouple < 0) m_mode = 5;
    if (m_mode == 2) {
        const CDataEquationRedox* existant = base->GetEquationRedoxListe()->GetById(m_idDemiCouple);
        if (!existant) return;
        // Starts from the stored record so that what is not assigned below survives, such as the
        // oxidant and the reductant.
        CDataEquationRedox e = *existant;
        e.m_E0 = e0;
        e.m_fAutoRedox = m_auto->isChecked() ? 1 : 0;
        e.m_fDataCinRedox = m_cinetique->isChecked() ? 1 : 0;
        // J0 is shown from its logarithm and kd as the mean of the diffusions: untouched, they stay as stored.
        double affiche = 0.0;
        if (!NombreAffiche(m_j0, affiche)) e.m_j0 = StockerJ0(j0);
        // With diffusions 1.0 and 2.0 shown as 1.5, an untouched field keeps both values, whereas
        // typing 1.8 sets all three diffusions to 1.8.
        if (!NombreAffiche(m_kd, affiche)) e.m_diffusionOx = e.m_diffusionRed = e.m_diffusionAutre = kd;
        e.m_alpha = alpha;
        e.m_idAutre = idAutre;
        base->ReplaceEquationRedox(e, m_idDemiCouple);
        RemplirGrille();
        SetModeAffichage(0);
        return;
    }
    const int idOx = IdEspeceItem(m_oxydant->currentIndex());
    const int idRed = IdEspeceItem(m_reducteur->currentIndex());
    // Only creation needs this check, since a replacement keeps the two species of its record.
    if (idOx < 0 || idRed < 0) {
        ShowMessage(kMessageOxRed, MessageKind::question);
        return;
    }
    const CDataEquationRedox e(m_systeme, idOx, idRed, idAutre, S(m_equation->text()), e0, m_auto->isChecked() ? 1 : 0,
                               m_cinetique->isChecked() ? 1 : 0, j0, kd, alpha, base);
    // When the database refuses the half-couple, the grid is left alone and the editor stays open
    // with the typed values.
    if (!base->AddEquationRedox(e)) return;
    RemplirGrille();
    SetModeAffichage(0);
}

// Writes the system and the degree of the species to the database straight away, without waiting
// for accept(). It does nothing in browsing mode or while no system is chosen; in that last case
// accept() still passes the degree on to the caller.
void CDLOGEspecePropRedox::EcrireEspeceSysteme() {
    if (m_modeEspece != 1 || m_systeme <= 0) return;
    m_espece.m_refRedox = m_systeme;
    m_espece.m_degre = m_degre->value();
    if (CSorvekDataBase* base = GetSorvekDataBase()) base->ModifyEspece(m_espece, m_espece.m_id);
}

void CDLOGEspecePropRedox::OnSysteme(int item) {
    CSorvekDataBase* base = GetSorvekDataBase();
    const int n = base ? base->GetSystemeRedoxListe()->GetSize() : 0;
    if (item >= 1 && item <= n) {
        m_systeme = base->GetSystemeRedoxListe()->GetIdAt(item - 1);
        // Must come before RemplirEspecesSysteme, which reads the database: otherwise the species
        // would be missing from the oxidants and reductants of the system it has just joined.
        EcrireEspeceSysteme();
    } else if (item == n + 2 && base) {
        CDLOGNouveauSystemeRedox dlg(this);
        if (ExecDialog(dlg) == QDialog::Accepted) {
            const int id = base->AddSystemeRedox(S(dlg.GetNom()), S(dlg.GetSymbole()), dlg.GetIdReference());
            // If the system could not be added, the former one stays selected.
            if (id > 0) m_systeme = id;
        }
    }
    RemplirSystemes();
    RemplirEspecesSysteme();
    RemplirGrille();
    SetModeAffichage(0);
}

void CDLOGEspecePropRedox::OnDegre() {
    EcrireEspeceSysteme();
}

// Browsing mode has no record to hand back, so it only saves the database when something changed.
// In species mode it completes the working copy and leaves its storage to the caller.
void CDLOGEspecePropRedox::accept() {
    if (m_modeEspece == 0) {
        CSorvekDataBase* base = GetSorvekDataBase();
        if (base && base->IsModified()) base->Save();
        CADDialog::accept();
        return;
    }
    const CSorvekDataBase* base = GetSorvekDataBase();
    const int n = base ? base->GetSystemeRedoxListe()->GetSize() : 0;
    const int item = m_comboSysteme->currentIndex();
    // The field shows whole degrees: a fractional one ((S4O6)2-, 2.5) is kept unless the user changed it.
    if (m_degre->value() != static_cast<int>(m_espece.m_degre)) m_espece.m_degre = m_degre->value();
    if (item < 1 || item > n) {
        ShowMessage(kMessageSysteme, MessageKind::question);
        return;
    }
    m_espece.m_refRedox = base->GetSystemeRedoxListe()->GetIdAt(item - 1);
    CADDialog::accept();
}
