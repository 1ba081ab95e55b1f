/*
 * Drives the grid widgets, from the plain table to the spreadsheet-like and special ones, with
 * mouse and key events, and checks cell texts, widths, pixels, menus and the messages a grid sends
 * its owner. Host builds a grid in a shown window and records its GridMessage signals; many tests
 * clear that record just before the step they measure. Events go either straight to a chosen
 * widget or, through Utilisateur, to the window, which picks the receiver itself. Cell calls of
 * the grids take column then row, while Qt's setCurrentCell, item and index take row then column.
 * Tests that read or set the user mode or the clipboard act on state shared by the whole process.
 * The last test narrows texts to a width and needs no grid.
 */
#include "gui/ui/ADTable.h"

#include "core/app/UserMode.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/ADGrillesSpeciales.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"
#include "gui/ui/NombresEntiers.h"
#include "gui/ui/TexteTenu.h"

#include <QAction>
#include <QFontMetrics>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// One GridMessage as received: message code, id of the sending grid, parameter. It compares by
// value so that a whole recorded sequence can be checked, order included, with a single EXPECT_EQ
// on vectors.
struct Message {
    int message;
    int id;
    qint64 parameter;
    bool operator==(const Message& o) const {
        return std::tie(message, id, parameter) == std::tie(o.message, o.id, o.parameter);
    }
};

// GoogleTest finds this by argument-dependent lookup when an expectation fails, so it has to stay
// in the namespace of Message; without it a failure would print raw bytes.
std::ostream& operator<<(std::ostream& os, const Message& m) {
    return os << "{" << m.message << ", " << m.id << ", " << m.parameter << "}";
}

// A grid in a host window that records what the grid tells its owner.
template <typename Grid = CADTable> struct Host {
    // A negative cols or rows leaves the grid with the size its own set-up gave it, which the
    // spreadsheet and special grids are tested on. With create false the test calls CreateTable
    // itself. The signal is connected last, so messages sent during set-up are not in the record.
    explicit Host(int id, int cols = 3, int rows = 4, bool create = true) {
        host.resize(600, 400);
        host.show();
        if (create) grid.CreateTable(QRect(0, 0, 500, 300), &host, 1234, id, true);
        if (cols >= 0) grid.SetCols(cols, true);
        if (rows >= 0) grid.setRowCount(rows);
        QObject::connect(&grid, &CADTable::GridMessage,
                         [this](int m, int i, qint64 p) { messages.push_back({m, i, p}); });
    }
    // Null when no edit is open, which is how the tests tell that an edit was refused or has
    // ended. The template keyword is needed because the type of grid depends on the template
    // parameter.
    QLineEdit* editor() const { return grid.viewport()->template findChild<QLineEdit*>(); }
    // The event is sent straight to the target, whether or not it has the focus. Pending events
    // are then run, so work the grid posted for later is done before the test looks at the result.
    void key(QWidget* target, int k, const QString& text = QString()) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QCoreApplication::processEvents();
    }
    // Types a text into the current cell and ends the edit with a key.
    void type(const QString& text, int end) {
        // Key code 0 with a text acts as a plain character: it opens the editor, which setText
        // then fills whole, so the first character is not doubled. A failed ASSERT leaves this
        // helper but not the test that called it.
        key(&grid, 0, text.left(1));
        QLineEdit* e = editor();
        ASSERT_NE(e, nullptr) << "editing started";
        e->setText(text);
        key(e, end);
    }
    // Members are destroyed in reverse order, so the grid goes before the host handed to
    // CreateTable. The other way round, a host that is the grid's Qt parent would try to delete a
    // member that was never on the heap.
    QWidget host;
    Grid grid;
    std::vector<Message> messages;
};

TEST(ADTable, SetUpLook) {
    Host<> positive(5);
    Host<> negative(-1);
    // The third argument of CreateTable comes back as the object name; the fourth is the id that
    // the grid puts in its messages.
    EXPECT_EQ(positive.grid.objectName(), QStringLiteral("1234"));
    EXPECT_EQ(positive.grid.verticalHeader()->defaultSectionSize(), 17);
    EXPECT_EQ(positive.grid.horizontalHeader()->defaultSectionSize(), 70);
    EXPECT_EQ(positive.grid.horizontalHeader()->height(), 17);
    EXPECT_EQ(positive.grid.GetSideHeadingWidth(), 30);
    EXPECT_EQ(positive.grid.GetFocusFrameStyle(), 2);
    EXPECT_EQ(positive.grid.selectionMode(), QAbstractItemView::SingleSelection);
    // Left alignment only for a positive id; other grids keep the default alignment.
    EXPECT_TRUE(positive.grid.GetDefaultAlignment() & Qt::AlignLeft);
    EXPECT_FALSE(negative.grid.GetDefaultAlignment() & Qt::AlignLeft);

    // The Host constructor has already set the columns and rows, but before CreateTable here, so
    // both are set again after it. The last argument is false, where Host passes true.
    Host<> yellow(1, 3, 4, false);
    yellow.grid.CreateTable(QRect(0, 0, 300, 200), &yellow.host, 7, 1, false);
    yellow.grid.SetCols(3, true);
    yellow.grid.setRowCount(4);
    yellow.grid.setCurrentCell(0, 0);
    yellow.grid.resize(300, 200);
    const QImage image = yellow.grid.viewport()->grab().toImage();
    const QRect cell = yellow.grid.visualRect(yellow.grid.model()->index(1, 1));
    // Cell (1, 1) is empty and is not the current one, so its centre shows neither a glyph nor the
    // frame, just the background.
    EXPECT_EQ(image.pixelColor(cell.center()), CADTable::kFondJaune);
    // The current cell's red frame, and the grid area beyond the last cell.
    const QRect current = yellow.grid.visualRect(yellow.grid.model()->index(0, 0));
    // With the sizes checked above, the cells are 3 * 70 = 210 pixels wide and 4 * 17 = 68 high,
    // less than the viewport of a 300 by 200 grid. The point three pixels from its lower right
    // corner therefore lies outside the cells.
    EXPECT_EQ(image.pixelColor(current.left(), current.center().y()), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() - 3), CADTable::kFondGrille);
}

// Each row types "12,5" in a start cell, ends the edit with a key and checks where editing goes
// on. The start and expected cells are given column first.
TEST(ADTable, EditingTable) {
    struct Case {
        const char* name;
        int order;
        bool growRows;
        bool growCols;
        int startCol, startRow;
        int endKey;
        int expectCol, expectRow; // the cell edited next, -1 when editing stopped
        int rows, cols;           // the grid's size afterwards
    };
    // The grid starts with 4 rows and 3 columns. Row growth adds 3 rows, giving 7, when an edit
    // ends in the last row or the one before it; the move down then finds a row below and does not
    // wrap. Column growth adds a single column, giving 4.
    const Case cases[] = {
        {"Enter moves down", 0, false, false, 1, 0, Qt::Key_Return, 1, 1, 4, 3},
        // Tab goes along the row whatever the editing order, Shift+Tab back along it (FamilyGridTabsAlongTheRow).
        {"Tab moves along the row", 0, false, false, 1, 0, Qt::Key_Tab, 2, 0, 4, 3},
        {"Tab from the last column to the next row", 0, false, false, 2, 1, Qt::Key_Tab, 0, 2, 4, 3},
        {"Tab from the last cell to the first", 0, false, false, 2, 3, Qt::Key_Tab, 0, 0, 4, 3},
        {"Shift+Tab moves back along the row", 0, false, false, 1, 2, Qt::Key_Backtab, 0, 2, 4, 3},
        {"Shift+Tab from the first column to the row above", 1, false, false, 0, 2, Qt::Key_Backtab, 2, 1, 4, 3},
        {"last row goes to the next column's top", 0, false, false, 1, 3, Qt::Key_Return, 2, 0, 4, 3},
        {"last cell wraps to the first", 0, false, false, 2, 3, Qt::Key_Return, 0, 0, 4, 3},
        {"order right", 1, false, false, 0, 1, Qt::Key_Return, 1, 1, 4, 3},
        {"order right, last column to the next row", 1, false, false, 2, 1, Qt::Key_Return, 0, 2, 4, 3},
        {"growth in the last-but-one row, then down", 0, true, false, 0, 2, Qt::Key_Return, 0, 3, 7, 3},
        {"growth in the last row continues down, no wrap", 0, true, false, 0, 3, Qt::Key_Return, 0, 4, 7, 3},
        {"column growth", 1, false, true, 2, 0, Qt::Key_Return, 3, 0, 4, 4},
        {"Esc gives the edit up", 0, false, false, 1, 1, Qt::Key_Escape, -1, -1, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host<> h(9);
        h.grid.m_editingOrder = c.order;
        h.grid.m_growRows = c.growRows;
        h.grid.m_growCols = c.growCols;
        h.grid.setCurrentCell(c.startRow, c.startCol);
        // Setting the current cell may itself be reported, so the record is emptied here; what
        // follows comes from the typed edit alone.
        h.messages.clear();
        h.type(QStringLiteral("12,5"), c.endKey);
        // Esc has its own checks and skips the rest: no text is stored, no editor stays open and
        // no message is sent, so the expected cell of -1, -1 is never compared.
        if (c.endKey == Qt::Key_Escape) {
            EXPECT_EQ(h.grid.GetCellText(c.startCol, c.startRow), "") << "the cell keeps its text";
            EXPECT_EQ(h.editor(), nullptr);
            EXPECT_TRUE(h.messages.empty()) << "nothing is reported";
            continue;
        }
        EXPECT_EQ(h.grid.GetCellText(c.startCol, c.startRow), "12,5");
        // m_editCol and m_editRow still name the cell whose edit has just ended, although the
        // editor is already open on the next one. An owner handling the edit message can therefore
        // read which cell changed.
        EXPECT_EQ(h.grid.m_editCol, c.startCol);
        EXPECT_EQ(h.grid.m_editRow, c.startRow);
        EXPECT_EQ(h.grid.rowCount(), c.rows);
        EXPECT_EQ(h.grid.columnCount(), c.cols);
        const Message edition{CADTable::kMsgEdition, 9, 0};
        // An ASSERT, because front() on an empty vector is undefined; the test has to stop here if
        // nothing was recorded.
        ASSERT_FALSE(h.messages.empty());
        EXPECT_EQ(h.messages.front(), edition);
        // Finish, then continue: two edit messages, then the new current cell.
        EXPECT_EQ(h.messages.size(), 3u);
        // EXPECT does not stop the test, so the size is tested again before indexing. A short
        // record then fails cleanly instead of being read past its end.
        if (h.messages.size() == 3u) {
            EXPECT_EQ(h.messages[1], edition);
            EXPECT_EQ(h.messages[2], (Message{CADTable::kMsgCelluleCourante, 9, 0}));
        }
        EXPECT_EQ(h.grid.currentColumn(), c.expectCol);
        EXPECT_EQ(h.grid.currentRow(), c.expectRow);
        EXPECT_NE(h.editor(), nullptr) << "editing goes on in the next cell";
    }
}

// A grid given a maximum grows by its rows to add up to it, then no more; editing goes on down to its last row.
TEST(ADTable, GrowthStopsAtTheMaximumRows) {
    // The first Return is in row 2 of 4: 4 + 3 would be 7, but m_maxRows keeps it to 5 and editing
    // moves to row 3. The second leaves row 3, again the last but one, with no growth left. "3"
    // thus lands in row 4, the last row.
    Host<> h(9);
    h.grid.m_growRows = true;
    h.grid.m_maxRows = 5;
    h.grid.setCurrentCell(2, 0);
    h.type(QStringLiteral("1"), Qt::Key_Return);
    EXPECT_EQ(h.grid.rowCount(), 5) << "4 rows and 3 to add, kept to 5";
    h.type(QStringLiteral("2"), Qt::Key_Return);
    h.type(QStringLiteral("3"), Qt::Key_Return);
    EXPECT_EQ(h.grid.rowCount(), 5);
    EXPECT_EQ(h.grid.GetCellText(0, 4), "3");
}

// Keys typed as a user types them, each to the widget that has the focus.
void tape(const QString& texte) {
    // The focus widget is asked for again at each character, because the first one opens an editor
    // that takes the focus and the next must go there. Characters outside Latin-1 cannot be typed
    // this way: toLatin1 turns them into 0.
    for (const QChar c : texte)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// After an edit given up with Esc, the first key on another cell must both open an editor and
// appear in it. The next cell is reached once by an arrow and once by a click, as the two move the
// focus differently.
TEST(ADTable, TypingAfterEscKeepsTheFirstCharacter) {
    for (const bool souris : {false, true}) {
        SCOPED_TRACE(souris ? "the next cell clicked" : "the next cell reached with an arrow");
        Host<> h(9);
        // Without an active window QApplication::focusWidget is null, and the key clicks below
        // would have no receiver.
        QApplication::setActiveWindow(&h.host);
        h.grid.setFocus();
        h.grid.setCurrentCell(1, 1);
        tape(QStringLiteral("ab"));
        ASSERT_NE(h.editor(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(h.grid.GetCellText(1, 1), "") << "Esc gives the edit up";
        // The click goes to column 2, row 2; the arrow goes down from row 1 in column 1. Both end
        // in row 2, which is why the last check changes the column but not the row.
        if (souris)
            QTest::mouseClick(h.grid.viewport(), Qt::LeftButton, {},
                              h.grid.visualRect(h.grid.model()->index(2, 2)).center());
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        tape(QStringLiteral("cd"));
        // The cast gives null if the focus is still on the grid, that is, if typing "cd" opened no
        // editor. A lost first character would show as "d" in the next check.
        auto* editeur = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editeur, nullptr) << "typing starts an edit";
        EXPECT_EQ(editeur->text(), QStringLiteral("cd")) << "no character is lost";
        QTest::keyClick(editeur, Qt::Key_Return);
        EXPECT_EQ(h.grid.GetCellText(souris ? 2 : 1, 2), "cd");
    }
}

// Mouse and keys go through the host's window, as the platform delivers them: each reaches the widget under
// the pointer or with the focus, an editor over its cell included.
struct Utilisateur {
    // Holds references to a Host's window and grid, so it must not outlive that Host.
    QWidget& host;
    CADTable& grid;
    // Gives the cell's centre in window coordinates, since the events are sent to the window and
    // not to the viewport, whose origin is shifted by the headings.
    QPoint point(int col, int row) const {
        return grid.viewport()->mapTo(&host, grid.visualRect(grid.model()->index(row, col)).center());
    }
    // windowHandle is null until the native window exists; Host shows its window in the
    // constructor, before any of these are used.
    void clic(int col, int row) { QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, point(col, row)); }
    void doubleClic(int col, int row) { QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, {}, point(col, row)); }
    void touche(Qt::Key key) { QTest::keyClick(host.windowHandle(), key); }
    void tape(const QString& texte) {
        for (const QChar c : texte)
            QTest::keyClick(host.windowHandle(), c.toLatin1());
    }
};

// Run for both kinds of grid, as they must agree on when typing replaces a text and when it adds
// to it. A failed ASSERT ends the remaining cases of that grid.
template <typename Grid> void typingOnCells() {
    // The gestures named suite... reach the cell by Enter from the one above, with its editor
    // already open, and then do nothing more, click, double-click or press F2.
    enum Geste { clic, clicCourante, suite, suiteClic, doubleClic, f2, suiteF2, suiteDoubleClic };
    // The expected text tells the two ways of editing apart: typing "0.1" over "0.0" gives "0.1"
    // when the text is replaced and "0.00.1" when the caret stands after it. After Esc the cell
    // reads "0.0" again in both.
    struct Case {
        const char* name;
        Geste geste;
        Qt::Key fin;
        const char* attendu;
    };
    // The cell holds "0.0"; "0.1" is typed.
    const Case cases[] = {
        {"a clicked cell", clic, Qt::Key_Return, "0.1"},
        {"the current cell clicked", clicCourante, Qt::Key_Return, "0.1"},
        {"the cell reached by Enter", suite, Qt::Key_Return, "0.1"},
        {"the cell reached by Enter, then clicked", suiteClic, Qt::Key_Return, "0.1"},
        {"a double click edits in place", doubleClic, Qt::Key_Return, "0.00.1"},
        {"F2 edits in place", f2, Qt::Key_Return, "0.00.1"},
        {"F2 on the cell reached by Enter", suiteF2, Qt::Key_Return, "0.00.1"},
        {"a double click on the cell reached by Enter", suiteDoubleClic, Qt::Key_Return, "0.00.1"},
        {"Esc gives up an edit in place", f2, Qt::Key_Escape, "0.0"},
        {"Esc gives up a replacing edit", clicCourante, Qt::Key_Escape, "0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host<Grid> h(9, 3, 4);
        QApplication::setActiveWindow(&h.host);
        // Keys sent to the window reach its focus widget, so the test waits until the window
        // system has really made it active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&h.host));
        Utilisateur u{h.host, h.grid};
        h.grid.setFocus();
        h.grid.SetCellText(1, 1, "0.0");
        h.grid.setCurrentCell(0, 0);
        switch (c.geste) {
        // Makes the cell current first and then falls through to the same click, so the two cases
        // differ just in whether the click also moves the current cell.
        case clicCourante:
            h.grid.setCurrentCell(1, 1);
            [[fallthrough]];
        case clic:
            u.clic(1, 1);
            break;
        case doubleClic:
            u.doubleClic(1, 1);
            break;
        case f2:
            h.grid.setCurrentCell(1, 1);
            u.touche(Qt::Key_F2);
            break;
        // Shared by the four suite gestures. "7" is typed in column 1, row 0, and Enter opens an
        // editor on row 1, over "0.0". The extra gesture then acts on a cell that is already being
        // edited.
        default:
            h.grid.setCurrentCell(0, 1);
            u.tape(QStringLiteral("7"));
            u.touche(Qt::Key_Return);
            QCoreApplication::processEvents();
            ASSERT_EQ(h.grid.currentColumn(), 1);
            ASSERT_EQ(h.grid.currentRow(), 1);
            ASSERT_NE(h.editor(), nullptr) << "editing went on below";
            if (c.geste == suiteClic) u.clic(1, 1);
            if (c.geste == suiteF2) u.touche(Qt::Key_F2);
            if (c.geste == suiteDoubleClic) u.doubleClic(1, 1);
            break;
        }
        // Whatever the gesture, it must leave column 1, row 1 current; otherwise the typing below
        // would change another cell and the text check would mislead.
        ASSERT_EQ(h.grid.currentColumn(), 1);
        ASSERT_EQ(h.grid.currentRow(), 1);
        u.tape(QStringLiteral("0.1"));
        u.touche(c.fin);
        QCoreApplication::processEvents();
        EXPECT_EQ(h.grid.GetCellText(1, 1), c.attendu);
    }
}

TEST(ADTable, TypingReplacesASelectedCellAndEditsInPlaceOnDoubleClickOrF2) {
    {
        SCOPED_TRACE("grid");
        typingOnCells<CADTable>();
    }
    {
        SCOPED_TRACE("spreadsheet-like grid");
        typingOnCells<CADExcel>();
    }
}

TEST(ADTable, ReadOnlyKindMouseAndDoubleClick) {
    Host<> h(3);
    // The kind is set for the column and not for a cell, so the writable column 0 can be used for
    // comparison further down. SetCellText still writes to a read-only column; the refusal
    // concerns the user's input.
    h.grid.SetColumnKind(1, CADTable::kColonneLectureSeule);
    h.grid.SetCellText(1, 1, "fixe");
    h.grid.setCurrentCell(1, 1);
    h.messages.clear();
    h.key(&h.grid, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(h.editor(), nullptr) << "kind 10 refuses the keyboard";

    const QPoint at = h.grid.visualRect(h.grid.model()->index(1, 1)).center();
    // The double click is sent alone, without the press and release that a real one begins with.
    // The record can therefore hold just the double click message, which is sent even though no
    // editor opens.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, h.grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.grid.viewport(), &dbl);
    EXPECT_EQ(h.editor(), nullptr) << "and the double click";
    EXPECT_EQ(h.messages, std::vector<Message>({{CADTable::kMsgDoubleClic, 3, 0}}));

    h.messages.clear();
    // Row 2, column 0 in Qt's order, the same cell that SetCellText(0, 2, ...) fills below in the
    // grid's order.
    const QPoint other = h.grid.visualRect(h.grid.model()->index(2, 0)).center();
    QMouseEvent press(QEvent::MouseButtonPress, other, h.grid.viewport()->mapToGlobal(other), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, other, h.grid.viewport()->mapToGlobal(other), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(h.grid.viewport(), &press);
    QApplication::sendEvent(h.grid.viewport(), &release);
    // The press moves the current cell and the click follows, so an owner hears of the new cell
    // first. m_clickCol and m_clickRow carry the position, which the message itself does not.
    EXPECT_EQ(h.messages, std::vector<Message>({{CADTable::kMsgCelluleCourante, 3, 0}, {CADTable::kMsgClic, 3, 0}}));
    EXPECT_EQ(h.grid.m_clickCol, 0);
    EXPECT_EQ(h.grid.m_clickRow, 2);

    // An editable column opens from a double click with the cell's text.
    h.grid.SetCellText(0, 2, "7");
    QMouseEvent dbl2(QEvent::MouseButtonDblClick, other, h.grid.viewport()->mapToGlobal(other), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.grid.viewport(), &dbl2);
    ASSERT_NE(h.editor(), nullptr);
    EXPECT_EQ(h.editor()->text(), QStringLiteral("7"));
}

TEST(ADTable, CellAccessValuesAndDeletion) {
    // Five columns and three rows, so column 5 and row 3 are the first positions outside.
    Host<> h(1, 5, 3);
    // The calls go through the base class, the interface by which code that does not know the
    // widget writes to a grid.
    CGrilleCellules& cells = h.grid;
    // Outside the grid nothing is written and an empty text is read.
    cells.SetCellText(5, 0, "x");
    cells.SetCellText(0, 3, "x");
    // -2 and not -1: index -1 is a valid address, that of the headings, as the tests of the other
    // grids show.
    cells.SetCellText(-2, 0, "x");
    EXPECT_EQ(cells.GetCellText(5, 0), "");
    EXPECT_EQ(cells.GetCellText(0, -5), "");

    // The value of a cell is computed from its text: "2*3" gives 6, and a comma counts as a
    // decimal point, so "0,5" gives 0.5. A text with no leading number, or an empty one, gives 0.
    struct ValueCase {
        const char* text;
        double value;
    };
    // References: hand-evaluated expressions; texts the evaluator refuses give their leading number.
    const ValueCase values[] = {{"2*3", 6}, {"abc", 0}, {"3 mol", 3}, {"0,5", 0.5}, {"", 0}, {"1.5E+003", 1500},
                                {"2^3", 8}};
    for (const ValueCase& v : values) {
        h.grid.SetCellText(0, 0, v.text);
        EXPECT_DOUBLE_EQ(h.grid.GetCellValue(0, 0), v.value) << v.text;
    }
    // Without a text of its own, a number is written with three decimals and an exponent of three
    // digits.
    h.grid.SetCellNumber(1, 0, 0.000123);
    EXPECT_EQ(h.grid.GetCellText(1, 0), "1.230E-004");

    for (int c = 0; c < 5; ++c)
        h.grid.SetCellText(c, 1, std::to_string(c));
    // The colour is a number with red in its lowest byte, so 0x0000FF is pure red, the QColor(255,
    // 0, 0) checked below.
    h.grid.SetCellTextColour(0, 1, 0x0000FF);
    // Both bounds are included: columns 1 and 2 go, and the texts "0", "3" and "4" are left side
    // by side.
    h.grid.DeleteCols(1, 2);
    EXPECT_EQ(h.grid.columnCount(), 3);
    EXPECT_EQ(h.grid.GetCellText(0, 1), "0");
    EXPECT_EQ(h.grid.GetCellText(1, 1), "3");
    EXPECT_EQ(h.grid.GetCellText(2, 1), "4");
    h.grid.DeleteCols(2, 99);
    EXPECT_EQ(h.grid.columnCount(), 2) << "a last column past the end is lowered";
    // A first column beyond the last one asked for, or a range wholly outside the grid, deletes
    // nothing.
    h.grid.DeleteCols(3, 2);
    h.grid.DeleteCols(5, 6);
    EXPECT_EQ(h.grid.columnCount(), 2);

    // Texts move up but colours stay with their position. Row 1 held the red cell and "0", "3";
    // after the deletion its texts are in row 0 while the red is still found in row 1.
    h.grid.DeleteRows(0, 0);
    EXPECT_EQ(h.grid.rowCount(), 2);
    EXPECT_EQ(h.grid.GetCellText(1, 0), "3") << "texts move up";
    EXPECT_EQ(h.grid.item(1, 0)->foreground().color(), QColor(255, 0, 0)) << "other properties stay";

    Host<> f(1, 2, 5);
    f.grid.SetCellText(0, 1, "a");
    f.grid.SetCellText(0, 3, "b");
    f.grid.SetCellText(1, 0, "z");
    // An empty cell takes the nearest text above it. In column 0, row 2 gets "a" and row 4 gets
    // "b", while row 0 has nothing above and stays empty; in column 1 the "z" of row 0 runs down
    // to the end.
    f.grid.FillEmptyCells();
    const std::vector<std::string> col0{"", "a", "a", "b", "b"};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(f.grid.GetCellText(0, r), col0[static_cast<std::size_t>(r)]);
        EXPECT_EQ(f.grid.GetCellText(1, r), "z");
    }
    f.grid.FillAll("0");
    EXPECT_EQ(f.grid.GetCellText(1, 4), "0");
}

// A number shown reads back exact until its own text changes: typed in the cell or the field, written by
// other means, or moved with its row. A typed value shows its digits where the text given would round it; a
// computed one shows rounded.
TEST(ADTable, ShownNumbersKeepTheirExactValueUntilEdited) {
    struct Case {
        double exacte;
        const char* texte; // given with the value
        const char* montre;
    };
    // 0.0125 given with "0.013" shows as "0.0125", since its few digits can be written in full;
    // 12345.6 keeps the exponent form but gains its missing digits. One third has no short form,
    // so the given "0.333" is shown as it is.
    const Case cases[] = {
        {0.0125, "0.013", "0.0125"}, {0.0105, "0.011", "0.0105"},   {12345.6, "1.235E+004", "1.23456E+004"},
        {298.15, "298", "298.15"},   {1.0 / 3.0, "0.333", "0.333"}, {2e4 / 3.0, "6.667E+003", "6.667E+003"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.montre);
        Host<> h(9, 2, 3);
        // Three cells with the same value: row 0 is left alone, row 1 is typed over and row 2 is
        // overwritten by the program.
        h.grid.SetCellNumber(0, 0, c.exacte, c.texte);
        h.grid.SetCellNumber(0, 1, c.exacte, c.texte);
        h.grid.SetCellNumber(0, 2, c.exacte, c.texte);
        EXPECT_EQ(h.grid.GetCellText(0, 0), c.montre);
        double v = 0.0;
        EXPECT_TRUE(h.grid.GetCellNumber(0, 0, v));
        // Compared with == on purpose: the stored double must come back unchanged, which a value
        // parsed again from "0.333" would not be.
        EXPECT_EQ(v, c.exacte);
        // Typed over, even with the same digits plus one: read as typed.
        h.grid.setCurrentCell(1, 0);
        h.type(QString::fromUtf8(c.montre) + QStringLiteral("1"), Qt::Key_Return);
        EXPECT_EQ(h.grid.GetCellText(0, 1), std::string(c.montre) + "1");
        EXPECT_FALSE(h.grid.GetCellNumber(0, 1, v));
        // The text written is the very one already shown, and the exact value is dropped all the
        // same. What counts is the act of writing, not a difference in the text.
        h.grid.SetCellText(0, 2, c.montre);
        EXPECT_FALSE(h.grid.GetCellNumber(0, 2, v)) << "a plain write forgets the value";
        // The exact value travels with its row: row 2 now has it, and row 0 has the plain text
        // that was in row 2, so no number is found there.
        h.grid.SwapRows(0, 2);
        EXPECT_TRUE(h.grid.GetCellNumber(0, 2, v));
        EXPECT_EQ(v, c.exacte);
        EXPECT_FALSE(h.grid.GetCellNumber(0, 0, v));

        QLineEdit champ;
        // The same rule for a line edit: the value is found as long as the text is the one written
        // with it, and setText with another text ends that.
        AfficherNombre(&champ, c.exacte, c.texte);
        EXPECT_EQ(champ.text().toStdString(), c.montre);
        EXPECT_TRUE(NombreAffiche(&champ, v));
        EXPECT_EQ(v, c.exacte);
        champ.setText(QStringLiteral("2"));
        EXPECT_FALSE(NombreAffiche(&champ, v));
    }
}

TEST(ADTable, CellTypesForOwners) {
    Host<> h(1, 3, 3);
    h.grid.SetCellType(0, 0, h.grid.GetButtonCellType());
    h.grid.SetCellText(0, 0, "Choisir");
    h.grid.SetCellType(1, 0, h.grid.GetRadioCellType());
    // The labels of the radio cell are set apart from its text, one per line, while the text "1"
    // holds its state. The cell must already have an item here, as item() gives null for one
    // without.
    h.grid.item(0, 1)->setData(CADTable::kCellLabelRole, QStringLiteral("oui\nnon"));
    h.grid.SetCellText(1, 0, "1");
    std::vector<std::tuple<int, int, int>> clicks;
    QObject::connect(&h.grid, &CADTable::CellTypeClicked,
                     [&](int c, int r, int t) { clicks.emplace_back(c, r, t); });
    const QPoint at = h.grid.visualRect(h.grid.model()->index(0, 0)).center();
    // The release alone is sent, and it is enough to report the click, with column, row and cell
    // type.
    QMouseEvent release(QEvent::MouseButtonRelease, at, h.grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(h.grid.viewport(), &release);
    EXPECT_EQ(clicks, (std::vector<std::tuple<int, int, int>>{{0, 0, h.grid.GetButtonCellType()}}));
    // The four registered types are distinct from the normal cell.
    std::vector<int> types{h.grid.GetLegendeCellType(), h.grid.GetRadioCellType(), h.grid.GetEllipsisCellType(),
                           h.grid.GetButtonCellType()};
    std::sort(types.begin(), types.end());
    // After sorting, equal values would be neighbours and unique would return an earlier position
    // than the end; reaching the end means no two types are the same.
    EXPECT_EQ(std::unique(types.begin(), types.end()), types.end());
    EXPECT_EQ(std::count(types.begin(), types.end(), CADTable::kTypeNormal), 0);
    h.grid.resize(400, 200);
    // Grabbing the viewport makes the button and radio cells draw themselves, so their painting
    // code is run; the look itself is not compared.
    EXPECT_FALSE(h.grid.viewport()->grab().toImage().isNull());
}

// --- spreadsheet-like grid -----------------------------------------------------------------------------------
QStringList menuTexts(QMenu* menu) {
    // A null menu gives an empty list, and a separator is written "-", so that a whole menu can be
    // compared as one list.
    QStringList texts;
    if (!menu) return texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

TEST(ADExcel, HeadingsByIdAndStoredHeadings) {
    Host<CADExcel> letters(-1, -1, -1);
    EXPECT_EQ(letters.grid.columnCount(), 10);
    EXPECT_EQ(letters.grid.rowCount(), 100);
    EXPECT_EQ(letters.grid.GetFocusFrameStyle(), 1);
    // The ten columns of the set-up end at J; 60 are needed to reach the two-letter headings up to
    // index 52.
    letters.grid.SetCols(60, true);
    // The letters count without a zero: after Z at 25 comes AA at 26, and AZ at 26 + 25 = 51 is
    // followed by BA at 52.
    const std::pair<int, const char*> names[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}};
    for (const auto& [col, name] : names)
        EXPECT_EQ(letters.grid.HeadingText(Qt::Horizontal, col), QString::fromLatin1(name));
    EXPECT_EQ(letters.grid.HeadingText(Qt::Vertical, 0), QStringLiteral("1"));
    EXPECT_EQ(letters.grid.HeadingText(Qt::Vertical, 99), QStringLiteral("100"));

    // With id 5, unlike -1, the headings are blank until one is written. Row -1 is the heading
    // row.
    Host<CADExcel> plain(5, -1, -1);
    EXPECT_EQ(plain.grid.HeadingText(Qt::Horizontal, 0), QString());
    plain.grid.SetCellText(0, -1, "V (mL)");
    EXPECT_EQ(plain.grid.HeadingText(Qt::Horizontal, 0), QStringLiteral("V (mL)"));

    // Storing a heading past the stored list appends it.
    letters.grid.SetColHeadings({"x", "y"});
    // The list has two entries, so index 5 is past its end and "z" goes to index 2, with no gap
    // left between. An index inside the list, as 1 below, replaces its entry.
    letters.grid.SetColHeading(5, "z");
    EXPECT_EQ(letters.grid.GetColHeadings(), std::vector<std::string>({"x", "y", "z"}));
    EXPECT_EQ(letters.grid.HeadingText(Qt::Horizontal, 2), QStringLiteral("z"));
    letters.grid.SetColHeading(1, "Y");
    EXPECT_EQ(letters.grid.GetColHeadings(), std::vector<std::string>({"x", "Y", "z"}));
    Host<CADExcel> few(-1, -1, -1);
    few.grid.SetCols(1, true);
    few.grid.SetColHeadings({"a", "b", "c"});
    EXPECT_EQ(few.grid.columnCount(), 3) << "raised to the list's size";

    // Insertion leaves the stored headings where they were.
    letters.grid.SetColHeading(3, "d");
    // The columns from 1 on move right, but the stored headings belong to positions: "d" is still
    // over index 3, above what was column 2.
    letters.grid.InsertColBefore(1);
    EXPECT_EQ(letters.grid.HeadingText(Qt::Horizontal, 3), QStringLiteral("d"));
}

TEST(ADExcel, MenusBySelectionShape) {
    Host<CADExcel> h(-1, -1, -1);
    const QStringList base{QStringLiteral("Couper"), QStringLiteral("Copier"), QStringLiteral("Coller")};
    struct Case {
        const char* name;
        int c1, r1, c2, r2;
        QStringList extra;
    };
    const Case cases[] = {
        {"one cell", 1, 1, 1, 1, {}},
        {"one column",
         1, 1, 1, 4,
         {QStringLiteral("-"), QStringLiteral("Recopier vers le bas"), QStringLiteral("Incrémenter"),
          QStringLiteral("Compléter")}},
        {"one row", 0, 2, 3, 2, {QStringLiteral("-"), QStringLiteral("Recopier vers la droite")}},
        {"a block", 0, 0, 2, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.grid.setCurrentCell(c.r1, c.c1);
        h.grid.SelectRange(c.c1, c.r1, c.c2, c.r2);
        // The clicked cell is in each case the first of the range, so it is the shape of the
        // selection that decides the extra entries. One column offers the downward fills, one row
        // the fill to the right, a block or a single cell neither.
        auto menu = h.grid.BuildMenu(c.c1, c.r1, CADTable::kSectionCellules);
        EXPECT_EQ(menuTexts(menu.get()), base + c.extra);
    }
    // The object returned by BuildMenu lives until the end of the whole expression, so menuTexts
    // reads the menu before it is destroyed.
    EXPECT_EQ(menuTexts(h.grid.BuildMenu(0, -1, CADTable::kSectionEnTeteColonnes).get()),
              QStringList({"Format", "-", "Supprimer la colonne", "-", "Insérer une colonne avant",
                           "Insérer une colonne après"}));
    EXPECT_EQ(menuTexts(h.grid.BuildMenu(-1, 0, CADTable::kSectionEnTeteLignes).get()),
              QStringList({"Supprimer la ligne", "-", "Insérer une ligne avant", "Insérer une ligne après"}));
    // With -1 in a switch, the menu of that heading is not built at all, and callers get a null
    // they must test for.
    h.grid.m_colMenuSwitch = -1;
    h.grid.m_rowMenuSwitch = -1;
    EXPECT_EQ(h.grid.BuildMenu(0, -1, CADTable::kSectionEnTeteColonnes), nullptr);
    EXPECT_EQ(h.grid.BuildMenu(-1, 0, CADTable::kSectionEnTeteLignes), nullptr);

    // "Format" reaches the owner as 3232 with the column.
    h.grid.m_colMenuSwitch = 0;
    h.messages.clear();
    h.grid.RunMenuCommand(4, -1, CADTable::kSectionEnTeteColonnes, CADExcel::kMenuFormat);
    EXPECT_EQ(h.messages, std::vector<Message>({{CADTable::kMsgFormatColonne, -1, 4}}));
}

TEST(ADExcel, FillCommandsAndInsertion) {
    Host<CADExcel> h(-1, -1, -1);
    // The current cell is set first, because setting it changes the selection as well and would
    // undo a range selected before.
    const auto select = [&](int c1, int r1, int c2, int r2) {
        h.grid.setCurrentCell(r1, c1);
        h.grid.SelectRange(c1, r1, c2, r2);
    };
    h.grid.SetCellText(0, 0, "1");
    h.grid.SetCellText(0, 1, "2");
    h.grid.SetCellText(0, 2, "quoi");
    // The first two cells give the start and the step: 1 then 2 means a step of 1, so row 2
    // becomes 3.000 and its text "quoi" is overwritten.
    select(0, 0, 0, 2);
    h.grid.RunMenuCommand(0, 0, CADTable::kSectionCellules, CADExcel::kMenuIncrementer);
    EXPECT_EQ(h.grid.GetCellText(0, 2), "3.000");

    h.grid.SetCellText(1, 0, "0");
    h.grid.SetCellText(1, 4, "8");
    // The end cells hold 0 and 8, four steps apart, so the step is 2 and the three cells between
    // become 2.000, 4.000 and 6.000.
    select(1, 0, 1, 4);
    h.grid.RunMenuCommand(1, 0, CADTable::kSectionCellules, CADExcel::kMenuCompleter);
    EXPECT_EQ(h.grid.GetCellText(1, 1), "2.000");
    EXPECT_EQ(h.grid.GetCellText(1, 2), "4.000");
    EXPECT_EQ(h.grid.GetCellText(1, 3), "6.000");
    EXPECT_EQ(h.grid.GetCellText(1, 4), "8") << "the end cells keep their texts";

    // A two-row selection changes nothing.
    h.grid.SetCellText(2, 0, "5");
    h.grid.SetCellText(2, 1, "6");
    h.grid.SetCellText(2, 2, "x");
    // Row 2 lies just below the selection; its "x" would be lost if either command wrote beyond
    // the selected rows.
    select(2, 0, 2, 1);
    h.grid.IncrementDown();
    h.grid.InterpolateDown();
    EXPECT_EQ(h.grid.GetCellText(2, 2), "x");

    // The first cell is copied over the others, filled or not: "5" replaces "6" and "x" and
    // reaches the empty row 3. FillRight then does the same along row 0, from column 2 to column
    // 5.
    select(2, 0, 2, 3);
    h.grid.FillDown();
    EXPECT_EQ(h.grid.GetCellText(2, 3), "5");
    select(2, 0, 5, 0);
    h.grid.FillRight();
    EXPECT_EQ(h.grid.GetCellText(5, 0), "5");

    h.grid.InsertColAfter(9);
    EXPECT_EQ(h.grid.columnCount(), 11) << "after the last column: appended";
    // There are now 11 columns, the last being index 10. Inserting before 11 is ignored, whereas
    // inserting a row after 500 below is treated as adding one at the end, giving 101.
    h.grid.InsertColBefore(11);
    h.grid.DeleteColAt(-1);
    EXPECT_EQ(h.grid.columnCount(), 11) << "past the ends: nothing";
    h.grid.InsertRowAfter(500);
    EXPECT_EQ(h.grid.rowCount(), 101);
    // The new row pushes "1" down to row 1, and deleting that row brings it back up to row 0.
    h.grid.InsertRowAt(0);
    EXPECT_EQ(h.grid.GetCellText(0, 1), "1");
    h.grid.DeleteRowAt(0);
    EXPECT_EQ(h.grid.GetCellText(0, 0), "1");
}

TEST(ADExcel, ClipboardRoundTripAndEdges) {
    Host<CADExcel> h(-1, 3, 3);
    h.grid.SetCellText(0, 0, "a");
    h.grid.SetCellText(1, 0, "b");
    h.grid.SetCellText(0, 1, "c");
    h.grid.SetCellText(1, 1, "");
    h.grid.setCurrentCell(0, 0);
    h.grid.SelectRange(0, 0, 1, 1);
    h.grid.RunMenuCommand(0, 0, CADTable::kSectionCellules, CADExcel::kMenuCopier);
    // Tabs stand between cells and a line break ends each row, the last one too. The empty cell
    // keeps its place: "c" is followed by a tab with nothing after it.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\tb\nc\t\n"));

    h.grid.setCurrentCell(1, 1);
    h.grid.RunMenuCommand(1, 1, CADTable::kSectionCellules, CADExcel::kMenuColler);
    EXPECT_EQ(h.grid.GetCellText(1, 1), "a");
    EXPECT_EQ(h.grid.GetCellText(2, 1), "b");
    EXPECT_EQ(h.grid.GetCellText(1, 2), "c");

    // A block larger than the grid is cut at its edges.
    h.grid.setCurrentCell(2, 2);
    // Pasting at the last cell leaves room for a single value, so "1" is kept and the other five
    // are dropped; a paste does not add rows or columns. The block is given with \r\n line ends,
    // unlike the grid's own copies.
    h.grid.PasteText(QStringLiteral("1\t2\t3\r\n4\t5\t6\r\n"));
    EXPECT_EQ(h.grid.GetCellText(2, 2), "1");
    EXPECT_EQ(h.grid.columnCount(), 3);
    EXPECT_EQ(h.grid.rowCount(), 3);

    h.grid.setCurrentCell(0, 0);
    h.grid.SelectRange(0, 0, 0, 1);
    // Column 0 still holds "a" and "c", untouched by the two pastes, which began further right.
    // Cutting copies them first and then empties both cells.
    h.grid.RunMenuCommand(0, 0, CADTable::kSectionCellules, CADExcel::kMenuCouper);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\nc\n"));
    EXPECT_EQ(h.grid.GetCellText(0, 0), "");
    EXPECT_EQ(h.grid.GetCellText(0, 1), "");

    h.grid.SetCellText(1, 0, "efface");
    h.grid.setCurrentCell(0, 1);
    // No editor is open, so Delete goes to the grid and empties the current cell, column 1 of row
    // 0.
    h.key(&h.grid, Qt::Key_Delete);
    EXPECT_EQ(h.grid.GetCellText(1, 0), "");
}

TEST(ADExcel, ColumnReferencesFromTheGrid) {
    Host<CADExcel> h(-1, 3, 2);
    h.grid.SetCellText(0, 0, "V");
    h.grid.SetCellText(1, 0, "A");
    // A column is named by the text in its first row or else by its heading letter. "A" is written
    // in column 1, so it gives $1$ although the letter A heads column 0; "C" is written nowhere
    // and falls back on its letter, column 2. The leading equals sign is dropped.
    EXPECT_EQ(h.grid.ReplaceReferencesColonnes("=V*2+A+C"), "$0$*2+$1$+$2$");
    CTableVariables variables;
    variables.CreateTable(QRect(0, 0, 100, 100), &h.host, 1234, 1, false);
    EXPECT_EQ(variables.columnCount(), 10) << "the spreadsheet grid's own set-up";
}

// --- special grids -----------------------------------------------------------------------------------------
TEST(ADTableMelange, BothModes) {
    // The user mode is shared by the whole program, so it is noted here and put back on the last
    // line for the tests that follow.
    const int saved = GetUserMode();
    Host<CADTableMelange> h(4, -1, 4);
    EXPECT_EQ(h.grid.columnCount(), 1);
    EXPECT_EQ(h.grid.GetCellText(0, -1), "Quantité");
    EXPECT_EQ(h.grid.GetCornerText(), QStringLiteral("Espèce"));
    // One kind per row: rows 0 to 3 have kinds 0, 1, 2 and 4. The cases below name rows, and it is
    // the kind behind the row that gives the result.
    h.grid.m_rowKinds = {0, 1, 2, 4};
    // Column -1 is the heading column, so this names the row and does not fill a cell.
    h.grid.SetCellText(-1, 0, "Na+");
    h.grid.SetCellText(0, 0, "0,1 mol/L");
    h.grid.SetCellText(0, 2, "Caché");
    struct Case {
        int mode;
        int row;
        bool editable;
        bool menu;
    };
    const Case cases[] = {
        {kModeProf, 0, true, true},    {kModeProf, 1, false, true},   {kModeProf, 2, true, true},
        {kModeEleve, 2, false, false}, {kModeEleve, 0, true, true},   {kModeEleve, 3, true, true},
        {kModeProf, 3, true, true},
    };
    // One grid goes through both modes and back, so CanEdit and BuildMenu have to follow the mode
    // in force at the call. A row of kind 2 can be edited in kModeProf but has neither editing nor
    // a menu in kModeEleve; kind 1 has a menu without editing.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " row " + std::to_string(c.row));
        SetUserMode(c.mode);
        EXPECT_EQ(h.grid.CanEdit(0, c.row), c.editable);
        auto menu = h.grid.BuildMenu(0, c.row, CADTable::kSectionCellules);
        EXPECT_EQ(menu != nullptr, c.menu);
        if (menu) {
            EXPECT_EQ(menuTexts(menu.get()), QStringList({QStringLiteral("Quantité...")}));
        }
    }
    SetUserMode(kModeProf);
    // The species managers fill mixture grids through the core interface: row headings and kinds.
    CGrilleCellules& cells = h.grid;
    cells.SetRowHeading(1, "Cl-");
    EXPECT_EQ(cells.GetRowHeading(1), "Cl-");
    EXPECT_EQ(h.grid.GetCellText(-1, 1), "Cl-");
    cells.ClearRowKinds();
    // The list is empty after the clearing, so setting index 2 first fills 0 and 1 with -1, the
    // value also read for a row past the list. A row of kind -1 cannot be edited, even in
    // kModeProf.
    cells.SetRowKind(2, 4);
    EXPECT_EQ(h.grid.m_rowKinds, std::vector<int>({-1, -1, 4})) << "lengthened with -1";
    EXPECT_EQ(cells.GetRowKind(7), -1);
    EXPECT_FALSE(h.grid.CanEdit(0, 0));
    // The kinds are put back, since the menus and the edit below depend on them.
    h.grid.m_rowKinds = {0, 1, 2, 4};
    EXPECT_NE(h.grid.BuildMenu(-1, 0, CADTable::kSectionEnTeteLignes), nullptr);
    EXPECT_EQ(h.grid.BuildMenu(0, -1, CADTable::kSectionEnTeteColonnes), nullptr);
    h.messages.clear();
    h.grid.RunMenuCommand(0, 0, CADTable::kSectionCellules, CADTableMelange::kMenuQuantite);
    EXPECT_EQ(h.messages, std::vector<Message>({{CADTable::kMsgQuantite, 4, 0}}));
    // The message has 0 as its parameter, so the owner finds the row and the present text of the
    // cell in these two members.
    EXPECT_EQ(h.grid.m_editRow, 0);
    EXPECT_EQ(h.grid.m_currentText, "0,1 mol/L");

    // The masked editor; the last row never grows the grid.
    h.grid.setCurrentCell(3, 0);
    h.key(&h.grid, Qt::Key_1, QStringLiteral("1"));
    ASSERT_NE(h.editor(), nullptr);
    // A typed amount is read by the number reader: no mask turns "0,05" into "00.5".
    EXPECT_TRUE(h.editor()->inputMask().isEmpty());
    h.key(h.editor(), Qt::Key_Return);
    EXPECT_EQ(h.grid.rowCount(), 4);
    SetUserMode(saved);
}

TEST(ADTableRepartition, LayoutsByKind) {
    struct Case {
        int id;
        int cols;
        std::vector<std::string> headings;
    };
    const Case cases[] = {
        {10, 7, {"Tracer ?", "Espèces", "mole par L", "pKa1", "pKa2", "pKa3", "pKa4"}},
        {11, 9, {"Tracer ?", "Espèces", "mole par L", "log B1", "log B2", "log B3", "log B4", "log B5", "log B6"}},
        {12, 10,
         {"Tracer ?", "Espèces", "mole par L", "pKs", "log B1", "log B2", "log B3", "log B4", "log B5", "log B6"}},
        {13, 3, {"Tracer ?", "Système du", "mole par L"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Host<CADTableRepartition> h(c.id, -1, 2);
        // The heading loop relies on this count, so a wrong number of columns ends the test here.
        // The first three columns are common to the four layouts but for the second heading; those
        // after them hold the constants.
        ASSERT_EQ(h.grid.columnCount(), c.cols);
        for (int col = 0; col < c.cols; ++col)
            EXPECT_EQ(h.grid.GetCellText(col, -1), c.headings[static_cast<std::size_t>(col)]);
        // The check box is a cell text, "0" or "1". The keyboard may not change it, nor the
        // species column; the mouse ticks it further down.
        EXPECT_EQ(h.grid.GetCellText(0, 0), "0");
        EXPECT_FALSE(h.grid.CanEdit(0, 0));
        EXPECT_FALSE(h.grid.CanEdit(1, 0));
        EXPECT_TRUE(h.grid.CanEdit(2, 0));
        // Width rules on a 701-pixel grid: w = 700.
        h.grid.resize(701, 200);
        EXPECT_EQ(h.grid.columnWidth(0), 100);
        EXPECT_EQ(h.grid.columnWidth(1), 116);
        EXPECT_EQ(h.grid.columnWidth(2), 100);
        if (c.cols > 3) {
            // The constants share 54 % of the width: 0.54 * 700 = 378, cut down to a whole number
            // for each column. That gives 94 for the four columns of id 10, 63 for the six of id
            // 11 and 54 for the seven of id 12; id 13 has none.
            EXPECT_EQ(h.grid.columnWidth(3), static_cast<int>(0.54 * 700 / (c.cols - 3)));
        }

        // A click on the check box ticks it; a double click on the species column does nothing.
        const QPoint box = h.grid.visualRect(h.grid.model()->index(0, 0)).center();
        QMouseEvent release(QEvent::MouseButtonRelease, box, h.grid.viewport()->mapToGlobal(box), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(h.grid.viewport(), &release);
        EXPECT_EQ(h.grid.GetCellText(0, 0), "1");
        h.messages.clear();
        const QPoint species = h.grid.visualRect(h.grid.model()->index(0, 1)).center();
        QMouseEvent dbl(QEvent::MouseButtonDblClick, species, h.grid.viewport()->mapToGlobal(species),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(h.grid.viewport(), &dbl);
        EXPECT_EQ(h.editor(), nullptr);
        // Looks for the double click message alone, since other messages would not be an error
        // here.
        EXPECT_TRUE(std::none_of(h.messages.begin(), h.messages.end(),
                                 [](const Message& m) { return m.message == CADTable::kMsgDoubleClic; }));
    }
}

TEST(ADLegendeTable, SamplesNotText) {
    Host<CADLegendeTable> h(1, -1, -1);
    h.grid.resize(400, 200);
    EXPECT_EQ(h.grid.columnCount(), 2);
    EXPECT_FALSE(h.grid.horizontalHeader()->isVisible());
    EXPECT_FALSE(h.grid.verticalHeader()->isVisible());
    EXPECT_TRUE(h.grid.SetRows(2, true));
    EXPECT_EQ(h.grid.GetCellType(0, 1), h.grid.GetLegendeCellType());
    EXPECT_EQ(h.grid.GetCellType(1, 1), CADTable::kTypeNormal);
    // The columns share what is left after the frame and the room of a scroll bar, which is set
    // aside even though two rows need none.
    const int half = (400 - 2 * h.grid.frameWidth() -
                      h.grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &h.grid)) / 2;
    EXPECT_EQ(h.grid.columnWidth(0), half);
    EXPECT_EQ(h.grid.columnWidth(1), half);
    // A text that would fill the cell with black glyphs if it were drawn.
    h.grid.SetCellText(0, 0, "255#0#1#0#0#WWWWWWWWWWWWWWWWWWWWWWWW#0");
    // The current cell gets a red frame in these grids, so it is moved away from the cell whose
    // red pixels are counted below.
    h.grid.setCurrentCell(1, 1);
    const QImage image = h.grid.viewport()->grab().toImage();
    const QRect cell = h.grid.visualRect(h.grid.model()->index(0, 0));
    EXPECT_EQ(image.pixelColor(cell.left() + 3, cell.top() + 3), QColor(250, 250, 250)) << "the light box";
    EXPECT_EQ(image.pixelColor(cell.left(), cell.center().y()), QColor(0, 0, 0)) << "its black outline";
    // The continuous red line of the style crosses the box; no glyph of the caption is drawn.
    int red = 0;
    // The borders are left out of the count, so red pixels come from inside the box. More than a
    // quarter of the cell's width is asked for, which a line across it exceeds and a few stray
    // pixels do not.
    for (int x = cell.left() + 2; x < cell.right() - 2; ++x)
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
            if (image.pixelColor(x, y) == QColor(255, 0, 0)) ++red;
    EXPECT_GT(red, cell.width() / 4);
}

} // namespace

// Any grid's copy of a block, empty cells included, pastes back as the same block.
TEST(ADExcel, EmptyBlockRoundTrip) {
    // Column 2 is left empty and its first two rows are copied over "a0" and "a1". If empty lines
    // were dropped in the copy or the paste, those texts would survive; "a2" shows that no third
    // row is written.
    Host<CADExcel> h(-1, 3, 4);
    for (int r = 0; r < 4; ++r)
        h.grid.SetCellText(0, r, "a" + std::to_string(r));
    h.grid.setCurrentCell(0, 2);
    h.grid.SelectRange(2, 0, 2, 1);
    h.grid.RunMenuCommand(2, 0, CADTable::kSectionCellules, CADExcel::kMenuCopier);
    h.grid.setCurrentCell(0, 0);
    h.grid.RunMenuCommand(0, 0, CADTable::kSectionCellules, CADExcel::kMenuColler);
    EXPECT_EQ(h.grid.GetCellText(0, 0), "");
    EXPECT_EQ(h.grid.GetCellText(0, 1), "");
    EXPECT_EQ(h.grid.GetCellText(0, 2), "a2");
}

// A text narrower than its cell at every width: each number shows whole or not at all, never its mantissa without
// its exponent; what shows fits; a text that fits shows as it is.
TEST(TexteTenu, NumbersNeverCutAtAnyWidth) {
    QFont police(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the text widths from changing with the screen's resolution. Widths
    // are measured with the same metrics that are given to TexteTenu, so the checks hold even if
    // another font is substituted.
    police.setPixelSize(12);
    const QFontMetrics m(police);
    const QString points(QChar(0x2026));
    const char* const textes[] = {
        "ord = -1.776E-015",
        "pente = -6.014E+003\nord = -1.776E-015\nR^2 = 0.99998",
        "A(Echantillon n° 12)",
        "-1.776E-015",
        "Concentration (mol/L)",
    };
    for (const char* t : textes) {
        const QString texte = QString::fromUtf8(t);
        SCOPED_TRACE(t);
        const int entier = LargeurTexte(texte, m);
        // Goes through each width in pixels from nothing to slightly more than the full text, so
        // that the places where a number could be cut are all met.
        for (int largeur = 0; largeur <= entier + 2; ++largeur) {
            const QString montre = TexteTenu(texte, m, largeur);
            EXPECT_TRUE(NombresEntiers(montre, texte)) << largeur;
            // The ellipsis is the least that can be shown, so at widths smaller than its own it is
            // allowed to stick out.
            EXPECT_LE(LargeurTexte(montre, m), std::max(largeur, m.horizontalAdvance(points))) << largeur;
            if (largeur >= entier) {
                EXPECT_EQ(montre, texte);
            }
            // Stops at the first width that fails; the neighbouring widths would mostly repeat the
            // same failure.
            if (HasFailure()) return;
        }
    }
    // Where the exponent was cut, the number goes whole.
    const QString pente = QStringLiteral("pente = -6.014E+003");
    // The width ends just after "E+", where a plain cut would leave a mantissa without its
    // exponent. The result keeps the label and puts the ellipsis in place of the whole number.
    EXPECT_EQ(TexteTenu(pente, m, m.horizontalAdvance(QStringLiteral("pente = -6.014E+"))), QStringLiteral("pente = ") + points);
}
