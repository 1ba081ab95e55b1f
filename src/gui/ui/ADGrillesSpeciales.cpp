/*
 * Sets up three specialised grids on CADTable, each fixing its columns, headings and width shares,
 * and deciding which cells can be edited. Setup runs the base version first and then overrides its
 * settings. An edit passes through OnEditStart, then OnEditFinish where the grid overrides it,
 * then OnEditContinue, which picks the next cell. The owner learns of a change through Notify,
 * after m_editCol and m_editRow have been set to say where. Hidden data are recognised from the
 * cell's text combined with the user mode.
 */
#include "gui/ui/ADGrillesSpeciales.h"
#include "gui/ui/TexteTenu.h"

#include "core/app/UserMode.h"
#include "core/platform/Message.h"
#include "core/species/EditionEspeces.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QStyle>

#include <string>

namespace {

// Word stems are searched anywhere in the text, so "Cachée" and "Hidden" both count as hidden.
bool texteCache(const std::string& text) {
    return FindText(text, "Cach") >= 0 || FindText(text, "Hid") >= 0;
}

// Set while the last typed amount was refused: editing stays on its cell.
constexpr const char* kSaisieRefusee = "saisieRefusee";

std::string Trim(const std::string& text) {
    const std::size_t debut = text.find_first_not_of(" \t");
    if (debut == std::string::npos) return {};
    return text.substr(debut, text.find_last_not_of(" \t") - debut + 1);
}

// The unit a quantity cell writes after its number ("mol/L", "mole", "g"), empty when it has none.
std::string uniteCellule(const std::string& cellule) {
    // Trimmed first, so that a leading blank is not taken for the separator: " 0.05 mol/L" gives
    // "mol/L", and "12" gives an empty unit.
    const std::string texte = Trim(cellule);
    const std::size_t blanc = texte.find(' ');
    return blanc == std::string::npos ? std::string() : Trim(texte.substr(blanc));
}

// The typed text without the cell's unit, when it was typed or kept after the number.
std::string nombreSaisi(const std::string& saisie, const std::string& unite) {
    std::string texte = Trim(saisie);
    // The text must be longer than the unit, so typing the unit alone is not reduced to nothing.
    // With the unit "mol/L", both "0,05 mol/L" and "0,05mol/L" become "0,05".
    if (!unite.empty() && texte.size() > unite.size() &&
        texte.compare(texte.size() - unite.size(), unite.size(), unite) == 0)
        texte = Trim(texte.substr(0, texte.size() - unite.size()));
    return texte;
}

// The style's thickness for a scroll bar, whether or not one is showing.
int scrollBarWidth(const QWidget* w) {
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
}

} // namespace

// --- legends ---------------------------------------------------------------------------------------------
void CADLegendeTable::OnSetup() {
    CADTable::OnSetup();
    SetCols(2, true);
    SetTopHeadingHeight(0);
    SetSideHeadingWidth(0);
    m_growRows = false;
    m_rowsToAdd = 3;
    SetColumnKind(0, 0);
    SetColumnKind(1, 0);
}

bool CADLegendeTable::SetRows(int count, bool redraw) {
    // A negative count empties the grid. The cell type is then applied to every row again, not
    // just to the new ones.
    setRowCount(std::max(count, 0));
    for (int r = 0; r < rowCount(); ++r)
        SetCellType(0, r, GetLegendeCellType());
    if (redraw) RedrawAll();
    return true;
}

void CADLegendeTable::resizeEvent(QResizeEvent* event) {
    setUpdatesEnabled(false);
    // The scroll bar's room is set aside in advance, so its appearance does not cover the
    // captions. A width of 220 with a frame of 1 and a bar of 16 gives two columns of 101.
    const int half = (width() - 2 * frameWidth() - scrollBarWidth(this)) / 2;
    for (int c = 0; c < std::min(columnCount(), 2); ++c)
        setColumnWidth(c, half);
    setUpdatesEnabled(true);
    CADTable::resizeEvent(event);
}

// --- mixture ---------------------------------------------------------------------------------------------
void CADTableMelange::OnSetup() {
    CADTable::OnSetup();
    setColumnCount(1);
    horizontalHeader()->setDefaultSectionSize(70);
    SetTopHeadingHeight(17);
    SetSideHeadingWidth(30);
    SetCornerText(QStringLiteral("Espèce"));
    // Row -1 addresses the column heading.
    SetCellText(0, -1, "Quantité");
    m_growRows = false;
    m_rowsToAdd = 3;
}

QWidget* CADTableMelange::CreateEditor(QWidget* parent, int, int) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("125"));
    edit->setFrame(false);
    return edit;
}

void CADTableMelange::SetRowKind(int row, int kind) {
    if (row < 0) return;
    // Rows skipped over are filled with -1, a kind OnEditStart refuses: setting row 3 on an empty
    // list leaves rows 0 to 2 locked.
    if (static_cast<std::size_t>(row) >= m_rowKinds.size()) m_rowKinds.resize(static_cast<std::size_t>(row) + 1, -1);
    m_rowKinds[static_cast<std::size_t>(row)] = kind;
}

int CADTableMelange::GetRowKind(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < m_rowKinds.size() ? m_rowKinds[static_cast<std::size_t>(row)] : -1;
}

bool CADTableMelange::OnEditStart(int col, int row) {
    if (!IsInside(col, row)) return false;
    if (texteCache(GetCellText(col, row)) && GetUserMode() == kModeEleve) return false;
    // A row whose kind was never set cannot be edited; this test also guards the index below.
    if (row >= static_cast<int>(m_rowKinds.size())) return false;
    const int kind = m_rowKinds[static_cast<std::size_t>(row)];
    return kind == 0 || kind == 2 || kind == 4;
}

bool CADTableMelange::OnEditFinish(int col, int row, const std::string& text, bool) {
    double valeur = 0.0;
    // The unit has to be read now, while the cell still holds its old text, because the bare
    // number overwrites it below.
    const std::string nombre = nombreSaisi(text, uniteCellule(GetCellText(col, row)));
    const bool refusee = !LireNombreSaisi(nombre, valeur);
    // Written on every finish, so an accepted amount also clears an earlier refusal.
    // OnEditContinue reads it to decide whether to move on.
    setProperty(kSaisieRefusee, refusee);
    if (refusee) {
        // Told once the editor has closed, so that the message box does not take its focus mid-commit.
        const std::string message = MessageNombreInvalide("Quantité", Trim(text));
        // The message is captured by value because the lambda runs after this function has
        // returned.
        QMetaObject::invokeMethod(
            this, [message] { ShowMessage(message, MessageKind::warning); }, Qt::QueuedConnection);
        return false;
    }
    // Position, text and cell are all updated before Notify, so an owner reacting to it finds the
    // new amount in place.
    m_editCol = col;
    m_editRow = row;
    m_currentText = nombre;
    SetCellText(col, row, nombre);
    Notify(kMsgEdition);
    return true;
}

bool CADTableMelange::OnEditContinue(int oldCol, int oldRow, int& newCol, int& newRow) {
    if (property(kSaisieRefusee).toBool()) {
        // The refusal counts once; cleared here, it does not block the next move.
        setProperty(kSaisieRefusee, false);
        return false;
    }
    // The edit was reported when it finished: told again, an owner would read back the rounded text it
    // has just written in the cell.
    m_editCol = oldCol;
    m_editRow = oldRow;
    // The cell below, as the grid kit proposes it; the grid never grows.
    newCol = oldCol;
    // On the last row the target stays the same and the result is false: with 5 rows, row 3 leads
    // to row 4, and row 4 leads nowhere.
    newRow = oldRow + 1 < rowCount() ? oldRow + 1 : oldRow;
    return newRow != oldRow;
}

std::unique_ptr<QMenu> CADTableMelange::OnMenuStart(int col, int row, int section) {
    if (section != kSectionCellules && section != kSectionEnTeteLignes) return nullptr;
    const std::string text = GetCellText(section == kSectionEnTeteLignes ? -1 : col, row);
    // Stricter than editing: hidden data lose the menu in every mode but kModeProf, whereas
    // OnEditStart locks them only in kModeEleve.
    if (texteCache(text) && GetUserMode() != kModeProf) return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    menu->addAction(QStringLiteral("Quantité..."))->setData(kMenuQuantite);
    return menu;
}

void CADTableMelange::OnMenuCommand(int, int row, int section, int item) {
    if (item != kMenuQuantite || (section != kSectionCellules && section != kSectionEnTeteLignes)) return;
    // The amount is in column 0, so the clicked column is ignored and a click on the row heading
    // works as one on the cell.
    m_editCol = 0;
    m_editRow = row;
    m_currentText = GetCellText(0, row);
    Notify(kMsgQuantite);
}

void CADTableMelange::resizeEvent(QResizeEvent* event) {
    setUpdatesEnabled(false);
    const int w = width() - 1;
    // Two thirds for the amounts and one third for the names: a width of 301 gives w = 300, split
    // into 200 and 100.
    if (columnCount() > 0) setColumnWidth(0, 2 * w / 3);
    SetSideHeadingWidth(w / 3);
    setUpdatesEnabled(true);
    CADTable::resizeEvent(event);
}

// --- distribution ----------------------------------------------------------------------------------------
int CADTableRepartition::ColumnCountForId(int id) {
    // Three common columns plus the constants OnSetup names: 3 + 4 pKa = 7, 3 + 6 log B = 9, and 3
    // + pKs + 6 log B = 10.
    switch (id) {
    case 10: return 7;
    case 11: return 9;
    case 12: return 10;
    case 13: return 3;
    default: return 3;
    }
}

void CADTableRepartition::OnSetup() {
    CADTable::OnSetup();
    horizontalHeader()->setDefaultSectionSize(70);
    SetTopHeadingHeight(17);
    SetSideHeadingWidth(0);
    // The id must be set before setup runs, since the columns and their headings are chosen here.
    const int id = GetNotificationId();
    SetCols(ColumnCountForId(id), true);
    SetCellText(0, -1, "Tracer ?");
    SetCellText(2, -1, "mole par L");
    switch (id) {
    case 10:
        SetCellText(1, -1, "Espèces");
        for (int k = 1; k <= 4; ++k)
            SetCellText(2 + k, -1, "pKa" + std::to_string(k));
        break;
    case 11:
        SetCellText(1, -1, "Espèces");
        for (int k = 1; k <= 6; ++k)
            SetCellText(2 + k, -1, "log B" + std::to_string(k));
        break;
    case 12:
        SetCellText(1, -1, "Espèces");
        SetCellText(3, -1, "pKs");
        for (int k = 1; k <= 6; ++k)
            SetCellText(3 + k, -1, "log B" + std::to_string(k));
        break;
    case 13:
        SetCellText(1, -1, "Système du");
        break;
    default:
        break;
    }
    SetDefaultAlignment(Qt::AlignCenter);
    m_growRows = false;
    m_rowsToAdd = 3;
    m_editingOrder = 1;
    // The columns share the grid's width: a name cut takes the room the numbers do not use.
    setProperty(kLargeursPartagees, true);
    // Rows get their check box and alignment as they are inserted, so this must be connected
    // before the grid is filled. A "0" is written only into an empty cell.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (int r = first; r <= last; ++r) {
            if (GetCellText(0, r).empty()) SetText(0, r, "0");
            SetCellType(0, r, kTypeCaseACocher);
            // Columns 0 and 1 depart from the centred default. Where no item exists yet, one is
            // created to carry the alignment, and setItem hands it to the table.
            for (int c = 0; c < 2; ++c)
                if (QTableWidgetItem* cell = item(r, c)) cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                else {
                    auto* fresh = new QTableWidgetItem;
                    fresh->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                    setItem(r, c, fresh);
                }
        }
    });
}

void CADTableRepartition::OnDClicked(int col, int) {
    // Columns 0 and 1 hold the check box and the name, which are not edited as text; OnEditStart
    // applies the same limit.
    if (col > 1) EditInPlace();
}

bool CADTableRepartition::OnEditStart(int col, int row) {
    if (texteCache(GetCellText(col, row)) && GetUserMode() == kModeEleve) return false;
    return IsInside(col, row) && col > 1;
}

bool CADTableRepartition::OnEditContinue(int oldCol, int oldRow, int& newCol, int& newRow) {
    // This grid reports the edit here, while CADTableMelange does so in OnEditFinish.
    m_editCol = oldCol;
    m_editRow = oldRow;
    Notify(kMsgEdition);
    // To the right, as the kit proposes it with this editing order; the grid never grows.
    newCol = oldCol + 1;
    newRow = oldRow;
    // Past the last column the move wraps: with 7 columns, (6, 2) leads to (0, 3). After the last
    // row IsInside makes it false.
    if (newCol >= columnCount()) {
        newCol = 0;
        newRow = oldRow + 1;
    }
    return IsInside(newCol, newRow);
}

void CADTableRepartition::resizeEvent(QResizeEvent* event) {
    setUpdatesEnabled(false);
    const int w = width() - 1;
    const int n = columnCount();
    if (n > 0) setColumnWidth(0, w / 7);
    if (n > 1) setColumnWidth(1, w / 6);
    if (n > 2) setColumnWidth(2, w / 7);
    // The first three columns take about 45% of the width and the constants share 54%. With w =
    // 700 and 7 columns, each constant gets 94. With 3 columns the loop does not run, so n - 3 is
    // never a zero divisor.
    for (int c = 3; c < n; ++c)
        setColumnWidth(c, static_cast<int>(0.54 * w / (n - 3)));
    setUpdatesEnabled(true);
    CADTable::resizeEvent(event);
}
