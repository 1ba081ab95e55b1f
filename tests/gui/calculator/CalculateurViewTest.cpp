/*
 * Drives the calculator page inside a real frame, along with its dialogs for constants, functions
 * and formulas. Keys are sent to the console, the page runs the line through the global
 * calculator, and the tests then read the answer in the console, the lines recorded in the
 * document or the value the calculator returns. The fixture publishes a calculator and a profile
 * of its own and works on copies of the constants and functions files, so that edits stay within
 * one test. Questions and errors go to the frame fixture's message recorder, whose answers must be
 * queued before the call that asks.
 */
#include "core/calculator/Calculateur.h"
#include "core/collections/CollectionCalculateur.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DocObserver.h"
#include "core/platform/Profile.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/app/PageTable.h"
#include "gui/calculator/CalculateurView.h"
#include "gui/calculator/DLOGCalculatrice.h"
#include "gui/calculator/DLOGConstantesHP.h"
#include "gui/calculator/DLOGFonctionsHP.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/AutoRichEditCtrl.h"
#include "gui/ui/DialogRunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <array>
#include <filesystem>
#include <functional>

namespace {

const std::string kBases = std::string(MOLVARIA_SHARE_DIR) + "/Bases/";

// Keys typed into a widget, as the user types them.
void frappe(QWidget* w, const QString& texte) {
    // The event goes straight to the widget, so neither focus nor a visible window is needed. The
    // key code is 0 because only the text of the event matters here.
    for (QChar c : texte) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

void entree(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

class CalculateurViewTest : public FrameFixture {
protected:
    // The order matters: the base class supplies the frame and the folder, the profile and the
    // calculator are made global before the page exists, and the frame has its document before the
    // page is shown. The lists are filled last, once the page knows the paths of the copied files.
    void SetUp() override {
        FrameFixture::SetUp();
        m_previousProfile = &GetProfile();
        SetProfile(&m_profile);
        m_profile.WriteInt("util", "ininit", 0);
        m_constantes = copie(kConstantesDefaut);
        m_fonctions = copie(kFonctionsDefaut);
        m_calc = std::make_unique<CCalculateur>(std::make_unique<TablesCalculateurCollections>(m_constantes, m_fonctions));
        SetCalculateur(m_calc.get());
        m_document = std::make_unique<CMolvariaDoc>();
        m_document->SetRecoveryPath(path("Temp/Temp.mvr"));
        m_document->OnNewDocument();
        m_frame->SetDocument(m_document.get());
        m_frame->ShowToolPage(PAGE_CALCULATEUR);
        m_page = dynamic_cast<CCalculateurView*>(m_frame->GetActivePage());
        ASSERT_NE(m_page, nullptr);
        m_page->SetChemins(m_constantes, m_fonctions);
        m_page->UpdateListes(true, true);
    }
    // Objects are released only after their users: the frame lets go of the document before it is
    // destroyed, and the global calculator pointer is cleared before the calculator is freed. The
    // profile lives in the fixture, so the earlier one must be put back before the fixture goes.
    void TearDown() override {
        m_frame->SetDocument(nullptr);
        FrameFixture::TearDown();
        m_document.reset();
        SetCalculateur(nullptr);
        m_calc.reset();
        SetProfile(m_previousProfile);
    }
    // Gives the full path of a name inside the test's own folder; it creates neither the file nor
    // its parent folders.
    std::string path(const char* name) const {
        return QDir(m_dir.path()).filePath(QString::fromUtf8(name)).toStdString();
    }
    // Copies a shipped file under the same name into the test's folder and returns the new path.
    // copy_file throws if the source is missing or the target exists, so a name can be copied once
    // per test.
    std::string copie(const char* nom) const {
        const std::string cible = path(nom);
        std::filesystem::copy_file(kBases + nom, cible);
        return cible;
    }
    // Types the line at the end of the console and presses Enter.
    void tape(const QString& ligne) {
        // Enter runs the line that holds the cursor, hence the move to the end before typing.
        CAutoRichEditCtrl* console = m_page->GetConsole();
        console->moveCursor(QTextCursor::End);
        frappe(console, ligne);
        entree(console);
    }
    // Blocks count from zero. A number past the last block gives an empty string, so a missing
    // answer compares as different instead of crashing.
    QString bloc(int n) const { return m_page->GetConsole()->document()->findBlockByNumber(n).text(); }

    MemoryProfile m_profile;
    // Not owned: the profile that was global before SetUp, kept for TearDown.
    Profile* m_previousProfile = nullptr;
    std::string m_constantes, m_fonctions;
    std::unique_ptr<CCalculateur> m_calc;
    std::unique_ptr<CMolvariaDoc> m_document;
    // Not owned either: it is the frame's active page, to be used only while the frame exists.
    CCalculateurView* m_page = nullptr;
};

} // namespace

TEST_F(CalculateurViewTest, EnterRunsTheLastOrAnEarlierLine) {
    tape(QStringLiteral("2*3"));
    EXPECT_EQ(bloc(0), QStringLiteral("2*3"));
    EXPECT_EQ(bloc(1), QStringLiteral("6"));
    // "#" stands for the previous answer: 6*2 gives 12. Lines and answers alternate, so this line
    // is block 2 and its answer block 3.
    tape(QStringLiteral("#*2"));
    EXPECT_EQ(bloc(3), QStringLiteral("12"));
    // Back in the first line, changed: its answer is replaced.
    CAutoRichEditCtrl* console = m_page->GetConsole();
    // The cursor is built on the document and handed to the console afterwards, because Enter
    // looks at the console's own cursor. The line becomes 2*3+1, and its answer 7 must overwrite
    // the 6 in block 1 without pushing "#*2" out of block 2.
    QTextCursor c(console->document()->findBlockByNumber(0));
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertText(QStringLiteral("+1"));
    console->setTextCursor(c);
    entree(console);
    EXPECT_EQ(bloc(1), QStringLiteral("7"));
    EXPECT_EQ(bloc(2), QStringLiteral("#*2"));
    // Two lines were typed and the first was run again, which makes three recorded runs.
    EXPECT_EQ(m_document->GetListeTextes1().size(), 3u);
    EXPECT_NE(m_document->GetTexte().find("rtf"), std::string::npos);
    // The shipped constants are in the grid and the functions in the tree.
    EXPECT_EQ(m_page->GetConstantes()->GetCellText(0, 1), "F");
    EXPECT_GE(m_page->GetArbre()->topLevelItemCount(), 5);
}

TEST_F(CalculateurViewTest, BothEnterKeysRunTheLine) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool runs;
    };
    const Case cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, true},
        {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Shift and Return", Qt::Key_Return, Qt::ShiftModifier, false},
        {"Ctrl and the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier, false},
    };
    CAutoRichEditCtrl* console = m_page->GetConsole();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_page->OnEffacer();
        // Counted after the console is cleared, so each case measures only what its own key press
        // adds.
        const std::size_t avant = m_document->GetListeTextes1().size();
        frappe(console, QStringLiteral("2*3"));
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(console, &press);
        EXPECT_EQ(m_document->GetListeTextes1().size(), avant + (c.runs ? 1 : 0));
        // One comparison serves both outcomes: the answer 6 must be in block 1 when the line runs
        // and must not be there when a modifier holds it back.
        EXPECT_EQ(bloc(1) == QStringLiteral("6"), c.runs) << bloc(1).toStdString();
    }
}

TEST_F(CalculateurViewTest, ClipboardCommandsFollowTheConsole) {
    m_frame->show();
    // Whether these commands are enabled depends on the widget with the focus, so the frame has to
    // be shown and active and the pending events handled before the console can count as focused.
    QApplication::setActiveWindow(m_frame.get());
    CAutoRichEditCtrl* console = m_page->GetConsole();
    console->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), console);
    m_page->OnEffacer();
    // Clearing the console may itself leave something to undo; emptying the stacks makes the first
    // step start with undo disabled.
    console->document()->clearUndoRedoStacks();
    QApplication::clipboard()->clear();
    // Copy, cut, paste, undo.
    using Etat = std::array<bool, 4>;
    const auto etat = [&] {
        return Etat{m_frame->IsCommandEnabled(ID_EDIT_COPY), m_frame->IsCommandEnabled(ID_EDIT_CUT),
                    m_frame->IsCommandEnabled(ID_EDIT_PASTE), m_frame->IsCommandEnabled(ID_EDIT_UNDO)};
    };
    struct Step {
        const char* name;
        std::function<void()> action;
        Etat attendu;
    };
    // The steps run in order, each on the state left by the one before. Copy and cut follow the
    // selection, paste follows the clipboard, and undo follows the console's history: cutting
    // "abc" removes the selection, so copy and cut go off while paste and undo stay on.
    const Step steps[] = {
        {"an empty console", [] {}, {false, false, false, false}},
        {"a line typed", [&] { frappe(console, QStringLiteral("abc")); }, {false, false, false, true}},
        {"the line selected", [&] { console->selectAll(); }, {true, true, false, true}},
        {"the selection copied", [&] { m_frame->ExecuteCommand(ID_EDIT_COPY); }, {true, true, true, true}},
        {"the selection cut", [&] { m_frame->ExecuteCommand(ID_EDIT_CUT); }, {false, false, true, true}},
        {"the clipboard emptied", [] { QApplication::clipboard()->clear(); }, {false, false, false, true}},
        {"everything undone",
         [&] {
             // Typing and cutting can be separate undo steps, so the command is repeated until the
             // history is used up.
             while (console->document()->isUndoAvailable())
                 m_frame->ExecuteCommand(ID_EDIT_UNDO);
             // Drops any selection that undoing has left, since copy and cut would be enabled by
             // it.
             console->moveCursor(QTextCursor::End);
         },
         {false, false, false, false}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.action();
        EXPECT_EQ(etat(), step.attendu);
    }
    EXPECT_EQ(console->toPlainText(), QString());
    console->clearFocus();
    m_frame->setFocus();
    QApplication::processEvents();
    console->selectAll();
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_EDIT_CUT)) << "with the focus elsewhere the console is not cut";
}

TEST_F(CalculateurViewTest, ResetClearsAndAReopenedDocumentReplaysItsLines) {
    tape(QStringLiteral("aa=5"));
    tape(QStringLiteral("reset"));
    EXPECT_TRUE(m_page->GetConsole()->toPlainText().trimmed().isEmpty());
    // "reset" empties the console but not the calculator's variables: aa is still 5 here.
    tape(QStringLiteral("bb=aa*2"));
    const std::string fichier = path("calcul.mvr");
    ASSERT_TRUE(m_document->OnSaveDocument(fichier));
    // Set behind the document's back, so that the 10 found after reopening can only come from
    // running bb=aa*2 again, with aa at 5.
    m_calc->ExecuteLigne("bb=0");
    ASSERT_TRUE(m_document->OnOpenDocument(fichier));
    bool ok = false;
    EXPECT_EQ(m_calc->EvaluateExpression("bb", ok), 10.0);
    EXPECT_NE(m_page->GetConsole()->toPlainText().indexOf(QStringLiteral("bb=aa*2")), -1);
}

// A line run, or only typed, in a saved document is work that "Nouveau" must not lose: the question comes, and the
// document saved then holds the line. A document opened and only looked at asks nothing.
TEST_F(CalculateurViewTest, TypedBeforeDefinedLinesMakeNewAskAndAreSaved) {
    struct Cas {
        const char* nom;
        const char* ligne; // null: nothing typed
        bool entree;
    };
    const Cas cas[] = {
        {"rien tapé", nullptr, false},
        {"2+3 et Entrée", "2+3", true},
        {"2+3 sans Entrée", "2+3", false},
    };
    const std::string fichier = path("calcul.mvr");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Creating, saving and reopening gives each case an unmodified document that already has a
        // file.
        m_document->OnNewDocument();
        ASSERT_TRUE(m_document->OnSaveDocument(fichier));
        ASSERT_TRUE(m_document->OnOpenDocument(fichier));
        if (c.ligne) {
            CAutoRichEditCtrl* console = m_page->GetConsole();
            console->moveCursor(QTextCursor::End);
            frappe(console, QString::fromUtf8(c.ligne));
            if (c.entree) entree(console);
        }
        m_messages.Clear();
        // This hint makes the page hand over text that was typed but not run; without it the
        // document would not yet know of the line in the third case.
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        // The answer is queued only when a question is due, so that none is left over for the next
        // case. Cancelling makes SaveModified return false, which is why the expected result is
        // true only when nothing was typed.
        if (m_document->IsModified()) m_messages.QueueAnswer(MessageAnswer::cancel);
        EXPECT_EQ(m_frame->SaveModified(), c.ligne == nullptr);
        EXPECT_EQ(m_messages.Contains("Enregistrer les modifications de « " + m_document->GetTitle() + " » ?"),
                  c.ligne != nullptr);
        m_messages.Clear();
        if (!c.ligne) continue;
        ASSERT_TRUE(m_document->OnSaveDocument(fichier));
        m_document->OnNewDocument();
        ASSERT_TRUE(m_document->OnOpenDocument(fichier));
        EXPECT_NE(m_page->GetConsole()->toPlainText().indexOf(QStringLiteral("2+3")), -1);
        if (c.entree) {
            EXPECT_NE(m_page->GetConsole()->toPlainText().indexOf(QStringLiteral("5")), -1);
        }
        // Only a line that was run is recorded as such; one typed without Enter comes back as
        // console text alone.
        EXPECT_EQ(m_document->GetListeTextes1().size(), c.entree ? 1u : 0u);
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        EXPECT_FALSE(m_document->IsModified()) << "reopened and looked at, it asks to be saved";
    }
}

TEST_F(CalculateurViewTest, ConstantsDialogStatesAndChecks) {
    // The dialog moves from kRepos to kNouvelle on adding, to kNouvelleComplete once both name and
    // value are filled in, and back to kRepos when the entry is accepted.
    CDLOGConstantesHP dialog(m_constantes);
    EXPECT_EQ(dialog.GetEtat(), CDLOGConstantesHP::kRepos);
    dialog.OnAjouter();
    EXPECT_EQ(dialog.GetEtat(), CDLOGConstantesHP::kNouvelle);
    frappe(dialog.GetNom(), QStringLiteral("deuxpi"));
    EXPECT_EQ(dialog.GetEtat(), CDLOGConstantesHP::kNouvelle);
    frappe(dialog.GetValeur(), QStringLiteral("2*(("));
    EXPECT_EQ(dialog.GetEtat(), CDLOGConstantesHP::kNouvelleComplete);
    // The value is evaluated before it is accepted: "2*((" cannot be parsed, so there is a message
    // and the user can correct the entry in place.
    dialog.OnValider();
    EXPECT_TRUE(m_messages.Contains("Erreur dans l'interprétation de : deuxpi = 2*(("));
    EXPECT_EQ(dialog.GetEtat(), CDLOGConstantesHP::kNouvelleComplete) << "the entry is kept";
    EXPECT_EQ(dialog.GetValeur()->text(), QStringLiteral("2*(("));
    dialog.GetValeur()->setText(QStringLiteral("2*pi"));
    dialog.OnValider();
    EXPECT_EQ(dialog.GetEtat(), CDLOGConstantesHP::kRepos);
    EXPECT_EQ(dialog.GetNoms().back(), "deuxpi");
    bool ok = false;
    // The accepted constant is known to the running calculator at once, without reloading the
    // file.
    EXPECT_NEAR(m_calc->EvaluateExpression("deuxpi", ok), 6.283185307179586, 1e-12);
    // Deleted: no longer defined.
    dialog.OnSelectionTable(static_cast<int>(dialog.GetNoms().size()) - 1);
    EXPECT_EQ(dialog.GetEtat(), CDLOGConstantesHP::kSelection);
    // Deleting asks for confirmation, so the answer has to be waiting before the call.
    m_messages.QueueAnswer(MessageAnswer::yes);
    dialog.OnSupprimer();
    // ln10 ends the shipped list, so finding it last again shows that the added row has gone.
    EXPECT_EQ(dialog.GetNoms().back(), "ln10");
    m_calc->EvaluateExpression("deuxpi", ok);
    EXPECT_FALSE(ok);
}

TEST_F(CalculateurViewTest, FunctionsDialogKeepsDeliveredFunctionsAndStoresUserOnes) {
    CDLOGFonctionsHP dialog(m_fonctions);
    QTreeWidget* arbre = dialog.GetArbre();
    ASSERT_GT(arbre->topLevelItemCount(), 0);
    // Top-level items are the categories; the functions are their children.
    arbre->setCurrentItem(arbre->topLevelItem(0)->child(0));
    EXPECT_EQ(dialog.GetEtat(), CDLOGFonctionsHP::kSelection);
    EXPECT_FALSE(dialog.GetSyntaxe()->isEnabled()) << "a delivered function is not edited";
    dialog.OnAjouter();
    EXPECT_EQ(dialog.GetCategorie()->text(), QStringLiteral("Fonction utilisateur"));
    frappe(dialog.GetSyntaxe(), QStringLiteral("cube(x)"));
    dialog.GetDefinition()->setPlainText(QStringLiteral("x^3"));
    EXPECT_EQ(dialog.GetEtat(), CDLOGFonctionsHP::kNouvelleComplete);
    dialog.OnValider();
    EXPECT_EQ(dialog.GetEtat(), CDLOGFonctionsHP::kRepos);
    bool ok = false;
    // The new function can be called as soon as it is accepted: 2^3 gives 8.
    EXPECT_EQ(m_calc->EvaluateExpression("cube(2)", ok), 8.0);
    // The search is recursive because the function sits below its category, and exact because the
    // tree shows the bare name, not the syntax "cube(x)".
    const auto trouve = arbre->findItems(QStringLiteral("cube"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(trouve.size(), 1);
    arbre->setCurrentItem(trouve[0]);
    m_messages.QueueAnswer(MessageAnswer::yes);
    dialog.OnSupprimer();
    m_calc->EvaluateExpression("cube(2)", ok);
    EXPECT_FALSE(ok);
}

TEST_F(CalculateurViewTest, FormulaCalculator) {
    CDLOGCalculatrice dialog;
    // The buttons are found by object name, which is their number written as text.
    for (const char* id : {"106", "130", "132"})
        dialog.findChild<QPushButton*>(QString::fromLatin1(id))->click();
    EXPECT_EQ(dialog.GetFormule()->text(), QStringLiteral("sin(x)"));
    dialog.OnDelete();
    EXPECT_EQ(dialog.GetFormule()->text(), QString());
    dialog.OnUndo();
    EXPECT_EQ(dialog.GetFormule()->text(), QStringLiteral("sin(x)"));
    dialog.GetFormule()->setText(QStringLiteral("2*N"));
    dialog.OnEnter();
    // The result is twice pi, so N evaluates to pi, and it is shown with six decimals.
    EXPECT_EQ(dialog.GetMessage()->text(), QStringLiteral("6.283185"));
    dialog.GetFormule()->setText(QStringLiteral("2)"));
    dialog.OnEnter();
    // On a syntax error the dialog selects the part it stopped at, here the closing bracket that
    // has no partner.
    EXPECT_EQ(dialog.GetFormule()->selectedText(), QStringLiteral(")"));
    dialog.GetConstante(0)->setText(QStringLiteral("abc"));
    dialog.OnEnter();
    EXPECT_FALSE(m_messages.Messages().empty());
    // A decimal comma is accepted, and the first constant is the one a formula calls B: 0.5*4
    // gives 2.
    dialog.GetConstante(0)->setText(QStringLiteral("0,5"));
    dialog.GetFormule()->setText(QStringLiteral("B*4"));
    dialog.OnEnter();
    EXPECT_EQ(dialog.GetMessage()->text(), QStringLiteral("2.000000"));
    const std::string fichier = path("essai.fkt");
    ASSERT_TRUE(dialog.Enregistre(fichier));
    EXPECT_TRUE(dialog.windowTitle().startsWith(QStringLiteral("Formulaparser - ")));
    // Emptied first, so the formula checked below can only come from the file.
    dialog.GetFormule()->clear();
    ASSERT_TRUE(dialog.Charge(fichier));
    EXPECT_EQ(dialog.GetFormule()->text(), QStringLiteral("B*4"));
}

TEST_F(CalculateurViewTest, F1FromAnyPartOfThePageOpensItsHelpOrSaysThereIsNone) {
    m_frame->show();
    m_messages.Clear();
    QWidget* parties[] = {m_page->GetConsole(), m_page->GetConstantes(), m_page->GetArbre(), m_page->GetSyntaxe()};
    // Without its help page: the message, once per key.
    for (QWidget* w : parties)
        QTest::keyClick(w, Qt::Key_F1);
    // Four parts, one key press each, so exactly four equal messages.
    EXPECT_EQ(m_messages.Texts(), std::vector<std::string>(std::size(parties), "Aide non disponible pour cette fenêtre."));
    EXPECT_EQ(bloc(0), QString()) << "F1 types nothing into the console";

    QDir(m_dir.path()).mkpath(QStringLiteral("Aide"));
    // The page is created only now, after the first round of keys, and is found without restarting
    // anything: its presence is checked at each key press.
    QFile page(QDir(m_dir.path()).filePath(QStringLiteral("Aide/70000.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body>Calculateur</body></html>");
    page.close();
    QStringList ouverts;
    // Records the file names in place of opening a viewer. The function refers to the local list,
    // so the earlier opener has to be put back before this test ends.
    HelpOpener precedent = SetHelpOpener([&](const QString& chemin) { ouverts << QFileInfo(chemin).fileName(); });
    for (QWidget* w : parties)
        QTest::keyClick(w, Qt::Key_F1);
    SetHelpOpener(std::move(precedent));
    EXPECT_EQ(ouverts, QStringList(std::size(parties), QStringLiteral("70000.html")));
}
