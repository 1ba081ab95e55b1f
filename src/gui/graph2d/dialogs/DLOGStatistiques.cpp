/*
 * Shows up to three result tables in one grid, with a tab for each table that has rows. SetTables
 * copies the tables, rebuilds the tabs and opens the first one; each later tab change runs
 * OnOnglet, which refills the grid from the copy. Tab positions and table indexes differ as soon
 * as a table is empty, so both slots translate through m_listeOnglets. The transfer button only
 * records an index, which the caller reads with GetTableTableur.
 */
#include "gui/graph2d/dialogs/DLOGStatistiques.h"

#include "gui/ui/ADExcel.h"

#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

CDLOGStatistiques::CDLOGStatistiques(QWidget* parent)
    : CDLOGResultatBase(kTemplateId, kHelpContext, new CTableVariables, -1, parent),
      m_grille(static_cast<CTableVariables*>(GetTable())) {
    setWindowTitle(QStringLiteral("Résultats des différentes constructions sur le graphe"));
    m_onglets = new QTabBar(this);
    m_onglets->setObjectName(QStringLiteral("1518"));
    m_onglets->setExpanding(false);
    auto* contenu = qobject_cast<QVBoxLayout*>(layout()->itemAt(0)->layout());
    contenu->insertWidget(0, m_onglets);
    // "Transférer dans le tableur" records the table and leaves the dialog open.
    disconnect(m_boutonTransfert, &QPushButton::clicked, nullptr, nullptr);
    connect(m_boutonTransfert, &QPushButton::clicked, this, &CDLOGStatistiques::OnTransfertTableur);
    connect(m_onglets, &QTabBar::currentChanged, this, &CDLOGStatistiques::OnOnglet);
    SetTables({});
}

void CDLOGStatistiques::SetTables(const std::array<CTableStatistiques, 3>& tables) {
    m_tables = tables;
    m_listeOnglets.clear();
    for (int t = 0; t < 3; ++t)
        if (m_tables[static_cast<std::size_t>(t)].valeurs.GetNbLignes() > 0) m_listeOnglets.push_back(t);
    // Blocked signals keep OnOnglet from running while tabs are removed and added; the explicit
    // call at the end fills the grid once.
    const QSignalBlocker bloque(m_onglets);
    while (m_onglets->count() > 0)
        m_onglets->removeTab(0);
    static const char* const kTitres[3] = {"Droites", "Traits de rappel", "Moments chimiques"};
    // With rows in tables 0 and 2 only, m_listeOnglets is {0, 2} and tab 1 reads "Moments
    // chimiques".
    for (int t : m_listeOnglets)
        m_onglets->addTab(QString::fromUtf8(kTitres[t]));
    m_onglets->setEnabled(!m_listeOnglets.empty());
    // An earlier choice pointed into the previous tables, so it is dropped.
    m_tableTableur = -1;
    m_onglets->setCurrentIndex(m_listeOnglets.empty() ? -1 : 0);
    // Also called without tabs: 0 is then out of range and OnOnglet just empties the grid.
    OnOnglet(0);
}

void CDLOGStatistiques::OnOnglet(int onglet) {
    m_ongletCourant = onglet;
    m_grille->setUpdatesEnabled(false);
    m_grille->setRowCount(0);
    if (onglet < 0 || onglet >= static_cast<int>(m_listeOnglets.size())) {
        m_grille->SetCols(0, false);
        m_grille->setUpdatesEnabled(true);
        return;
    }
    const int indexTable = m_listeOnglets[static_cast<std::size_t>(onglet)];
    const CTableStatistiques& table = m_tables[static_cast<std::size_t>(indexTable)];
    const int colonnes = static_cast<int>(table.titres.size());
    m_grille->SetCols(colonnes, false);
    m_grille->SetColHeadings(table.titres);
    for (int c = 0; c < colonnes; ++c)
        m_grille->SetColumnKind(c, CADTable::kColonneLectureSeule);
    AppliquerLargeurs();
    const int lignes = table.valeurs.GetNbLignes();
    m_grille->setRowCount(lignes);
    for (int k = 0; k < lignes; ++k)
        for (int j = 0; j < colonnes && j < table.valeurs.GetNbColonnes(); ++j)
            m_grille->SetCellText(j, k, TexteCelluleStatistique(table, indexTable, k, j));
    m_grille->setUpdatesEnabled(true);
}

void CDLOGStatistiques::OnTransfertTableur() {
    if (m_ongletCourant < 0 || m_ongletCourant >= static_cast<int>(m_listeOnglets.size())) return;
    m_tableTableur = m_listeOnglets[static_cast<std::size_t>(m_ongletCourant)];
}

void CDLOGStatistiques::AppliquerLargeurs() {
    const int colonnes = m_grille->columnCount();
    if (colonnes < 1) return;
    // A 602-pixel viewport with 4 columns gives 150 each; with 20 columns the share is 30, raised
    // to 60, and the columns overflow the viewport.
    const int largeur = (m_grille->viewport()->width() - 2) / colonnes;
    for (int c = 0; c < colonnes; ++c)
        m_grille->SetColWidth(c, std::max(largeur, 60));
}

void CDLOGStatistiques::resizeEvent(QResizeEvent* event) {
    CDLOGResultatBase::resizeEvent(event);
    AppliquerLargeurs();
}

void CDLOGStatistiques::showEvent(QShowEvent* event) {
    CDLOGResultatBase::showEvent(event);
    AppliquerLargeurs();
}
