/*
 * Shows one distribution study, held by value, in the page's controls and reads the edits back
 * into it. RemplirControles goes from study to controls; LireControles goes the other way, while
 * onBorneEditee already stores a bound as it is typed. The radios are known by their index 0 to 5,
 * which two static methods translate to and from the ordinate codes the study stores. Before a
 * plot or a results table, refuserSansEspeces asks the study whether species are missing and stops
 * the command if so.
 */
#include "gui/studies/solutions/FormRepartition.h"

#include "core/document/MolvariaDoc.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/numeric/Matrice.h"
#include "core/platform/Message.h"
#include "core/species/DataCplx.h"
#include "core/species/DataEspece.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"
#include "gui/graph2d/dialogs/DialoguesGraphe.h"
#include "gui/studies/solutions/DLOGCaracteristiquesRepartition.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// This table and the two below are parallel: position i gives the ordinate code, the control id
// and the label of the same radio. Position 4, for instance, is code 24, kLogSolubilite and "log
// s". Reorder or extend them together, and keep the last three positions for the solubility
// choices, since RemplirControles hides these by index.
constexpr std::array<int, 6> kTypesOrdonnee = {4, 5, 8, 22, 24, 23};
constexpr std::array<int, 6> kIdsOrdonnee = {CFormRepartition::kPourcentages,   CFormRepartition::kConcentrations,
                                             CFormRepartition::kQuantites,      CFormRepartition::kSolubilite,
                                             CFormRepartition::kLogSolubilite, CFormRepartition::kPSolubilite};
const char* const kTextesOrdonnee[6] = {"Pourcentages des différentes espèces",
                                        "Concentrations des différentes espèces",
                                        "Quantité de matière des différentes espèces",
                                        "s",
                                        "log s",
                                        "ps"};

constexpr const char* kMessageMemoirePleine =
    "Quatre simulations de répartition sont déjà mémorisées : effacez-en une ou remplacez-la avant d'en "
    "mémoriser une autre.";
constexpr const char* kMessageSansEspece =
    "Cette simulation ne contient aucune espèce : choisissez-les d'abord avec « Simulation étudiée... » ou "
    "chargez une simulation de la collection.";

// The row text of one entry: the acid's own formula, or "(cation)(ligand)n" of a complex system; "???"
// when the species base no longer holds the id.
std::string texteEntree(int typeRepartition, int id) {
    const CSorvekDataBase* base = GetSorvekDataBase();
    // The distribution type decides which list the id belongs to: species for type 10, complexes
    // for 20 to 32. With the formulas "Ag" and "NH3" a complex reads "(Ag)(NH3)n".
    if (typeRepartition == 10) {
        const CDataEspece* e = base ? base->GetEspeceListe()->GetById(id) : nullptr;
        return e ? e->GetFormule() : "???";
    }
    if (typeRepartition >= 20 && typeRepartition <= 32) {
        const CDataCplx* c = base ? base->GetCplxListe()->GetById(id) : nullptr;
        return c ? "(" + c->m_formuleCation + ")(" + c->m_formuleLigand + ")n" : "???";
    }
    return {};
}

} // namespace

// An index outside 0 to 5 gives -1, which covers the -1 a button group returns when nothing is
// checked.
int CFormRepartition::TypeOrdonneeDe(int index) {
    return index >= 0 && index < 6 ? kTypesOrdonnee[std::size_t(index)] : -1;
}

// Inverse of TypeOrdonneeDe: code 23 gives 5. A code that is not in the table gives -1, which
// callers must test before using it as an index.
int CFormRepartition::IndexOrdonneeDe(int typeOrdonnee) {
    const auto it = std::find(kTypesOrdonnee.begin(), kTypesOrdonnee.end(), typeOrdonnee);
    return it == kTypesOrdonnee.end() ? -1 : int(it - kTypesOrdonnee.begin());
}

CFormRepartition::CFormRepartition(CPageFrame* frame, QWidget* parent)
    : CFormEtude(kPageId, KindSimulation::repartition, frame, parent) {
    setObjectName(QStringLiteral("FormRepartition"));
    creerControles();
    resize(900, 600);
}

void CFormRepartition::creerControles() {
    m_groupeOrdonnee = new QGroupBox(QStringLiteral("Tracer en ordonnée :"), this);
    Enregistrer(m_groupeOrdonnee, kGroupeOrdonnee);
    auto* vOrd = new QVBoxLayout(m_groupeOrdonnee);
    m_ordonnees = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kTextesOrdonnee[i]), m_groupeOrdonnee);
        Enregistrer(r, kIdsOrdonnee[std::size_t(i)]);
        // The button's id in the group is its table index, so checkedId() can go straight into
        // TypeOrdonneeDe.
        m_ordonnees->addButton(r, i);
        vOrd->addWidget(r);
        m_radios.push_back(r);
    }
    vOrd->addStretch(1);

    m_groupeAbscisse = new QWidget(this);
    auto* g = new QGridLayout(m_groupeAbscisse);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Choix en abscisse : "), m_groupeAbscisse), 0, 0);
    m_abscisse = new QLineEdit(m_groupeAbscisse);
    m_abscisse->setReadOnly(true);
    Enregistrer(m_abscisse, kAbscisse);
    CFormEtude::ColorerChamp(m_abscisse);
    g->addWidget(m_abscisse, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("entre :"), m_groupeAbscisse), 1, 0);
    m_borneBasse = new QLineEdit(m_groupeAbscisse);
    Enregistrer(m_borneBasse, kBorneBasse);
    g->addWidget(m_borneBasse, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("et :"), m_groupeAbscisse), 1, 2);
    m_borneHaute = new QLineEdit(m_groupeAbscisse);
    Enregistrer(m_borneHaute, kBorneHaute);
    g->addWidget(m_borneHaute, 1, 3);
    for (QLineEdit* e : {m_borneBasse, m_borneHaute}) {
        CFormEtude::ColorerChamp(e);
        e->setMaximumWidth(90);
        // textEdited fires on user typing and not on setText, so filling the page does not write
        // the bounds back into the study. The edit is captured by value because the loop variable
        // is gone when the signal arrives.
        connect(e, &QLineEdit::textEdited, this, [this, e] { onBorneEditee(e); });
    }
    g->setColumnStretch(4, 1);

    m_grille = new CADTable(this);
    m_grille->CreateTable(QRect(0, 0, 50, 50), this, 1234, 0, false);
    m_grille->setObjectName(QString::number(kPlaceGrille));
    m_grille->SetNumberCols(1);
    m_grille->SetSideHeadingWidth(0);
    m_grille->SetCellText(0, -1, "Espèces");
    m_grille->SetColumnKind(0, CADTable::kColonneLectureSeule);
    m_grille->horizontalHeader()->setStretchLastSection(true);
}

// Splits what DisposerPageEtude leaves free into two columns: the ordinate group on the left, the
// abscissa block above the species table on the right. The left column takes half the width less a
// margin but at least 260, so a free width of 400 still gives 260. The minimum sizes win over the
// available space on a small page.
void CFormRepartition::Disposer() {
    const QRect reste = DisposerPageEtude();
    const int largeurGauche = std::max(260, reste.width() / 2 - kMarge);
    m_groupeOrdonnee->setGeometry(reste.left(), reste.top(), largeurGauche,
                                  std::min(reste.height(), m_groupeOrdonnee->sizeHint().height()));
    const int hAbs = m_groupeAbscisse->sizeHint().height();
    const int xDroite = reste.left() + largeurGauche + kMarge;
    const int largeurDroite = std::max(120, reste.right() - xDroite);
    m_groupeAbscisse->setGeometry(xDroite, reste.top(), largeurDroite, hAbs);
    m_grille->setGeometry(xDroite, reste.top() + hAbs + kMarge, largeurDroite,
                          std::max(60, reste.height() - hAbs - kMarge));
}

bool CFormRepartition::CopierSimulation(const CSimulation& source) {
    // A cast on the pointer gives null for another kind of simulation, so the current study stays
    // untouched and the caller gets false.
    const auto* r = dynamic_cast<const CRepartition*>(&source);
    if (r) m_repartition = *r;
    return r != nullptr;
}

std::string CFormRepartition::MessageMemoirePleine() const {
    return kMessageMemoirePleine;
}

void CFormRepartition::RemplirControles() {
    SetNom(m_repartition.GetNom());
    m_abscisse->setText(QString::fromStdString(m_repartition.GetNomAbscisse()));
    // A code without a radio leaves the checked button as it was.
    const int index = IndexOrdonneeDe(m_repartition.GetTypeOrdonnee());
    if (index >= 0) m_radios[std::size_t(index)]->setChecked(true);
    for (auto [edit, valeur] : {std::pair{m_borneBasse, m_repartition.GetMin()},
                                std::pair{m_borneHaute, m_repartition.GetMax()}}) {
        // The blocker lives for one turn of the loop, so the edit's signals are back as soon as
        // its number is shown.
        const QSignalBlocker bloque(edit);
        AfficherNombre(edit, valeur, FormatNombre(valeur, 0, 3));
    }
    remplirGrille();
    const int type = m_repartition.GetTypeRepartition();
    // The three solubility choices belong to types 30 to 32; a type 20 study, for example, shows
    // the first three radios alone. The visibility must be set before Disposer runs, because the
    // group's size hint depends on the visible buttons.
    const bool precipitation = type >= 30 && type <= 32;
    for (int i = 3; i < 6; ++i)
        m_radios[std::size_t(i)]->setVisible(precipitation);
    // The ordinate group was sized for the choices shown before.
    if (IsInitialise()) Disposer();
}

// Rows follow the order of GetListeID, and a study without species leaves the table with no row.
void CFormRepartition::remplirGrille() {
    const std::vector<int> ids = m_repartition.GetListeID();
    m_grille->SetNumberRows(int(ids.size()));
    for (std::size_t i = 0; i < ids.size(); ++i)
        m_grille->SetCellText(0, int(i), texteEntree(m_repartition.GetTypeRepartition(), ids[i]));
    m_grille->RedrawAll();
}

// Runs at each edit, so it stores values that are still being typed: with bounds 5 and 14, typing
// "12" as the upper one passes through 1, below the lower bound. The order is therefore not
// checked here but in CalculerPourTracer. Text that is no number leaves the stored bound alone.
void CFormRepartition::onBorneEditee(QLineEdit* edit) {
    double v = 0.0;
    if (!LireNombreChamp(edit, v)) return;
    if (edit == m_borneBasse)
        m_repartition.SetBornes(v, m_repartition.GetMax());
    else
        m_repartition.SetBornes(m_repartition.GetMin(), v);
}

bool CFormRepartition::LireControles() {
    const int index = m_ordonnees->checkedId();
    // The ordinate is stored before the bounds are read, so it is kept even when a bound is then
    // refused.
    if (index >= 0) m_repartition.SetTypeOrdonnee(TypeOrdonneeDe(index));
    double bas = 0.0, haut = 0.0;
    // The second field is not read once the first has failed, and the bounds are stored as a pair
    // only when both are numbers.
    if (!LireChampNombre(m_borneBasse, QStringLiteral("entre :"), bas) ||
        !LireChampNombre(m_borneHaute, QStringLiteral("et :"), haut))
        return false;
    m_repartition.SetBornes(bas, haut);
    return true;
}

void CFormRepartition::ActiverControles() {
    // The base class sets the general state first; the four commands are switched off afterwards
    // so that its settings cannot turn them on again.
    CFormEtude::ActiverControles();
    for (int id : {kReseau, kOptions, kGraphe3D, kCalculPonctuel})
        Controle(id)->setEnabled(false);
}

bool CFormRepartition::CalculerPourTracer() {
    double bas = 0.0, haut = 0.0;
    if (!LireNombreChamp(m_borneBasse, bas) ||
        !LireNombreChamp(m_borneHaute, haut))
        return false;
    // Equal bounds are refused too: 7 and 7 would leave an axis of no length.
    if (bas >= haut) {
        ShowMessage("La valeur « entre : » doit être inférieure à la valeur « et : ».", MessageKind::warning);
        m_borneBasse->setFocus();
        return false;
    }
    return refuserSansEspeces();
}

// Finds the graph through the owner id carried by its curves and returns the first match. Without
// a document the loop does not run and the result is null, which is passed on to MessageAbsents as
// it is.
const CDataGraphe* CFormRepartition::grapheDeLEtude() const {
    CMolvariaDoc* doc = document();
    for (int g = 0; doc && g < doc->GetGrapheCount(); ++g) {
        const CDataGraphe* graphe = doc->GetGrapheAt(g);
        for (int c = 0; graphe && c < graphe->m_courbes.GetSize(); ++c)
            if (graphe->m_courbes[c].m_proprietaire == m_repartition.GetID()) return graphe;
    }
    return nullptr;
}

// The study builds the message itself, and an empty one means that nothing is missing and the
// command may go on.
bool CFormRepartition::refuserSansEspeces() {
    const std::string message = m_repartition.MessageAbsents(grapheDeLEtude());
    if (message.empty()) return true;
    ShowMessage(message, MessageKind::warning);
    return false;
}

void CFormRepartition::AvantTrace(int) {
    // The axes follow the bounds at every plot.
    SetChange(true);
}

bool CFormRepartition::EditerCaracteristiques() {
    // Read first so that the dialog starts from what the page shows. The page's study is then
    // replaced only if the dialog is accepted.
    LireControles();
    CDLOGCaracteristiquesRepartition dlg(this);
    dlg.SetSimulation(m_repartition);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    m_repartition = dlg.GetSimulation();
    return true;
}

int CFormRepartition::AfficherResultats(std::vector<std::string>& titres, matrice& table) {
    // The checks run from the controls to the study to the species base, and each one returns 0
    // before the table is filled. An empty study must be caught here, ahead of the search for
    // missing species, to get its own message.
    if (!LireControles()) return 0;
    // Without a species the table would have no column: the study says so instead of opening nothing.
    if (m_repartition.GetListeID().empty()) {
        ShowMessage(kMessageSansEspece, MessageKind::information);
        return 0;
    }
    if (!refuserSansEspeces()) return 0;
    return m_repartition.AfficherResultats(titres, table) ? 1 : 0;
}
