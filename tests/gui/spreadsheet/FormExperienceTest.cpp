/*
 * Drives the spreadsheet page the way a user does, by typing, keys, menu commands and dialogs, and
 * checks the same cells in several places: the sheet behind the grid, the grid's own texts, what
 * its model paints, and the document's workbook. The fixture builds a frame, a document and the
 * page for each test. Edits reach the sheet at once, while tests send kHintAvantSauvegarde before
 * they look in the workbook for what a save would store. Many tests run a table of cases through
 * one loop, so each turn first rebuilds the sheet and then resets the modified flag or the
 * messages it is about to check. File choosers, dialogs and questions are answered by scoped
 * runners and by the frame's message recorder.
 */
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DocObserver.h"
#include "core/app/Progress.h"
#include "core/calculator/CommandBudget.h"
#include "core/numeric/Matrice.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/Profile.h"
#include "core/text/NumberFormat.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/app/PageTable.h"
#include "gui/spreadsheet/DLOGFormatColonne.h"
#include "gui/spreadsheet/DLOGImportation.h"
#include "gui/spreadsheet/FormExperience.h"
#include "gui/spreadsheet/Tableur.h"
#include "gui/platform/MessageBoxHandler.h"
#include "gui/platform/QuestionAffichee.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombresEntiers.h"
#include "gui/ui/TexteTenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>

namespace {

// First data row of the grid; the title, formula, result and graph rows come above it. Data row i,
// counted from 0, is grid row L + i and carries the heading i + 1, so grid row L + 2 is the row
// the user calls 3 and row 2 of the workbook's table.
constexpr int L = CFeuilleTableur::kPremiereDonnee;

// The frame with a document and the real spreadsheet page.
class FormExperienceTest : public FrameFixture {
protected:
    // The profile is swapped in before the document and the page exist, so that whatever they read
    // or write in it stays within the test. The page is asked for last, as it needs the frame to
    // have its document.
    void SetUp() override {
        FrameFixture::SetUp();
        m_previousProfile = &GetProfile();
        SetProfile(&m_profile);
        m_profile.WriteInt("util", "ininit", 0);
        m_document = std::make_unique<CMolvariaDoc>();
        // Keeps the recovery file under the test's own directory.
        m_document->SetRecoveryPath(path("Temp/Temp.mvr"));
        m_document->OnNewDocument();
        m_frame->SetDocument(m_document.get());
        m_frame->ShowToolPage(PAGE_TABLEUR);
        m_page = dynamic_cast<CFormExperience*>(m_frame->GetActivePage());
        // A fatal failure in SetUp makes gtest skip the test body, and the tests rely on that:
        // they use m_page without checking it.
        ASSERT_NE(m_page, nullptr);
    }
    // The order matters: the frame lets go of the document and is torn down while the document
    // still exists, then the document is destroyed while m_profile is still the current profile.
    // The earlier profile comes back last, because the global pointer must not outlive the member
    // it points to.
    void TearDown() override {
        m_frame->SetDocument(nullptr);
        FrameFixture::TearDown();
        m_document.reset();
        SetProfile(m_previousProfile);
    }
    // Builds a UTF-8 path under the fixture's directory and creates nothing, which lets a test
    // name a folder that does not exist.
    std::string path(const char* name) const {
        return QDir(m_dir.path()).filePath(QString::fromUtf8(name)).toStdString();
    }
    CTableur& grille() { return *m_page->GetTableur(); }
    // To the widget with the focus (the cell's editor once typing has started), else to the grid.
    void touche(int cle, Qt::KeyboardModifiers modificateurs, const QString& texte = {}) {
        // Sends a press without a release. sendEvent returns once the key has been handled, so a
        // test can check its effect on the next line.
        QKeyEvent press(QEvent::KeyPress, cle, modificateurs, texte);
        // Looked up again at each key, because the first character typed opens the editor and
        // moves the focus: with "50", the 5 goes to the grid and the 0 to the editor.
        QWidget* cible = QApplication::focusWidget();
        // isAncestorOf is false for the grid itself, so a focused grid gets the key through the
        // second branch, as it does when the focus is nowhere or outside the grid.
        QApplication::sendEvent(cible && grille().isAncestorOf(cible) ? cible : &grille(), &press);
    }
    // Takes the column first, then the row, as the sheet's functions do; Qt's setCurrentCell wants
    // the row first. Both the current cell and the selection are set, so that a command finds the
    // same cell whichever it goes by.
    void cellule(int c, int r) {
        grille().setCurrentCell(r, c);
        grille().SelectRange(c, r, c, r);
    }

    // gtest builds a new fixture object for each test, so a setting written by one test does not
    // reach the next.
    MemoryProfile m_profile;
    // Not owned; kept just to be put back by TearDown.
    Profile* m_previousProfile = nullptr;
    // Destroyed by hand in TearDown rather than with the members, since it has to go after the
    // frame is torn down and before the profile is put back.
    std::unique_ptr<CMolvariaDoc> m_document;
    CFormExperience* m_page = nullptr;
};

} // namespace

// Types 1, 2, 3 in A and a formula in B, then follows the result to the workbook. Row 3 gives
// 2*3+1, shown as "7.000" in the grid and stored as the number 7.0.
TEST_F(FormExperienceTest, AFormulaTypedFillsItsColumnAndSavingStoresTheGrid) {
    for (int i = 0; i < 3; ++i)
        grille().Saisit(0, L + i, std::to_string(i + 1));
    grille().Saisit(1, CFeuilleTableur::kLigneFonction, "=2*A+1");
    EXPECT_EQ(grille().GetCellText(1, L + 2), "7.000");
    EXPECT_FALSE(grille().GetFeuille().PeutEditer(1, L)) << "a formula column is not typed into";
    // Asks the views to hand their content to the document, as happens before a save. The table is
    // fetched after this, so the reference stays good even if the hint replaces it.
    m_document->UpdateAllViews(kHintAvantSauvegarde);
    const CDataTable& table = *m_document->GetTableur().GetAt(0);
    // Table rows leave out the header rows: row 2 of the table is grid row L + 2.
    EXPECT_EQ(table.GetColonne(1)->GetCellule(2)->GetValeur(), 7.0);
    EXPECT_EQ(table.GetColonne(1)->GetHeader().GetFonction(), "=2*A+1");
    // The header rows' side headings and the letters.
    EXPECT_EQ(grille().HeadingText(Qt::Vertical, 3), QStringLiteral("Fonction :"));
    EXPECT_EQ(grille().HeadingText(Qt::Vertical, L), QStringLiteral("1"));
    // Columns count from 0, so Z is 25 and 26 starts the two-letter names.
    EXPECT_EQ(grille().HeadingText(Qt::Horizontal, 26), QStringLiteral("AA"));
}

// Runs each way of editing on the same small sheet and compares the sheet, the grid, the modified
// flag and the stored value. An edit that changed the grid's items but not the sheet would show as
// a difference between GetCellText and GetTexte, or as a formula column left behind.
TEST_F(FormExperienceTest, EveryGridEditGoesThroughTheSheet) {
    // The arrays a and b hold the texts expected in rows 1 to 3 of columns A and B once the edit
    // is done; modifie tells whether the edit must count as a change to the document. Column A
    // shows what was typed, column B results with three decimals.
    struct Case {
        const char* name;
        std::function<void()> edition;
        std::array<const char*, 3> a;
        std::array<const char*, 3> b;
        bool modifie;
    };
    // Column A holds 1, 2, 30 and column B the formula =2*A. An emptied cell counts as 0 for the formula, as when
    // it is typed empty.
    const Case cases[] = {
        {"typing", [&] { grille().Saisit(0, L, "5"); }, {"5", "2", "30"}, {"10.000", "4.000", "60.000"}, true},
        {"Ctrl+C of A3, Ctrl+V in A1",
         [&] {
             // Copy and paste both pass through the application's clipboard, so the case covers
             // the text written by the copy as well as its reading.
             cellule(0, L + 2);
             touche(Qt::Key_C, Qt::ControlModifier);
             cellule(0, L);
             touche(Qt::Key_V, Qt::ControlModifier);
         },
         {"30", "2", "30"},
         {"60.000", "4.000", "60.000"}, true},
        {"Delete in A2",
         [&] {
             cellule(0, L + 1);
             touche(Qt::Key_Delete, Qt::NoModifier);
         },
         {"1", "", "30"},
         {"2.000", "0.000", "60.000"}, true},
        {"Ctrl+X of A3, Ctrl+V in A2",
         [&] {
             cellule(0, L + 2);
             touche(Qt::Key_X, Qt::ControlModifier);
             cellule(0, L + 1);
             touche(Qt::Key_V, Qt::ControlModifier);
         },
         {"1", "30", ""},
         {"2.000", "60.000", "0.000"}, true},
        {"Ctrl+V in a cell of the formula column",
         [&] {
             // Text that column A would accept, so that the refusal comes from the formula column
             // and not from the content. Nothing is written, hence the flag expected to stay down.
             QApplication::clipboard()->setText(QStringLiteral("7"));
             cellule(1, L);
             touche(Qt::Key_V, Qt::ControlModifier);
         },
         {"1", "2", "30"},
         {"2.000", "4.000", "60.000"},
         false},
        {"Delete in the formula column",
         [&] {
             cellule(1, L + 1);
             touche(Qt::Key_Delete, Qt::NoModifier);
         },
         {"1", "2", "30"},
         {"2.000", "4.000", "60.000"},
         false},
        {"a block pasted from the cell menu over both columns",
         [&] {
             // Two rows of two cells. The 5 and the 6 land in A, the two 9s fall on the formula
             // column and are dropped, and B follows with 2*5 = 10 and 2*6 = 12. Row 3 lies
             // outside the block and keeps 30. One accepted cell is enough for the document to be
             // modified.
             QApplication::clipboard()->setText(QStringLiteral("5\t9\n6\t9\n"));
             cellule(0, L);
             grille().RunMenuCommand(0, L, CADTable::kSectionCellules, CADExcel::kMenuColler);
         },
         {"5", "6", "30"},
         {"10.000", "12.000", "60.000"}, true},
        {"typed in the cell, ended with Esc, which gives it up",
         [&] {
             // The editor can only take the focus in an active window. Without these two lines
             // touche() would find no focused widget in the grid, and the second character and Esc
             // would go to the grid instead of the editor.
             QApplication::setActiveWindow(grille().window());
             grille().setFocus();
             cellule(0, L);
             // By the time Esc arrives the editor holds 50; giving it up must leave the 1 in the
             // cell, the 2.000 beside it and the document unmodified.
             for (const char c : {'5', '0'})
                 touche(c, Qt::NoModifier, QString(QChar(c)));
             touche(Qt::Key_Escape, Qt::NoModifier);
         },
         {"1", "2", "30"},
         {"2.000", "4.000", "60.000"}, false},
        {"Recopier vers le bas from the cell menu",
         [&] {
             // The top row of the selection is the source: its 1 replaces the 2 and the 30, and
             // the formula column follows with 2.000 in each row.
             grille().setCurrentCell(L, 0);
             grille().SelectRange(0, L, 0, L + 2);
             grille().RunMenuCommand(0, L, CADTable::kSectionCellules, CADExcel::kMenuRecopierBas);
         },
         {"1", "1", "1"},
         {"2.000", "2.000", "2.000"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left. From the second case on the sheet holds a formula,
        // so the command may ask before clearing; no answer is queued, which means the loop relies
        // on the recorder's default reply letting it go on.
        m_page->OnCommand(ID_TABLEUR_EFFACER_TOUT);
        grille().Saisit(0, L, "1");
        grille().Saisit(0, L + 1, "2");
        grille().Saisit(0, L + 2, "30");
        grille().Saisit(1, CFeuilleTableur::kLigneFonction, "=2*A");
        // Preparing the sheet is itself a change. Resetting the flag last makes IsModified below
        // tell about the edit alone.
        m_document->SetModifiedFlag(false);
        c.edition();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(grille().GetFeuille().GetTexte(0, L + i), c.a[static_cast<std::size_t>(i)]);
            EXPECT_EQ(grille().GetFeuille().GetTexte(1, L + i), c.b[static_cast<std::size_t>(i)]);
            EXPECT_EQ(grille().GetCellText(0, L + i), c.a[static_cast<std::size_t>(i)]) << "the grid shows the sheet";
            EXPECT_EQ(grille().GetCellText(1, L + i), c.b[static_cast<std::size_t>(i)]) << "the grid shows the sheet";
        }
        // The formula must outlive each edit, above all those aimed at its own column.
        EXPECT_EQ(grille().GetFeuille().GetTexte(1, CFeuilleTableur::kLigneFonction), "=2*A");
        EXPECT_EQ(m_document->IsModified(), c.modifie);
        // What a save stores.
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        // The expected text is read back as a number, "10.000" giving 10.0, since the workbook
        // holds the value and not its three-decimal text.
        EXPECT_EQ(m_document->GetTableur().GetAt(0)->GetColonne(1)->GetCellule(0)->GetValeur(), std::atof(c.b[0]));
    }
}

// Cells emptied by the grid's own commands recompute what reads them, as a typed empty cell does: the formula
// C = 2A+B, the derivative D of B against A and the regression E of B against A, on screen and in what a save
// stores.
TEST_F(FormExperienceTest, EmptiedCellByDeleteOrCutRecomputesWhatReadsIt) {
    // The points left once row 4 is out, (1,3), (2,5) and (3,7), lie exactly on B = 2A + 1, hence
    // a slope of 2, an intercept of 1 and an R^2 of 1.
    const std::string droite = "pente = 2.000\nord = 1.000\nR^2 = 1.00000";
    // The arrays c and d are the texts expected in rows 1 to 4 of columns C and D; e is the result
    // text in the header of column E.
    struct Case {
        const char* name;
        std::function<void()> edition;
        std::array<const char*, 4> c, d;
        std::string e;
    };
    // Emptying B4 has two effects. The formula takes the empty cell as 0, so C4 becomes 2*4 + 0 =
    // 8. The derivative and the regression leave the point out, so D4 is blank and E falls back on
    // the line through rows 1 to 3. The ways of emptying the cell must agree with the first case,
    // where it is typed empty.
    const Case cases[] = {
        {"typed empty in B4", [&] { grille().Saisit(1, L + 3, ""); }, {"5.000", "9.000", "13.000", "8.000"},
         {"2.000", "2.000", "2.000", ""}, droite},
        {"Delete in B4",
         [&] {
             cellule(1, L + 3);
             touche(Qt::Key_Delete, Qt::NoModifier);
         },
         {"5.000", "9.000", "13.000", "8.000"}, {"2.000", "2.000", "2.000", ""}, droite},
        {"Ctrl+X of B4",
         [&] {
             cellule(1, L + 3);
             touche(Qt::Key_X, Qt::ControlModifier);
         },
         {"5.000", "9.000", "13.000", "8.000"}, {"2.000", "2.000", "2.000", ""}, droite},
        {"Couper from the cell menu over A2 to A4",
         [&] {
             // Only the point (1,3) keeps both coordinates, too few for a slope: D is blank
             // throughout and E reports an error. The formula still has values, with 0 for the
             // missing A: 2*0 + 5 = 5 in row 2, 7 in row 3 and 10 in row 4.
             grille().setCurrentCell(L + 1, 0);
             grille().SelectRange(0, L + 1, 0, L + 3);
             grille().RunMenuCommand(0, L + 1, CADTable::kSectionCellules, CADExcel::kMenuCouper);
         },
         {"5.000", "5.000", "7.000", "10.000"}, {"", "", "", ""}, "ERREUR"},
        {"a block with an empty cell pasted in A4",
         [&] {
             // One row of two cells, 4 and an empty one. Pasted in A4 it writes the same 4 again
             // and empties B4, so the results are those of Delete in B4.
             QApplication::clipboard()->setText(QStringLiteral("4\t\n"));
             cellule(0, L + 3);
             touche(Qt::Key_V, Qt::ControlModifier);
         },
         {"5.000", "9.000", "13.000", "8.000"}, {"2.000", "2.000", "2.000", ""}, droite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_page->OnCommand(ID_TABLEUR_EFFACER_TOUT);
        // B4 is 10 and not 9 on purpose: row 4 stands off the line through the others, so a
        // regression that was not recomputed cannot pass for the expected one.
        const std::array<const char*, 4> a{"1", "2", "3", "4"}, b{"3", "5", "7", "10"};
        for (int i = 0; i < 4; ++i) {
            grille().Saisit(0, L + i, a[static_cast<std::size_t>(i)]);
            grille().Saisit(1, L + i, b[static_cast<std::size_t>(i)]);
        }
        grille().Saisit(2, CFeuilleTableur::kLigneFonction, "2*A+B");
        grille().Saisit(3, CFeuilleTableur::kLigneFonction, "Derive(B,A)");
        grille().Saisit(4, CFeuilleTableur::kLigneFonction, "Regression(B,A)");
        // Checks the starting point, 2*4 + 10 = 18 and, below, a last slope of (10 - 7) / (4 - 3)
        // = 3. Without it a column that had never been computed with B4 could satisfy the case.
        ASSERT_EQ(grille().GetCellText(2, L + 3), "18.000");
        ASSERT_EQ(grille().GetCellText(3, L + 3), "3.000");
        m_document->SetModifiedFlag(false);
        c.edition();
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(grille().GetCellText(2, L + i), c.c[static_cast<std::size_t>(i)]);
            EXPECT_EQ(grille().GetCellText(3, L + i), c.d[static_cast<std::size_t>(i)]);
        }
        // A regression gives one text for the whole column; it stands in the result row, not in
        // the data rows.
        EXPECT_EQ(grille().GetCellText(4, CFeuilleTableur::kLigneResultat), c.e);
        EXPECT_TRUE(m_document->IsModified());
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        const CDataTable& table = *m_document->GetTableur().GetAt(0);
        // Row 4 of C, where emptying B4 brings 18 down to 8; column E is then checked through its
        // header, as that is where its result is stored.
        EXPECT_EQ(table.GetColonne(2)->GetCellule(3)->GetValeur(), std::atof(c.c[3]));
        EXPECT_EQ(table.GetColonne(4)->GetHeader().GetResultat(), c.e);
    }
}

// Tries to remove the first data row, then the second, and clears the sheet. The row count tells
// whether a removal took place: unchanged for the first, one less for the second.
TEST_F(FormExperienceTest, RowCommandsProtectTheHeaderRowsAndEffacerToutEmpties) {
    grille().Saisit(0, L, "1");
    grille().Saisit(0, L + 1, "2");
    grille().setCurrentCell(L, 0);
    grille().SelectRange(0, L, 0, L);
    // Kept as a number because the checks are relative to it; the count after clearing is compared
    // with a fixed size instead.
    const int lignes = grille().rowCount();
    m_page->OnCommand(ID_TABLEUR_SUPPRIMER_LIGNE);
    EXPECT_EQ(grille().rowCount(), lignes) << "the first data row is protected";
    grille().SelectRange(0, L + 1, 0, L + 1);
    m_page->OnCommand(ID_TABLEUR_SUPPRIMER_LIGNE);
    EXPECT_EQ(grille().rowCount(), lignes - 1);
    // The sheet returns to its starting size, five columns and twenty data rows, and so gets back
    // the row removed above. No answer is queued, so this too goes by the recorder's default
    // reply.
    m_page->OnCommand(ID_TABLEUR_EFFACER_TOUT);
    EXPECT_EQ(grille().GetCellText(0, L), "");
    EXPECT_EQ(grille().columnCount(), 5);
    EXPECT_EQ(grille().rowCount(), L + 20);
}

// Follows a file in and out: the chooser gives its name, the dialog reads it, the page takes the
// columns, and the export writes them again. The numbers come in with a decimal comma and leave
// with a point and three decimals, 1,5 becoming 1.500.
TEST_F(FormExperienceTest, ImportThroughTheDialogAndExport) {
    const std::string fichier = path("mesures.txt");
    // Written in binary so that the line ends are the bytes given, whatever the platform. The
    // temporary stream closes at the end of the statement, before anything reads the file.
    std::ofstream(fichier, std::ios::binary) << "t\tV\r\n0\t1,5\r\n1\t2,5\r\n";
    ScopedOpenFileNameRunner nom([&](QWidget*, const QString&, const QString&, const QString&) {
        return QString::fromStdString(fichier);
    });
    // Stands in for running the dialog: the lambda does the user's part and its return value is
    // what the page gets as the dialog's outcome. The cast to a reference throws if some other
    // dialog is opened.
    ScopedDialogRunner runner([](QDialog& d) {
        auto& dialog = dynamic_cast<CDLOGImportation&>(d);
        // The slot is found by its name at run time, so renaming it would still compile but leave
        // the file unread.
        QMetaObject::invokeMethod(&dialog, "OnChoixFichier");
        EXPECT_EQ(dialog.GetApercu()->GetNumberCols(), 2);
        return static_cast<int>(QDialog::Accepted);
    });
    m_page->OnCommand(ID_TABLEUR_IMPORTER);
    EXPECT_EQ(grille().GetCellText(0, CFeuilleTableur::kLigneTitre), "t");
    EXPECT_EQ(grille().GetCellText(1, L + 1), "2.5");
    // The first imported column becomes the abscissa; the workbook already has it, with no save
    // hint sent in between.
    EXPECT_EQ(m_document->GetTableur().GetAt(0)->GetColonne(0)->GetHeader().GetRole(), CHeaderTableur::kAbscisse);
    const std::string sortie = path("sortie.txt");
    ASSERT_TRUE(m_page->ExporteTexte(sortie));
    std::ifstream lu(sortie, std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(lu)), std::istreambuf_iterator<char>());
    // Compared as bytes, which pins down the tab, the CRLF line ends and the number format
    // together.
    EXPECT_EQ(octets, "t\tV\r\n0.000\t1.500\r\n1.000\t2.500\r\n");
    // The folder does not exist, so the export has to report a failure by its return value.
    EXPECT_FALSE(m_page->ExporteTexte(path("absent/sortie.txt")));
    EXPECT_TRUE(m_messages.Contains("Le fichier texte " + path("absent/sortie.txt") + " n'a pas pu être créé.\n" +
                                    "Impossible d'enregistrer le fichier « " + path("absent/sortie.txt") +
                                    " » : dossier introuvable") ||
                !m_messages.Messages().empty());
}

// Checks the dialog's own guard: its validation button and accept() work once a file has been read
// and do nothing before that. With no file or an unknown extension the sheet, marked with a 7, and
// its five columns stay.
TEST_F(FormExperienceTest, ImportValidatesOnlyAFileReadIntoThePreview) {
    const std::string bon = path("mesures.txt");
    std::ofstream(bon, std::ios::binary) << "t\tV\r\n0\t1,5\r\n";
    // Holds the same bytes as the good file, so the extension is what makes the difference.
    const std::string inconnu = path("mesures.dat");
    std::ofstream(inconnu, std::ios::binary) << "t\tV\r\n0\t1,5\r\n";
    struct Case {
        const char* name;
        std::string fichier; // empty: no file chosen
        bool importe;
    };
    const Case cases[] = {
        {"no file chosen", "", false},
        {"a file of an unknown extension", inconnu, false},
        {"a file read", bon, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_page->OnCommand(ID_TABLEUR_EFFACER_TOUT);
        grille().Saisit(0, L, "7");
        ScopedOpenFileNameRunner nom([&](QWidget*, const QString&, const QString&, const QString&) {
            // An empty name is what the chooser gives when the user cancels it.
            return QString::fromStdString(c.fichier);
        });
        ScopedDialogRunner runner([&](QDialog& d) {
            auto& dialog = dynamic_cast<CDLOGImportation&>(d);
            EXPECT_FALSE(dialog.GetValider()->isEnabled()) << "nothing read yet";
            QMetaObject::invokeMethod(&dialog, "OnChoixFichier");
            EXPECT_EQ(dialog.GetValider()->isEnabled(), c.importe);
            // Both ways out of the dialog are tried. A click on a disabled button does nothing,
            // and the direct accept() has to be refused as well while nothing has been read.
            dialog.GetValider()->click();
            dialog.accept();
            EXPECT_EQ(dialog.result() == QDialog::Accepted, c.importe);
            // Returns Accepted even when the dialog refused. The sheet must still be kept, so the
            // page cannot go by this code alone.
            return static_cast<int>(QDialog::Accepted);
        });
        m_page->OnCommand(ID_TABLEUR_IMPORTER);
        if (c.importe) {
            EXPECT_EQ(grille().GetCellText(0, CFeuilleTableur::kLigneTitre), "t");
            // The imported sheet takes the file's width, two columns in place of the usual five.
            EXPECT_EQ(grille().columnCount(), 2);
        } else {
            EXPECT_EQ(grille().GetCellText(0, L), "7") << "the sheet is kept";
            EXPECT_EQ(grille().columnCount(), 5);
            EXPECT_EQ(m_document->GetTableur().GetAt(0)->GetNbColonnes(), 5);
        }
    }
}

// "Importer..." and its sibling "Effacer tout" over a sheet holding the teacher's work (a title, a formula, or
// measurements with a formula column): the question comes first, Oui / Annuler; "Annuler" leaves the grid, the
// document's workbook and its saved state as they were. An empty sheet is replaced without a word.
TEST_F(FormExperienceTest, ImportAsksBeforeReplacing) {
    const std::string fichier = path("mesures.txt");
    std::ofstream(fichier, std::ios::binary) << "t\tV\r\n0\t1,5\r\n1\t2,5\r\n";
    ScopedOpenFileNameRunner nom([&](QWidget*, const QString&, const QString&, const QString&) {
        return QString::fromStdString(fichier);
    });
    ScopedDialogRunner runner([](QDialog& d) {
        QMetaObject::invokeMethod(&dynamic_cast<CDLOGImportation&>(d), "OnChoixFichier");
        return static_cast<int>(QDialog::Accepted);
    });
    // What the sheet holds before the command; vide is the one state for which no question is
    // expected.
    enum class Contenu { vide, titre, formule, mesures };
    // Fills the sheet for one case. The first two kinds are a single header cell each. The last
    // one builds a title, three values and a formula that reads column A by its title, and checks
    // that 2*3 gives 6.000 before going on.
    const auto remplir = [this](Contenu contenu) {
        if (contenu == Contenu::titre) grille().Saisit(0, CFeuilleTableur::kLigneTitre, "Duree");
        if (contenu == Contenu::formule) grille().Saisit(1, CFeuilleTableur::kLigneFonction, "2*A");
        if (contenu != Contenu::mesures) return;
        grille().Saisit(0, CFeuilleTableur::kLigneTitre, "Duree");
        for (int i = 0; i < 3; ++i)
            grille().Saisit(0, L + i, std::to_string(i + 1));
        grille().Saisit(1, CFeuilleTableur::kLigneFonction, "2*Duree");
        ASSERT_EQ(grille().GetFeuille().GetTexte(1, L + 2), "6.000");
    };
    // One run of a command: what the sheet holds, the reply given to the question, and the title
    // A1 must end with. "t" means the file came in, "Duree" that the work was kept, and an empty
    // title that the sheet was cleared or had none.
    struct Cas {
        const char* nom;
        int commande;
        Contenu contenu;
        MessageAnswer reponse;
        const char* titreApres; // column A's title once the command has run
    };
    // Closing the box arrives as MessageAnswer::no and must keep the sheet just as cancel does;
    // yes is the one reply that replaces it.
    const Cas cas[] = {
        {"import, empty sheet", ID_TABLEUR_IMPORTER, Contenu::vide, MessageAnswer::yes, "t"},
        {"import over a title, Oui", ID_TABLEUR_IMPORTER, Contenu::titre, MessageAnswer::yes, "t"},
        {"import over a title, Annuler", ID_TABLEUR_IMPORTER, Contenu::titre, MessageAnswer::cancel, "Duree"},
        {"import over a formula, Annuler", ID_TABLEUR_IMPORTER, Contenu::formule, MessageAnswer::cancel, ""},
        {"import over measurements, Oui", ID_TABLEUR_IMPORTER, Contenu::mesures, MessageAnswer::yes, "t"},
        {"import over measurements, Annuler", ID_TABLEUR_IMPORTER, Contenu::mesures, MessageAnswer::cancel, "Duree"},
        {"import over measurements, box closed", ID_TABLEUR_IMPORTER, Contenu::mesures, MessageAnswer::no, "Duree"},
        {"Effacer tout, empty sheet", ID_TABLEUR_EFFACER_TOUT, Contenu::vide, MessageAnswer::yes, ""},
        {"Effacer tout over measurements, Oui", ID_TABLEUR_EFFACER_TOUT, Contenu::mesures, MessageAnswer::yes, ""},
        {"Effacer tout over measurements, Annuler", ID_TABLEUR_EFFACER_TOUT, Contenu::mesures, MessageAnswer::cancel,
         "Duree"},
    };
    const std::string chemin = path("cours.mvr");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Empties the sheet through the document and not through "Effacer tout", which is itself
        // one of the commands tested.
        m_document->OnNewDocument();
        remplir(c.contenu);
        // An ASSERT inside the lambda leaves the lambda and not the test, so a failed preparation
        // has to be caught at this point.
        if (HasFailure()) return;
        // Saving brings the document to an unmodified state, against which a refused command can
        // be judged.
        ASSERT_TRUE(m_document->OnSaveDocument(chemin));
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        // The workbook as bytes, taken after the hint. The second snapshot also follows a hint, so
        // the two differ only if the command changed something.
        const std::vector<std::uint8_t> avant = ArchiveBytes(m_document->GetTableur());

        m_messages.Clear();
        const bool question = c.contenu != Contenu::vide;
        // An answer is queued just for the cases that ask; with an empty sheet the message list
        // must stay empty.
        if (question) m_messages.QueueAnswer(c.reponse);
        m_page->OnCommand(c.commande);
        if (question) {
            // Fatal, because the next lines read the first message. The count also catches a
            // question asked twice.
            ASSERT_EQ(m_messages.Messages().size(), 1u);
            EXPECT_EQ(m_messages.Messages()[0].first, c.commande == ID_TABLEUR_IMPORTER
                                                          ? CFormExperience::kQuestionImporter
                                                          : CFormExperience::kQuestionEffacer);
            EXPECT_EQ(m_messages.Messages()[0].second, MessageKind::questionReplace);
        } else {
            EXPECT_TRUE(m_messages.Messages().empty());
        }
        EXPECT_EQ(grille().GetCellText(0, CFeuilleTableur::kLigneTitre), c.titreApres);
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        // The command went ahead, either confirmed or with nothing to lose. The checks that the
        // work was kept come after this block and concern refusals alone.
        if (!question || c.reponse == MessageAnswer::yes) {
            if (c.commande == ID_TABLEUR_IMPORTER) {
                EXPECT_EQ(grille().GetCellText(1, L + 1), "2.5");
                EXPECT_TRUE(m_document->IsModified()) << "a replaced sheet is a change to save";
            } else if (question) {
                EXPECT_TRUE(m_document->IsModified());
            }
            continue;
        }
        EXPECT_EQ(ArchiveBytes(m_document->GetTableur()), avant) << "the workbook as it was";
        // The save hint was sent just above, so this also requires that sending it over an
        // untouched sheet does not mark the document modified.
        EXPECT_FALSE(m_document->IsModified());
        if (c.contenu == Contenu::mesures) {
            EXPECT_EQ(grille().GetCellText(1, L + 2), "6.000");
        }
        if (c.contenu == Contenu::formule) {
            EXPECT_EQ(grille().GetCellText(1, CFeuilleTableur::kLigneFonction), "2*A");
        }
    }
}

// The question as it shows on the screen: "Annuler" is the default, so that Enter keeps the sheet.
TEST_F(FormExperienceTest, ImportAsksBeforeReplacingWithAnnulerAsDefault) {
    // The chooser and the dialog are both set to go through, so if the 7 survives it is the reply
    // to the question that kept it.
    const std::string fichier = path("mesures.txt");
    std::ofstream(fichier, std::ios::binary) << "t\tV\r\n0\t1,5\r\n";
    ScopedOpenFileNameRunner nom([&](QWidget*, const QString&, const QString&, const QString&) {
        return QString::fromStdString(fichier);
    });
    ScopedDialogRunner runner([](QDialog& d) {
        QMetaObject::invokeMethod(&dynamic_cast<CDLOGImportation&>(d), "OnChoixFichier");
        return static_cast<int>(QDialog::Accepted);
    });
    grille().Saisit(0, L, "7");
    // Runs the command with Enter as the reply and gives back the question's text, its buttons and
    // its default button.
    const QuestionAffichee question = RepondueParEntree([&] { m_page->OnCommand(ID_TABLEUR_IMPORTER); });
    EXPECT_EQ(question.texte, QString::fromUtf8(CFormExperience::kQuestionImporter));
    EXPECT_EQ(question.boutons, (QStringList{QStringLiteral("Annuler"), QStringLiteral("Oui")}));
    EXPECT_EQ(question.defaut, QStringLiteral("Annuler"));
    EXPECT_EQ(grille().GetCellText(0, L), "7");
    EXPECT_EQ(grille().columnCount(), 5);
}

// A regression's result and the columns' titles in columns of the default width: the column widens so that they
// read whole, after saving and reopening too. Narrowed by hand, the cell shows whole words and never a number
// cut, and the whole text on hover.
TEST_F(FormExperienceTest, NumbersNeverCutInTheRegressionResultAndTitles) {
    // y = -6014 x + 1e-5: the slope and the intercept both written with an exponent.
    for (int i = 0; i < 3; ++i) {
        // A holds 1, 2, 3 and B the matching points. Row 1 is -6014 + 0.00001 = -6013.99999, so
        // the text typed must keep those last digits or the tiny intercept would be lost from the
        // fit.
        grille().Saisit(0, L + i, std::to_string(i + 1));
        grille().Saisit(1, L + i, FormatNombreCollection(-6014.0 * (i + 1) + 1e-5));
    }
    grille().Saisit(2, CFeuilleTableur::kLigneFonction, "Regression(B,A)");
    // Two long titles that differ in their last character: cut at the end, they would look alike.
    grille().Saisit(3, CFeuilleTableur::kLigneTitre, "Absorbance de l'échantillon 1");
    grille().Saisit(4, CFeuilleTableur::kLigneTitre, "Absorbance de l'échantillon 2");
    const QString resultat =
        QString::fromStdString(grille().GetFeuille().GetTexte(2, CFeuilleTableur::kLigneResultat));
    // Makes sure the result is the long kind the test is about before looking at widths: a slope
    // in exponent form, then an intercept with a negative exponent.
    ASSERT_TRUE(resultat.startsWith(QStringLiteral("pente = -6.014E+003\nord = "))) << resultat.toStdString();
    ASSERT_TRUE(resultat.contains(QStringLiteral("E-0"))) << resultat.toStdString();
    // Compares what the three cells show at their present width with their whole text. It runs
    // once after typing and once after reopening, as the columns must be wide enough both times.
    const auto montres = [this](const QString& texte) {
        EXPECT_EQ(TexteMontre(grille(), 2, CFeuilleTableur::kLigneResultat), texte);
        EXPECT_EQ(TexteMontre(grille(), 3, CFeuilleTableur::kLigneTitre), QStringLiteral("Absorbance de l'échantillon 1"));
        EXPECT_EQ(TexteMontre(grille(), 4, CFeuilleTableur::kLigneTitre), QStringLiteral("Absorbance de l'échantillon 2"));
    };
    {
        SCOPED_TRACE("typed");
        montres(resultat);
    }
    const std::string chemin = path("regression.mvr");
    ASSERT_TRUE(m_document->OnSaveDocument(chemin));
    // An empty document in between, so that the widths seen after reopening cannot be left over
    // from the typing.
    m_document->OnNewDocument();
    ASSERT_TRUE(m_document->OnOpenDocument(chemin));
    {
        SCOPED_TRACE("reopened");
        montres(resultat);
    }

    // The row headings read whole too ("Résultat :", "10").
    const QHeaderView& cote = *grille().verticalHeader();
    // L + 9 is the row headed "10", the first heading with two digits.
    for (int r : std::initializer_list<int>{CFeuilleTableur::kLigneTitre, CFeuilleTableur::kLigneFonction,
                                            CFeuilleTableur::kLigneResultat, L + 9}) {
        const QString titre = grille().HeadingText(Qt::Vertical, r);
        // TexteTenu gives the text as it fits the width; getting the title back unchanged means
        // that nothing was cut.
        EXPECT_EQ(TexteTenu(titre, cote.fontMetrics(), LargeurTexteEnTete(cote, r)), titre);
    }

    // Too narrow for the result on purpose. The cell must then show something shorter, in which
    // NombresEntiers finds each number whole.
    grille().setColumnWidth(2, 60);
    const QString etroit = TexteMontre(grille(), 2, CFeuilleTableur::kLigneResultat);
    EXPECT_NE(etroit, resultat);
    EXPECT_TRUE(NombresEntiers(etroit, resultat));
    // The hover needs a cell with a real place on the screen, so the page is brought forward, the
    // window shown and the grid scrolled up to its header rows before the rectangle is asked for.
    m_frame->ShowToolPage(PAGE_TABLEUR);
    m_frame->show();
    grille().scrollToTop();
    const QRect cellule = grille().visualRect(grille().model()->index(CFeuilleTableur::kLigneResultat, 2));
    ASSERT_TRUE(cellule.isValid());
    // Sent to the viewport, which is where item views receive tooltip events; cellule.center() is
    // in the viewport's coordinates, and the event wants the global point too.
    QHelpEvent survol(QEvent::ToolTip, cellule.center(), grille().viewport()->mapToGlobal(cellule.center()));
    QApplication::sendEvent(grille().viewport(), &survol);
    EXPECT_EQ(QToolTip::text(), resultat);
    // The tooltip belongs to the application, not to the window, so it is put away before the next
    // test.
    QToolTip::hideText();
}

// Opens the format dialog on column B, makes a choice, takes it back with OnRevenir, makes another
// and accepts. The second choice alone may reach the column.
TEST_F(FormExperienceTest, ColumnFormatDialog) {
    grille().SelectRange(1, L, 1, L);
    ScopedDialogRunner runner([](QDialog& d) {
        auto& dialog = dynamic_cast<CDLOGFormatColonne&>(d);
        EXPECT_EQ(dialog.GetAlignements()->checkedId(), 0);
        EXPECT_EQ(dialog.GetListeFormats()->currentText(), QStringLiteral("0.###"));
        // A first choice of alignment 1 and "0.0", made to be undone. OnRevenir must bring the
        // alignment back to the 0 it had on opening.
        dialog.GetAlignements()->button(1)->click();
        dialog.GetListeFormats()->setEditText(QStringLiteral("0.0"));
        dialog.OnRevenir();
        EXPECT_EQ(dialog.GetAlignements()->checkedId(), 0);
        dialog.GetAlignements()->button(2)->click();
        dialog.GetListeFormats()->setEditText(QStringLiteral("0.0000"));
        dialog.accept();
        return static_cast<int>(QDialog::Accepted);
    });
    m_page->OnCommand(ID_TABLEUR_FORMAT_COLONNE);
    // The accepted choice is in the workbook without a save hint, and the sheet used by the grid
    // has the same format.
    EXPECT_EQ(m_document->GetTableur().GetAt(0)->GetAlignement(1), 2);
    EXPECT_EQ(m_document->GetTableur().GetAt(0)->GetFormatColonne(1), "0.0000");
    EXPECT_EQ(grille().GetFeuille().GetFormat(1), "0.0000");
}

// "Format de la colonne..." on a data cell of a saved sheet: confirmed as it opened, the column keeps what it held
// and quitting asks nothing; a format chosen is work that quitting asks about.
TEST_F(FormExperienceTest, TypedBeforeDefinedColumnFormatAsksOnlyWhenChanged) {
    // One run of the dialog: format is the text put in the list before accepting, or null to
    // accept without touching anything.
    struct Cas {
        const char* nom;
        const char* format; // null: "Valider" as the dialog opened
    };
    for (const Cas& c : {Cas{"intact", nullptr}, Cas{"0.0", "0.0"}}) {
        SCOPED_TRACE(c.nom);
        m_document->OnNewDocument();
        grille().Saisit(1, L, "2,5");
        // Starts from a saved document, so that a raised flag can only come from the dialog.
        ASSERT_TRUE(m_document->OnSaveDocument(path("format.mvr")));
        ASSERT_FALSE(m_document->IsModified());
        cellule(1, L);
        {
            // The inner scope removes the runner once the command is done, before the frame is
            // asked about quitting.
            ScopedDialogRunner runner([&](QDialog& d) {
                if (c.format) dynamic_cast<CDLOGFormatColonne&>(d).GetListeFormats()->setEditText(c.format);
                d.accept();
                return d.result();
            });
            m_page->OnCommand(ID_TABLEUR_FORMAT_COLONNE);
        }
        m_messages.Clear();
        // The hint comes before the flag is read, so a difference that shows up only when the page
        // hands over its content would count as a change too.
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        // Cancel is queued when a question is due. SaveModified then gives false, quitting being
        // called off; with nothing to save it gives true and no message appears.
        if (m_document->IsModified()) m_messages.QueueAnswer(MessageAnswer::cancel);
        EXPECT_EQ(m_frame->SaveModified(), c.format == nullptr);
        EXPECT_EQ(m_messages.Texts().empty(), c.format == nullptr);
        m_messages.Clear();
    }
}

TEST_F(FormExperienceTest, PrintingToAPdfGivesPages) {
    // Adds 120 rows to the twenty present, more than enough for the values typed next and for a
    // second page.
    grille().AjouteLignes(120);
    for (int i = 0; i < 120; ++i)
        grille().Saisit(0, L + i, std::to_string(i));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path("tableur.pdf")));
    EXPECT_GE(m_page->Imprime(printer), 2);
    EXPECT_GT(QFileInfo(QString::fromStdString(path("tableur.pdf"))).size(), 0);
}

TEST_F(FormExperienceTest, ResultsTablesAndGraphRow) {
    // Indices start at 0: element (1, 1) is the second row and second column, found below in
    // column B at row L + 1.
    matrice m(2, 2);
    m.GetElement(1, 1) = 0.1;
    m_page->ImportResultats({"V", "pH"}, m, {"x", "YY"});
    EXPECT_EQ(m_document->GetTableur().GetAt(0)->GetColonne(1)->GetHeader().GetRole(), 3);
    // Exact equality is intended: the value goes from the matrix to the sheet as a double, not
    // through its displayed text.
    EXPECT_EQ(grille().GetFeuille().GetCellule(1, L + 1)->valeur, 0.1);
    // Choosing a graph makes sense from two graphs on. With one the row has height 0, with two it
    // gets 20, and the list offers "Non tracé" ahead of the graphs, each entry ended by a line
    // feed.
    EXPECT_EQ(grille().rowHeight(CFeuilleTableur::kLigneGraphe), 0) << "one graph: the row is hidden";
    grille().SetListeGraphes({"Graphe n°1", "Graphe n°2"});
    EXPECT_EQ(grille().rowHeight(CFeuilleTableur::kLigneGraphe), 20);
    EXPECT_EQ(grille().GetListeChoix(2), "Non tracé\nGraphe n°1\nGraphe n°2\n");
}

// What the grid paints (its model's data) and reads is the sheet's, whatever changed the sheet's shape or
// its cells after an import.
TEST_F(FormExperienceTest, TheGridShowsTheSheetThroughItsChanges) {
    // What the grid paints there, once drawn.
    const auto affiche = [this](int c, int r) {
        // grab() draws the grid into an image, which makes it fetch the visible cells as it would
        // on screen. The model takes row then column, the reverse of this lambda.
        grille().grab();
        return grille().model()->index(r, c).data(Qt::DisplayRole).toString().toStdString();
    };
    // The arrays a and b are the first four data rows of columns A and B after the change; the
    // fourth is empty on import, so that a shift or a stray value shows.
    struct Case {
        const char* name;
        std::function<void()> changement;
        std::array<const char*, 4> a; // data rows 1 to 4 of columns A and B
        std::array<const char*, 4> b;
    };
    // Every case starts again from 1, 2, 3 beside a, b, c. Inserting before row 2 pushes the 2 and
    // the 3 down, removing row 1 brings them up, and removing column A moves the letters into its
    // place. The formula replaces the letters by 2.000, 4.000 and 6.000, and leaves row 4, which
    // never held anything, blank and not 0.000.
    const Case cases[] = {
        {"as imported", [] {}, {"1", "2", "3", ""}, {"a", "b", "c", ""}},
        {"a row inserted before row 2", [&] { grille().InsereLignes(L + 1, 1); }, {"1", "", "2", "3"},
         {"a", "", "b", "c"}},
        {"row 1 removed", [&] { grille().SupprimeLignes(L, 1); }, {"2", "3", "", ""}, {"b", "c", "", ""}},
        {"column A removed", [&] { grille().SupprimeColonnes(0, 1); }, {"a", "b", "c", ""}, {"", "", "", ""}},
        {"a formula in column B", [&] { grille().Saisit(1, CFeuilleTableur::kLigneFonction, "=2*A"); },
         {"1", "2", "3", ""}, {"2.000", "4.000", "6.000", ""}},
        {"a cell typed", [&] { grille().Saisit(0, L + 1, "7"); }, {"1", "7", "3", ""}, {"a", "b", "c", ""}},
        {"Effacer tout", [&] { m_page->OnCommand(ID_TABLEUR_EFFACER_TOUT); }, {"", "", "", ""}, {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ImportDonnees takes one string per column, its rows separated by "#": "1#2#3" is three
        // rows. The import replaces the sheet, so nothing carries over from the case before.
        m_page->ImportDonnees({"t", "U"}, {"1#2#3", "a#b#c"}, {});
        c.changement();
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            for (int col = 0; col < 2; ++col) {
                // Compared with three sources in turn: the sheet, what is painted and what the
                // grid gives as text. A stale copy in any one of them fails.
                const std::string attendu = (col == 0 ? c.a : c.b)[static_cast<std::size_t>(i)];
                EXPECT_EQ(grille().GetFeuille().GetTexte(col, L + i), attendu);
                EXPECT_EQ(affiche(col, L + i), attendu) << "column " << col;
                EXPECT_EQ(grille().GetCellText(col, L + i), attendu) << "column " << col;
            }
        }
    }
    // Imported columns are left-aligned, as the sheet says.
    m_page->ImportDonnees({"t"}, {"1#2"}, {});
    grille().grab();
    EXPECT_EQ(grille().model()->index(L + 1, 0).data(Qt::TextAlignmentRole).toInt(),
              static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter));
}

// Far down an imported sheet, in rows the grid has not drawn yet, its commands start from the sheet's texts.
TEST_F(FormExperienceTest, CommandsReachRowsNotDrawnYet) {
    // The imported column holds 0 to 1999 from row L on, so row L + 1500 holds "1500".
    constexpr int R = L + 1500;
    // ligne is the row to check, which is not always the one the command started from: the copy is
    // checked in the first row and the fill two rows further down.
    struct Case {
        const char* name;
        std::function<void()> commande;
        int ligne;
        const char* attendu;
    };
    const Case cases[] = {
        {"Delete", [&] { cellule(0, R); touche(Qt::Key_Delete, Qt::NoModifier); }, R, ""},
        {"Ctrl+V",
         [&] {
             QApplication::clipboard()->setText(QStringLiteral("7"));
             cellule(0, R);
             touche(Qt::Key_V, Qt::ControlModifier);
         },
         R, "7"},
        {"Ctrl+C there, Ctrl+V in the first row",
         [&] {
             // Copied from a row not drawn so far; pasting it at the top shows whether the copy
             // took the sheet's text or an empty cell.
             cellule(0, R);
             touche(Qt::Key_C, Qt::ControlModifier);
             cellule(0, L);
             touche(Qt::Key_V, Qt::ControlModifier);
         },
         L, "1500"},
        {"typed there, ended with Esc, which gives it up",
         [&] {
             QApplication::setActiveWindow(grille().window());
             grille().setFocus();
             cellule(0, R);
             touche('5', Qt::NoModifier, QStringLiteral("5"));
             touche(Qt::Key_Escape, Qt::NoModifier);
         },
         R, "1500"},
        {"Recopier vers le bas from there",
         [&] {
             // Three rows selected from R: the last held 1502 and must now hold 1500. Row R + 3,
             // just past the selection, is checked in the loop and keeps 1503.
             grille().setCurrentCell(R, 0);
             grille().SelectRange(0, R, 0, R + 2);
             grille().RunMenuCommand(0, R, CADTable::kSectionCellules, CADExcel::kMenuRecopierBas);
         },
         R + 2, "1500"},
    };
    // 2000 numbers joined by "#", with no separator before the first, as that would add an empty
    // row.
    std::string colonne;
    for (int i = 0; i < 2000; ++i)
        colonne += (i > 0 ? "#" : "") + std::to_string(i);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_page->ImportDonnees({"t"}, {colonne}, {});
        c.commande();
        EXPECT_EQ(grille().GetFeuille().GetTexte(0, c.ligne), c.attendu);
        EXPECT_EQ(grille().GetCellText(0, c.ligne), c.attendu);
        EXPECT_EQ(grille().GetFeuille().GetTexte(0, R + 3), "1503") << "the rows around are kept";
    }
}

// The preview shows the file read, the rows scrolled to as the first ones; a cell edited there, shown or not,
// is what the page takes, until another file is read.
TEST_F(FormExperienceTest, ThePreviewGivesWhatItShows) {
    // More rows than the preview can show at once, so that some are read and edited before being
    // drawn.
    constexpr int kLignes = 300;
    std::string texte = "t\tV\r\n";
    std::vector<std::string> attendus(2);
    for (int i = 0; i < kLignes; ++i) {
        texte += std::to_string(i) + "\t" + std::to_string(i) + ",5\r\n";
        // The expected data already include the two edits made further on: "x" in row 150 of the
        // first column and "9" in row 0 of the second. The other cells are as read, with "149,5"
        // in the file coming out as "149.5".
        const std::string a = i == 150 ? "x" : std::to_string(i);
        const std::string b = i == 0 ? "9" : std::to_string(i) + ".5";
        attendus[0] += (i > 0 ? "#" : "") + a;
        attendus[1] += (i > 0 ? "#" : "") + b;
    }
    const std::string premier = path("mesures.txt");
    std::ofstream(premier, std::ios::binary) << texte;
    const std::string second = path("autres.csv");
    std::ofstream(second, std::ios::binary) << "x\n5\n";
    // Built directly and not through a runner, as the test calls LitFichier itself and goes on
    // using the dialog after the first file.
    CDLOGImportation dialog(m_page);
    dialog.show();
    CADTable& apercu = *dialog.GetApercu();
    // What the preview paints at the cell once scrolled to it.
    const auto montre = [&](int c, int r) {
        // Scrolling comes first because drawing concerns the rows in view; grab() then has the row
        // asked for painted before its text is read.
        apercu.scrollTo(apercu.model()->index(r, c));
        apercu.grab();
        return apercu.model()->index(r, c).data(Qt::DisplayRole).toString().toStdString();
    };
    std::vector<std::string> titres, valeurs, kinds;
    ASSERT_TRUE(dialog.LitFichier(premier));
    // Preview rows count from 0 and leave out the title line, so row 1 is the file's "1", "1,5".
    EXPECT_EQ(montre(1, 1), "1.5");
    EXPECT_EQ(apercu.GetCellText(1, kLignes - 1), std::to_string(kLignes - 1) + ".5") << "a row not shown yet";
    apercu.SetCellText(1, 0, "9");
    // Row 150 has not been scrolled to yet: the edit has to be kept until the row is drawn.
    apercu.SetCellText(0, 150, "x");
    EXPECT_EQ(montre(1, 0), "9");
    EXPECT_EQ(montre(0, 150), "x");
    EXPECT_EQ(montre(1, kLignes - 1), std::to_string(kLignes - 1) + ".5");
    dialog.GetDonnees(titres, valeurs, kinds);
    EXPECT_EQ(titres, (std::vector<std::string>{"t", "V"}));
    EXPECT_EQ(valeurs, attendus);
    ASSERT_TRUE(dialog.LitFichier(second));
    EXPECT_EQ(montre(0, 0), "5");
    EXPECT_EQ(apercu.GetCellText(1, 0), "") << "the first file's columns are gone";
    // The same vectors are passed again. Exact equality requires GetDonnees to replace their
    // content and not to add to it.
    dialog.GetDonnees(titres, valeurs, kinds);
    EXPECT_EQ(titres, (std::vector<std::string>{"x"}));
    EXPECT_EQ(valeurs, (std::vector<std::string>{"5"}));
}

// A block copied from another spreadsheet, 200 rows of four numbers with decimal commas, pasted in A1 or from
// the cell menu lower down: every row is kept, the sheet growing as it does when typing, each number read as
// the import reads it; the document is modified. Where nothing may be typed, the cells keep their text and a
// message says so.
TEST_F(FormExperienceTest, PasteKeepsRows) {
    // Ten times the twenty rows of an empty sheet, so the paste has to add rows.
    constexpr int kLignes = 200;
    // arg(i) replaces each %1 of the line, so row 19 reads 19,5 then -19,25 then 0,19 then 1,5E-3.
    // The last line also ends with CRLF, which must not count as one more row.
    QString bloc;
    for (int i = 0; i < kLignes; ++i)
        bloc += QStringLiteral("%1,5\t-%1,25\t0,%1\t1,5E-3\r\n").arg(i);
    const auto cle = [this] { touche(Qt::Key_V, Qt::ControlModifier); };
    // Uses the grid's current cell, set by cellule() just before; c.colle takes no argument, so
    // both ways of pasting can share one table.
    const auto menu = [this] {
        grille().RunMenuCommand(grille().currentColumn(), grille().currentRow(), CADTable::kSectionCellules,
                                CADExcel::kMenuColler);
    };
    struct Case {
        const char* name;
        std::function<void()> colle;
        int colonne;
        int ligne;
        bool formuleEnB; // column B computed by a formula
    };
    // The middle case starts in column C, so its four columns end in F and the sheet has to widen
    // from five columns to six. Its first row is L + 9, so rows are added from there as well.
    const Case cases[] = {
        {"Ctrl+V in A1", cle, 0, L, false},
        {"Coller from the cell menu in C10", menu, 2, L + 9, false},
        {"Ctrl+V in A1 over a formula column", cle, 0, L, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_page->OnCommand(ID_TABLEUR_EFFACER_TOUT);
        if (c.formuleEnB) grille().Saisit(1, CFeuilleTableur::kLigneFonction, "=2*A");
        m_document->SetModifiedFlag(false);
        m_messages.Clear();
        QApplication::clipboard()->setText(bloc);
        cellule(c.colonne, c.ligne);
        c.colle();
        const CFeuilleTableur& f = grille().GetFeuille();
        ASSERT_EQ(f.GetNbLignes(), c.ligne + kLignes) << "every row kept, none more";
        // A paste in A1 covers four columns and leaves the five as they were; one in C10 needs 2 +
        // 4 = 6.
        ASSERT_EQ(f.GetNbColonnes(), std::max(5, c.colonne + 4));
        // Samples the first and last rows, and rows 19 and 20, which stand either side of the old
        // end of the sheet when the paste starts in A1.
        for (const int i : {0, 19, 20, kLignes - 1}) {
            SCOPED_TRACE(i + 1);
            // "0,19" is 19 / 100, correctly rounded both ways.
            const double dixieme = i / (i < 10 ? 10.0 : i < 100 ? 100.0 : 1000.0);
            const double attendus[] = {i + 0.5, -(i + 0.25), dixieme, 1.5e-3};
            for (int k = 0; k < 4; ++k) {
                const CFeuilleTableur::Cellule* lue = f.GetCellule(c.colonne + k, c.ligne + i);
                // The second pasted column falls on the formula and is dropped: row 0 keeps 2 *
                // 0.5 = 1 and not -0.25.
                if (c.formuleEnB && c.colonne + k == 1) {
                    EXPECT_DOUBLE_EQ(lue->valeur, 2 * (i + 0.5)) << "the formula's result stays";
                    continue;
                }
                EXPECT_TRUE(lue->nombre) << "column " << c.colonne + k;
                EXPECT_DOUBLE_EQ(lue->valeur, attendus[k]) << "column " << c.colonne + k;
            }
        }
        EXPECT_EQ(grille().GetCellText(c.colonne, c.ligne + kLignes - 1), std::to_string(kLignes - 1) + ".5")
            << "the grid shows the sheet";
        EXPECT_TRUE(m_document->IsModified());
        // One refused cell in each of the 200 pasted rows gives the count in the message. They are
        // reported together, after the paste.
        if (c.formuleEnB) {
            EXPECT_TRUE(m_messages.Contains(
                "200 cellules collées tombent là où rien ne se saisit (colonne calculée par une formule, lignes "
                "« Axe », « Graphe » ou « Résultat ») : ces cellules gardent leur contenu."));
        } else {
            EXPECT_TRUE(m_messages.Messages().empty()) << m_messages.Texts().front();
        }
        // What a save stores: every row, as numbers.
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        const CDataTable& table = *m_document->GetTableur().GetAt(0);
        // The table has no header rows, so a paste in C10 stores 9 + 200 = 209 rows and one in A1
        // stores 200.
        ASSERT_EQ(table.GetNbLignes(), c.ligne - L + kLignes);
        const CCellule& derniere = *table.GetColonne(c.colonne)->GetCellule(c.ligne - L + kLignes - 1);
        EXPECT_EQ(derniere.GetType(), CCellule::kNombre);
        EXPECT_EQ(derniere.GetValeur(), kLignes - 1 + 0.5);
    }
}

// A large paste runs as one command: the status bar shows its progress, and Esc stops it with the sheet, the
// grid and the document as they were before the paste, the user told why. The same paste left to run ends
// with every cell and the formula that uses them.
TEST_F(FormExperienceTest, PasteStoppedByEscLeavesTheSheetAsItWas) {
    // Eight columns: a decimal in A, 7 in B, the row number in C, four empty ones, then 8 in H.
    // Pasted over a formula in B, it touches a refused column and goes past the right edge and the
    // bottom of the sheet.
    QString bloc;
    for (int i = 0; i < 300; ++i)
        bloc += QStringLiteral("%1,5\t7\t%1\t\t\t\t\t8\r\n").arg(i);
    for (const bool echap : {true, false}) {
        SCOPED_TRACE(echap ? "Esc" : "left to run");
        m_page->OnCommand(ID_TABLEUR_EFFACER_TOUT);
        grille().Saisit(0, L, "1");
        grille().Saisit(1, CFeuilleTableur::kLigneFonction, "=2*A");
        m_document->SetModifiedFlag(false);
        m_messages.Clear();
        // A copy of the sheet's data taken before the paste and owned by the test, to be compared
        // byte for byte after Esc.
        const std::unique_ptr<CDataTableur> avant = grille().GetDonnees();

        // Takes the place of the status bar and records each position sent to it; -1 is the
        // request to remove the display. The destructor puts the earlier sink back, so the
        // replacement lasts one turn of the loop.
        struct Progression : CProgressSink {
            Progression() {
                // A study's display left held by an earlier test would keep the paste's own from showing.
                ShowProgress(-1, 1);
                precedent = SetProgressSink(this);
            }
            ~Progression() override { SetProgressSink(precedent); }
            void SetProgress(int position, int) override { positions.push_back(position); }
            CProgressSink* precedent = nullptr;
            std::vector<int> positions;
        } progression;
        CommandLimits limites;
        // With no delay between reports, progress shows however quickly the machine gets through
        // the paste.
        limites.progressEvery = std::chrono::milliseconds(0);
        const CommandLimits precedentes = SetCommandLimits(limites);
        // Answers each poll the same way: true acts as Esc pressed from the start, false lets the
        // command finish.
        const CommandInterruptPoll ancien = SetCommandInterruptPoll([echap] { return echap; });
        QApplication::clipboard()->setText(bloc);
        cellule(0, L + 1);
        touche(Qt::Key_V, Qt::ControlModifier);
        // The poll and the limits are global. They are put back straight after the paste, before
        // an ASSERT can leave the test and pass them on to the next one.
        SetCommandInterruptPoll(ancien);
        SetCommandLimits(precedentes);

        ASSERT_FALSE(progression.positions.empty()) << "the progress is shown";
        EXPECT_EQ(progression.positions.back(), -1) << "then taken away";
        const CFeuilleTableur& f = grille().GetFeuille();
        if (!echap) {
            // Pasted from row L + 1, 300 rows end at L + 300, which makes L + 301 rows in all. The
            // last one holds 299,5 in A, hence 2 * 299.5 = 599.000 in B, the pasted 7 being
            // refused there.
            EXPECT_EQ(f.GetNbLignes(), L + 301);
            EXPECT_EQ(f.GetNbColonnes(), 8);
            EXPECT_EQ(f.GetTexte(1, L + 300), "599.000");
            EXPECT_EQ(grille().GetCellText(7, L + 300), "8");
            EXPECT_TRUE(m_document->IsModified());
            continue;
        }
        EXPECT_FALSE(m_document->IsModified());
        EXPECT_TRUE(m_messages.Contains("Calcul interrompu par l'utilisateur (le tableur reste tel qu'il était)"));
        // Rows and columns added for the paste have to go as well, back to twenty data rows and
        // five columns, in the sheet and in the grid alike.
        EXPECT_EQ(f.GetNbLignes(), L + 20);
        EXPECT_EQ(grille().rowCount(), L + 20);
        EXPECT_EQ(grille().columnCount(), 5);
        EXPECT_EQ(grille().GetCellText(0, L + 1), "") << "the grid shows the sheet as it was";
        EXPECT_EQ(grille().GetCellText(1, L), "2.000");
        EXPECT_EQ(ArchiveBytes(*avant), ArchiveBytes(*grille().GetDonnees()));
    }
}

// Awkward cells typed in the sheet, written by "Créer un fichier texte..." and read back by "Importer...": the
// workbook stores every title and cell as it did before, texts whole and numbers at their full value, in a
// sheet of five columns as in a sheet of one (whose first line then holds no tab between titles).
TEST_F(FormExperienceTest, ExportImportCellsComeBack) {
    // A text of many thousands of characters, with the "#", the marker, commas and semicolons
    // repeated all through, so that a limit on length or a separator taken literally would show.
    std::string longue;
    for (int i = 0; i < 5000; ++i)
        longue += "mesure #" + std::to_string(i) + ", [FIN] ; ";
    struct Case {
        const char* name;
        std::string texte;
    };
    // Each text could be mistaken for part of the file's own structure, trimmed, shortened or
    // rounded on the way. "1234,5678" is a number whose three-decimal display would lose the last
    // digit, so the file has to carry more than what the grid shows.
    const Case cases[] = {
        {"a hash", "mesure #2"},
        {"a hash alone", "#"},
        {"the end marker", "[FIN]"},
        {"the other markers", "[DATA]x[ENTETE]3"},
        {"backslashes", "C:\\dossier\\h\\o\\\\"},
        {"blanks around", "  deux blancs  "},
        {"empty", ""},
        {"quotes", "\"entre guillemets\""},
        {"semicolons", "a;b;c"},
        {"a text with a comma", "Dupont, Marie"},
        {"a decimal comma", "1,5"},
        {"a number shown rounded", "1234,5678"},
        {"a small number", "0,000123456789"},
        {"very long", longue},
        {"beyond Windows-1252", "α → ∞ 😀"},
    };
    // One title per column; the run with a single column uses the first alone, which holds both a
    // "#" and the marker.
    const std::vector<std::string> titres = {"t #1 [FIN]", "[FIN]", "#", "", " v "};
    // What the workbook holds for one cell. The type is compared too, so that a number coming back
    // as a text with the same characters would be caught.
    struct Lue {
        int type;
        std::string texte;
        double valeur;
    };
    // Sends the save hint at each call, so the cell is read as a save would store it at that
    // moment. A missing cell comes back with type -1 and can then be compared like any other.
    const auto stockee = [this](int c, int j) {
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        const CCellule* s = m_document->GetTableur().GetAt(0)->GetColonne(c)->GetCellule(j);
        return s ? Lue{s->GetType(), s->GetTexte(), s->GetValeur()} : Lue{-1, "(no cell)", 0.0};
    };
    // The export writes this file and the chooser hands the same one to the import.
    const std::string fichier = path("export.txt");
    ScopedOpenFileNameRunner nom([&](QWidget*, const QString&, const QString&, const QString&) {
        return QString::fromStdString(fichier);
    });
    ScopedDialogRunner runner([](QDialog& d) {
        QMetaObject::invokeMethod(&dynamic_cast<CDLOGImportation&>(d), "OnChoixFichier");
        return static_cast<int>(QDialog::Accepted);
    });
    for (const int colonnes : {5, 1}) {
        SCOPED_TRACE(colonnes);
        m_page->OnCommand(ID_TABLEUR_EFFACER_TOUT);
        // Removes nothing for five columns, and the four columns after A for one.
        grille().SupprimeColonnes(colonnes, 5 - colonnes);
        for (int c = 0; c < colonnes; ++c)
            grille().Saisit(c, CFeuilleTableur::kLigneTitre, titres[static_cast<std::size_t>(c)]);
        for (std::size_t i = 0; i < std::size(cases); ++i)
            grille().Saisit(0, L + static_cast<int>(i), cases[i].texte);
        // Read before the export, as the reference is what the workbook made of the typed texts
        // and not the texts themselves: "1,5" is compared as the cell it became.
        std::vector<Lue> avant;
        for (std::size_t i = 0; i < std::size(cases); ++i)
            avant.push_back(stockee(0, static_cast<int>(i)));
        ASSERT_TRUE(m_page->ExporteTexte(fichier)) << (m_messages.Messages().empty() ? "" : m_messages.Texts().back());
        m_page->OnCommand(ID_TABLEUR_IMPORTER);
        const CDataTable& table = *m_document->GetTableur().GetAt(0);
        ASSERT_GE(table.GetNbColonnes(), colonnes);
        for (int c = 0; c < colonnes; ++c)
            EXPECT_EQ(table.GetColonne(c)->GetHeader().GetTitre(), titres[static_cast<std::size_t>(c)]);
        // An import may leave the sheet wider than the file; the extra columns are accepted as
        // long as they hold no cell, which -1 stands for.
        for (int c = colonnes; c < table.GetNbColonnes(); ++c)
            EXPECT_EQ(table.GetColonne(c)->GetDerniereLigne(), -1) << "a column added empty";
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            const Lue apres = stockee(0, static_cast<int>(i));
            EXPECT_EQ(apres.type, avant[i].type);
            EXPECT_EQ(apres.texte, avant[i].texte);
            EXPECT_EQ(apres.valeur, avant[i].valeur);
        }
    }
}

// A block of cells copied from the sheet, empty or not, pastes back as the same block: each of its cells written,
// the empty ones emptying their target, and nothing past it.
TEST_F(FormExperienceTest, EmptyBlockRoundTrip) {
    struct Taille {
        int lignes, colonnes;
    };
    const Taille tailles[] = {{1, 1}, {2, 1}, {1, 3}, {3, 3}};
    // Well below the four rows pasted into, so that source and target do not overlap.
    const int source = L + 10; // the row the block is copied from, in columns C to E
    for (const Taille& t : tailles)
        for (const bool mixte : {false, true}) {
            SCOPED_TRACE(std::to_string(t.lignes) + "x" + std::to_string(t.colonnes) + (mixte ? " mixed" : " empty"));
            m_page->OnCommand(ID_TABLEUR_EFFACER_TOUT);
            // Mixed: a checkerboard whose first cell holds text and whose last row ends empty when it can.
            const auto copiee = [&](int i, int j) {
                // For the 3 by 3 block this gives m00, empty, m02 in the first row, then empty,
                // m11, empty. Texts carry their position, so that a cell landing one place off is
                // noticed.
                return mixte && (i + j) % 2 == 0 ? "m" + std::to_string(i) + std::to_string(j) : std::string();
            };
            // Fills the target and its surroundings with distinct texts. After the paste these
            // must be gone inside the block, even under an empty source cell, and untouched
            // outside it.
            const auto cible = [](int c, int r) { return "t" + std::to_string(c) + std::to_string(r); };
            for (int c = 2; c < 5; ++c)
                for (int r = L; r < L + 4; ++r)
                    grille().Saisit(c, r, cible(c, r));
            for (int i = 0; i < t.lignes; ++i)
                for (int j = 0; j < t.colonnes; ++j)
                    grille().Saisit(2 + j, source + i, copiee(i, j));
            grille().setCurrentCell(source, 2);
            grille().SelectRange(2, source, 2 + t.colonnes - 1, source + t.lignes - 1);
            touche(Qt::Key_C, Qt::ControlModifier);
            cellule(2, L);
            touche(Qt::Key_V, Qt::ControlModifier);
            for (int c = 2; c < 5; ++c)
                for (int r = L; r < L + 4; ++r) {
                    const int i = r - L, j = c - 2;
                    // The check covers four rows by three columns, more than any of the blocks, so
                    // a paste that runs over by a row is seen.
                    const bool dedans = i < t.lignes && j < t.colonnes;
                    EXPECT_EQ(grille().GetCellText(c, r), dedans ? copiee(i, j) : cible(c, r)) << c << ", " << r;
                }
        }
    // As the user found it: 1 to 4 in A, B = A*10, the empty E1:E2 copied and pasted in A1, then the empty E1
    // alone in A4.
    m_page->OnCommand(ID_TABLEUR_EFFACER_TOUT);
    for (int i = 0; i < 4; ++i)
        grille().Saisit(0, L + i, std::to_string(i + 1));
    grille().Saisit(1, CFeuilleTableur::kLigneFonction, "A*10");
    grille().setCurrentCell(L, 4);
    grille().SelectRange(4, L, 4, L + 1);
    touche(Qt::Key_C, Qt::ControlModifier);
    // Each row ends with its own line feed, and a row of one empty cell has nothing else. Two rows
    // thus make two line feeds and stay distinct from a single empty cell.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\n\n"));
    cellule(0, L);
    touche(Qt::Key_V, Qt::ControlModifier);
    cellule(4, L);
    touche(Qt::Key_C, Qt::ControlModifier);
    cellule(0, L + 3);
    touche(Qt::Key_V, Qt::ControlModifier);
    // A1 and A2 were emptied by the first paste and A4 by the second; the 3 between them is out of
    // reach of both. The formula takes the empty cells as 0 and gives 3*10 = 30 in row 3.
    const std::array<const char*, 4> a{"", "", "3", ""}, b{"0.000", "0.000", "30.000", "0.000"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(grille().GetCellText(0, L + i), a[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(grille().GetCellText(1, L + i), b[static_cast<std::size_t>(i)]) << i;
    }
    // Text from elsewhere: a line feed ends each row, so that two empty rows empty two cells and a block ending
    // with its line feed has no row more.
    grille().Saisit(0, L, "1");
    grille().Saisit(0, L + 1, "2");
    QApplication::clipboard()->setText(QStringLiteral("\n\n"));
    cellule(0, L);
    touche(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grille().GetCellText(0, L), "");
    EXPECT_EQ(grille().GetCellText(0, L + 1), "");
    EXPECT_EQ(grille().GetCellText(0, L + 2), "3");
    // Two rows and not three, although the text ends with a line end: 9 and 10 come in the second
    // row, and the row below gets nothing.
    QApplication::clipboard()->setText(QStringLiteral("7\t8\r\n9\t10\r\n"));
    cellule(2, L);
    touche(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grille().GetCellText(2, L + 1), "9");
    EXPECT_EQ(grille().GetCellText(3, L + 1), "10");
    EXPECT_EQ(grille().GetCellText(2, L + 2), "");
    EXPECT_EQ(grille().GetFeuille().GetNbLignes(), L + 20) << "no row added for the last line feed";
}

// In the grid: a formula changed is followed by the formula that reads it, on screen and in what a save stores;
// a formula that would read itself is refused with a message, the cell showing the formula it keeps.
TEST_F(FormExperienceTest, FormulaChainFollowsAFormulaChangedInTheGrid) {
    for (int i = 0; i < 3; ++i)
        grille().Saisit(0, L + i, std::to_string(i + 1));
    // D reads C, which reads A: row 3 gives 2*3 + 1 = 7. Changing C alone must then carry through
    // to D, 10*3 + 1 = 31, with D's formula not typed again.
    grille().Saisit(2, CFeuilleTableur::kLigneFonction, "2*A");
    grille().Saisit(3, CFeuilleTableur::kLigneFonction, "C+1");
    ASSERT_EQ(grille().GetCellText(3, L + 2), "7.000");
    grille().Saisit(2, CFeuilleTableur::kLigneFonction, "10*A");
    const std::array<const char*, 3> d{"11.000", "21.000", "31.000"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(grille().GetCellText(3, L + i), d[static_cast<std::size_t>(i)]);
    m_document->UpdateAllViews(kHintAvantSauvegarde);
    EXPECT_EQ(m_document->GetTableur().GetAt(0)->GetColonne(3)->GetCellule(2)->GetValeur(), 31.0);

    // Both are reset after the accepted change, so the message and the flag below concern the
    // refused formula alone.
    m_document->SetModifiedFlag(false);
    m_messages.Clear();
    // D already reads C, so this would close the loop. The refusal has to leave the formula, its
    // results and the modified flag as they were.
    grille().Saisit(2, CFeuilleTableur::kLigneFonction, "D-1");
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].first,
              "La formule « D-1 » de la colonne C se lit elle-même (C → D → C) : elle est refusée, et la colonne C "
              "garde sa formule « 10*A ».");
    EXPECT_EQ(grille().GetCellText(2, CFeuilleTableur::kLigneFonction), "10*A");
    EXPECT_EQ(grille().GetCellText(3, L + 2), "31.000");
    EXPECT_FALSE(m_document->IsModified());
}

// The teacher's walk on the page: B = 2A titled y, C = y+1, D its derivative; B renamed w in the grid. What the
// grid paints, and what the document saves, is C failing on every row, and D with it, never numbers.
TEST_F(FormExperienceTest, FormulaFollowsTitleRenamedInTheGrid) {
    // Draws the grid before reading the model, so the text is the one painted and not one left
    // from before the last edit.
    const auto affiche = [this](int c, int r) {
        grille().grab();
        return grille().model()->index(r, c).data(Qt::DisplayRole).toString().toStdString();
    };
    for (int i = 0; i < 10; ++i)
        grille().Saisit(0, L + i, std::to_string(i + 1));
    grille().Saisit(1, CFeuilleTableur::kLigneFonction, "2*A");
    grille().Saisit(1, CFeuilleTableur::kLigneTitre, "y");
    grille().Saisit(2, CFeuilleTableur::kLigneFonction, "y+1");
    grille().Saisit(3, CFeuilleTableur::kLigneFonction, "Derive(C,A)");
    // Row 3 while the title still matches: y = 2*3 = 6, so C = 7.
    ASSERT_EQ(affiche(2, L + 2), "7.000");
    m_document->SetModifiedFlag(false);

    // C's formula still says "y", which no longer names a column. The rename is an edit like any
    // other and marks the document modified.
    grille().Saisit(1, CFeuilleTableur::kLigneTitre, "w");
    EXPECT_TRUE(m_document->IsModified());
    EXPECT_EQ(affiche(1, CFeuilleTableur::kLigneTitre), "w");
    // A value changed while C is failing: B, which does not depend on the title, must follow with
    // 66, and C must not come back with a number because its row was recomputed.
    grille().Saisit(0, L + 2, "33");
    EXPECT_EQ(affiche(1, L + 2), "66.000");
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(affiche(2, L + i), "Erreur");
        // D derives C, so the failure passes on to it in each row.
        EXPECT_EQ(affiche(3, L + i), "Erreur");
    }
    m_document->UpdateAllViews(kHintAvantSauvegarde);
    const CColonneTableur& c = *m_document->GetTableur().GetAt(0)->GetColonne(2);
    EXPECT_EQ(c.GetCellule(0)->GetTexte(), "Erreur");
    EXPECT_EQ(c.GetCellule(2)->GetTexte(), "Erreur");

    // Giving the title back is enough to mend C and D. C3 is 66 + 1 = 67, which takes in the 33
    // typed while the formula was failing.
    grille().Saisit(1, CFeuilleTableur::kLigneTitre, "y");
    EXPECT_EQ(affiche(2, L + 2), "67.000");
    EXPECT_EQ(affiche(3, L + 1), "2.000") << "(67 - 3) / (33 - 1)";
}

// The result row on the page follows the formula: a regression's lines, then nothing once "2*A" replaces it,
// the row hidden again and nothing of it saved; a derivative's "OK" shows as soon as it is typed.
TEST_F(FormExperienceTest, ResultRowFollowsFormulaOnThePage) {
    const auto affiche = [this](int c, int r) {
        grille().grab();
        return grille().model()->index(r, c).data(Qt::DisplayRole).toString().toStdString();
    };
    // Reads the result of column C as a save would store it, after the hint, so that a result
    // hidden on screen but still kept in the workbook is found.
    const auto sauve = [this] {
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        return m_document->GetTableur().GetAt(0)->GetColonne(2)->GetHeader().GetResultat();
    };
    for (int i = 0; i < 4; ++i) {
        grille().Saisit(0, L + i, std::to_string(i + 1));
        // B holds 4, 7, 10, 13 against 1, 2, 3, 4, that is B = 3A + 1: the slope and intercept
        // expected below.
        grille().Saisit(1, L + i, std::to_string(3 * i + 4));
    }
    ASSERT_EQ(grille().rowHeight(CFeuilleTableur::kLigneResultat), 0);
    const std::string droite = "pente = 3.000\nord = 1.000\nR^2 = 1.00000";
    struct Etape {
        const char* formule;
        std::string resultat;
    };
    // The steps build on one another in the same column, and the order is the point: each kind of
    // result is followed by a formula that must clear or replace it. "reg" gives the same text as
    // "Regression", and removing the formula at the end leaves no result behind.
    const Etape etapes[] = {{"Regression(B,A)", droite}, {"2*A", ""},     {"Derive(B,A)", "OK"},
                            {"2*A", ""},                 {"reg(B,A)", droite}, {"Derive(B,A)", "OK"},
                            {"Regression(B,A)", droite}, {"", ""}};
    for (const Etape& e : etapes) {
        SCOPED_TRACE(e.formule);
        grille().Saisit(2, CFeuilleTableur::kLigneFonction, e.formule);
        EXPECT_EQ(affiche(2, CFeuilleTableur::kLigneResultat), e.resultat);
        // The row is open while the column has a result and closed to height 0 otherwise; no other
        // column of this sheet has one that could keep it open.
        EXPECT_EQ(grille().rowHeight(CFeuilleTableur::kLigneResultat),
                  e.resultat.empty() ? 0 : CFeuilleTableur::kHauteurResultat);
        EXPECT_EQ(sauve(), e.resultat);
    }
}
