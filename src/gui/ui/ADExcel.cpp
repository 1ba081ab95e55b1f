/*
 * Turns the base table into a spreadsheet-like grid with lettered or stored headings, clipboard
 * keys and context menus. Heading setters write the text both to the heading cell and to a stored
 * list, enlarge the grid when the list is longer, then refit the side heading. OnMenuStart builds
 * the menu for the clicked section, and OnMenuCommand carries out the chosen item under the same
 * section and id. Keys and cell menu share the copy, cut and paste functions.
 */
#include "gui/ui/ADExcel.h"

#include "core/spreadsheet/ReferencesColonnes.h"
#include "core/text/StringHelpers.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

// The size is read at each click, so the selection follows rows and columns added later. If no
// button child is found, nothing is connected.
CADExcel::CADExcel(QWidget* parent) : CADTable(parent) {
    // The corner button selects every cell.
    if (auto* corner = findChild<QAbstractButton*>())
        connect(corner, &QAbstractButton::clicked, this, [this] { SelectRange(0, 0, columnCount() - 1, rowCount() - 1); });
}

// The base set-up runs first so that the values set here are the ones that remain.
void CADExcel::OnSetup() {
    CADTable::OnSetup();
    SetMultipleSelection(true);
    SetCols(10, true);
    setRowCount(100);
    // Zero or more lets OnMenuStart offer the heading menu; a negative value suppresses it, for
    // columns and rows separately.
    m_colMenuSwitch = 0;
    m_rowMenuSwitch = 0;
    m_focusFrameStyle = 1;
    horizontalScrollBar()->setFixedHeight(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void CADExcel::OnCellChange(int, int, int, int) {}

void CADExcel::OnDClicked(int, int) {
    EditInPlace();
}

// A grid with a non-negative notification id leaves its headings to the base class. Otherwise a
// stored text is used when the section has one, and a generated name when it has not: with two
// stored row headings, section 2 shows "3", as sections count from 0.
QString CADExcel::HeadingText(Qt::Orientation orientation, int section) const {
    if (GetNotificationId() >= 0) return CADTable::HeadingText(orientation, section);
    const auto stored = [](const std::vector<std::string>& list, int i) {
        return QString::fromStdString(list[static_cast<std::size_t>(i)]);
    };
    if (orientation == Qt::Horizontal) {
        if (section >= 0 && section < static_cast<int>(m_colHeadings.size())) return stored(m_colHeadings, section);
        return QString::fromStdString(NomColonne(section));
    }
    if (section >= 0 && section < static_cast<int>(m_rowHeadings.size())) return stored(m_rowHeadings, section);
    return QString::number(section + 1);
}

void CADExcel::SetColHeading(int col, const std::string& text) {
    // Row -1 addresses the column heading cell. The list below is kept as well because HeadingText
    // reads it when the notification id is negative.
    SetCellText(col, -1, text);
    if (col >= 0) {
        if (col < static_cast<int>(m_colHeadings.size()))
            m_colHeadings[static_cast<std::size_t>(col)] = text;
        else
            m_colHeadings.push_back(text);
        if (columnCount() < static_cast<int>(m_colHeadings.size()))
            SetCols(static_cast<int>(m_colHeadings.size()), true);
    }
    FitHeadings();
}

void CADExcel::SetColHeadings(const std::vector<std::string>& headings) {
    CopyStringArray(headings, m_colHeadings);
    // The grid grows but is never cut: 12 headings on 10 columns give 12 columns, while 3 headings
    // leave all 10 and the others take generated names.
    if (columnCount() < static_cast<int>(m_colHeadings.size())) SetCols(static_cast<int>(m_colHeadings.size()), true);
    // Grids with a non-negative id show their heading cells: they hold the stored texts too.
    for (int c = 0; c < static_cast<int>(m_colHeadings.size()); ++c)
        SetText(c, -1, m_colHeadings[static_cast<std::size_t>(c)]);
    FitHeadings();
}

void CADExcel::SetRowHeadings(const std::vector<std::string>& headings) {
    CopyStringArray(headings, m_rowHeadings);
    // Rows are added before the texts are written, so that each heading has its row; column -1
    // addresses the row heading cells.
    if (rowCount() < static_cast<int>(m_rowHeadings.size())) setRowCount(static_cast<int>(m_rowHeadings.size()));
    for (int r = 0; r < static_cast<int>(m_rowHeadings.size()); ++r)
        SetText(-1, r, m_rowHeadings[static_cast<std::size_t>(r)]);
    FitHeadings();
}

// Finds the widest text of the side heading, plus 8 pixels of room, and never goes under 30: a
// text of 20 pixels leaves 30, one of 40 gives 48. With the side heading hidden it returns without
// measuring or redrawing.
void CADExcel::FitHeadings() {
    if (verticalHeader()->isHidden()) return;
    const QFontMetrics metrics(verticalHeader()->font());
    int width = 30;
    // The visible rows and the stored headings: measuring ten thousand row numbers would be wasted.
    const int rows = std::min(rowCount(), 1000);
    for (int r = 0; r < rows; ++r)
        width = std::max(width, metrics.horizontalAdvance(HeadingText(Qt::Vertical, r)) + 8);
    // Stored headings are measured on their own because the loop above stops at 1000 rows and
    // could miss a long one further down.
    for (const std::string& h : m_rowHeadings)
        width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(h)) + 8);
    width = std::max(width, metrics.horizontalAdvance(GetCornerText()) + 8);
    SetSideHeadingWidth(width);
    RedrawAll();
}

// The grid does not format the column itself; it passes the request on with the column number.
void CADExcel::RequestColumnFormat(int col) {
    Notify(kMsgFormatColonne, col);
}

// Collects the text of row 0 of each column, in column order, so that an entry's position is its
// column number. The leading :: is needed because this member's name hides the free function that
// does the replacement.
std::string CADExcel::ReplaceReferencesColonnes(const std::string& formule) const {
    std::vector<std::string> premieres;
    premieres.reserve(static_cast<std::size_t>(columnCount()));
    for (int c = 0; c < columnCount(); ++c)
        premieres.push_back(GetCellText(c, 0));
    return ::ReplaceReferencesColonnes(formule, premieres);
}

// Returns true when the key has been dealt with and false to leave it to the caller.
bool CADExcel::OnKeyDown(QKeyEvent* event) {
    // While a cell is being edited, Delete must stay with the editor. Otherwise it empties the
    // current cell, not the whole selection, and repaints if the change was accepted; the key
    // counts as handled even without a current cell.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        const QModelIndex index = currentIndex();
        if (index.isValid() && SetTextByUser(index.column(), index.row(), std::string())) viewport()->update();
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        CopySelected();
        return true;
    }
    if (event->matches(QKeySequence::Cut)) {
        CutSelected();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return true;
    }
    return false;
}

// Returns null when the section has no menu. The caller owns the result; the grid is also its Qt
// parent, but a deleted menu removes itself from its parent, so it is not deleted twice.
std::unique_ptr<QMenu> CADExcel::OnMenuStart(int, int, int section) {
    auto menu = std::make_unique<QMenu>(this);
    const auto add = [&](int id, const char* text) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        // The id travels in the action's data; it is the value that OnMenuCommand switches on.
        action->setData(id);
    };
    if (section == kSectionCellules) {
        add(kMenuCouper, "Couper");
        add(kMenuCopier, "Copier");
        add(kMenuColler, "Coller");
        int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
        // Filling needs a single line of cells. Column 2, rows 0 to 4 gets the three downward
        // items; row 0, columns 1 to 3 gets the rightward one; a single cell or a 2 by 2 block
        // gets neither.
        if (GetSelectionBounds(c1, r1, c2, r2)) {
            if (c1 == c2 && r2 > r1) {
                menu->addSeparator();
                add(kMenuRecopierBas, "Recopier vers le bas");
                add(kMenuIncrementer, "Incrémenter");
                add(kMenuCompleter, "Compléter");
            }
            if (r1 == r2 && c2 > c1) {
                menu->addSeparator();
                add(kMenuRecopierDroite, "Recopier vers la droite");
            }
        }
        return menu;
    }
    if (section == kSectionEnTeteColonnes && m_colMenuSwitch >= 0) {
        add(kMenuFormat, "Format");
        menu->addSeparator();
        add(kMenuSupprimerColonne, "Supprimer la colonne");
        menu->addSeparator();
        add(kMenuInsererColonneAvant, "Insérer une colonne avant");
        add(kMenuInsererColonneApres, "Insérer une colonne après");
        return menu;
    }
    if (section == kSectionEnTeteLignes && m_rowMenuSwitch >= 0) {
        add(kMenuSupprimerLigne, "Supprimer la ligne");
        menu->addSeparator();
        add(kMenuInsererLigneAvant, "Insérer une ligne avant");
        add(kMenuInsererLigneApres, "Insérer une ligne après");
        return menu;
    }
    return nullptr;
}

// The section decides which position counts: col for column headings, row for row headings,
// neither for cells. An id that does not belong to the section is ignored, so a new menu item
// needs a case here as well as an entry in OnMenuStart.
void CADExcel::OnMenuCommand(int col, int row, int section, int item) {
    if (section == kSectionCellules) {
        switch (item) {
        case kMenuCopier: CopySelected(); break;
        case kMenuCouper: CutSelected(); break;
        case kMenuColler: Paste(); break;
        case kMenuRecopierBas: FillDown(); break;
        case kMenuRecopierDroite: FillRight(); break;
        case kMenuIncrementer: IncrementDown(); break;
        case kMenuCompleter: InterpolateDown(); break;
        default: break;
        }
    } else if (section == kSectionEnTeteColonnes) {
        switch (item) {
        case kMenuSupprimerColonne: DeleteColAt(col); break;
        case kMenuInsererColonneAvant: InsertColBefore(col); break;
        case kMenuInsererColonneApres: InsertColAfter(col); break;
        case kMenuFormat: RequestColumnFormat(col); break;
        default: break;
        }
    } else if (section == kSectionEnTeteLignes) {
        switch (item) {
        case kMenuSupprimerLigne: DeleteRowAt(row); break;
        case kMenuInsererLigneAvant: InsertRowAt(row); break;
        case kMenuInsererLigneApres: InsertRowAfter(row); break;
        default: break;
        }
    }
}
