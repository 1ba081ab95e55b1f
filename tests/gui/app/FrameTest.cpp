/*
 * Drives a whole CMainFrame, through commands and direct calls, and checks what each step leaves
 * behind: active page, side and format bars, status pane, command states, log lines and progress
 * bar. FrameFixture builds a new frame and log for each test, so a test starts from the home page.
 * Tests that care what reaches a page swap the page factory first; this must come before the page
 * is first shown, because the frame keeps the pages it has made.
 */
#include "core/app/Options.h"
#include "core/app/Password.h"
#include "core/numeric/Matrice.h"
#include "core/simulation/Simulation.h"
#include "core/species/SorvekDataBase.h"
#include "gui/app/CommandIds.h"
#include "gui/shell/FormAccueil.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/app/PageTable.h"
#include "gui/shell/ToolbarCustomizeDialog.h"
#include "gui/species/DLOGDataBaseCompose.h"
#include "gui/ui/ADOutlookBar.h"
#include "gui/ui/DLOGChangeMotPasse.h"
#include "gui/ui/DLOGMotPasse.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/FormatBarMenus.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keeps the order of GetButtons, so comparing the result with a list checks the order of the
// buttons as well as their texts.
QStringList buttonTexts(const CADOutlookBar* bar, int page) {
    QStringList texts;
    for (QToolButton* b : bar->GetButtons(page))
        texts << b->text();
    return texts;
}

using FrameTest = FrameFixture;

TEST_F(FrameTest, StartsOnTheHomePageWithItsBars) {
    CMainFrame& f = *m_frame;
    ASSERT_NE(f.GetActivePage(), nullptr);
    EXPECT_EQ(f.GetActivePage()->GetPageId(), PAGE_ACCUEIL);
    // The id alone would not tell the real form from a CEmptyPage carrying the same id, so the
    // class is checked too.
    EXPECT_NE(qobject_cast<CFormAccueil*>(f.GetActivePage()), nullptr);
    EXPECT_EQ(f.GetPages().size(), 1u) << "the other pages wait to be shown";
    // isHidden() is the bar's own flag. isVisible() would be false for every bar here, because the
    // frame itself has not been shown.
    EXPECT_FALSE(f.GetOutlookBar(ID_OUTLOOK_MODULE)->isHidden());
    EXPECT_FALSE(f.GetOutlookBar(ID_OUTLOOK_SIMULATION)->isHidden());
    for (int id : {ID_OUTLOOK_GRAPHE, ID_OUTLOOK_OUTILS, ID_OUTLOOK_3D})
        EXPECT_TRUE(f.GetOutlookBar(id)->isHidden()) << id;
    EXPECT_TRUE(f.GetFormatBar()->isHidden());
    EXPECT_EQ(f.GetModeBox()->count(), 2);
    EXPECT_EQ(f.GetModeBox()->itemText(0), QStringLiteral("Prof."));
    EXPECT_EQ(f.GetModeBox()->itemText(1), QStringLiteral("Elève"));
    EXPECT_EQ(f.GetMainToolBar()->windowTitle(), QStringLiteral("Standard"));
    EXPECT_EQ(f.GetFormatBar()->windowTitle(), QStringLiteral("Dessin"));
    // actions() counts separators as well as buttons, so adding or removing either changes this
    // number.
    EXPECT_EQ(f.GetMainToolBar()->actions().size(), 22);
}

// Start-up passes once through the graph module before the window is shown: the graph bar shown and hidden
// meanwhile is never made, and the bars shown when the window appears are made before it lays them out.
TEST_F(FrameTest, BarsShownBeforeTheWindowAreMadeWhenItAppears) {
    CMainFrame& f = *m_frame;
    ASSERT_FALSE(f.isVisible());
    f.OnModuleGraphe();
    f.OnModuleSimulation();
    CADOutlookBar* graphe = f.GetOutlookBar(ID_OUTLOOK_GRAPHE);
    CADOutlookBar* simulation = f.GetOutlookBar(ID_OUTLOOK_SIMULATION);
    EXPECT_TRUE(graphe->isHidden());
    // findChildren searches the whole subtree, so an empty list means no button exists at any
    // depth, not merely that none is visible.
    EXPECT_TRUE(graphe->findChildren<QToolButton*>().isEmpty());

    f.show();
    EXPECT_TRUE(graphe->findChildren<QToolButton*>().isEmpty());
    const QList<QToolButton*> buttons = simulation->GetButtons(simulation->GetActivePage());
    ASSERT_FALSE(buttons.isEmpty());
    for (QToolButton* b : buttons)
        EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
    // right() is the last pixel column inside the widget, so strictly less means the page area and
    // the bar share no column.
    EXPECT_LT(f.centralWidget()->geometry().right(), simulation->geometry().left()) << "room made for the bar";
    f.hide();
}

TEST_F(FrameTest, SideBarsCarryEveryButton) {
    struct Case {
        int bar;
        QStringList pages;
        // One list per page, in the order of the titles: buttons[0] belongs to pages[0].
        std::vector<QStringList> buttons;
        int size;
    };
    const Case cases[] = {
        {ID_OUTLOOK_MODULE, {"Affichage"}, {{"Simulation", "Graphe 2D", "Graphe 3D", "Outils"}}, 60},
        {ID_OUTLOOK_SIMULATION,
         {"Accueil", "Ch.solutions", "Cinétique", "Thermo.", "Spectro", "Cristallo"},
         {{"Molvaria"},
          {"Dosage", "Courbes répartition", "Potentiel-pH", "Intensité-potentiel", "Pile"},
          {"Etude exp.", "Mécanisme"},
          {"Equilibre", "Equilibres", "Calorimétrie", "Ellingham", "Binaire"},
          {"Spectre"},
          {"Cristal"}},
         70},
        {ID_OUTLOOK_OUTILS, {"Outils"}, {{"Calculateur", "Tableur", "Classification"}}, 70},
        {ID_OUTLOOK_3D, {"Graphe 3D"}, {{"Options"}}, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        const CADOutlookBar* bar = m_frame->GetOutlookBar(c.bar);
        // An ASSERT, because the loop below uses the bar's page count to index the expected lists.
        ASSERT_EQ(bar->GetPageCount(), c.pages.size());
        for (int p = 0; p < bar->GetPageCount(); ++p) {
            EXPECT_EQ(bar->GetPageTitle(p), c.pages[p]);
            EXPECT_EQ(buttonTexts(bar, p), c.buttons[static_cast<std::size_t>(p)]);
            for (QToolButton* b : bar->GetButtons(p))
                EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
        }
        EXPECT_EQ(bar->GetBarSize(), c.size);
    }
}

TEST_F(FrameTest, GraphSideBarHasTwoFillings) {
    struct Case {
        bool grapheMode;
        QStringList pages;
        std::vector<int> counts;
        QString name;
    };
    const Case cases[] = {
        {true, {"Mode", "Options", "Outils"}, {2, 5, 9}, "Mode graphe"},
        {false, {"Mode", "Outils", "Verrerie"}, {2, 13, 5}, "Mode vectoriel"},
    };
    // Both fillings go into the same bar of the same frame. Each has three pages, so the second
    // round also shows that the new pages replace the old ones: adding them would give six.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grapheMode);
        // The 7 has no link to the mode; it is passed in to be read back through GetGrapheBarValue
        // below.
        m_frame->FillGrapheOutlookBar(c.grapheMode, 7);
        const CADOutlookBar* bar = m_frame->GetOutlookBar(ID_OUTLOOK_GRAPHE);
        ASSERT_EQ(bar->GetPageCount(), c.pages.size());
        for (int p = 0; p < bar->GetPageCount(); ++p) {
            EXPECT_EQ(bar->GetPageTitle(p), c.pages[p]);
            EXPECT_EQ(bar->GetButtons(p).size(), c.counts[static_cast<std::size_t>(p)]);
        }
        EXPECT_EQ(buttonTexts(bar, 0), QStringList({"Mode graphique", "Mode vectoriel"}));
        EXPECT_EQ(m_frame->GetStatusPaneText(2), c.name);
        EXPECT_EQ(m_frame->GetGrapheBarValue(), 7);
    }
}

TEST_F(FrameTest, EveryStudyPageFromItsCommand) {
    // The page table drives the loop, so a study page added to it is covered without touching this
    // test. Entries with command 0 are left out, as there is no command to run.
    for (const PageInfo& page : AllPages()) {
        if (page.module != Module::simulation || page.command == 0) continue;
        SCOPED_TRACE(page.name);
        m_frame->ExecuteCommand(page.command);
        CPageView* shown = m_frame->GetActivePage();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetPageId(), page.pageId);
        EXPECT_EQ(m_frame->GetPageShown(), page.pageId);
        EXPECT_EQ(m_frame->GetLastStudyCode(), page.studyCode);
        EXPECT_EQ(m_frame->GetStatusPaneText(2), QString::fromUtf8(page.name));
        EXPECT_TRUE(logged("Passage module simulation : " + std::string(page.name)));
        // The table counts side bar pages from 1 and the bar from 0: sideBarPage 2 must give
        // active page 1.
        EXPECT_EQ(m_frame->GetOutlookBar(ID_OUTLOOK_SIMULATION)->GetActivePage(), page.sideBarPage - 1);
        EXPECT_TRUE(m_frame->IsCommandChecked(page.command));
        EXPECT_TRUE(m_frame->IsCommandChecked(ID_MODULE_SIMULATION));
        // Applies only to pages that are still placeholders; a page with its own class skips the
        // label check and must pass all the others.
        if (dynamic_cast<CEmptyPage*>(shown)) {
            auto* label = shown->findChild<QLabel*>(QStringLiteral("pageName"));
            ASSERT_NE(label, nullptr) << "a page still to come shows its name";
            EXPECT_EQ(label->text(), QString::fromUtf8(page.name));
        }
        // The study commands act as a group: with one page shown, the command of every other study
        // page must be unchecked, or the menu would mark two pages at once.
        for (const PageInfo& other : AllPages()) {
            if (other.command && other.pageId != page.pageId && other.module == Module::simulation) {
                EXPECT_FALSE(m_frame->IsCommandChecked(other.command)) << other.name;
            }
        }
    }
}

TEST_F(FrameTest, ToolPagesFromTheirCommands) {
    struct Case {
        int command;
        int pageId;
        const char* name;
    };
    const Case cases[] = {
        {ID_PAGE_TABLEUR, PAGE_TABLEUR, "Tableur"},
        {ID_PAGE_CALCULATEUR, PAGE_CALCULATEUR, "Calculateur"},
        {ID_PAGE_CLASSIFICATION, PAGE_CLASSIFICATION, "Classification"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame->ExecuteCommand(c.command);
        EXPECT_EQ(m_frame->GetActivePage()->GetPageId(), c.pageId);
        EXPECT_EQ(m_frame->GetLastToolPage(), c.pageId);
        EXPECT_EQ(m_frame->GetStatusPaneText(2), QString::fromUtf8(c.name));
        EXPECT_TRUE(logged("Passage module outils : " + std::string(c.name)));
        // The tools bar takes the place of the simulation bar, which the frame shows at the start,
        // so both halves of the swap are checked.
        EXPECT_FALSE(m_frame->GetOutlookBar(ID_OUTLOOK_OUTILS)->isHidden());
        EXPECT_TRUE(m_frame->GetOutlookBar(ID_OUTLOOK_SIMULATION)->isHidden());
        EXPECT_TRUE(m_frame->IsCommandChecked(c.command));
        EXPECT_TRUE(m_frame->IsCommandChecked(ID_MODULE_OUTILS));
    }
}

TEST_F(FrameTest, ModulesAndBack) {
    CMainFrame& f = *m_frame;
    // Code 12 is shown first so that the later return to the simulation module has a page other
    // than home to come back to: id 376, "Pile".
    f.ShowStudyPage(12);
    f.OnModuleGraphe2D();
    EXPECT_EQ(f.GetActivePage()->GetPageId(), PAGE_GRAPHE);
    EXPECT_EQ(f.GetStatusPaneText(2), QStringLiteral("Page graphe"));
    EXPECT_TRUE(logged("Passage module graphe : Page graphe"));
    EXPECT_FALSE(f.GetOutlookBar(ID_OUTLOOK_GRAPHE)->isHidden());
    EXPECT_TRUE(f.GetOutlookBar(ID_OUTLOOK_SIMULATION)->isHidden());
    EXPECT_FALSE(f.IsCommandEnabled(ID_MODULE_GRAPHE)) << "already on the graph page";
    EXPECT_TRUE(f.IsCommandEnabled(ID_GRAPHE3D));
    EXPECT_TRUE(f.IsCommandChecked(ID_MODULE_GRAPHE2D));

    f.ExecuteCommand(ID_GRAPHE3D);
    EXPECT_EQ(f.GetActivePage()->GetPageId(), PAGE_GRAPHE3D);
    // This entry has no space before the colon, unlike those of the other modules. logged()
    // compares the exact text, so the difference matters.
    EXPECT_TRUE(logged("Passage module graphe 3D: Page graphe 3D"));
    EXPECT_EQ(f.GetStatusPaneText(2), QStringLiteral("Page graphe 3D"));
    // The two graph commands have changed places since the 2D page: the one leading to the page
    // now shown is disabled and the other is enabled.
    EXPECT_FALSE(f.IsCommandEnabled(ID_GRAPHE3D));
    EXPECT_TRUE(f.IsCommandEnabled(ID_MODULE_GRAPHE));
    EXPECT_FALSE(f.GetOutlookBar(ID_OUTLOOK_3D)->isHidden());

    // Back to the simulation module: the study page of the last code again, with its name.
    f.ExecuteCommand(ID_MODULE_SIMULATION);
    EXPECT_EQ(f.GetActivePage()->GetPageId(), 376);
    EXPECT_EQ(f.GetStatusPaneText(2), QStringLiteral("Pile"));
    EXPECT_TRUE(logged("Passage module simulation : Pile"));

    // The tools module starts on the calculator.
    f.ExecuteCommand(ID_MODULE_OUTILS);
    EXPECT_EQ(f.GetActivePage()->GetPageId(), PAGE_CALCULATEUR);
    f.ExecuteCommand(ID_PAGE_TABLEUR);
    // Leaves the tools module and comes back by the module call, which names no page, so the page
    // that appears can only come from what the frame remembered.
    f.OnModuleSimulation();
    f.OnModuleOutils();
    EXPECT_EQ(f.GetActivePage()->GetPageId(), PAGE_TABLEUR) << "the last tool page is remembered";
}

TEST_F(FrameTest, ShowingTheShownPageAgainLogsAnEmptyName) {
    m_frame->ShowStudyPage(10);
    // The first call has logged the name "Dosage", which would make the EXPECT_FALSE below fail if
    // it stayed in the log.
    clearLog();
    m_frame->ShowStudyPage(10);
    // logged() looks for the text followed by a line end, so this matches only an entry with
    // nothing after the colon; "... : Dosage" does not satisfy it.
    EXPECT_TRUE(logged("Passage module simulation : "));
    EXPECT_FALSE(logged("Passage module simulation : Dosage"));
    EXPECT_EQ(m_frame->GetStatusPaneText(2), QString());

    m_frame->ShowToolPage(PAGE_TABLEUR);
    clearLog();
    m_frame->ShowToolPage(PAGE_TABLEUR);
    EXPECT_TRUE(logged("Passage module outils : "));
}

TEST_F(FrameTest, CodesAndIdsOutsideTheTablesOnlySwitchBars) {
    m_frame->ShowStudyPage(10);
    // No study page has code 99, so the page of code 10 (id 341) stays up. The code is still
    // stored as the last one, as checked below.
    m_frame->ShowStudyPage(99);
    EXPECT_EQ(m_frame->GetActivePage()->GetPageId(), 341);
    EXPECT_TRUE(logged("Passage module simulation : "));
    EXPECT_EQ(m_frame->GetLastStudyCode(), 99);

    clearLog();
    // 341 is the id of a study page, not of a tool page. The tools bar appears all the same, but
    // the last tool page keeps its starting value, the calculator.
    m_frame->ShowToolPage(341);
    EXPECT_EQ(m_frame->GetActivePage()->GetPageId(), 341);
    EXPECT_EQ(m_frame->GetLastToolPage(), PAGE_CALCULATEUR);
    EXPECT_TRUE(logged("Passage module outils : "));
    EXPECT_FALSE(m_frame->GetOutlookBar(ID_OUTLOOK_OUTILS)->isHidden());
}

TEST_F(FrameTest, PagesAreMadeOnceAndKept) {
    m_frame->ShowStudyPage(10);
    CPageView* dosage = m_frame->FindPage(341);
    ASSERT_NE(dosage, nullptr);
    m_frame->ShowStudyPage(0);
    EXPECT_EQ(m_frame->GetActivePage()->GetPageId(), PAGE_ACCUEIL) << "code 0 finds the home page again";
    m_frame->ShowStudyPage(10);
    // Compares pointers, not ids: a second page made with the same id would fail here.
    EXPECT_EQ(m_frame->GetActivePage(), dosage);
    // The home page made with the frame, plus the page of code 10. Showing either again adds
    // nothing.
    EXPECT_EQ(m_frame->GetPages().size(), 2u);
}

TEST_F(FrameTest, PageThatCannotBeMadeIsReportedAndTheShownPageStays) {
    m_frame->ShowStudyPage(10);
    // Only pages not yet made go through the factory, so the page of code 10 is out of its reach
    // and code 11 is the one that fails.
    m_frame->SetPageFactory([](int, CMainFrame*, QWidget*) { return nullptr; });
    m_frame->ShowStudyPage(11);
    EXPECT_EQ(m_frame->GetActivePage()->GetPageId(), 341);
    EXPECT_EQ(m_frame->GetPageShown(), 341);
    EXPECT_TRUE(m_messages.Contains("Impossible d'afficher la page Potentiel-pH."));
    useRecordingPages();
    // The failure is not remembered: with a working factory the same code makes its page, id 278.
    m_frame->ShowStudyPage(11);
    EXPECT_EQ(m_frame->GetActivePage()->GetPageId(), 278);
}

TEST_F(FrameTest, CommandsGoToTheShownPageFirst) {
    useRecordingPages();
    m_frame->ShowStudyPage(10);
    // at() throws if the page was not made by the recording factory, which catches a
    // useRecordingPages() call that comes too late.
    RecordingPage* page = m_recording.at(341);
    QAction* zoom = m_frame->GetCommand(ID_ZOOM_IN);
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_ZOOM_IN)) << "no handler: disabled";
    page->handled = {ID_ZOOM_IN, ID_PAGE_POTPH};
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_ZOOM_IN));
    zoom->trigger();
    // RecordingPage notes a command before deciding whether it takes it, so the list also holds
    // refused commands; back() is the latest one offered.
    EXPECT_EQ(page->commands.back(), ID_ZOOM_IN);
    // A page that takes a frame command keeps it from the frame.
    m_frame->ExecuteCommand(ID_PAGE_POTPH);
    EXPECT_EQ(m_frame->GetActivePage(), page);
}

TEST_F(FrameTest, HomePageDisablesTheCollectionCommands) {
    useRecordingPages();
    m_frame->AddCommand(ID_COLLECTION_FIRST, QStringLiteral("Collection"));
    m_frame->ShowStudyPage(10);
    // The page accepts the command, so it is enabled here and the change after the next switch
    // comes from the home page.
    m_recording.at(341)->handled = {ID_COLLECTION_FIRST};
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_COLLECTION_FIRST));
    // The home page was made with the frame, before the factory was swapped, so this is the real
    // CFormAccueil and not a recording page.
    m_frame->ShowStudyPage(0);
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_COLLECTION_FIRST));
}

TEST_F(FrameTest, HintsReachEveryPage) {
    useRecordingPages();
    m_frame->ShowStudyPage(10);
    m_frame->ShowToolPage(PAGE_TABLEUR);
    m_frame->ShowStudyPage(11);
    RecordingPage* dosage = m_recording.at(341);
    RecordingPage* tableur = m_recording.at(PAGE_TABLEUR);
    // Code 10 sends one hint, the spreadsheet none, and code 11 one more. The first page gets two,
    // the spreadsheet only the last, although neither is on screen by then.
    EXPECT_EQ(dosage->hints, std::vector<int>({kHintEtude, kHintEtude}))
        << "a study page sends the study code; tool pages send none";
    EXPECT_EQ(tableur->hints, std::vector<int>({kHintEtude}));
    m_frame->SendHint(kHintNouveau);
    EXPECT_EQ(tableur->hints.back(), kHintNouveau);
}

TEST_F(FrameTest, ProgressShownForTheLengthOfAComputation) {
    CMainFrame& f = *m_frame;
    // A position of -1 ends the progress display. With no bar present it must be harmless and must
    // not create one.
    f.SetProgress(-1, 100);
    EXPECT_EQ(f.GetProgress(), nullptr) << "an end without a start makes nothing";
    f.SetProgress(40, 100);
    ASSERT_NE(f.GetProgress(), nullptr);
    EXPECT_EQ(f.GetProgress()->value(), 0) << "the first report starts the bar at 0";
    EXPECT_EQ(f.GetProgress()->maximum(), 100);
    f.SetProgress(60, 100);
    EXPECT_EQ(f.GetProgress()->value(), 60);
    // 150 of 200 is scaled to the bar's own range of 100: 150 x 100 / 200 = 75.
    f.SetProgress(150, 200);
    EXPECT_EQ(f.GetProgress()->value(), 75) << "a report in other units shows the same share of the bar";
    f.SetProgress(-1, 100);
    EXPECT_EQ(f.GetProgress(), nullptr);
    // The bar was removed by the end report, so this counts as a first report again: it shows 0,
    // not 5.
    f.SetProgress(5, 100);
    EXPECT_EQ(f.GetProgress()->value(), 0);
}

TEST_F(FrameTest, StudiesReportTheirProgressToTheStatusBar) {
    CSimulation study;
    // Nothing here links the study to the frame: the study's own report must reach the status bar,
    // and this call alone is enough to make the bar appear.
    study.InitProgression(2);
    ASSERT_NE(m_frame->GetProgress(), nullptr);
    study.SetNbEtapes(4);
    study.NextEtape();
    // Starts the step count again. If it did not, the second NextEtape would give step 2 and (4 x
    // 1 + 2) x 100 / 8 = 75 instead of the 62 expected below.
    study.NextPasse();
    study.NextEtape();
    // Reference: pass 1 of 2, step 1 of 4: (4 x 1 + 1) x 100 / 8 = 62 (truncated).
    EXPECT_EQ(m_frame->GetProgress()->value(), 62);
    study.EndProgression();
    EXPECT_EQ(m_frame->GetProgress(), nullptr);
}

// A spreadsheet page that keeps the tables it is given.
class TablePage : public RecordingPage {
public:
    using RecordingPage::RecordingPage;
    bool ImportResultats(const std::vector<std::string>& titles, const matrice& values,
                         const std::vector<std::string>&) override {
        received = titles;
        // Keeps the row count only, as values is a reference to the caller's matrix. The last
        // argument is ignored.
        rows = values.GetNbLignes();
        return true;
    }
    std::vector<std::string> received;
    int rows = 0;
};

TEST_F(FrameTest, TablesGoToTheSpreadsheetPage) {
    const std::vector<std::string> titles = {"V (mL)", "pH"};
    const matrice values(3, 2);
    TablePage* table = nullptr;
    // The return type is spelled out because the two returns differ in type, nullptr and
    // TablePage*, and the compiler could not deduce one.
    m_frame->SetPageFactory([&](int id, CMainFrame* frame, QWidget* parent) -> CPageView* {
        // Any id but the spreadsheet's yields no page, so a transfer that asked for another page
        // would leave table null and stop at the ASSERT.
        if (id != PAGE_TABLEUR) return nullptr;
        table = new TablePage(id, frame, parent);
        return table;
    });
    m_frame->TransferToTableur(titles, values);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(m_frame->GetActivePage(), table);
    EXPECT_EQ(table->received, titles);
    EXPECT_EQ(table->rows, 3);
}

TEST_F(FrameTest, TableIsNotHandedWhenTheSpreadsheetCannotBeShown) {
    useRecordingPages();
    m_frame->ShowStudyPage(10);
    // Replaces the recording factory once page 341 exists, so the spreadsheet is the page that
    // cannot be made.
    m_frame->SetPageFactory([](int, CMainFrame*, QWidget*) { return nullptr; });
    m_frame->TransferToTableur({"x"}, matrice(1, 1));
    EXPECT_EQ(m_frame->GetActivePage()->GetPageId(), 341);
    // The page left on screen must not be sent anything in the spreadsheet's place.
    EXPECT_TRUE(m_recording.at(341)->commands.empty());
}

TEST_F(FrameTest, FormatBarStaysUntilTheUserHidesIt) {
    CMainFrame& f = *m_frame;
    f.ExecuteCommand(ID_VIEW_FORMAT_BAR);
    EXPECT_FALSE(f.GetFormatBar()->isHidden());
    EXPECT_TRUE(f.IsCommandChecked(ID_VIEW_FORMAT_BAR));
    f.ExecuteCommand(ID_VIEW_FORMAT_BAR);
    EXPECT_TRUE(f.GetFormatBar()->isHidden());
    EXPECT_FALSE(f.IsCommandChecked(ID_VIEW_FORMAT_BAR));

    f.OnModuleGraphe2D();
    f.ShowFormatBar(true);
    // Goes through the simulation and tools modules before returning to the graph, so a bar hidden
    // by either switch would be noticed.
    f.OnModuleSimulation();
    f.ShowToolPage(PAGE_TABLEUR);
    f.OnModuleGraphe2D();
    EXPECT_FALSE(f.GetFormatBar()->isHidden()) << "page switches leave the bar the user showed";
    EXPECT_TRUE(f.IsCommandChecked(ID_VIEW_FORMAT_BAR));

    f.ExecuteCommand(ID_MODE_VECTORIEL);
    EXPECT_FALSE(f.GetOutlookBar(ID_OUTLOOK_GRAPHE)->isHidden());
    // The title tells which filling is in place: "Verrerie" exists only in the vector one, and
    // "Options", checked after the next command, only in the graph one.
    EXPECT_EQ(f.GetOutlookBar(ID_OUTLOOK_GRAPHE)->GetPageTitle(2), QStringLiteral("Verrerie"));
    f.ExecuteCommand(ID_MODE_GRAPHIQUE);
    EXPECT_FALSE(f.GetOutlookBar(ID_OUTLOOK_GRAPHE)->isHidden()) << "the side bar stays to choose a tool";
    EXPECT_EQ(f.GetOutlookBar(ID_OUTLOOK_GRAPHE)->GetPageTitle(1), QStringLiteral("Options"));
}

TEST_F(FrameTest, DatabaseButtonOpensTheCompoundManager) {
    CSorvekDataBase base;
    // The setter returns the database set before. It is put back at the end because base is a
    // local, while the frame lives on until TearDown.
    CSorvekDataBase* avant = SetSorvekDataBase(nullptr);
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_BASE_DONNEES)) << "no species database, no editor";
    SetSorvekDataBase(&base);
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_BASE_DONNEES));
    bool ouvert = false;
    {
        // Takes the place of the user: it notes whether the dialog is the compound manager and
        // answers Rejected, so the test does not wait for input.
        ScopedDialogRunner runner([&ouvert](QDialog& dialog) {
            ouvert = dynamic_cast<CDLOGDataBaseCompose*>(&dialog) != nullptr;
            return static_cast<int>(QDialog::Rejected);
        });
        m_frame->ExecuteCommand(ID_BASE_DONNEES);
    }
    SetSorvekDataBase(avant);
    EXPECT_TRUE(ouvert);
}

TEST_F(FrameTest, FormatBarDropDownsSendTheirItemsToThePage) {
    useRecordingPages();
    m_frame->OnModuleGraphe2D();
    RecordingPage* page = m_recording.at(PAGE_GRAPHE);
    struct Case {
        int button;
        int items;
        int chosen;
    };
    const Case cases[] = {
        {ID_FORMAT_LINE_WIDTH, 9, 31893},
        {ID_FORMAT_LINE_STYLE, 5, 31902},
        {ID_FORMAT_START_ARROW, 6, 31911},
        {ID_FORMAT_END_ARROW, 6, 31925},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Reset for each case, so a button that opens no menu shows as 0 items instead of passing
        // on the previous count.
        int items = 0;
        ScopedMenuRunner runner([&](QMenu& menu, const QPoint&) -> QAction* {
            items = static_cast<int>(menu.actions().size());
            // A cast to a reference throws std::bad_cast on a menu of another class, so the lines
            // below can rely on the type.
            auto& drawn = dynamic_cast<COwnerDrawMenu&>(menu);
            drawn.Choose(c.chosen);
            return drawn.GetItemAction(c.chosen);
        });
        m_frame->ExecuteCommand(c.button);
        EXPECT_EQ(items, c.items);
        // The choice arrives as an ordinary command id. The page accepts no command here, but it
        // records what it is offered.
        EXPECT_EQ(page->commands.back(), c.chosen);
    }
}

TEST_F(FrameTest, EditingCommandsActInTheFocusedField) {
    useRecordingPages();
    m_frame->ShowStudyPage(10);
    RecordingPage* page = m_recording.at(341);
    // The page would accept the copy too, so only the precedence of the focused field can keep the
    // command away from it.
    page->handled = {ID_EDIT_COPY};
    auto* edit = new QLineEdit(QStringLiteral("0,1 mol/L"), page);
    m_frame->show();
    // Qt gives a widget the keyboard focus only in the active window, so the frame is shown and
    // activated before setFocus, and the pending events are then processed.
    QApplication::setActiveWindow(m_frame.get());
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    edit->selectAll();
    // Emptied so that the text found afterwards must come from the copy and not from earlier
    // clipboard content.
    QApplication::clipboard()->clear();
    m_frame->ExecuteCommand(ID_EDIT_COPY);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("0,1 mol/L"));
    EXPECT_TRUE(page->commands.empty()) << "the page's selection is left alone";

    // Copying leaves the selection in place, so the cut takes the whole text and empties the
    // field. The paste then restores it from the clipboard.
    m_frame->ExecuteCommand(ID_EDIT_CUT);
    EXPECT_EQ(edit->text(), QString());
    m_frame->ExecuteCommand(ID_EDIT_PASTE);
    EXPECT_EQ(edit->text(), QStringLiteral("0,1 mol/L"));
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_EDIT_PASTE));

    // Takes the focus out of the field and gives it to the frame, so the same copy command must
    // now go to the page.
    edit->clearFocus();
    m_frame->setFocus();
    QApplication::processEvents();
    m_frame->ExecuteCommand(ID_EDIT_COPY);
    ASSERT_FALSE(page->commands.empty());
    EXPECT_EQ(page->commands.back(), ID_EDIT_COPY) << "without a focused field the page copies";
}

} // namespace

namespace {

TEST_F(FrameTest, EditionMenuNamesSelectAllOnceAndSharesNoMnemonic) {
    QMenu* edition = nullptr;
    for (QAction* a : m_frame->menuBar()->actions())
        if (a->text() == QStringLiteral("É&dition")) edition = a->menu();
    ASSERT_NE(edition, nullptr);
    QSet<QChar> mnemoniques;
    QString toutSelectionner;
    for (const QAction* a : edition->actions()) {
        if (a->isSeparator()) continue;
        SCOPED_TRACE(a->text().toStdString());
        // What the menu shows: the label before the tab, its "&" marking the mnemonic.
        const QString libelle = a->text().section(QLatin1Char('\t'), 0, 0);
        const int esperluette = libelle.indexOf(QLatin1Char('&'));
        EXPECT_LE(libelle.count(QLatin1Char('&')), 1);
        // indexOf gives -1 for a label without "&", and a "&" at the very end has no letter after
        // it; neither adds a mnemonic.
        if (esperluette >= 0 && esperluette + 1 < libelle.size()) {
            // Lower case, because mnemonics ignore case: "&Copier" and "&coller" would share the
            // letter c.
            const QChar mnemonique = libelle.at(esperluette + 1).toLower();
            EXPECT_FALSE(mnemoniques.contains(mnemonique)) << "shared: " << QString(mnemonique).toStdString();
            mnemoniques.insert(mnemonique);
        }
        // Finds the entry by its action, not by its text, so a wrong label reaches the final
        // comparison. If the command is not in the menu, the string stays empty and the comparison
        // fails.
        if (a == m_frame->GetCommand(ID_EDIT_SELECT_ALL)) toutSelectionner = QString(libelle).remove(QLatin1Char('&'));
    }
    EXPECT_EQ(toutSelectionner, QStringLiteral("Tout sélectionner"));
}

} // namespace
