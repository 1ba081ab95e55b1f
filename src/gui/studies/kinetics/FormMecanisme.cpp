/*
 * Edits a reaction mechanism through a one-row grid of initial concentrations and a maximum time,
 * then runs it. Filling the page goes from the model to the controls; each command first comes
 * back through ControlesVersSimulation, which reads the time, then the cells, and records in
 * m_controlesLus whether everything was read. CalculerPourTracer relies on that record and does
 * not read again. The family, surface and point commands work on the same m_mecanisme, with the
 * base class leading the first two. While m_silencieux is set, a refused input gives neither
 * message nor focus change.
 */
#include "gui/studies/kinetics/FormMecanisme.h"

#include "core/numeric/Matrice.h"
#include "core/platform/Message.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "core/text/NombreChamp.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/kinetics/DLOGCalculMecanisme.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesMecanisme.h"
#include "gui/ui/ADExcel.h"
#include "core/app/LogFile.h"
#include "gui/app/PageFrame.h"
#include "gui/studies/kinetics/DLOGGraphe3DCinetique.h"
#include "gui/studies/kinetics/DLOGReseauCinetique.h"
#include "gui/ui/DLOGOptPrecision.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

namespace {

} // namespace

CFormMecanisme::CFormMecanisme(CPageFrame* frame, QWidget* parent)
    : CFormCinetiqueBase(kPageId, KindSimulation::mecanisme, frame, parent) {
    setObjectName(QStringLiteral("FormMecanisme"));
    Controle(kGraphe3D)->setEnabled(true);

    m_grille = new CTableVariables(this);
    m_grille->CreateTable(QRect(0, 0, 50, 50), this, 1234, 0, false);
    Enregistrer(m_grille, kPlaceGrille);
    // Columns stand for the mechanism's species, so the grid must not grow by itself:
    // RemplirTableEspeces alone sets their number.
    m_grille->m_growRows = false;
    m_grille->m_growCols = false;
    m_grille->SetCornerText(QStringLiteral("Espèces :"));
    m_grille->SetNumberRows(1);
    m_grille->SetRowHeading(0, "Conc. initiales : ");
    m_grille->SetSideHeadingWidth(180);
    m_grille->SetTopHeadingHeight(24);
    m_grille->verticalHeader()->setDefaultSectionSize(24);
    connect(m_grille, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgEdition) OnTableModifiee();
    });

    m_groupe = new QGroupBox(QStringLiteral("Simulation"), this);
    Enregistrer(m_groupe, kGroupeSimulation);
    auto* g = new QGridLayout(m_groupe);
    g->addWidget(new QLabel(QStringLiteral("Temps maximum pour la simulation :"), m_groupe), 0, 0);
    m_editTemps = new QLineEdit(m_groupe);
    Enregistrer(m_editTemps, kTempsMax);
    CFormEtude::ColorerChamp(m_editTemps);
    m_editTemps->setMaximumWidth(110);
    g->addWidget(m_editTemps, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("(unité arbitraire)"), m_groupe), 0, 2);
    g->setColumnStretch(3, 1);
    // Qt sends textEdited for typing only, not for setText, so filling the field does not come
    // back here. A text that cannot be read leaves the last readable time in the model.
    connect(m_editTemps, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Silent while typing: the message comes when a command reads the field.
        double v = 0.0;
        if (LireNombreSaisi(S(t), v)) m_mecanisme.SetTMax(v);
    });
    resize(900, 600);
}

// Places the grid under the common part of the page, then the simulation box below it. It runs
// again after the species change, because the widths are set column by column.
void CFormMecanisme::Disposer() {
    const QRect reste = DisposerPageEtude();
    // The heading and the single row take 24 pixels each, as set in the constructor, then come the
    // scroll bar and 6 spare pixels. A change of either height there must be made here too.
    const int hauteurGrille = 24 + 24 + m_grille->horizontalScrollBar()->sizeHint().height() + 6;
    m_grille->setGeometry(reste.left(), reste.top() + kMarge, reste.width(), hauteurGrille);
    const int sb = m_grille->verticalScrollBar()->sizeHint().width();
    // The width is shared as if for six species, whatever their number. With 1000 pixels and a
    // scroll bar of 20, a column gets (1000 - 20 - 160) / 6 = 136; a narrow page still gives 40.
    const int largeur = std::max(40, (reste.width() - sb - 160) / 6);
    for (int c = 0; c < m_grille->GetNumberCols(); ++c)
        m_grille->SetColWidth(c, largeur);
    const int y = reste.top() + kMarge + hauteurGrille + 2 * kMarge;
    m_groupe->setGeometry(reste.left(), y, std::min(reste.width(), 560), m_groupe->sizeHint().height());
}

bool CFormMecanisme::CopierSimulation(const CSimulation& source) {
    // A study of another type gives a null pointer: the page keeps its mechanism and the caller
    // gets false.
    const auto* m = dynamic_cast<const CMecanisme*>(&source);
    if (m) m_mecanisme = *m;
    return m != nullptr;
}

std::string CFormMecanisme::MessageMemoirePleine() const {
    return "Quatre simulations de mécanisme sont déjà mémorisées : effacez-en une ou remplacez-la avant d'en "
           "mémoriser une autre.";
}

void CFormMecanisme::SimulationVersControles() {
    SetNom(m_mecanisme.GetNom());
    {
        // The value comes from the model, so the field stays mute while it is written.
        const QSignalBlocker bloque(m_editTemps);
        AfficherNombre(m_editTemps, m_mecanisme.GetTMax(), FormatNombre(m_mecanisme.GetTMax(), 0, 3));
    }
    RemplirTableEspeces();
}

// Rebuilds the grid from the mechanism, one column per species in the model's order.
// OnTableModifiee relies on this match between column and species index, so call it whenever the
// species change.
void CFormMecanisme::RemplirTableEspeces() {
    const CCinetiqueFormelleListe& etapes = m_mecanisme.GetEtapes();
    const int n = etapes.GetNbEspeces();
    m_grille->SetNumberCols(n);
    m_grille->SetNumberRows(1);
    m_grille->SetRowHeading(0, "Conc. initiales : ");
    std::vector<std::string> titres;
    for (int i = 0; i < n; ++i) {
        titres.push_back(etapes.GetNomEspece(i));
        m_grille->SetCellText(i, 0,
                              TexteCelluleConcentration(etapes.GetConcentrationInitiale(i),
                                                        etapes.IsConcentrationConstante(i)));
    }
    m_grille->SetColHeadings(titres);
    // New columns need their widths, but before the page is initialised the layout is left to the
    // first regular call.
    if (IsInitialise()) Disposer();
    m_grille->RedrawAll();
}

// Reads the cells from left to right and stops at the first one refused. Species before it already
// have their new values, the refused one and those after it keep theirs.
bool CFormMecanisme::OnTableModifiee() {
    CCinetiqueFormelleListe& etapes = m_mecanisme.GetEtapes();
    for (int i = 0; i < etapes.GetNbEspeces(); ++i) {
        const std::string texte = m_grille->GetCellText(i, 0);
        // A cell as the page wrote it holds the value rounded: the model keeps its own.
        if (texte == TexteCelluleConcentration(etapes.GetConcentrationInitiale(i), etapes.IsConcentrationConstante(i)))
            continue;
        double valeur = 0.0;
        bool constante = false;
        // A trailing C marks a constant concentration: 0,5C gives valeur 0.5 and constante true.
        if (!LireCelluleConcentration(texte, valeur, constante)) {
            // In a silent reading the typed text stays in its cell, so a later command meets it
            // again and can explain the refusal.
            if (m_silencieux) return false;
            ShowMessage("« " + texte + " » n'est pas une concentration : celle de " + etapes.GetNomEspece(i) +
                            " reste " + FormatNombreChamp(etapes.GetConcentrationInitiale(i), 0, 3) +
                            " mol/L. Tapez par exemple 0,5 ou 0,5C pour une concentration constante.",
                        MessageKind::warning);
            // After the message the cell shows the model's value again, so the same text is not
            // refused a second time.
            m_grille->SetCellText(i, 0,
                                  TexteCelluleConcentration(etapes.GetConcentrationInitiale(i),
                                                            etapes.IsConcentrationConstante(i)));
            return false;
        }
        etapes.SetConcentrationInitiale(i, valeur, constante);
    }
    SetChange(true);
    return true;
}

bool CFormMecanisme::ControlesVersSimulation() {
    // Starting from the model's time makes the write below harmless when the user typed nothing:
    // the unrounded value goes back unchanged.
    double t = m_mecanisme.GetTMax();
    // The field shows the time rounded: only a text the user typed replaces the model's value.
    const bool tape = m_editTemps->isModified();
    const bool lu = !tape || (m_silencieux ? LireNombreChamp(m_editTemps, t)
                                           : LireChampNombre(m_editTemps, "temps maximum", t));
    if (!lu) {
        // A refused time ends the reading here, so the cells are not looked at and the model keeps
        // its time.
        if (!m_silencieux) m_editTemps->setFocus();
        m_controlesLus = false;
        return false;
    }
    m_mecanisme.SetTMax(t);
    // After a silent reading the field stays marked as modified, so the next command reads the
    // typed text again with messages allowed.
    if (tape && !m_silencieux) m_editTemps->setModified(false);
    m_controlesLus = OnTableModifiee();
    return m_controlesLus;
}

// Uses the outcome of the last reading instead of reading again: after a refused field nothing is
// run, since the model would not match what the page shows.
bool CFormMecanisme::CalculerPourTracer() {
    if (!m_controlesLus) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_mecanisme.Calculer();
    // The normal cursor is back before any message can open.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // The run has spoken for a failed integration; a run that could not start is said here.
        const auto e = m_mecanisme.GetEchec();
        if (e == CMecanisme::Echec::sansEtape || e == CMecanisme::Echec::tempsNul ||
            e == CMecanisme::Echec::sansConstante)
            ShowMessage(m_mecanisme.GetMessageEchec(), MessageKind::warning);
        return false;
    }
    // A plain run switches the family off: OnReseau and its kind take a state of zero or less as
    // no family to compute.
    m_mecanisme.GetReseau().SetEtat(-1);
    return true;
}

bool CFormMecanisme::EditerCaracteristiques() {
    if (!EditeCaracteristiquesMecanisme(this, m_mecanisme)) return false;
    SetChange(true);
    return true;
}

int CFormMecanisme::AfficherResultats(std::vector<std::string>& titres, matrice& table) {
    return m_mecanisme.AfficherResultats(titres, table);
}

std::string CFormMecanisme::EtudeIncomplete() const {
    const CCinetiqueFormelleListe& etapes = m_mecanisme.GetEtapes();
    return etapes.GetNbEtapes() < 1 || etapes.GetNbEspeces() < 1 ? CMecanisme::kMessageSansEtape : "";
}

// The dialog starts from the values just read, and its mechanism replaces the page's whole one
// afterwards. A change made to m_mecanisme while the dialog is open would be lost.
void CFormMecanisme::OnCalculPonctuel() {
    if (!ControlesVersSimulation() || RefuserEtudeIncomplete()) return;
    CDLOGCalculMecanisme dlg(this);
    dlg.SetSimulation(m_mecanisme);
    ExecDialog(dlg);
    // Whatever way it closed, the points computed stay with the study.
    m_mecanisme = dlg.GetSimulation();
}

// The runs happen on a copy: only the family's description comes back, and RecalculerEtude follows
// if at least one curve was computed.
int CFormMecanisme::CalculerReseau() {
    return CalculerReseauSurCopie(m_mecanisme);
}

// Unlike a family, a surface is not followed by a new run of the page's mechanism.
int CFormMecanisme::CalculerSurface() {
    return CalculerSurfaceSurCopie(m_mecanisme);
}

// Called by the base class after a family, so that the page's mechanism holds a run made with its
// own values.
void CFormMecanisme::RecalculerEtude() {
    m_mecanisme.CalculerSansMessage();
}

std::unique_ptr<CDLOGReseauCinetiqueBase>
CFormMecanisme::CreerDialogueReseau(const CDataReseau& reseau, const std::vector<std::string>& noms,
                                    const std::vector<double>& valeurs) {
    auto dlg = std::make_unique<CDLOGReseauMecanisme>(this);
    // The message spells the limit out as 200, so it has to follow any change of
    // kMaxCourbesReseau.
    dlg->SetMaxCourbes(CMecanisme::kMaxCourbesReseau, "Un réseau ne peut compter plus de 200 courbes.");
    dlg->SetDonnees(reseau, noms, valeurs, m_mecanisme.GetEtapes().GetEspeces());
    return dlg;
}

std::unique_ptr<CDLOGGraphe3DCinetiqueBase>
CFormMecanisme::CreerDialogueSurface(const CDataReseau3D& surface, const std::vector<std::string>& noms,
                                     const std::vector<double>& valeurs) {
    auto dlg = std::make_unique<CDLOGGraphe3DMecanisme>(this);
    dlg->SetDonnees(surface, noms, valeurs, m_mecanisme.GetEtapes().GetEspeces());
    return dlg;
}

void CFormMecanisme::GetParametres(std::vector<std::string>& noms, std::vector<double>& valeurs,
                                   std::vector<bool>& caches) const {
    std::vector<std::string> premiere, unites;
    std::vector<int> codes;
    // The first names, units and codes are dropped. The base class pairs names, values and flags
    // by index, so the three lists must keep the same order.
    m_mecanisme.GetParametresVariables(premiere, noms, unites, codes, valeurs);
    caches = m_mecanisme.GetParametresVariablesCaches();
}
