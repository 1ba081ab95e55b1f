#pragma once

#include "core/species/GrilleCellules.h"

#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <limits>
#include <memory>
#include <string>
#include <vector>

class CADTable;
class CADLegendeCellType;


// The header of the grids: it shows the text the grid gives for each section, so that a spreadsheet of
// ten thousand rows names its rows without holding ten thousand heading items.
class CADTableHeader : public QHeaderView {
    Q_OBJECT
public:
    CADTableHeader(Qt::Orientation orientation, CADTable* table);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    CADTable* m_table;
};

// Draws the grid's cells: the four cell types, the colours and the current-cell frame; its editors report
// Enter, Tab and Esc to the grid, which decides where editing goes.
class CADTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CADTableDelegate(CADTable* table);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    CADTable* m_table;
    mutable bool m_cancelled = false;
};

// The grid control of every table of the program. Events of interest reach the owner through the one
// signal GridMessage (message, notification id, parameter): the notification id tells one dialog's grids
// apart. Cells are addressed (column, row); row -1 is the column headings, column -1 the row headings.
class CADTable : public QTableWidget, public CGrilleCellules {
    Q_OBJECT
public:
    enum Message : int {
        kMsgEdition = 3224,         // an edit finished or moved on (parameter 0), a list choice (the row)
        kMsgClic = 3225,            // the left button was released over a cell
        kMsgDoubleClic = 3229,      // a cell was double-clicked
        kMsgCelluleCourante = 3230, // the current cell changed
        kMsgFormatColonne = 3232,   // "Format" of a column heading (parameter: the column)
        kMsgQuantite = 3234,        // "Quantité..." of the mixture grid
    };
    // Kinds of cells; a cell's kind is its CellTypeRole data, the indexes the grid registers at set-up.
    enum CellType : int { kTypeNormal = 0, kTypeCaseACocher = 5 };
    static constexpr int kCellTypeRole = Qt::UserRole + 1;
    // Labels of a radio cell (one per line); its text is the index of the chosen one.
    static constexpr int kCellLabelRole = Qt::UserRole + 2;
    static constexpr int kColonneLectureSeule = ::kColonneLectureSeule;

    enum Section : int { kSectionCellules = 1, kSectionEnTeteColonnes = 2, kSectionEnTeteLignes = 3 };

    static const QColor kFondBlanc;
    static const QColor kFondJaune;
    static const QColor kFondGrille;

    explicit CADTable(QWidget* parent = nullptr);
    ~CADTable() override;

    // Places the grid in its parent over the rectangle, names it after its control id and sets it up.
    bool CreateTable(const QRect& rect, QWidget* parent, int controlId, int notificationId, bool fondBlanc);

    int GetNotificationId() const { return m_notificationId; }

    // CGrilleCellules, also the grid's own cell access. Outside the grid, writing does nothing and reading
    // gives an empty text.
    void SetNumberCols(int count) override { SetCols(count, true); }
    void SetNumberRows(int count) override;
    int GetNumberCols() const override { return columnCount(); }
    int GetNumberRows() const override { return rowCount(); }
    int GetWidth() const override { return width(); }
    int GetSideHeadingWidth() const override;
    void SetColWidth(int col, int width) override;
    void SetColumnKind(int col, int kind) override;
    void SetCellText(int col, int row, const std::string& text) override;
    std::string GetCellText(int col, int row) const override;
    void SetRowHeading(int row, const std::string& text) override { SetCellText(-1, row, text); }
    std::string GetRowHeading(int row) const override { return GetCellText(-1, row); }
    // Only the mixture grid keeps row kinds; other grids have none.
    void ClearRowKinds() override {}
    void SetRowKind(int, int) override {}
    int GetRowKind(int) const override { return -1; }
    void RedrawAll() override;

    void SetCellNumber(int col, int row, double value);
    // Shows the text and keeps the exact value behind it (see NombreAffiche.h); any other write forgets it.
    void SetCellNumber(int col, int row, double value, const std::string& text);
    // The exact value written with the cell's text, while the text is unchanged.
    bool GetCellNumber(int col, int row, double& value) const;
    // Exchanges two rows' cells whole, with what they keep behind their texts.
    void SwapRows(int a, int b);
    // The evaluator's value of the cell's text, else its leading number (0 when there is none).
    double GetCellValue(int col, int row) const;
    void FillAll(const std::string& text);
    void FillEmptyCells();
    void DeleteCols(int first, int last);
    void DeleteRows(int first, int last);
    virtual void SetCols(int count, bool redraw);

    // The text colour of a cell (0x00BBGGRR).
    void SetCellTextColour(int col, int row, unsigned colour);
    void SetCellType(int col, int row, int type);
    int GetCellType(int col, int row) const;
    // The corner heading's text.
    void SetCornerText(const QString& text);
    QString GetCornerText() const { return m_cornerText; }
    void SetTopHeadingHeight(int height);
    void SetSideHeadingWidth(int width);

    // The selection's first and last cells in reading order; false when nothing is selected.
    bool GetSelectionBounds(int& col1, int& row1, int& col2, int& row2) const;
    void FillDown();
    void FillRight();
    void IncrementDown();
    void InterpolateDown();
    void DeleteColAt(int n);
    void InsertColBefore(int n);
    void InsertColAfter(int n);
    void DeleteRowAt(int n);
    void InsertRowAt(int n);
    void InsertRowAfter(int n);
    // The selection as text: a tab between cells of one row, a line feed at the end of each row.
    QString CopySelectionText() const;
    void CopySelected();
    void CutSelected();
    // The clipboard's text from the current cell, cut at the grid's edges; the line feed after the last row
    // makes no row.
    void Paste();
    void PasteText(const QString& text);
    // Cells of the rectangle, headings included when row1 or col1 is -1.
    void SelectRange(int col1, int row1, int col2, int row2);

    // The text a heading shows (row -1: column headings; column -1: row headings).
    virtual QString HeadingText(Qt::Orientation orientation, int section) const;

    // Starts editing the current cell. With a first character, the typed text replaces the cell's text;
    // without one, the cell stays selected: its whole text is marked, a click on it keeps it so, and the next
    // key typed replaces it.
    void StartEdit(const QString& firstCharacter = QString());
    // Edits the current cell in place, the caret after its text (double click, F2).
    void EditInPlace();
    int GetFocusFrameStyle() const { return m_focusFrameStyle; }
    int GetLegendeCellType() const { return m_legendeType; }
    int GetRadioCellType() const { return m_radioType; }
    int GetEllipsisCellType() const { return m_ellipsisType; }
    int GetButtonCellType() const { return m_buttonType; }
    CADLegendeCellType* GetLegendePainter() const { return m_legendePainter.get(); }
    QColor GetDefaultBackColour() const { return m_fondBlanc ? kFondBlanc : kFondJaune; }
    Qt::Alignment GetDefaultAlignment() const { return m_alignment; }
    QString FirstCharacterPending() const { return m_firstCharacter; }

    // Members that owners and derived grids read and write directly.
    int m_editCol = -1;
    int m_editRow = -1;
    int m_clickCol = -1;
    int m_clickRow = -1;
    std::string m_currentText;
    int m_focusFrameStyle = 2;
    bool m_growRows = true;
    bool m_growCols = false;
    int m_rowsToAdd = 3;
    // The rows growing while editing stops at.
    int m_maxRows = std::numeric_limits<int>::max();
    int m_colsToAdd = 1;
    std::vector<int> m_columnKinds;
    int m_editingOrder = 0;

signals:
    void GridMessage(int message, int notificationId, qint64 parameter);
    // A click on a cell of the ellipsis or button type.
    void CellTypeClicked(int col, int row, int type);

protected:
    // Set-up and the grid kit's notifications, overridden by derived grids.
    virtual void OnSetup();
    virtual void OnCellChange(int oldCol, int oldRow, int newCol, int newRow);
    virtual void OnLClicked(int col, int row, bool released);
    virtual void OnDClicked(int col, int row);
    virtual void OnCharDown(const QString& text);
    virtual bool OnEditStart(int col, int row);
    virtual bool OnEditFinish(int col, int row, const std::string& text, bool cancelled);
    virtual bool OnEditContinue(int oldCol, int oldRow, int& newCol, int& newRow);
    // Section: kSectionCellules, kSectionEnTeteColonnes or kSectionEnTeteLignes. Null: no menu.
    virtual std::unique_ptr<QMenu> OnMenuStart(int col, int row, int section);
    virtual void OnMenuCommand(int col, int row, int section, int item);
    // Whether a key press was taken by the grid.
    virtual bool OnKeyDown(QKeyEvent* event);
    virtual void OnColumnHeadingPressed(int col, Qt::KeyboardModifiers modifiers);
    virtual void OnRowHeadingPressed(int row, Qt::KeyboardModifiers modifiers);
    // The editor of the cell; null for the default one.
    virtual QWidget* CreateEditor(QWidget* parent, int col, int row);

    void Notify(int message, qint64 parameter = 0);
    // Writes the text without redrawing; fills are redrawn once at their end.
    void SetText(int col, int row, const std::string& text);
    // The same for an edit of the user's (paste, cut, Delete, the fills): a cell that refuses typing keeps its
    // text. False when refused.
    bool SetTextByUser(int col, int row, const std::string& text);
    bool IsInside(int col, int row) const { return col >= 0 && row >= 0 && col < columnCount() && row < rowCount(); }
    void ShowMenu(int col, int row, int section, const QPoint& globalPos);
    void SetMultipleSelection(bool on);
    void SetDefaultAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    // Moves rows at the end of editing: the editor is closed, the next cell chosen and edited.
    void ContinueEditing(int oldCol, int oldRow);

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    friend class CADTableDelegate;
    void EditorFinished(const QModelIndex& index, const QString& text, bool cancelled);
    void EditorContinues(const QModelIndex& index);
    void HandleCellTypeClick(int col, int row);

    int m_notificationId = 0;
    bool m_fondBlanc = true;
    bool m_setUp = false;
    Qt::Alignment m_alignment = Qt::AlignRight | Qt::AlignVCenter;
    QFont m_defaultFont;
    QString m_cornerText;
    QString m_firstCharacter;
    int m_legendeType = 1;
    int m_radioType = 2;
    int m_ellipsisType = 3;
    int m_buttonType = 4;
    // The editor of a cell that is only selected: nothing typed in it yet.
    // A widget, not a line editor: the delegate's filter still compares it while the editor is being destroyed.
    QPointer<QWidget> m_selectedOnly;
    std::unique_ptr<CADLegendeCellType> m_legendePainter;
    CADTableDelegate* m_delegate;
};
