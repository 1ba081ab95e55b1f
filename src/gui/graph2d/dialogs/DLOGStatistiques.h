#pragma once

#include "core/graph2d/StatistiquesGraphe.h"
#include "gui/ui/DLOGResultat.h"

#include <array>
#include <vector>

class CTableVariables;
class QTabBar;

// The results of the constructions of a graph, one table per tab: the lines' equations, the recall lines'
// points and the chemical moments' lever rule. A table can be copied, written to a text file or chosen for
// the spreadsheet, which receives it once the dialog is closed.
class CDLOGStatistiques : public CDLOGResultatBase {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 451;
    static constexpr int kHelpContext = 1090;

    explicit CDLOGStatistiques(QWidget* parent = nullptr);

    void SetTables(const std::array<CTableStatistiques, 3>& tables);
    // The table chosen for the spreadsheet: kTableDroites, kTableRappels, kTableMoments, or -1.
    int GetTableTableur() const { return m_tableTableur; }
    const CTableStatistiques& GetTableStatistiques(int index) const { return m_tables[static_cast<std::size_t>(index)]; }

    QTabBar* GetOnglets() const { return m_onglets; }
    const std::vector<int>& GetListeOnglets() const { return m_listeOnglets; }

public slots:
    void OnOnglet(int onglet);
    void OnTransfertTableur();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The grid's width less its side headings, shared equally by the columns.
    void AppliquerLargeurs();

    CTableVariables* m_grille;
    QTabBar* m_onglets;
    std::array<CTableStatistiques, 3> m_tables;
    std::vector<int> m_listeOnglets;
    int m_ongletCourant = 0;
    int m_tableTableur = -1;
};
