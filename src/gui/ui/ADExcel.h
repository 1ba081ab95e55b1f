#pragma once

#include "gui/ui/ADTable.h"

#include <string>
#include <vector>

// The grid with spreadsheet behaviour: a multi-cell selection, columns named A, B, … and rows 1, 2, … (for a
// negative notification id), context menus on cells and headings, clipboard text and the fill commands.
class CADExcel : public CADTable {
    Q_OBJECT
public:
    // Menu items.
    enum : int {
        kMenuCopier = 1000,
        kMenuCouper = 1001,
        kMenuColler = 1002,
        kMenuRecopierBas = 1010,
        kMenuRecopierDroite = 1011,
        kMenuIncrementer = 1020,
        kMenuCompleter = 1021,
        kMenuSupprimerColonne = 1101,
        kMenuInsererColonneAvant = 1102,
        kMenuInsererColonneApres = 1103,
        kMenuSupprimerLigne = 1201,
        kMenuInsererLigneAvant = 1202,
        kMenuInsererLigneApres = 1203,
        kMenuFormat = 1300,
    };

    explicit CADExcel(QWidget* parent = nullptr);

    void SetColHeading(int col, const std::string& text);
    void SetColHeadings(const std::vector<std::string>& headings);
    void SetRowHeadings(const std::vector<std::string>& headings);
    const std::vector<std::string>& GetColHeadings() const { return m_colHeadings; }
    const std::vector<std::string>& GetRowHeadings() const { return m_rowHeadings; }
    // Fits the row-heading column to its texts, the top heading row included.
    void FitHeadings();
    void RequestColumnFormat(int col);
    // A column formula turned into a text for the evaluator: column names of row 0, then column letters,
    // become "$i$" placeholders.
    std::string ReplaceReferencesColonnes(const std::string& formule) const;

    QString HeadingText(Qt::Orientation orientation, int section) const override;
    // The menu a right click would open there, built as it would be shown (for owners and tests).
    std::unique_ptr<QMenu> BuildMenu(int col, int row, int section) { return OnMenuStart(col, row, section); }
    void RunMenuCommand(int col, int row, int section, int item) { OnMenuCommand(col, row, section, item); }

    // Negative: the heading's menu is switched off.
    int m_colMenuSwitch = 0;
    int m_rowMenuSwitch = 0;

protected:
    void OnSetup() override;
    void OnCellChange(int oldCol, int oldRow, int newCol, int newRow) override;
    void OnDClicked(int col, int row) override;
    bool OnKeyDown(QKeyEvent* event) override;
    std::unique_ptr<QMenu> OnMenuStart(int col, int row, int section) override;
    void OnMenuCommand(int col, int row, int section, int item) override;

private:
    std::vector<std::string> m_colHeadings;
    std::vector<std::string> m_rowHeadings;
};

// The value grid of the family-of-curves dialogs and the table of the results dialog.
class CTableVariables : public CADExcel {
    Q_OBJECT
public:
    explicit CTableVariables(QWidget* parent = nullptr) : CADExcel(parent) {}
};
