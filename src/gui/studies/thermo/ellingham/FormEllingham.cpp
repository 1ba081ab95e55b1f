/*
 * Shows an Ellingham study on its page and keeps the diagram and the controls in step.
 * CopierSimulation takes in a study, SimulationVersControles displays it, and
 * ControlesVersSimulation gathers the pressures and the plotting mode back into m_diagramme. That
 * gathering has to come before anything that uses the diagram, which is why both the
 * characteristics dialog and the results list start with it. Student mode can impose the plotting
 * mode or refuse the results.
 */
#include "gui/studies/thermo/ellingham/FormEllingham.h"

#include "core/numeric/Matrice.h"
#include "core/platform/Message.h"
#include "core/species/EditionEspeces.h"
#include "core/studies/thermo/ellingham/EditionEllingham.h"
#include "core/text/NumberFormat.h"
#include "gui/species/DLOGDataBaseThermo.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/thermo/ellingham/DLOGCaracteristiquesEllingham.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DLOGResultat.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Distinct numbers handed to CreerGrille for the two grids. The edits of the pressure grid are
// caught by a direct connection to its GridMessage signal, which looks at the kind of message and
// not at these numbers.
constexpr int kNotifElements = 1;
constexpr int kNotifPressions = 2;

constexpr const char* kMessageMemoirePleine =
    "Quatre diagrammes d'Ellingham sont déjà mémorisés : effacez-en un ou remplacez-le avant d'en mémoriser un "
    "autre.";
constexpr const char* kMessagePressionPositive = "Une pression doit être un nombre positif.";

} // namespace

CFormEllingham::CFormEllingham(CPageFrame* frame, QWidget* parent)
    : CFormEtude(kPageId, KindSimulation::ellingham, frame, parent) {
    setObjectName(QStringLiteral("FormEllingham"));
    creerControles();
    Controle(kBaseDonnees)->setToolTip(QStringLiteral("Accés à la base de données thermodynamiques"));
    resize(900, 600);
}

void CFormEllingham::creerControles() {
    m_titre = new QLineEdit(this);
    m_titre->setReadOnly(true);
    m_titre->setAlignment(Qt::AlignCenter);
    CFormEtude::ColorerChamp(m_titre);
    Enregistrer(m_titre, kTitre);

    m_groupeElements = new QGroupBox(QStringLiteral("Eléments étudiés"), this);
    auto* colonneElements = new QVBoxLayout(m_groupeElements);
    m_grilleElements = CreerGrille(m_groupeElements, kNotifElements);
    m_grilleElements->SetNumberCols(1);
    // The elements are only listed here; they are changed through the characteristics dialog.
    m_grilleElements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    colonneElements->addWidget(m_grilleElements);
    Enregistrer(m_grilleElements, kPlaceElements);

    m_groupeMode = new QGroupBox(QStringLiteral("Tracer"), this);
    auto* colonneMode = new QVBoxLayout(m_groupeMode);
    m_modes = new QButtonGroup(this);
    const struct {
        int id;
        const char* texte;
    } radios[] = {{kDefinitif, "Le diagramme \"définitif\""},
                  {kAvant, "Le diagramme \"avant\" dismutation"},
                  {kSuperposer, "Superposer \"avant\" et \"après\" dismutation"}};
    // The position in the array becomes the button's id in the group, and that id is what
    // SetOptionEtude stores and GetModeTrace gives back. The "avant" entry is second, so it has id
    // 1. Reordering the array would change the meaning of stored studies, whereas the identifiers
    // passed to Enregistrer are independent of the order.
    int index = 0;
    for (const auto& r : radios) {
        auto* radio = new QRadioButton(QString::fromUtf8(r.texte), m_groupeMode);
        Enregistrer(radio, r.id);
        m_modes->addButton(radio, index++);
        colonneMode->addWidget(radio);
    }
    colonneMode->addStretch(1);

    m_groupePressions = new QGroupBox(QStringLiteral("Abaques de pression de dioxygène"), this);
    Enregistrer(m_groupePressions, kGroupePressions);
    auto* colonnePressions = new QVBoxLayout(m_groupePressions);
    m_casePressions = new QCheckBox(QStringLiteral("Superposer des droites R T ln p(O2)"), m_groupePressions);
    Enregistrer(m_casePressions, kTracerPressions);
    colonnePressions->addWidget(m_casePressions, 0, Qt::AlignTop);
    m_grillePressions = CreerGrille(m_groupePressions, kNotifPressions);
    m_grillePressions->SetNumberCols(1);
    // With a stretch of 100 against 1, the visible grid takes nearly all the spare height, and the
    // spacer below matters only once the grid is hidden.
    colonnePressions->addWidget(m_grillePressions, 100);
    // Keeps the box at the top while the grid is hidden.
    colonnePressions->addStretch(1);
    Enregistrer(m_grillePressions, kPlacePressions);
    connect(m_casePressions, &QCheckBox::toggled, m_grillePressions, &QWidget::setVisible);
    // The signal's other arguments are ignored, so onPressionEditee finds the edited cell from the
    // grid's current row.
    connect(m_grillePressions, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgEdition) onPressionEditee();
    });
}

// Places the title over two thirds of the width, offset by one sixth to centre it, then three
// columns beneath. The third column takes whatever the first two leave, which absorbs the
// rounding: for a width of 900 and a margin of 10, l is 880 / 3 = 293, and the last column starts
// at 606 and is 294 wide. The minimum of 150 applies to the first two columns only.
void CFormEllingham::Disposer() {
    const QRect reste = DisposerPageEtude();
    const int hTitre = m_titre->sizeHint().height();
    m_titre->setGeometry(reste.left() + reste.width() / 6, reste.top(), reste.width() * 2 / 3, hTitre);
    const int y = reste.top() + hTitre + kMarge;
    const int h = std::max(120, reste.bottom() - y);
    const int l = std::max(150, (reste.width() - 2 * kMarge) / 3);
    m_groupeElements->setGeometry(reste.left(), y, l, h);
    // The mode box is only as tall as its content needs, and never taller than its neighbours.
    const int hMode = std::min(h, m_groupeMode->sizeHint().height() + kMarge);
    m_groupeMode->setGeometry(reste.left() + l + kMarge, y, l, hMode);
    m_groupePressions->setGeometry(reste.left() + 2 * (l + kMarge), y, reste.width() - 2 * (l + kMarge), h);
}

// A study of another kind makes the cast return null; the current diagram is then left as it was
// and the result is false.
bool CFormEllingham::CopierSimulation(const CSimulation& source) {
    const auto* d = dynamic_cast<const CDiagrammeEllingham*>(&source);
    if (d) m_diagramme = *d;
    return d != nullptr;
}

// True when the diagram has a dismutation, the page is in student mode and the hiding bit is set,
// all three together. It is used in both directions: to disable the radio buttons on display and
// to keep the imposed mode from being stored on reading back.
bool CFormEllingham::modeImpose() const {
    return m_diagramme.m_indicateurDismutation > 0 && IsModeEleve() && m_diagramme.IsCache3Bit2();
}

// Gives -1 when no button is checked, hence the test for a non-negative value before the mode is
// stored.
int CFormEllingham::GetMode() const {
    return m_modes->checkedId();
}

void CFormEllingham::SimulationVersControles() {
    SetNom(m_diagramme.GetNom());
    const CEllinghamListe& elements = m_diagramme.GetElements();
    const int type = elements.m_type;
    m_titre->setText(Q(EditionEllingham::GetTitreDiagramme(type)));

    // A student from whom the final diagram is hidden sees it before dismutation only; the teacher's choice
    // stays with the study.
    const bool dismutation = m_diagramme.m_indicateurDismutation > 0;
    // Without dismutation the option is reset in the diagram itself, not just on screen. This must
    // precede GetModeTrace below, so that the mode read there takes the reset into account.
    if (!dismutation) m_diagramme.SetOptionEtude(0);
    for (QAbstractButton* b : m_modes->buttons())
        b->setEnabled(dismutation && !modeImpose());
    const int mode = m_diagramme.GetModeTrace();
    // An id without a button gives null and leaves the present choice alone. A disabled button can
    // still be checked from code, so an imposed mode shows.
    if (QAbstractButton* b = m_modes->button(mode)) b->setChecked(true);

    m_grilleElements->SetNumberRows(elements.GetSize());
    // Cells are addressed by column, then row, and row -1 is the heading.
    m_grilleElements->SetCellText(0, -1, type == 1 ? "Métal/chlorure" : "Métal/oxyde");
    for (int i = 0; i < elements.GetSize(); ++i)
        m_grilleElements->SetCellText(0, i, elements.GetAt(i)->GetTitre());
    m_grilleElements->RedrawAll();

    const bool chlore = type == 1;
    m_groupePressions->setTitle(chlore ? QStringLiteral("Abaques de pression de dichlore")
                                       : QStringLiteral("Abaques de pression de dioxygène"));
    m_casePressions->setText(chlore ? QStringLiteral("Superposer des droites R T ln p(Cl2)")
                                    : QStringLiteral("Superposer des droites R T ln p(O2)"));
    // Three free rows below the stored pressures, so that none of them is out of reach.
    const int n = static_cast<int>(m_diagramme.m_pressions.size());
    m_grillePressions->SetNumberRows(std::max(kLignesPressionsMin, n + 3));
    // Wipes the earlier contents first; otherwise going from five pressures to two would leave
    // three old values below, and ControlesVersSimulation would read them back as data.
    m_grillePressions->FillAll("");
    m_grillePressions->SetCellText(0, -1, chlore ? "p(Cl2) (bar)" : "p(O2)(bar)");
    for (int j = 0; j < n; ++j)
        m_grillePressions->SetCellNumber(0, j, m_diagramme.m_pressions[std::size_t(j)]);
    m_grillePressions->RedrawAll();
    m_casePressions->setChecked(m_diagramme.m_tracerPressions > 0);
    // Set explicitly because toggled is emitted only when the box changes state; if it already had
    // the right one, the connection would not run.
    m_grillePressions->setVisible(m_casePressions->isChecked());
}

// Rebuilds the list of pressures from the grid, in row order and keeping duplicates. Cells that do
// not hold a positive number are skipped, so 0.2, a blank and 1.5 become two entries, shown next
// time in rows 0 and 1. The pressures are kept even when the box is unticked, so hiding the lines
// does not lose them.
bool CFormEllingham::ControlesVersSimulation() {
    m_diagramme.m_tracerPressions = m_casePressions->isChecked() ? 1 : 0;
    m_diagramme.m_pressions.clear();
    for (int j = 0; j < m_grillePressions->GetNumberRows(); ++j) {
        double p = 0.0;
        if (LireNombreCellule(m_grillePressions, 0, j, p) && p > 0.0) m_diagramme.m_pressions.push_back(p);
    }
    // The diagram a student is held to is shown, never chosen.
    if (GetMode() >= 0 && !modeImpose()) m_diagramme.SetOptionEtude(GetMode());
    return true;
}

void CFormEllingham::onPressionEditee() {
    const int r = m_grillePressions->currentRow();
    if (r < 0) return;
    const std::string texte = m_grillePressions->GetCellText(0, r);
    // Emptying a cell is the way to remove a pressure, so it passes without a message.
    if (texte.empty()) return;
    double p = 0.0;
    // The number is tested before its sign, so that each mistake gets its own message: "abc" is
    // reported as invalid under the column's heading, while 0 or -2 is told to be positive. Either
    // way the cell is emptied.
    if (!LireNombreCellule(m_grillePressions, 0, r, p)) {
        ShowMessage(MessageNombreInvalide(m_grillePressions->GetCellText(0, -1), texte), MessageKind::warning);
        m_grillePressions->SetCellText(0, r, "");
    } else if (p <= 0.0) {
        ShowMessage(kMessagePressionPositive, MessageKind::warning);
        m_grillePressions->SetCellText(0, r, "");
    }
}

// The base class goes first, since it could otherwise enable these four commands again.
void CFormEllingham::ActiverControles() {
    CFormEtude::ActiverControles();
    for (int id : {kCalculPonctuel, kReseau, kGraphe3D, kOptions})
        Controle(id)->setEnabled(false);
}

bool CFormEllingham::OnCommand(int id) {
    if (id == kBaseDonnees) {
        CDLOGDataBaseThermo dlg(this);
        ExecDialog(dlg);
        return true;
    }
    return CFormEtude::OnCommand(id);
}

bool CFormEllingham::EditerCaracteristiques() {
    // Brings the pressures and mode on screen into the diagram before it is copied; without this,
    // accepting the dialog would put back older values. They stay stored even if the dialog is
    // cancelled, when false means only that the characteristics did not change.
    ControlesVersSimulation();
    CDLOGCaracteristiquesEllingham dlg(this);
    dlg.SetSimulation(m_diagramme);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    m_diagramme = dlg.GetSimulation();
    return true;
}

// Shows the result lines in a dialog of its own, so both parameters are left untouched and the
// return value is 0 on either path. The refusal comes before the controls are read, so a refused
// student changes nothing in the diagram.
int CFormEllingham::AfficherResultats(std::vector<std::string>&, matrice&) {
    if (IsModeEleve() && m_diagramme.IsCache3Bit1()) {
        RefuserSi(true, "Les équations des droites sont cachées en mode élève.");
        return 0;
    }
    ControlesVersSimulation();
    CDLOGResultatGeneral dlg(this);
    dlg.SetLignes(m_diagramme.GetLignesResultats());
    ExecDialog(dlg);
    return 0;
}

std::string CFormEllingham::MessageMemoirePleine() const {
    return kMessageMemoirePleine;
}
