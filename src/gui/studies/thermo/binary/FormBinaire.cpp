/*
 * Lays out and drives the page of a binary mixture study. Everything shares m_binaire:
 * SimulationVersControles shows it, ControlesVersSimulation writes the page's choices back, and
 * the characteristics dialog edits a copy that replaces it on acceptance. CalculerPourTracer looks
 * at m_binaire and not at the controls, so these must have been read into it first. The components
 * and the description can only be read here; the unit, the "Tracer" box and the grid of
 * compositions can be changed.
 */
#include "gui/studies/thermo/binary/FormBinaire.h"

#include "core/platform/Message.h"
#include "core/species/EditionEspeces.h"
#include "core/text/NumberFormat.h"
#include "gui/species/DLOGDataBaseThermo.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/thermo/binary/DLOGCaracteristiquesBinaire.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kNotifCompositions = 0;

constexpr const char* kMessageMemoirePleine =
    "Quatre diagrammes binaires sont déjà mémorisés : effacez-en un ou remplacez-le avant d'en mémoriser un autre.";
constexpr const char* kMessageDiagrammeCache =
    "Désolé mais les données du diagramme ne sont pas accessibles pour cet exercice en mode élève !\n\nVous ne "
    "disposez que du tracé des courbes d'analyse thermique.";
constexpr const char* kMessageIsotherme =
    "Les courbes d'analyse thermique ne sont tracées que pour un diagramme isobare.";
constexpr const char* kMessageCalculImpossible =
    "Ce diagramme binaire ne peut pas être calculé : aucune courbe n'est tracée.";
constexpr const char* kMessageComposition = "Une composition doit être comprise entre 0 et 1.";

} // namespace

CFormBinaire::CFormBinaire(CPageFrame* frame, QWidget* parent)
    : CFormEtude(kPageId, KindSimulation::binaire, frame, parent) {
    setObjectName(QStringLiteral("FormBinaire"));
    creerControles();
    Controle(kBaseDonnees)->setToolTip(QStringLiteral("Accés à la base de données thermodynamiques"));
    resize(900, 600);
}

// Each control is registered under its id, which is how GetChamp and Controle find it again. The
// numbers given to the buttons of a group are used as values elsewhere, so they can't be
// renumbered freely.
void CFormBinaire::creerControles() {
    auto lecture = [this](int id) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignCenter);
        CFormEtude::ColorerChamp(e);
        Enregistrer(e, id);
        return e;
    };
    m_description = lecture(kDescription);
    m_formuleA = lecture(kFormuleA);
    m_formuleB = lecture(kFormuleB);
    m_libelleA = new QLabel(QStringLiteral("A :"), this);
    m_libelleB = new QLabel(QStringLiteral(": B"), this);
    m_libelleUnite = new QLabel(QStringLiteral("En abscisse : "), this);
    m_unites = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(i == 0 ? QStringLiteral("Fraction molaire en B")
                                              : QStringLiteral("Fraction massique en B"),
                                       this);
        Enregistrer(radio, i == 0 ? kMolaire : kMassique);
        // The button's number is the abscissa unit stored in the study: 0 for the mole fraction, 1
        // for the mass fraction.
        m_unites->addButton(radio, i);
    }

    m_groupeCourbes = new QGroupBox(QStringLiteral("Courbes d'analyse thermique"), this);
    Enregistrer(m_groupeCourbes, kGroupeCourbes);
    auto* colonne = new QVBoxLayout(m_groupeCourbes);
    m_caseTracer = new QCheckBox(QStringLiteral("Tracer"), m_groupeCourbes);
    Enregistrer(m_caseTracer, kTracerCourbes);
    colonne->addWidget(m_caseTracer);
    // The direction is kept with the study but not offered: cooling and heating draw the same breaks.
    m_sens = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(i == 0 ? QStringLiteral("refroidissement") : QStringLiteral("chauffage"),
                                       m_groupeCourbes);
        Enregistrer(radio, i == 0 ? kRefroidissement : kChauffage);
        // Hidden and disabled, the buttons still belong to m_sens: its checkedId() carries the
        // study's direction from SimulationVersControles to ControlesVersSimulation.
        radio->hide();
        radio->setEnabled(false);
        m_sens->addButton(radio, i);
    }
    m_compositions = CreerGrille(m_groupeCourbes, kNotifCompositions);
    m_compositions->SetNumberCols(1);
    // Cells are addressed by column, then row; row -1 is the column's title.
    m_compositions->SetCellText(0, -1, "x(B)");
    m_compositions->verticalHeader()->hide();
    m_compositions->SetNumberRows(kLignesCompositions);
    colonne->addWidget(m_compositions, 1);
    Enregistrer(m_compositions, kPlaceCompositions);
    // Only an edited cell calls for a check; the other grid messages are ignored.
    connect(m_compositions, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgEdition) onCompositionEditee();
    });
}

// Null when the control registered under id is not a line edit, as with the check box
// kTracerCourbes.
QLineEdit* CFormBinaire::GetChamp(int id) const {
    return qobject_cast<QLineEdit*>(Controle(id));
}

// Stacks the rows from top to bottom in the rectangle that DisposerPageEtude leaves free. The
// description's height h serves for all the single-line rows, and y must move on by h + kMarge
// after each.
void CFormBinaire::Disposer() {
    const QRect reste = DisposerPageEtude();
    const int h = m_description->sizeHint().height();
    const int l = reste.width();
    int y = reste.top();
    m_description->setGeometry(reste.left() + l / 6, y, l * 2 / 3, h);
    y += h + kMarge;
    const int wA = m_libelleA->sizeHint().width();
    const int wB = m_libelleB->sizeHint().width();
    const int wF = std::min(200, l / 4);
    // The two formulas stand on either side of the middle, A's label to the left of its field and
    // B's to the right. A field takes a quarter of the width up to 200 pixels: 150 for a width of
    // 600, 200 for 1000.
    int x = reste.left() + l / 2 - wF - wA - kMarge;
    m_libelleA->setGeometry(x, y, wA, h);
    m_formuleA->setGeometry(x + wA + 4, y, wF, h);
    x = reste.left() + l / 2 + kMarge;
    m_formuleB->setGeometry(x, y, wF, h);
    m_libelleB->setGeometry(x + wF + 4, y, wB, h);
    y += h + kMarge;
    const int wU = m_libelleUnite->sizeHint().width();
    const int w0 = m_unites->button(0)->sizeHint().width();
    const int w1 = m_unites->button(1)->sizeHint().width();
    // On a page too narrow for the whole row, max keeps it starting at the left edge instead of
    // before it.
    x = reste.left() + std::max(0, (l - wU - w0 - w1 - 2 * kMarge) / 2);
    m_libelleUnite->setGeometry(x, y, wU, h);
    m_unites->button(0)->setGeometry(x + wU, y, w0, h);
    m_unites->button(1)->setGeometry(x + wU + w0 + 2 * kMarge, y, w1, h);
    y += h + kMarge;
    const int wG = std::min(l, 260);
    // The box takes the height left, within limits: 500 pixels left give 360, and 90 left still
    // give 140, so that the grid stays usable.
    m_groupeCourbes->setGeometry(reste.left() + (l - wG) / 2, y, wG, std::clamp(reste.bottom() - y, 140, 360));
}

// A study of another kind is refused with false, before anything on the page has changed.
bool CFormBinaire::CopierSimulation(const CSimulation& source) {
    const auto* b = dynamic_cast<const CBinaire*>(&source);
    if (!b) return false;
    m_binaire = *b;
    // The document's own diagram comes back as it was saved, cooling curves included: leaving "Tracer" as it was
    // would drop them the moment the page hands the study back. A collection's study does not come this way.
    int mode = 0;
    std::vector<std::string> compositions;
    m_binaire.GetCourbesRefroidissement(mode, compositions);
    // Cooling and heating modes have opposite signs, so any value but 0 ticks the box.
    m_caseTracer->setChecked(mode != 0);
    return true;
}

void CFormBinaire::RepartirDeZero() {
    m_binaire.Reset(true);
    // A document without a diagram draws no cooling curves: the box ticked for the document before is not its.
    m_caseTracer->setChecked(false);
}

void CFormBinaire::SimulationVersControles() {
    SetNom(m_binaire.GetNom());
    if (m_binaire.GetDefini() > 0) {
        m_formuleA->setText(Q(m_binaire.m_formuleA));
        m_formuleB->setText(Q(m_binaire.m_formuleB));
        m_description->setText(Q(m_binaire.GetNomType()));
    } else {
        m_formuleA->setText(QStringLiteral("???"));
        m_formuleB->setText(QStringLiteral("???"));
        m_description->setText(QStringLiteral("Diagramme non valide"));
    }
    m_unites->button(m_binaire.GetUniteAbscisse() != 0 ? 1 : 0)->setChecked(true);
    int mode = 0;
    std::vector<std::string> compositions;
    m_binaire.GetCourbesRefroidissement(mode, compositions);
    // The sign of mode is the direction: 1 selects heating, -1 cooling. 0, for no curves, falls
    // back on cooling.
    m_sens->button(mode > 0 ? 1 : 0)->setChecked(true);
    const int n = static_cast<int>(compositions.size());
    // Leaves at least three empty rows for typing: 4 compositions give the minimum of 10 rows, 9
    // give 12. The grid is then emptied, or a shorter list would leave the former study's last
    // values below its own.
    m_compositions->SetNumberRows(std::max(kLignesCompositions, n + 3));
    m_compositions->FillAll("");
    for (int i = 0; i < n; ++i)
        m_compositions->SetCellText(0, i, compositions[std::size_t(i)]);
    m_compositions->RedrawAll();
    // "Tracer" stays as the user left it: a study from a collection does not decide it.
}

bool CFormBinaire::ControlesVersSimulation() {
    // Ticked gives -1 for cooling or 1 for heating, unticked gives 0. The compositions are stored
    // in each case, so unticking the box does not lose them.
    const int mode = m_caseTracer->isChecked() ? (m_sens->checkedId() == 1 ? 1 : -1) : 0;
    std::vector<std::string> compositions;
    for (int r = 0; r < m_compositions->GetNumberRows(); ++r) {
        std::string texte = m_compositions->GetCellText(0, r);
        // A decimal comma becomes a point in the grid as well as in the study: "0,25" is kept and
        // shown as "0.25". Empty rows are skipped, so 0.2, a blank and 0.5 are stored as two
        // compositions in that order.
        std::replace(texte.begin(), texte.end(), ',', '.');
        m_compositions->SetCellText(0, r, texte);
        if (!texte.empty()) compositions.push_back(texte);
    }
    m_binaire.SetCourbesRefroidissement(mode, compositions);
    m_binaire.SetUniteAbscisse(m_unites->checkedId() == 1 ? 1 : 0);
    return true;
}

// Checks the cell just edited and empties it when it is refused. An empty cell is accepted without
// a message, since that is how a composition is removed. The bounds belong to the range: 0 and 1
// pass, 1.2 does not.
void CFormBinaire::onCompositionEditee() {
    const int r = m_compositions->currentRow();
    if (r < 0) return;
    const std::string texte = m_compositions->GetCellText(0, r);
    if (texte.empty()) return;
    double x = 0.0;
    if (!LireNombreSaisi(texte, x)) {
        ShowMessage(MessageNombreInvalide("x(B)", texte), MessageKind::warning);
        m_compositions->SetCellText(0, r, "");
    } else if (x < 0.0 || x > 1.0) {
        ShowMessage(kMessageComposition, MessageKind::warning);
        m_compositions->SetCellText(0, r, "");
    }
}

// False means that nothing can be drawn, and the user has then been told why. A calculation that
// succeeds only in part shows its message and still returns true.
bool CFormBinaire::CalculerPourTracer() {
    int mode = 0;
    std::vector<std::string> compositions;
    m_binaire.GetCourbesRefroidissement(mode, compositions);
    if (mode != 0 && m_binaire.IsLiquideGazIsotherme()) {
        ShowMessage(kMessageIsotherme, MessageKind::information);
        // Only the study's mode is cleared: the compositions stay and the "Tracer" box is not
        // touched, so the next ControlesVersSimulation asks for the curves again.
        m_binaire.SetCourbesRefroidissement(0, compositions);
    }
    // Asked before Calcule, so that a missing temperature is named to the user instead of ending
    // in a failed calculation.
    const std::string inconnue = EditionBinaire::MessageTemperatureInconnue(m_binaire);
    if (!inconnue.empty()) {
        ShowMessage(inconnue, MessageKind::warning);
        return false;
    }
    const bool calcule = m_binaire.Calcule();
    // What could not be solved is said, whether the rest is drawn or nothing is.
    const std::string partiel = m_binaire.GetMessageCalcul();
    if (!calcule) {
        ShowMessage(partiel.empty() ? kMessageCalculImpossible : partiel, MessageKind::warning);
        return false;
    }
    if (!partiel.empty()) ShowMessage(partiel, MessageKind::warning);
    return true;
}

void CFormBinaire::ActiverControles() {
    CFormEtude::ActiverControles();
    // Done after the base class has set the states, so that these five stay disabled whatever it
    // decided.
    for (int id : {kResultats, kCalculPonctuel, kReseau, kGraphe3D, kOptions})
        Controle(id)->setEnabled(false);
}

bool CFormBinaire::OnCommand(int id) {
    if (id == kBaseDonnees) {
        CDLOGDataBaseThermo dlg(this);
        ExecDialog(dlg);
        return true;
    }
    return CFormEtude::OnCommand(id);
}

// True only when the dialog was accepted and m_binaire replaced.
bool CFormBinaire::EditerCaracteristiques() {
    if (IsModeEleve() && m_binaire.IsDiagrammeCache()) {
        ShowMessage(kMessageDiagrammeCache, MessageKind::information);
        return false;
    }
    // The dialog starts from m_binaire and its result replaces the whole study. Without this call,
    // a unit or compositions changed on the page since the last reading would be overwritten by
    // the older ones.
    ControlesVersSimulation();
    CDLOGCaracteristiquesBinaire dlg(this);
    dlg.SetSimulation(m_binaire);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    m_binaire = dlg.GetSimulation();
    return true;
}

std::string CFormBinaire::MessageMemoirePleine() const {
    return kMessageMemoirePleine;
}
