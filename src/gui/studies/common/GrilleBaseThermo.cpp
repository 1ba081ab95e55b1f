/*
 * Shows the thermodynamic database as a tab bar above a read-only grid without headers. Changing
 * tab reloads that tab's records, arranges them into rows of kColonnes cells and refills the grid.
 * Clicks in the grid leave as signals carrying the cell's text, so the owner decides what to do
 * with the formula.
 */
#include "gui/studies/common/GrilleBaseThermo.h"

#include "core/species/CasesBaseThermo.h"
#include "core/species/DataThermo.h"
#include "core/species/RecordDataBaseThermo.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/ADTable.h"

#include <QHeaderView>

#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Sized by kColonnes, which is also the grid's column count: raising it without adding a title
// leaves a null entry here.
const char* const kOnglets[CGrilleBaseThermo::kColonnes] = {"Non métaux", "Métaux", "Solution", "Orga.", "Divers"};
} // namespace

CGrilleBaseThermo::CGrilleBaseThermo(int idOnglets, int idGrille, int notification, QWidget* parent)
    : QWidget(parent) {
    auto* couches = new QVBoxLayout(this);
    couches->setContentsMargins(0, 0, 0, 0);
    couches->setSpacing(0);
    m_onglets = new QTabBar(this);
    m_onglets->setObjectName(QString::number(idOnglets));
    for (const char* titre : kOnglets)
        m_onglets->addTab(QString::fromUtf8(titre));
    couches->addWidget(m_onglets);
    m_grille = CreerGrille(this, notification);
    m_grille->setObjectName(QString::number(idGrille));
    m_grille->horizontalHeader()->hide();
    m_grille->verticalHeader()->hide();
    m_grille->SetNumberCols(kColonnes);
    for (int c = 0; c < kColonnes; ++c)
        m_grille->SetColumnKind(c, CADTable::kColonneLectureSeule);
    couches->addWidget(m_grille, 1);
    connect(m_onglets, &QTabBar::currentChanged, this, [this] { Actualiser(); });
    connect(m_grille, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        const QString texte = Q(m_grille->GetCellText(m_grille->m_clickCol, m_grille->m_clickRow));
        // A single click reports even an empty cell, with an empty text; a double click there
        // emits nothing.
        if (message == CADTable::kMsgClic) emit FormuleChoisie(texte);
        else if (message == CADTable::kMsgDoubleClic && !texte.isEmpty()) emit FormuleAjoutee(texte);
    });
    // The first tab became current before the connection above, so the initial fill has to be
    // asked for.
    Actualiser();
}

int CGrilleBaseThermo::GetOnglet() const {
    return m_onglets->currentIndex();
}

void CGrilleBaseThermo::SetOnglet(int onglet) {
    {
        // With the signal blocked, the grid is refilled once, by the call below, even when the tab
        // was already current.
        const QSignalBlocker bloque(m_onglets);
        m_onglets->setCurrentIndex(onglet);
    }
    Actualiser();
}

void CGrilleBaseThermo::Actualiser() {
    // QTabBar gives -1 when no tab is current; the first is then used.
    const auto liste = LoadDataThermoByBac(GetNomBac(std::max(0, GetOnglet())));
    const auto cases = CasesBaseThermo(*liste, kColonnes);
    m_grille->SetNumberRows(static_cast<int>(cases.size()));
    for (int r = 0; r < static_cast<int>(cases.size()); ++r)
        for (int c = 0; c < kColonnes; ++c)
            m_grille->SetCellText(c, r, cases[std::size_t(r)][std::size_t(c)]);
    m_grille->RedrawAll();
}
