#pragma once

#include <string>

// The cells of a picker grid as the species database fills them: the compound, electrode, indicator and
// mixture grids of the managers and the mixture grids of the titration. The gui's grid implements it; writing outside the grid does nothing and
// reading outside it gives an empty text, as the grid control does.
class CGrilleCellules {
public:
    virtual ~CGrilleCellules() = default;

    virtual void SetNumberCols(int count) = 0;
    virtual void SetNumberRows(int count) = 0;
    virtual int GetNumberCols() const = 0;
    virtual int GetNumberRows() const = 0;
    // Width of the grid window and of its side heading, in pixels.
    virtual int GetWidth() const = 0;
    virtual int GetSideHeadingWidth() const = 0;
    virtual void SetColWidth(int col, int width) = 0;
    // The column's entry of the grid's column kind list; kind 10 makes the column read-only.
    virtual void SetColumnKind(int col, int kind) = 0;
    virtual void SetCellText(int col, int row, const std::string& text) = 0;
    virtual std::string GetCellText(int col, int row) const = 0;
    // The row's side heading (the grid control's column -1).
    virtual void SetRowHeading(int row, const std::string& text) = 0;
    virtual std::string GetRowHeading(int row) const = 0;
    // The grid's row kind list: one amount type per row of a mixture grid, which decides the cells
    // that may be edited in place. Setting a position past the end lengthens the list with -1.
    virtual void ClearRowKinds() = 0;
    virtual void SetRowKind(int row, int kind) = 0;
    // -1 outside the list.
    virtual int GetRowKind(int row) const = 0;
    virtual void RedrawAll() = 0;

protected:
    CGrilleCellules() = default;
    CGrilleCellules(const CGrilleCellules&) = default;
    CGrilleCellules& operator=(const CGrilleCellules&) = default;
};

inline constexpr int kColonneLectureSeule = 10;
