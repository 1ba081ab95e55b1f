/*
 * Builds the intensity-potential page and carries values between its controls and m_etude, the
 * study it owns. SimulationVersControles fills the page; LireControles checks the fields and then
 * writes them back, and plotting, results, characteristics and network go on only if it succeeds.
 * m_onglet picks which list of the study the pH, surface, summing and water controls show and
 * change, and these controls also write to that list as soon as they are used. Curves and
 * titrations go through calculerDosage, which stops when species are missing, while a network of
 * curves is computed on a copy of the study.
 */
#include "gui/studies/solutions/FormCinRedox.h"

#include "core/app/LogFile.h"
#include "core/document/MolvariaDoc.h"
#include "core/numeric/Matrice.h"
#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"
#include "gui/app/PageFrame.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/common/DLOGReseau.h"
#include "gui/studies/solutions/DLOGCaracteristiquesCinRedox.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

std::string nombre(double v) {
    return FormatNombre(v, 0, 3);
}

void colorerEdit(QLineEdit* edit) {
    CFormEtude::ColorerChamp(edit);
    edit->setMaximumWidth(80);
}

// A field holding only spaces counts as empty, since the text is trimmed first.
bool vide(const QLineEdit* e) {
    return e->text().trimmed().isEmpty();
}

// The position of a title is the tab index handed to GetListe, so the order must stay that of the
// study's lists.
constexpr const char* kOngletsCinRedox[3] = {"Etude générale", "Electrode 1", "Electrode 2"};

} // namespace

CFormCinRedox::CFormCinRedox(CPageFrame* frame, QWidget* parent)
    : CFormEtude(kPageId, KindSimulation::cinRedox, frame, parent) {
    setObjectName(QStringLiteral("FormCinRedox"));
    creerControles();
    resize(900, 600);
}

// Every control that other methods look up by id has to pass through Enregistrer here, because
// they reach it with Controle(id).
void CFormCinRedox::creerControles() {
    m_zone = new QWidget(this);
    auto* principal = new QVBoxLayout(m_zone);
    principal->setContentsMargins(0, 0, 0, 0);

    m_tabs = new QTabBar(m_zone);
    for (const char* titre : kOngletsCinRedox)
        m_tabs->addTab(QString::fromUtf8(titre));
    m_tabs->setExpanding(false);
    Enregistrer(m_tabs, kOnglets);
    principal->addWidget(m_tabs);

    auto edit = [&](int id) {
        auto* e = new QLineEdit(m_zone);
        Enregistrer(e, id);
        colorerEdit(e);
        return e;
    };
    // An id of 0 leaves the label unregistered; it suits texts that are never shown, hidden or
    // enabled separately.
    auto libelle = [&](int id, const QString& texte) {
        auto* l = new QLabel(texte, m_zone);
        if (id > 0) Enregistrer(l, id);
        return l;
    };

    auto* corps = new QHBoxLayout;
    auto* gauche = new QVBoxLayout;
    gauche->addWidget(libelle(0, QStringLiteral("Système(s) rédox étudié(s) :")));
    m_systemes = new CADTable(m_zone);
    // The grid starts without rows: afficherOnglet sizes and fills it from the list of the current
    // tab.
    m_systemes->CreateTable(QRect(0, 0, 50, 50), m_zone, 1234, 0, false);
    m_systemes->m_growRows = false;
    m_systemes->m_rowsToAdd = 0;
    m_systemes->SetNumberCols(1);
    m_systemes->SetNumberRows(0);
    m_systemes->SetTopHeadingHeight(0);
    m_systemes->SetSideHeadingWidth(0);
    m_systemes->SetColumnKind(0, kColonneLectureSeule);
    m_systemes->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Enregistrer(m_systemes, kSystemes);
    gauche->addWidget(m_systemes, 1);

    m_somme = new QCheckBox(QStringLiteral("Sommer toutes les intensités sur l'électrode"), m_zone);
    Enregistrer(m_somme, kSomme);
    m_eauOx = new QCheckBox(QStringLiteral("Tenir compte de l'oxydation de l'eau"), m_zone);
    Enregistrer(m_eauOx, kEauOx);
    m_eauRed = new QCheckBox(QStringLiteral("Tenir compte de la réduction de l'eau"), m_zone);
    Enregistrer(m_eauRed, kEauRed);
    gauche->addWidget(m_somme);
    // The two water options are indented under the summing box because they are visible only while
    // it is ticked.
    for (QCheckBox* c : {m_eauOx, m_eauRed}) {
        auto* h = new QHBoxLayout;
        h->addSpacing(20);
        h->addWidget(c);
        gauche->addLayout(h);
    }
    auto* hPH = new QHBoxLayout;
    hPH->addWidget(libelle(kTextePH, QStringLiteral("pH =")));
    m_pH = edit(kPH);
    hPH->addWidget(m_pH);
    hPH->addSpacing(20);
    hPH->addWidget(libelle(1781, QStringLiteral("Surface :")));
    m_surface = edit(kSurface);
    hPH->addWidget(m_surface);
    hPH->addWidget(libelle(1782, QStringLiteral("cm²")));
    hPH->addStretch(1);
    gauche->addLayout(hPH);
    corps->addLayout(gauche, 2);

    auto* droite = new QVBoxLayout;
    auto* plages = new QGridLayout;
    plages->addWidget(libelle(1822, QStringLiteral("E entre :")), 0, 0);
    m_Emin = edit(kEmin);
    plages->addWidget(m_Emin, 0, 1);
    plages->addWidget(libelle(0, QStringLiteral("et")), 0, 2);
    m_Emax = edit(kEmax);
    plages->addWidget(m_Emax, 0, 3);
    plages->addWidget(libelle(1823, QStringLiteral("V")), 0, 4);
    plages->addWidget(libelle(1820, QStringLiteral("i entre :")), 1, 0);
    m_imin = edit(kImin);
    plages->addWidget(m_imin, 1, 1);
    plages->addWidget(libelle(0, QStringLiteral("et")), 1, 2);
    m_imax = edit(kImax);
    plages->addWidget(m_imax, 1, 3);
    plages->addWidget(libelle(1821, QStringLiteral("mA")), 1, 4);
    plages->setColumnStretch(5, 1);
    droite->addLayout(plages);

    m_modes[0] = new QRadioButton(QStringLiteral("Courbe intensité-potentiel"), m_zone);
    m_modes[1] =
        new QRadioButton(QStringLiteral("Suivi d'un dosage : potentiel  pour une intensité imposée de :"), m_zone);
    m_modes[2] =
        new QRadioButton(QStringLiteral("Suivi d'un dosage : intensité pour un potentiel imposé de : "), m_zone);
    // Counts on the three mode ids being consecutive: k = 2 gives 1342 + 2 = 1344, which is
    // kModePotentiel.
    for (int k = 0; k < 3; ++k)
        Enregistrer(m_modes[static_cast<std::size_t>(k)], kModeCourbes + k);
    droite->addWidget(m_modes[0]);
    auto* h1 = new QHBoxLayout;
    h1->addWidget(m_modes[1]);
    m_courantImpose = edit(kCourantImpose);
    h1->addWidget(m_courantImpose);
    h1->addWidget(libelle(kUniteCourant, QStringLiteral("mA")));
    h1->addStretch(1);
    droite->addLayout(h1);
    auto* h2 = new QHBoxLayout;
    h2->addWidget(m_modes[2]);
    m_potentielImpose = edit(kPotentielImpose);
    h2->addWidget(m_potentielImpose);
    h2->addWidget(libelle(kUnitePotentiel, QStringLiteral("V")));
    h2->addStretch(1);
    droite->addLayout(h2);
    auto* hx = new QHBoxLayout;
    hx->addWidget(libelle(kTexteX, QStringLiteral("Avancement du dosage : x variable de : ")));
    m_xmin = edit(kXmin);
    hx->addWidget(m_xmin);
    hx->addWidget(libelle(kTexteA, QStringLiteral("à :")));
    m_xmax = edit(kXmax);
    hx->addWidget(m_xmax);
    hx->addStretch(1);
    droite->addLayout(hx);
    m_dosage = new CADTable(m_zone);
    m_dosage->CreateTable(QRect(0, 0, 50, 50), m_zone, 1234, 1, false);
    m_dosage->m_growRows = false;
    m_dosage->m_rowsToAdd = 0;
    // Row -1 is the heading. The species and its reference concentration are read only; the
    // function of x is the column LireControles reads back.
    m_dosage->SetNumberCols(3);
    m_dosage->SetNumberRows(0);
    m_dosage->SetSideHeadingWidth(0);
    m_dosage->SetCellText(0, -1, "Espèce");
    m_dosage->SetCellText(1, -1, "C référence");
    m_dosage->SetCellText(2, -1, "Fonction de x");
    m_dosage->SetColumnKind(0, kColonneLectureSeule);
    m_dosage->SetColumnKind(1, kColonneLectureSeule);
    m_dosage->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Enregistrer(m_dosage, kDosage);
    droite->addWidget(m_dosage, 1);
    // Takes the room of the titration controls while they are hidden, so that the others stay together.
    droite->addStretch(0);
    corps->addLayout(droite, 3);
    principal->addLayout(corps, 1);

    // Connections come last. Adding the first tab already makes QTabBar emit currentChanged, and
    // SetOnglet would then use widgets that do not exist yet.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int onglet) { SetOnglet(onglet); });
    // clicked comes from the user and not from setChecked, so filling the page does not run these
    // handlers. The filling code must therefore set the visibility that depends on a box or button
    // itself.
    for (QRadioButton* r : m_modes)
        connect(r, &QRadioButton::clicked, this, &CFormCinRedox::OnModeSimulation);
    connect(m_somme, &QCheckBox::clicked, this, &CFormCinRedox::OnSomme);
    connect(m_eauOx, &QCheckBox::clicked, this, &CFormCinRedox::OnEau);
    connect(m_eauRed, &QCheckBox::clicked, this, &CFormCinRedox::OnEau);
    connect(m_pH, &QLineEdit::editingFinished, this, &CFormCinRedox::lirePH);
    connect(m_surface, &QLineEdit::editingFinished, this, &CFormCinRedox::lireSurface);
}

void CFormCinRedox::Disposer() {
    const QRect reste = DisposerPageEtude();
    // All the page's own controls live in the layout of m_zone, so placing that one widget places
    // them all.
    m_zone->setGeometry(reste);
}

bool CFormCinRedox::CopierSimulation(const CSimulation& source) {
    // A simulation of another type gives a null pointer: m_etude is then left alone and the caller
    // gets false.
    const auto* etude = dynamic_cast<const CEtudeCinRedox*>(&source);
    if (etude) m_etude = *etude;
    return etude != nullptr;
}

std::string CFormCinRedox::MessageMemoirePleine() const {
    return "Quatre simulations intensité-potentiel sont déjà mémorisées : effacez-en une ou remplacez-la avant "
           "d'en mémoriser une autre.";
}

// --- the model and the controls ------------------------------------------------------------------------------

void CFormCinRedox::SimulationVersControles() {
    SetNom(m_etude.GetNom());
    double Emin = 0.0, Emax = 0.0, imin = 0.0, imax = 0.0;
    m_etude.GetLimites(Emin, Emax, imin, imax);
    int mode = 0;
    double imposee = 0.0, xmin = 0.0, xmax = 0.0;
    std::vector<std::string> noms, references, fonctions;
    m_etude.GetDosage(mode, imposee, xmin, xmax, noms, references, fonctions);
    // The mode used from here on is the one GetMode returns; it replaces what GetDosage wrote.
    mode = m_etude.GetMode();
    // There is one imposed value but two fields for it: the field of the mode in use gets the
    // value and the other shows 0. In curve mode both show 0.
    const std::pair<QLineEdit*, double> valeurs[] = {
        {m_Emin, Emin},
        {m_Emax, Emax},
        {m_imin, imin},
        {m_imax, imax},
        {m_courantImpose, mode == CEtudeCinRedox::kModePotentielImpose ? imposee : 0.0},
        {m_potentielImpose, mode == CEtudeCinRedox::kModeCourantImpose ? imposee : 0.0},
        {m_xmin, xmin},
        {m_xmax, xmax},
    };
    for (const auto& [e, v] : valeurs)
        AfficherNombre(e, v, nombre(v));
    // Button 1, with the current field, goes with kModePotentielImpose, and button 2, with the
    // potential field, with kModeCourantImpose. LireControles applies the same pairing in reverse,
    // so the two must be changed together.
    const int index = mode == CEtudeCinRedox::kModePotentielImpose ? 1 : mode == CEtudeCinRedox::kModeCourantImpose ? 2 : 0;
    m_modes[static_cast<std::size_t>(index)]->setChecked(true);
    afficherOnglet();
    m_dosage->SetNumberRows(static_cast<int>(noms.size()));
    for (std::size_t k = 0; k < noms.size(); ++k) {
        const int r = static_cast<int>(k);
        m_dosage->SetCellText(0, r, noms[k]);
        m_dosage->SetCellText(1, r, references[k]);
        m_dosage->SetCellText(2, r, fonctions[k]);
    }
    m_dosage->RedrawAll();
    // setChecked sent no clicked signal, so the visibility that goes with the chosen mode is
    // applied here.
    OnModeSimulation();
}

// Shows the list of the tab m_onglet without changing the study. Each system is written as its two
// formulas around a slash, for example Fe3+/Fe2+.
void CFormCinRedox::afficherOnglet() {
    const CDataCinRedoxListe& liste = m_etude.GetListe(m_onglet);
    m_systemes->SetNumberRows(liste.GetSize());
    for (int i = 0; i < liste.GetSize(); ++i)
        m_systemes->SetCellText(0, i, liste.GetAt(i)->m_formuleOx + "/" + liste.GetAt(i)->m_formuleRed);
    m_systemes->RedrawAll();
    AfficherNombre(m_pH, liste.m_pH, nombre(liste.m_pH));
    AfficherNombre(m_surface, liste.m_surface, nombre(liste.m_surface));
    m_somme->setChecked(liste.m_somme > 0);
    // m_eau holds two choices in one number: 1 is oxidation, 2 is reduction, 3 is both and 0 is
    // neither. OnEau builds it the same way.
    m_eauOx->setChecked(liste.m_eau == 1 || liste.m_eau == 3);
    m_eauRed->setChecked(liste.m_eau == 2 || liste.m_eau == 3);
    // Must follow the setChecked on m_somme above, whose new state decides whether the water
    // options appear.
    m_eauOx->setVisible(m_somme->isChecked());
    m_eauRed->setVisible(m_somme->isChecked());
}

// Out-of-range indexes are brought back to the nearest tab: -1 gives 0 and 5 gives 2. m_onglet is
// set before the display is refreshed because afficherOnglet, like the handlers that write to the
// study, uses it to find the list.
void CFormCinRedox::SetOnglet(int onglet) {
    m_onglet = std::clamp(onglet, 0, 2);
    {
        // Without the blocker, moving the tab bar from code would emit currentChanged and enter
        // SetOnglet a second time.
        const QSignalBlocker bloque(m_tabs);
        m_tabs->setCurrentIndex(m_onglet);
    }
    afficherOnglet();
}

// Gives the position of the checked button, and 0, the curves, if none is checked.
int CFormCinRedox::GetIndexMode() const {
    for (int k = 0; k < 3; ++k)
        if (m_modes[static_cast<std::size_t>(k)]->isChecked()) return k;
    return 0;
}

// Shows only what the chosen mode needs. With index 2, for example, the imposed current and its
// unit are hidden, the imposed potential is shown, and so are the x range and the titration table,
// which both titration modes share.
void CFormCinRedox::OnModeSimulation() {
    const int index = GetIndexMode();
    for (int id : {kCourantImpose, kUniteCourant})
        Controle(id)->setVisible(index == 1);
    for (int id : {kPotentielImpose, kUnitePotentiel})
        Controle(id)->setVisible(index == 2);
    for (int id : {kTexteX, kXmin, kTexteA, kXmax, kDosage})
        Controle(id)->setVisible(index > 0);
    // The results command is for titrations only; ActiverControles repeats this rule after the
    // base class has set the commands.
    Controle(kResultats)->setEnabled(index > 0);
    SetChange(true);
}

// Unticking the sum only hides the water options: m_eau keeps its value, so ticking it again
// brings the same choices back.
void CFormCinRedox::OnSomme() {
    m_etude.GetListe(m_onglet).m_somme = m_somme->isChecked() ? 1 : 0;
    m_eauOx->setVisible(m_somme->isChecked());
    m_eauRed->setVisible(m_somme->isChecked());
    SetChange(true);
}

void CFormCinRedox::OnEau() {
    // Adds 1 for oxidation and 2 for reduction, so both boxes ticked store 3; afficherOnglet
    // decodes the sum.
    m_etude.GetListe(m_onglet).m_eau = (m_eauOx->isChecked() ? 1 : 0) + (m_eauRed->isChecked() ? 2 : 0);
    SetChange(true);
}

void CFormCinRedox::lirePH() {
    // editingFinished can arrive without any typing. Stopping here keeps the stored pH from being
    // replaced by its rounded text and the study from being marked as changed.
    if (!m_pH->isModified()) return;
    // Cleared first: the message box takes the focus and would end the edit again.
    m_pH->setModified(false);
    double pH = 0.0;
    // On unreadable text the study keeps its former pH and the focus returns to the field for a
    // correction.
    if (!LireChampNombre(m_pH, "pH", pH)) {
        m_pH->setFocus();
        return;
    }
    m_etude.GetListe(m_onglet).SetpH(pH);
    SetChange(true);
}

void CFormCinRedox::lireSurface() {
    if (!m_surface->isModified()) return;
    // Cleared before any message box, for the same reason as in lirePH.
    m_surface->setModified(false);
    double surface = 0.0;
    if (!LireChampNombre(m_surface, "surface", surface)) {
        m_surface->setFocus();
        return;
    }
    // Zero is refused as well as negative values; the list keeps its former surface.
    if (surface <= 0.0) {
        ShowMessage("La surface de l'électrode doit être strictement positive.", MessageKind::warning);
        m_surface->setFocus();
        return;
    }
    m_etude.GetListe(m_onglet).m_surface = surface;
    SetChange(true);
}

// Works in two stages: every check runs on local variables, and m_etude is first written at
// SetLimites. A check added later belongs before that call, otherwise a refusal would leave the
// study half updated.
bool CFormCinRedox::LireControles() {
    const struct {
        const QLineEdit* edit;
        const char* message;
    } vides[] = {
        {m_Emin, "La zone d'édition E minimum est vide"},  {m_Emax, "La zone d'édition E maximum est vide"},
        {m_imin, "La zone d'édition j minimum est vide"},  {m_imax, "La zone d'édition j maximum est vide"},
        {m_surface, "La zone d'édition surface est vide"}, {m_pH, "La zone d'édition pH est vide"},
    };
    // Empty fields are looked for before any number is read, so that each gets its own message.
    // The imposed values and the x range are not part of this test.
    for (const auto& v : vides) {
        if (!vide(v.edit)) continue;
        ShowMessage(v.message, MessageKind::warning);
        return false;
    }
    double Emin = 0, Emax = 0, imin = 0, imax = 0, surface = 0, pH = 0, courant = 0, potentiel = 0, xmin = 0,
           xmax = 0;
    const std::pair<QLineEdit*, std::pair<const char*, double*>> lectures[] = {
        {m_Emin, {"E minimum", &Emin}},
        {m_Emax, {"E maximum", &Emax}},
        {m_imin, {"j minimum", &imin}},
        {m_imax, {"j maximum", &imax}},
        {m_surface, {"surface", &surface}},
        {m_pH, {"pH", &pH}},
        {m_courantImpose, {"intensité imposée", &courant}},
        {m_potentielImpose, {"potentiel imposé", &potentiel}},
        {m_xmin, {"x initial", &xmin}},
        {m_xmax, {"x final", &xmax}},
    };
    // All ten fields are read whatever the mode, hidden ones included; the first that cannot be
    // read gets the focus and ends the reading.
    for (const auto& [edit, l] : lectures) {
        if (LireChampNombre(edit, l.first, *l.second)) continue;
        edit->setFocus();
        return false;
    }
    if (surface <= 0.0) {
        ShowMessage("La surface de l'électrode doit être strictement positive.", MessageKind::warning);
        m_surface->setFocus();
        return false;
    }
    // Written as a negated comparison so that equal bounds are refused too: 0.5 and 0.5 stop here,
    // as would a value that is not a number. The test on i below works alike.
    if (!(Emax > Emin)) {
        ShowMessage("Le minimum de E est supérieur au maximum !", MessageKind::warning);
        return false;
    }
    if (!(imax > imin)) {
        ShowMessage("Le minimum de j est supérieur au maximum !", MessageKind::warning);
        return false;
    }
    // First write to the study: from here on nothing can fail.
    m_etude.SetLimites(Emin, Emax, imin, imax);
    // pH and surface are written only when the user changed them, so that a value shown rounded is kept.
    if (m_pH->isModified()) m_etude.GetListe(m_onglet).SetpH(pH);
    if (m_surface->isModified()) m_etude.GetListe(m_onglet).m_surface = surface;
    // With the flags down, leaving these fields later does not make lirePH or lireSurface store
    // the same values and mark a change again.
    m_pH->setModified(false);
    m_surface->setModified(false);
    const int index = GetIndexMode();
    // The reverse of the pairing in SimulationVersControles: button 1 gives kModePotentielImpose
    // and button 2 kModeCourantImpose.
    const int mode = index == 1   ? CEtudeCinRedox::kModePotentielImpose
                     : index == 2 ? CEtudeCinRedox::kModeCourantImpose
                                  : CEtudeCinRedox::kModeCourbes;
    // Only the field of the chosen mode counts. With button 1 checked, 5 in the current field and
    // 0.8 in the potential field, 5 is stored; with the curves, 0 is stored.
    const double imposee = index == 1 ? courant : index == 2 ? potentiel : 0.0;
    // Only the functions of x come back: the reference concentrations stay the model's, unrounded.
    std::vector<std::string> fonctions;
    // Each row gives one entry, even an empty one, so that entry r still belongs to the species
    // shown in row r.
    for (int r = 0; r < m_dosage->GetNumberRows(); ++r)
        fonctions.push_back(m_dosage->GetCellText(2, r));
    m_etude.SetDosage(mode, imposee, xmin, xmax, {}, fonctions);
    m_etude.SetDefini(1);
    return true;
}

bool CFormCinRedox::ControlesVersSimulation() {
    // The outcome is kept because CalculerPourTracer tests it and refuses to plot from controls
    // that could not be read.
    m_lectureOk = LireControles();
    return m_lectureOk;
}

// --- commands ------------------------------------------------------------------------------------------------

void CFormCinRedox::ActiverControles() {
    // The base class goes first so that the settings below have the last word.
    CFormEtude::ActiverControles();
    for (int id : {kGraphe3D, kCalculPonctuel, kOptions})
        Controle(id)->setEnabled(false);
    Controle(kReseau)->setEnabled(true);
    // "Résultats..." follows the mode shown, also after a reload.
    Controle(kResultats)->setEnabled(GetIndexMode() > 0);
}

// MessageAbsents returns an empty text when nothing is missing, so true here means that the caller
// may go on.
bool CFormCinRedox::refuserSansEspeces() {
    const std::string absents = m_etude.MessageAbsents();
    if (absents.empty()) return true;
    ShowMessage(absents, MessageKind::warning);
    return false;
}

bool CFormCinRedox::calculerDosage() {
    // Without what the species base lost, the curves would be another study's: the ones drawn stay.
    if (!refuserSansEspeces()) return false;
    // Override cursors are stacked, so each one set needs one restore. It is restored before the
    // tests below, which may return or open a message box.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool calcule = m_etude.CalculerDosage();
    QApplication::restoreOverrideCursor();
    if (!calcule) return false;
    // A titration can be computed and still give no point. The curve mode does not go through this
    // test on m_x.
    if (m_etude.GetMode() != CEtudeCinRedox::kModeCourbes && m_etude.m_x.empty()) {
        ShowMessage(kMessageAucunPointDosage, MessageKind::warning);
        return false;
    }
    return true;
}

bool CFormCinRedox::CalculerPourTracer() {
    if (!m_lectureOk) return false;
    if (!calculerDosage()) return false;
    // Set only once the computation has succeeded. -1 is among the states, 0 and below, for which
    // OnReseau computes no network.
    m_etude.GetReseau().SetEtat(-1);
    return true;
}

int CFormCinRedox::AfficherResultats(std::vector<std::string>& titres, matrice& table) {
    // Reads the controls itself rather than relying on m_lectureOk, and the computation starts
    // only if that reading succeeded.
    if (!LireControles() || !calculerDosage()) return 0;
    return m_etude.AfficherResultats(titres, table) ? 1 : 0;
}

bool CFormCinRedox::EditerCaracteristiques() {
    // The dialog works on a copy of the whole study and that copy replaces m_etude on acceptance.
    // What was typed on the page must be in the study before the copy is made, or it would be
    // lost.
    if (!LireControles()) return false;
    CDLOGCaracteristiquesCinRedox dlg(this);
    dlg.SetEtude(m_etude);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    m_etude = dlg.GetEtude();
    return true;
}

void CFormCinRedox::OnReseau() {
    // The fields are read first, so that the variable parameters offered by the dialog carry the
    // values now on the page.
    if (!LireControles() || !refuserSansEspeces()) return;
    std::vector<std::string> noms;
    std::vector<double> valeurs;
    m_etude.GetParametresVariables(noms, valeurs);
    CDLOGReseauCinRedox dlg(this);
    dlg.SetDonnees(m_etude.GetReseau(), noms, valeurs);
    dlg.SetMaxCourbes(CEtudeCinRedox::kMaxCourbesReseau, kMessageReseauCinRedoxTropGrand);
    if (ExecDialog(dlg) != QDialog::Accepted) return;
    // The accepted settings are kept in the study even when the state chosen means that no network
    // is to be computed.
    m_etude.GetReseau().Assign(dlg.GetReseau());
    if (m_etude.GetReseau().GetEtat() <= 0) return;
    AppLog("Simulation réseau : " + m_etude.GetNom());
    CMolvariaDoc* doc = document();
    // Saved before the long computation starts, with the new network settings already in the
    // study.
    if (doc) doc->SaveRecoveryFile();
    // Each curve is computed on a copy: the page's study keeps its own curves for the results and the document.
    CEtudeCinRedox famille = m_etude;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int courbes = famille.CalculerReseau();
    QApplication::restoreOverrideCursor();
    // The computation ran on the copy, so the state of its network has to be brought back to the
    // page's study before drawing.
    m_etude.GetReseau().Assign(famille.GetReseau());
    // When no curve could be computed, no drawing is started.
    if (courbes > 0) TracerFamille(IsChange(), true);
}
