/*
 * Runs the potential-pH page: it shows m_diagramme, takes the user's changes into it and has it
 * recalculated for plotting or for the equation table. Concentrations and the water option are
 * written as soon as they are edited, while the ranges and the variant wait for LireControles.
 * RemplirControles and remplirGrille go the other way and rewrite the page from the diagram. In
 * student mode, the diagram's own flags can hide concentrations, constants, equations or
 * dismutation, and the methods check them before showing or opening anything.
 */
#include "gui/studies/solutions/FormPotpH.h"

#include "core/numeric/Matrice.h"
#include "core/platform/Message.h"
#include "core/species/SelectionListe.h"
#include "core/text/NumberFormat.h"
#include "gui/graph2d/dialogs/DialoguesGraphe.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/solutions/DLOGCaracteristiquesPotpH.h"
#include "gui/studies/solutions/DLOGOptPotpH.h"
#include "gui/studies/solutions/EquationsPotpH.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char* kMessageMemoirePleine =
    "Quatre diagrammes potentiel-pH sont déjà mémorisés : effacez-en un ou remplacez-le avant d'en mémoriser "
    "un autre.";

} // namespace

CFormPotpH::CFormPotpH(CPageFrame* frame, QWidget* parent)
    : CFormEtude(kPageId, KindSimulation::diagrammeEpH, frame, parent) {
    setObjectName(QStringLiteral("FormPotpH"));
    creerControles();
    resize(900, 600);
}

void CFormPotpH::creerControles() {
    m_titre = new QLineEdit(QStringLiteral("Diagramme potentiel pH de : "), this);
    m_titre->setReadOnly(true);
    Enregistrer(m_titre, kTitre);
    CFormEtude::ColorerChamp(m_titre);

    m_groupeVariante = new QGroupBox(QStringLiteral("Tracer"), this);
    auto* v = new QVBoxLayout(m_groupeVariante);
    m_variantes = new QButtonGroup(this);
    const std::pair<int, const char*> radios[3] = {{kDefinitif, "Le diagramme \"définitif\""},
                                                   {kAvant, "Le diagramme \"avant\" dismutation"},
                                                   {kSuperpose, "Superposer \"avant\" et \"après\" dismutation"}};
    // The position in this table is also the button id and the option value of the study:
    // checkedId goes straight to SetOptionEtude, and RemplirControles uses the option as an index.
    // Reordering the entries would change what saved options mean.
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(radios[i].second), m_groupeVariante);
        Enregistrer(r, radios[i].first);
        m_variantes->addButton(r, i);
        v->addWidget(r);
        m_radiosVariante[std::size_t(i)] = r;
    }
    m_eau = new QCheckBox(QStringLiteral("Superposer le diagramme potentiel-pH de l'eau"), this);
    Enregistrer(m_eau, kEau);
    connect(m_eau, &QCheckBox::clicked, this, [this] { OnTraceEau(); });

    m_groupeBornes = new QGroupBox(QStringLiteral("Tracé des courbes"), this);
    auto* g = new QGridLayout(m_groupeBornes);
    m_libelleX = new QLabel(QStringLiteral("pH entre :"), m_groupeBornes);
    Enregistrer(m_libelleX, kLibelleX);
    g->addWidget(m_libelleX, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("E entre :"), m_groupeBornes), 1, 0);
    const int ids[4] = {kXMin, kXMax, kEMin, kEMax};
    // i / 2 gives the row and i % 2 the side: 0 and 1 are the x range in columns 1 and 3 of row 0,
    // 2 and 3 the E range in row 1. Column 2 is left for the word between them. The same order
    // serves for GetBornes and SetBornes.
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLineEdit(m_groupeBornes);
        Enregistrer(e, ids[i]);
        CFormEtude::ColorerChamp(e);
        e->setMaximumWidth(80);
        m_bornes[std::size_t(i)] = e;
        g->addWidget(e, i / 2, i % 2 == 0 ? 1 : 3);
    }
    g->addWidget(new QLabel(QStringLiteral("et"), m_groupeBornes), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("et"), m_groupeBornes), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("V"), m_groupeBornes), 1, 4);
    g->setColumnStretch(5, 1);

    m_grille = new CADTable(this);
    m_grille->CreateTable(QRect(0, 0, 50, 50), this, 1234, 0, false);
    m_grille->setObjectName(QString::number(kPlaceGrille));
    m_grille->SetNumberCols(2);
    m_grille->SetSideHeadingWidth(0);
    m_grille->SetCellText(0, -1, "Espèce :");
    m_grille->SetCellText(1, -1, "C (mol/L)");
    m_grille->SetColumnKind(0, CADTable::kColonneLectureSeule);
    // Only the row is passed on, since the species column is read only and an edit can concern
    // only the concentration.
    connect(m_grille, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgEdition) OnCelluleModifiee(m_grille->m_editRow);
    });
}

void CFormPotpH::Disposer() {
    const QRect reste = DisposerPageEtude();
    // The left column takes about half the width but at least 300 pixels, and the grid gets the
    // rest with a minimum of 120. On a narrow page these minimums may go past the available area.
    const int largeurGauche = std::max(300, reste.width() / 2 - kMarge);
    int y = reste.top();
    m_titre->setGeometry(reste.left(), y, largeurGauche, m_titre->sizeHint().height());
    y += m_titre->sizeHint().height() + kMarge;
    m_groupeVariante->setGeometry(reste.left(), y, largeurGauche, m_groupeVariante->sizeHint().height());
    y += m_groupeVariante->sizeHint().height() + kMarge;
    m_eau->setGeometry(reste.left(), y, largeurGauche, m_eau->sizeHint().height());
    y += m_eau->sizeHint().height() + kMarge;
    m_groupeBornes->setGeometry(reste.left(), y, largeurGauche, m_groupeBornes->sizeHint().height());
    const int xDroite = reste.left() + largeurGauche + kMarge;
    const int largeurDroite = std::max(120, reste.right() - xDroite);
    m_grille->setGeometry(xDroite, reste.top(), largeurDroite, std::max(60, reste.height()));
    // Three fifths for the species and two fifths for the concentration, less 4 pixels: a grid 400
    // wide gets columns of 240 and 156.
    m_grille->setColumnWidth(0, largeurDroite * 3 / 5);
    m_grille->setColumnWidth(1, largeurDroite * 2 / 5 - 4);
}

bool CFormPotpH::CopierSimulation(const CSimulation& source) {
    // If the source is not a potential-pH diagram, nothing is copied and false is returned.
    const auto* d = dynamic_cast<const CDiagrammeEpH*>(&source);
    if (d) m_diagramme = *d;
    return d != nullptr;
}

std::string CFormPotpH::MessageMemoirePleine() const {
    return kMessageMemoirePleine;
}

void CFormPotpH::RemplirControles() {
    // Besides filling the page, this adjusts the diagram: the name of the abscissa is set to pH
    // when it applies, and the variant is forced when there is no choice.
    SetNom(m_diagramme.GetNom());
    CPotpHListe& liste = m_diagramme.GetListe();
    const bool pH = liste.m_abscisse == CPotpH::kEspeceHydroxyde;
    if (pH) liste.m_nomAbscisse = "pH";
    // Builds what follows the letter p: H gives "pH entre :", while an abscissa named NH3 gives
    // "p(NH3) entre :".
    const std::string P = pH ? "H" : "(" + liste.m_nomAbscisse + ")";
    m_titre->setText(QString::fromStdString("Diagramme potentiel-p" + P + " de : "));
    m_libelleX->setText(QString::fromStdString("p" + P + " entre :"));
    m_eau->setChecked(liste.m_eau != 0);
    // The water diagram is offered only when the abscissa is pH. LireControles tests this hidden
    // state.
    m_eau->setVisible(pH);
    double b[4] = {};
    liste.GetBornes(b[0], b[1], b[2], b[3]);
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker bloque(m_bornes[std::size_t(i)]);
        AfficherNombre(m_bornes[std::size_t(i)], b[i], FormatNombre(b[i], 0, 3));
    }
    const bool dismutations = m_diagramme.GetDismutationsTotal() > 0;
    // When dismutation is hidden from students, the choice is locked on variant 1, the diagram
    // before dismutation, so the buttons do not reveal the others.
    if (dismutations && IsModeEleve() && m_diagramme.IsDismutationCache()) {
        for (QRadioButton* r : m_radiosVariante)
            r->setEnabled(false);
        m_diagramme.SetOptionEtude(1);
    } else {
        for (QRadioButton* r : m_radiosVariante)
            r->setEnabled(dismutations);
        // Without any dismutation the variants have no meaning, so the choice falls back to 0, the
        // final diagram.
        if (!dismutations) m_diagramme.SetOptionEtude(0);
    }
    // Read after the forcing above, and clamped because it indexes an array of three buttons.
    const int variante = std::clamp(m_diagramme.GetOptionEtude(), 0, 2);
    m_radiosVariante[std::size_t(variante)]->setChecked(true);
    remplirGrille();
}

void CFormPotpH::remplirGrille() {
    const CPotpHListe& liste = m_diagramme.GetListe();
    const bool cache = m_diagramme.IsConcentrationsCacheEnModeEleve();
    m_grille->SetNumberRows(liste.GetSize());
    for (int i = 0; i < liste.GetSize(); ++i) {
        m_grille->SetCellText(0, i, liste[i].m_nom);
        // Hidden concentrations are replaced by a fixed text, and the column is made read only
        // below so that this text cannot be edited.
        if (cache) m_grille->SetCellText(1, i, kTexteCache);
        else m_grille->SetCellNumber(1, i, liste[i].m_C);
    }
    m_grille->SetColumnKind(1, cache ? CADTable::kColonneLectureSeule : 0);
    m_grille->RedrawAll();
}

void CFormPotpH::OnCelluleModifiee(int row) {
    CPotpHListe& liste = m_diagramme.GetListe();
    // The edited row is checked against the list because it is used as an index into it.
    if (row < 0 || row >= liste.GetSize()) return;
    if (m_diagramme.IsConcentrationsCacheEnModeEleve()) {
        remplirGrille();
        return;
    }
    // Taken before the number is read so that the message can quote what was typed.
    const std::string texte = m_grille->GetCellText(1, row);
    double c = 0.0;
    if (!LireNombreCellule(m_grille, 1, row, c)) {
        ShowMessage("« " + texte + " » n'est pas un nombre (concentration de " + liste[row].m_nom +
                        "). Tapez un nombre, par exemple 0,01 ou 1e-2.",
                    MessageKind::warning);
    } else if (c <= 0.0) {
        ShowMessage("La concentration de " + liste[row].m_nom + " doit être positive : elle reste inchangée.",
                    MessageKind::warning);
    } else {
        liste[row].m_C = c;
        SetChange(true);
    }
    // Runs after success and refusal alike: a rejected entry goes back to the concentration held
    // by the diagram, and an accepted one is shown in the grid's own format.
    remplirGrille();
}

// Unticking is recorded only here: LireControles can set the flag to 1 but otherwise leaves it as
// it is.
void CFormPotpH::OnTraceEau() {
    m_diagramme.GetListe().m_eau = m_eau->isChecked() ? 1 : 0;
}

// All four bounds are read before any is stored, so an unreadable field leaves the diagram
// untouched. Whether each minimum is below its maximum is not tested here but in
// CalculerPourTracer.
bool CFormPotpH::LireControles() {
    const char* libelles[4] = {"abscisse minimale", "abscisse maximale", "potentiel minimal", "potentiel maximal"};
    double b[4] = {};
    for (int i = 0; i < 4; ++i)
        if (!LireChampNombre(m_bornes[std::size_t(i)], QString::fromUtf8(libelles[i]), b[i])) return false;
    m_diagramme.GetListe().SetBornes(b[0], b[1], b[2], b[3]);
    if (m_variantes->checkedId() >= 0) m_diagramme.SetOptionEtude(m_variantes->checkedId());
    // A ticked and offered box sets the flag; in every other case the diagram's value stays.
    // isHidden is true only for a box hidden explicitly, whereas isVisible would also be false
    // while the page itself is not displayed.
    m_diagramme.GetListe().m_eau = m_eau->isChecked() && !m_eau->isHidden() ? 1 : m_diagramme.GetListe().m_eau;
    return true;
}

void CFormPotpH::ActiverControles() {
    CFormEtude::ActiverControles();
    for (int id : {kReseau, kGraphe3D, kCalculPonctuel})
        Controle(id)->setEnabled(false);
}

bool CFormPotpH::OnCommand(int id) {
    // The refusal is evaluated only for this command. Returning true then ends the handling, so
    // the base class does not open the dialog with hidden constants.
    if (id == kCaracteristiques &&
        RefuserSi(m_diagramme.IsConstantesCacheEnModeEleve(), kRefusConstantes))
        return true;
    return CFormEtude::OnCommand(id);
}

bool CFormPotpH::CalculerPourTracer() {
    double b[4] = {};
    for (int i = 0; i < 4; ++i)
        if (!LireNombreChamp(m_bornes[std::size_t(i)], b[i])) return false;
    // Equal bounds are refused too, since a range from 7 to 7 has no width to draw.
    if (b[0] >= b[1] || b[2] >= b[3]) {
        ShowMessage("Chaque valeur minimale doit être inférieure à la valeur maximale correspondante.",
                    MessageKind::warning);
        return false;
    }
    // Without what the species base lost, the diagram drawn would be another one: the one shown stays.
    if (const std::string absents = m_diagramme.MessageAbsents(); !absents.empty()) {
        ShowMessage(absents, MessageKind::warning);
        return false;
    }
    // Failures are reported one by one but do not stop the plot.
    const std::vector<std::string> echecs = m_diagramme.RecalculerEchecs();
    for (const std::string& e : echecs)
        ShowMessage(e, MessageKind::warning);
    return true;
}

void CFormPotpH::AvantTrace(int) {
    SetChange(true);
}

bool CFormPotpH::EditerCaracteristiques() {
    // The ranges and the variant typed on the page go into the study the dialog edits.
    if (!LireControles()) return false;
    CDLOGCaracteristiquesPotpH dlg(this);
    dlg.SetSimulation(m_diagramme);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    // The diagram is replaced by the dialog's version only on acceptance; after a cancel it still
    // holds what LireControles took from the page.
    m_diagramme = dlg.GetSimulation();
    return true;
}

// Returns 0 in every case, even after success: the equations appear in their own dialog, so
// neither argument is filled.
int CFormPotpH::AfficherResultats(std::vector<std::string>&, matrice&) {
    if (RefuserSi(m_diagramme.IsEquationsCacheEnModeEleve(), kRefusEquations)) return 0;
    // A frontier's intercept is a standard potential or a constant: hidden ones keep the table closed.
    if (RefuserSi(m_diagramme.IsConstantesCacheEnModeEleve(), kRefusConstantes)) return 0;
    if (!LireControles()) return 0;
    // Recalculated first, because LireControles may just have changed the ranges or the variant.
    for (const std::string& e : m_diagramme.RecalculerEchecs())
        ShowMessage(e, MessageKind::warning);
    AfficherEquationsPotpH(this, m_diagramme);
    return 0;
}

void CFormPotpH::OnOptions() {
    CDLOGOptPotpH dlg(this);
    const COptionEpH& o = m_diagramme.GetListe().m_options;
    dlg.SetValeurs(o.m_pente, o.m_convention);
    if (ExecDialog(dlg) != QDialog::Accepted) return;
    COptionEpH& options = m_diagramme.GetListe().m_options;
    // GetValeurs writes through references straight into the diagram's options, which is why it
    // comes only after acceptance. Nothing is recalculated here; the study is only marked as
    // changed.
    dlg.GetValeurs(options.m_pente, options.m_convention);
    SetChange(true);
}
