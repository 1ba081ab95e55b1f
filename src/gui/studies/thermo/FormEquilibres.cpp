/*
 * Shows a study of several equilibria as a two-column grid, one row for each reaction line with
 * its constant beside it. Data goes one way, from m_equilibres to the grid, because nothing is
 * typed on the page itself: changes go through the dialog opened by EditerCaracteristiques. The
 * rest is a set of overrides of CFormEtude that lay out the grid, copy a study in and disable
 * commands.
 */
#include "gui/studies/thermo/FormEquilibres.h"

#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/thermo/DLOGCaracteristiquesEquilibres.h"
#include "gui/ui/ADTable.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr const char* kMessageMemoirePleine =
    "Quatre simulations d'équilibres sont déjà mémorisées : effacez-en une ou remplacez-la avant d'en "
    "mémoriser une autre.";
} // namespace

CFormEquilibres::CFormEquilibres(CPageFrame* frame, QWidget* parent)
    : CFormEtude(kPageId, KindSimulation::equilibres, frame, parent) {
    setObjectName(QStringLiteral("FormEquilibres"));
    Controle(kBaseDonnees)->hide();
    m_grille = CreerGrille(this, 1);
    m_grille->setObjectName(QString::number(kGrille));
    m_grille->SetNumberCols(2);
    m_grille->SetCellText(0, -1, "Réaction");
    m_grille->SetCellText(1, -1, "k (unité arbitraire)");
    m_grille->verticalHeader()->hide();
    m_grille->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // With both columns read-only, ControlesVersSimulation has nothing to read back and can simply
    // return true.
    m_grille->SetColumnKind(0, CADTable::kColonneLectureSeule);
    m_grille->SetColumnKind(1, CADTable::kColonneLectureSeule);
    m_grille->setStyleSheet(QStringLiteral("QTableView { background-color: rgb(255, 255, 200); color: black; }"));
    resize(900, 600);
}

void CFormEquilibres::Disposer() {
    const QRect reste = DisposerPageEtude();
    m_grille->setGeometry(reste.adjusted(0, 4, 0, -4));
    // Leaves room for the scroll bar and a margin of 4; the floor of 60 keeps the widths positive
    // on a tiny page. A grid 620 wide with a bar of 16 gives 600, split into 400 and 200.
    const int largeur = std::max(60, m_grille->width() - m_grille->verticalScrollBar()->sizeHint().width() - 4);
    m_grille->SetColWidth(0, 2 * largeur / 3);
    m_grille->SetColWidth(1, largeur / 3);
}

bool CFormEquilibres::CopierSimulation(const CSimulation& source) {
    // A source of another kind makes the cast null: m_equilibres is left untouched and the caller
    // gets false.
    const auto* e = dynamic_cast<const CEquilibres*>(&source);
    if (e) m_equilibres = *e;
    return e != nullptr;
}

void CFormEquilibres::SimulationVersControles() {
    SetNom(m_equilibres.GetNom());
    const int n = static_cast<int>(m_equilibres.m_reactions.size());
    m_grille->SetNumberRows(n);
    for (int i = 0; i < n; ++i) {
        m_grille->SetCellText(0, i, m_equilibres.m_reactions[std::size_t(i)]);
        // There may be fewer constants than reactions: a line without one gets 0 instead of a read
        // past the end of the vector.
        const double k =
            i < static_cast<int>(m_equilibres.m_constantes.size()) ? m_equilibres.m_constantes[std::size_t(i)] : 0.0;
        m_grille->SetCellText(1, i, FormatNombreCollection(k));
    }
    m_grille->RedrawAll();
}

void CFormEquilibres::ActiverControles() {
    // The base goes first, so that the disabling below has the last word over the states it sets.
    CFormEtude::ActiverControles();
    // Nothing is computed: the commands that would compute are disabled rather than silent.
    for (int id : std::initializer_list<int>{kTracer, kGrapheParticulier, kReseau, kGraphe3D, kResultats, kCalculPonctuel, kOptions})
        Controle(id)->setEnabled(false);
}

bool CFormEquilibres::EditerCaracteristiques() {
    return EditeCaracteristiquesEquilibres(this, m_equilibres);
}

std::string CFormEquilibres::MessageMemoirePleine() const {
    return kMessageMemoirePleine;
}
