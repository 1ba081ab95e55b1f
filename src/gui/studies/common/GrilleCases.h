#pragma once

#include "gui/ui/ADTable.h"

#include <string>
#include <vector>

// A grid of check-box cells ("1" ticked, "0" not), each labelled with a name: the species, indicator and
// percentage choices of the study dialogs. A click turns a box; the boxes are never edited as text.
class CGrilleCases : public CADTable {
    Q_OBJECT
public:
    static constexpr QRgb kFondEnTeteLigne = qRgb(255, 173, 91);

    explicit CGrilleCases(QWidget* parent = nullptr);

    // One column of boxes headed by the title, one row per name, every box unticked.
    void InitialiseColonne(const std::string& titre, const std::vector<std::string>& noms);
    // Makes the cell a box with its label and state.
    void SetCase(int col, int row, const std::string& libelle, bool coche);
    bool IsCase(int col, int row) const { return GetCellType(col, row) == kTypeCaseACocher; }
    bool IsCochee(int col, int row) const { return GetCellText(col, row) == "1"; }
    void SetCochee(int col, int row, bool coche);
    std::string GetLibelle(int col, int row) const;

    // The boxes of column 0 from a selection text: "tous" (any case) ticks every row; any other text unticks
    // them all, then ticks the rows whose index is one of its ","-separated fields.
    void ChargeSelection(const std::string& selection);
    // "tous" when the grid has no row or every box of column 0 is ticked, else the indexes of the ticked
    // rows joined by "," (empty when none is).
    std::string GetSelection() const;

protected:
    bool OnEditStart(int col, int row) override;
    void OnCharDown(const QString& text) override;
};
