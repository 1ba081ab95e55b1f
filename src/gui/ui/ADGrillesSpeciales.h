#pragma once

#include "gui/ui/ADTable.h"

#include <vector>

// The two-column grid of a graph's legends: column 0 draws the curve-style samples, column 1 the captions.
class CADLegendeTable : public CADTable {
    Q_OBJECT
public:
    explicit CADLegendeTable(QWidget* parent = nullptr) : CADTable(parent) {}
    // Sets the rows and gives every cell of column 0 the legend cell type.
    virtual bool SetRows(int count, bool redraw);

protected:
    void OnSetup() override;
    void resizeEvent(QResizeEvent* event) override;
};

// The grid of a mixture of solutions: one row per species (its name in the row heading), its amount and
// unit in column 0. Rows of kind 0, 2 or 4 may be edited; a cell whose text says the data are hidden ("Cach",
// "Hid") is locked in student mode. A typed amount is one number ("0,05" as well as "0.05"), with or without
// the cell's unit after it; other text is refused with a message and the cell keeps its amount.
class CADTableMelange : public CADTable {
    Q_OBJECT
public:
    static constexpr int kMenuQuantite = 1000;

    explicit CADTableMelange(QWidget* parent = nullptr) : CADTable(parent) {}

    std::unique_ptr<QMenu> BuildMenu(int col, int row, int section) { return OnMenuStart(col, row, section); }
    void RunMenuCommand(int col, int row, int section, int item) { OnMenuCommand(col, row, section, item); }
    bool CanEdit(int col, int row) { return OnEditStart(col, row); }

    void ClearRowKinds() override { m_rowKinds.clear(); }
    void SetRowKind(int row, int kind) override;
    int GetRowKind(int row) const override;

    // One entry per row.
    std::vector<int> m_rowKinds;

protected:
    void OnSetup() override;
    bool OnEditStart(int col, int row) override;
    bool OnEditFinish(int col, int row, const std::string& text, bool cancelled) override;
    bool OnEditContinue(int oldCol, int oldRow, int& newCol, int& newRow) override;
    std::unique_ptr<QMenu> OnMenuStart(int col, int row, int section) override;
    void OnMenuCommand(int col, int row, int section, int item) override;
    QWidget* CreateEditor(QWidget* parent, int col, int row) override;
    void resizeEvent(QResizeEvent* event) override;
};

// The species grid of the distribution curves: a "Tracer ?" check box per row ("0" or "1" in column 0)
// and constant columns laid out by the kind of species, which the notification id gives: 10 acid-base
// species, 11 complexes, 12 precipitates, 13 redox systems.
class CADTableRepartition : public CADTable {
    Q_OBJECT
public:
    explicit CADTableRepartition(QWidget* parent = nullptr) : CADTable(parent) {}
    static int ColumnCountForId(int id);
    bool CanEdit(int col, int row) { return OnEditStart(col, row); }

protected:
    void OnSetup() override;
    void OnDClicked(int col, int row) override;
    bool OnEditStart(int col, int row) override;
    bool OnEditContinue(int oldCol, int oldRow, int& newCol, int& newRow) override;
    void resizeEvent(QResizeEvent* event) override;
};
