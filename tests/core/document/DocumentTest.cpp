#include "DocumentTestSupport.h"

#include "core/drawing/ActionManager.h"
#include "core/app/AppState.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/Action.h"
#include "core/drawing/DrawObj.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/Message.h"
#include "core/spreadsheet/DataTableur.h"
#include "core/studies/crystal/Cristal.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace doctest;

namespace {

// A shape that records how the document draws it.
class CDrawTestObj : public CDrawObj {
    DECLARE_SERIAL(CDrawTestObj)
public:
    CDrawTestObj() = default;
    CDrawTestObj(const CRect& position, std::string nom, std::vector<std::string>* journal = nullptr)
        : CDrawObj(position, -1), m_nom(std::move(nom)), m_journal(journal) {}
    void Draw(Graphics&) override { note("draw " + m_nom); }
    void DrawTracker(Graphics&, int state) override {
        note("tracker " + m_nom + " " + std::to_string(state));
    }
    void MoveTo(const CRect& position, CDrawView* view) override {
        note("move " + m_nom);
        CDrawObj::MoveTo(position, view);
    }

    std::string m_nom;

private:
    void note(const std::string& texte) {
        if (m_journal) m_journal->push_back(texte);
    }
    std::vector<std::string>* m_journal = nullptr;
};
IMPLEMENT_SERIAL(CDrawTestObj, CDrawObj, 0)

class CDrawGrapheTest : public CDrawGraphe {
public:
    CDrawGrapheTest(const CRect& position, int numero, std::vector<std::string>* journal)
        : CDrawGraphe(position, numero), m_journal(journal) {}
    void DrawGraphe(Graphics&, CDrawView*, int flag) override {
        m_journal->push_back("graphe " + std::to_string(m_grapheNumber) + " " + std::to_string(flag));
    }
    void DrawTracker(Graphics&, int state) override {
        m_journal->push_back("tracker graphe " + std::to_string(m_grapheNumber) + " " +
                             std::to_string(state));
    }

private:
    std::vector<std::string>* m_journal;
};

class SelectionView : public CDrawView {
public:
    bool IsActiveView() const override { return actif; }
    bool IsSelected(const CDrawObj& object) const override {
        return std::find(selection.begin(), selection.end(), &object) != selection.end();
    }
    bool actif = true;
    std::vector<const CDrawObj*> selection;
};

class UndoManagerScope {
public:
    UndoManagerScope() : m_previous(SetUndoManager(&m_manager)) {}
    ~UndoManagerScope() { SetUndoManager(m_previous); }
    UndoManagerScope(const UndoManagerScope&) = delete;
    UndoManagerScope& operator=(const UndoManagerScope&) = delete;
    CUndoManager& Get() { return m_manager; }

private:
    CUndoManager m_manager;
    CUndoManager* m_previous;
};

class DocumentTest : public ::testing::Test {
protected:
    DocumentTest() {
        doc.AddObserver(&view);
        doc.SetFrame(&frame);
    }
    ~DocumentTest() override {
        doc.RemoveObserver(&view);
        SetAppLoading(false);
    }

    CDrawObj* Add(const CRect& position, const std::string& nom) {
        return doc.AddObject(std::make_unique<CDrawTestObj>(position, nom, &journal));
    }
    CDrawGraphe* AddFrame(const CRect& position, int numero) {
        return static_cast<CDrawGraphe*>(
            doc.AddObject(std::make_unique<CDrawGrapheTest>(position, numero, &journal)));
    }
    static std::string Nom(const CDrawObj* object) {
        return object ? static_cast<const CDrawTestObj*>(object)->m_nom : std::string("(aucun)");
    }

    ProfileScope profile;
    MessageRecorder messages;
    RecordingObserver view;
    RecordingFrame frame;
    CMolvariaDoc doc;
    std::vector<std::string> journal;
};

TEST_F(DocumentTest, NewDocumentDefaults) {
    ExpectEmpty(doc);
    EXPECT_EQ(doc.GetPageCount(), 1);
    EXPECT_EQ(doc.GetCurrentPage(), 1);
    EXPECT_EQ(doc.GetObjectIDCounter(), 0);
    EXPECT_EQ(doc.GetMapMode(), 8);
    // Without a printer: a letter page in 1/100 inch.
    EXPECT_EQ(doc.GetPageWidth(), 850);
    EXPECT_EQ(doc.GetPageHeight(), 1100);
    EXPECT_EQ(doc.GetTable()->GetNom(), "Table");
    EXPECT_EQ(doc.GetTable()->GetNbLignes(), 20);
    EXPECT_EQ(doc.GetCristal().GetType(), kTypeCristal);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(profile.Get().GetInt("util", "page", -1), 0);
}

TEST_F(DocumentTest, PageSizeFromThePrinter) {
    struct Case {
        const char* name;
        std::optional<CSize> printerMm;
        int width, height;
    };
    // Reference: millimetres x 1000 / 254, rounded (1 inch = 25.4 mm): 210 mm = 826.77, 297 mm = 1169.29,
    // 216 mm = 850.39, 279 mm = 1098.43.
    const Case cases[] = {
        {"A4", CSize(210, 297), 827, 1169},
        {"US letter", CSize(216, 279), 850, 1098},
        {"no printer", std::nullopt, 850, 1100},
        {"printer without a size", CSize(0, 0), 850, 1100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileScope own;
        RecordingObserver pageView;
        CMolvariaDoc printed([&] { return c.printerMm; });
        EXPECT_EQ(printed.GetPageWidth(), c.width);
        EXPECT_EQ(printed.GetPageHeight(), c.height);

        // Views hear of a change only.
        printed.AddObserver(&pageView);
        printed.SetPageSizeFromPrinter();
        EXPECT_TRUE(pageView.pageSizes.empty());
        printed.SetPrinterPageSource([] { return std::optional<CSize>(CSize(100, 200)); });
        EXPECT_EQ(pageView.pageSizes, (std::vector<std::pair<int, int>>{{394, 787}})); // 393.70, 787.40
        printed.RemoveObserver(&pageView);
    }
}

// At start-up the printer may still be looking for itself: it is asked only when the size is first read,
// and from then on at once, so that the views follow a change.
TEST_F(DocumentTest, ThePrinterIsAskedWhenThePageSizeIsFirstRead) {
    ProfileScope own;
    int asked = 0;
    CSize mm(210, 297);
    CMolvariaDoc printed([&] {
        ++asked;
        return std::optional<CSize>(mm);
    });
    printed.DeleteContents();
    printed.SetPageSizeFromPrinter();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(printed.GetPageWidth(), 827);
    EXPECT_EQ(printed.GetPageHeight(), 1169);
    EXPECT_EQ(asked, 1);

    RecordingObserver pageView;
    printed.AddObserver(&pageView);
    mm = CSize(216, 279);
    printed.DeleteContents();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(pageView.pageSizes, (std::vector<std::pair<int, int>>{{850, 1098}}));
    printed.RemoveObserver(&pageView);
}

TEST_F(DocumentTest, DeleteContentsKeepsPagesAndObjectCounter) {
    doc.SetPageCount(3);
    doc.GoToPage(3);
    doc.NewObjectID();
    doc.NewObjectID();
    Add(CRect(0, 100, 100, 0), "a");
    doc.AddGraphe(0);
    doc.SetTexte("texte");
    doc.GetListeTextes1().push_back("ligne");
    doc.GetListeTextes2().push_back("autre");
    doc.GetSimulationsCourantes().Add(std::make_unique<CSimulation>());
    doc.NewSimulationID();
    doc.GetSimulationsMemorisees().Add(std::make_unique<CSimulation>());
    doc.GetSimulations3D().Add(std::make_unique<CSimulation>());
    doc.SetIndexSimulation(kIndexSpectro, 0);
    doc.GetCristal().SetNom("NaCl");
    doc.SetCouleurPapier(RGB(1, 2, 3));
    doc.SetCurrentStudyCode(30);
    doc.GetTable()->Reset(2, 2);
    ASSERT_TRUE(doc.AddEmbeddedItem({"Objet 1", {1, 2}}));
    doc.GetDispatchGraphe().m_modifie = 0;
    profile.Get().WriteInt("util", "page", 30);
    view.hints.clear();

    doc.DeleteContents();

    ExpectEmpty(doc);
    EXPECT_EQ(doc.GetDispatchGraphe().m_modifie, 1);
    EXPECT_EQ(doc.GetPageCount(), 3);
    EXPECT_EQ(doc.GetCurrentPage(), 3);
    EXPECT_EQ(doc.GetObjectIDCounter(), 2);
    EXPECT_EQ(profile.Get().GetInt("util", "page", -1), 0);
    EXPECT_EQ(view.hints, std::vector<int>{kHintEffacement});
}

TEST_F(DocumentTest, NewKeepsThePageCountAndEmptiesTheUndoStacks) {
    UndoManagerScope undo;
    doc.OnNewDocument();
    undo.Get().AddAction(doc.GetUndoTarget(), std::make_unique<CAction>(doc.GetUndoTarget(), true, 0));
    ASSERT_TRUE(undo.Get().CanUndo(doc.GetUndoTarget(), 1));
    doc.SetPageCount(3);
    doc.GoToPage(2);
    Add(CRect(0, 10, 10, 0), "a");
    view.hints.clear();

    EXPECT_TRUE(doc.OnNewDocument());

    EXPECT_EQ(doc.GetPageCount(), 3);
    EXPECT_EQ(doc.GetCurrentPage(), 2);
    EXPECT_TRUE(doc.GetObjects().empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().empty());
    EXPECT_FALSE(undo.Get().CanUndo(doc.GetUndoTarget(), 1));
    EXPECT_EQ(undo.Get().GetActionManager(doc.GetUndoTarget())->GetMaxDepth(), 25u);
    EXPECT_EQ(view.hints, (std::vector<int>{kHintEffacement, kHintNouveau}));
}

TEST_F(DocumentTest, UndoManagerSetsTheModifiedFlag) {
    UndoManagerScope undo;
    doc.OnNewDocument();
    undo.Get().AddAction(doc.GetUndoTarget(), std::make_unique<CAction>(doc.GetUndoTarget(), true, 0));
    EXPECT_TRUE(doc.IsModified());
    undo.Get().Undo(doc.GetUndoTarget(), 1);
    EXPECT_FALSE(doc.IsModified());
    undo.Get().Redo(doc.GetUndoTarget(), 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentTest, DocumentLeavesTheUndoManagerWhenItGoes) {
    UndoManagerScope undo;
    auto other = std::make_unique<CMolvariaDoc>();
    other->OnNewDocument();
    const UndoTarget target = other->GetUndoTarget();
    EXPECT_TRUE(undo.Get().IsRegistered(target));
    other.reset();
    EXPECT_FALSE(undo.Get().IsRegistered(target));
}

TEST_F(DocumentTest, StudyCodeChange) {
    EXPECT_EQ(doc.SetCurrentStudyCode(10), 0);
    EXPECT_EQ(doc.SetCurrentStudyCode(21), 10);
    EXPECT_EQ(doc.GetCurrentStudyCode(), 21);
    EXPECT_EQ(view.hints, (std::vector<int>{kHintEtude, kHintEtude}));
}

TEST_F(DocumentTest, AddObjectPutsItOnTopOfTheCurrentPage) {
    struct Case {
        const char* name;
        bool loading;
        bool modified;
    };
    const Case cases[] = {{"by the user", false, true}, {"while the application loads", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.DeleteContents();
        doc.SetModifiedFlag(false);
        doc.SetPageCount(2);
        doc.GoToPage(2);
        SetAppLoading(c.loading);
        CDrawObj* bas = Add(CRect(0, 10, 10, 0), "bas");
        CDrawObj* haut = Add(CRect(0, 10, 10, 0), "haut");
        SetAppLoading(false);
        EXPECT_EQ(doc.IsModified(), c.modified);
        ASSERT_EQ(doc.GetObjects().size(), 2u);
        EXPECT_EQ(doc.GetObjects().back().get(), haut);
        EXPECT_EQ(haut->m_page, 2);
        EXPECT_EQ(haut->m_document, &doc);
        EXPECT_EQ(FindPositionInList(doc.GetObjects(), bas), 1);
        EXPECT_EQ(FindPositionInList(doc.GetObjects(), haut), 2);
        EXPECT_EQ(doc.GetNextObject(bas), haut);
        EXPECT_EQ(doc.GetNextObject(haut), nullptr);
    }
    EXPECT_EQ(doc.AddObject(nullptr), nullptr);
}

TEST_F(DocumentTest, RemoveObjectHandsItBack) {
    CDrawObj* a = Add(CRect(0, 10, 10, 0), "a");
    Add(CRect(0, 10, 10, 0), "b");
    doc.SetModifiedFlag(false);

    std::unique_ptr<CDrawObj> removed = doc.RemoveObject(a);
    EXPECT_EQ(removed.get(), a);
    EXPECT_EQ(doc.GetObjects().size(), 1u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.deselected, std::vector<const CDrawObj*>{a});
    EXPECT_EQ(FindPositionInList(doc.GetObjects(), a), 0);
    EXPECT_EQ(doc.GetNextObject(a), nullptr);

    // An object that is not in the list: nothing removed, but the document is marked and views told.
    doc.SetModifiedFlag(false);
    EXPECT_EQ(doc.RemoveObject(a), nullptr);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.deselected.size(), 2u);
    EXPECT_EQ(doc.GetObjects().size(), 1u);
}

// A view that keeps a selection, as the graph page does: every hint has the main frame read it.
class SelectingView : public CDocObserver {
public:
    void OnUpdate(int, const CObject*) override {}
    void RemoveFromSelection(const CDrawObj& object) override { std::erase(selection, &object); }
    std::vector<const CDrawObj*> selection;
};

// A shape that, as it is freed, checks that the view no longer holds it selected.
class CDrawSonde : public CDrawTestObj {
public:
    CDrawSonde(const CRect& position, const SelectingView& view)
        : CDrawTestObj(position, "sonde"), m_view(view) {}
    CDrawSonde(const CDrawSonde&) = delete;
    CDrawSonde& operator=(const CDrawSonde&) = delete;
    ~CDrawSonde() override {
        EXPECT_EQ(std::count(m_view.selection.begin(), m_view.selection.end(), this), 0)
            << "freed while selected";
    }

private:
    const SelectingView& m_view;
};

// Objects leave every selection before they are freed all at once: a new document, an opened one, the
// document's end.
TEST_F(DocumentTest, ObjectsLeaveEverySelectionBeforeTheyAreFreed) {
    TempFolder folder;
    const std::string fichier = folder.Path("vide.mvr");
    WriteBytes(fichier, ArchiveBytes(doc));
    SelectingView selecting;
    auto choisir = [&](CMolvariaDoc& d) {
        selecting.selection.push_back(
            d.AddObject(std::make_unique<CDrawSonde>(CRect(0, 10, 10, 0), selecting)));
    };
    doc.AddObserver(&selecting);

    choisir(doc);
    doc.OnNewDocument();
    EXPECT_TRUE(selecting.selection.empty()) << "new";

    choisir(doc);
    ASSERT_TRUE(doc.OnOpenDocument(fichier));
    EXPECT_TRUE(selecting.selection.empty()) << "open";
    doc.RemoveObserver(&selecting);

    {
        CMolvariaDoc autre;
        autre.AddObserver(&selecting);
        choisir(autre);
    }
    EXPECT_TRUE(selecting.selection.empty()) << "the document's end";
}

TEST_F(DocumentTest, ObjectAtGivesTheTopmostObjectOfTheCurrentPage) {
    doc.SetPageCount(2);
    Add(CRect(0, 100, 100, 0), "grand");
    Add(CRect(40, 60, 60, 40), "petit");
    doc.GoToPage(2);
    Add(CRect(0, 100, 100, 0), "page 2");
    doc.GoToPage(1);

    struct Case {
        const char* name;
        CPoint point;
        const char* expected;
    };
    const Case cases[] = {
        {"both under the point", {50, 50}, "petit"}, {"only the large one", {10, 10}, "grand"},
        {"left edge inside", {0, 10}, "grand"},      {"right edge outside", {100, 10}, "(aucun)"},
        {"outside", {150, 50}, "(aucun)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Nom(doc.ObjectAt(c.point)), c.expected);
    }
    doc.GoToPage(2);
    EXPECT_EQ(Nom(doc.ObjectAt({50, 50})), "page 2");
}

TEST_F(DocumentTest, ObjectsOfALinkId) {
    CDrawObj* a = Add(CRect(0, 10, 10, 0), "a");
    CDrawObj* b = Add(CRect(0, 10, 10, 0), "b");
    CDrawObj* c = Add(CRect(0, 10, 10, 0), "c");
    a->m_linkId = 999;
    b->m_linkId = 5;
    c->m_linkId = 999;
    EXPECT_EQ(doc.FindObjectByOwner(999), c);
    EXPECT_EQ(doc.FindObjectByOwner(5), b);
    EXPECT_EQ(doc.FindObjectByOwner(6), nullptr);

    doc.RemoveObjectsOfOwner(-1);
    EXPECT_EQ(doc.GetObjects().size(), 3u);
    doc.RemoveObjectsOfOwner(999);
    ASSERT_EQ(doc.GetObjects().size(), 1u);
    EXPECT_EQ(doc.GetObjects()[0].get(), b);
    EXPECT_EQ(view.deselected, (std::vector<const CDrawObj*>{c, a}));
}

TEST_F(DocumentTest, ObjectsCarriedByAFrameMoveWithIt) {
    CDrawObj* libre = Add(CRect(0, 10, 10, 0), "libre");
    CDrawObj* porte = Add(CRect(0, 10, 10, 0), "porte");
    CDrawObj* autre = Add(CRect(0, 10, 10, 0), "autre");
    porte->m_ownerGraphId = 1;
    autre->m_ownerGraphId = 2;
    doc.MoveObjectsOfOwner(nullptr, 1, CPoint(5, -3));
    EXPECT_EQ(porte->m_position, CRect(5, 7, 15, -3));
    EXPECT_EQ(autre->m_position, CRect(0, 10, 10, 0));
    doc.MoveObjectsOfOwner(nullptr, -1, CPoint(5, -3));
    EXPECT_EQ(libre->m_position, CRect(0, 10, 10, 0));
    EXPECT_EQ(journal, std::vector<std::string>{"move porte"});
}

TEST_F(DocumentTest, NewObjectIDStartsAgainAfterItsLimit) {
    EXPECT_EQ(doc.NewObjectID(), 1);
    EXPECT_EQ(doc.NewObjectID(), 2);

    // The counter is restored from a document near its limit.
    std::vector<std::uint8_t> bytes = ArchiveBytes(doc);
    const std::int32_t presque = 1999999998;
    std::memcpy(bytes.data() + 17, &presque, 4); // after "Molvaria" (9 bytes), 130 and the version
    CArchive in(bytes);
    doc.Serialize(in);
    EXPECT_EQ(doc.GetObjectIDCounter(), presque);
    EXPECT_EQ(doc.NewObjectID(), 1999999999);
    EXPECT_EQ(doc.NewObjectID(), 0);
    EXPECT_EQ(doc.NewObjectID(), 1);
}

TEST_F(DocumentTest, PageTurns) {
    doc.SetPageCount(3);
    struct Case {
        const char* name;
        void (CMolvariaDoc::*turn)();
        int from, to;
        bool beep;
    };
    const Case cases[] = {
        {"next", &CMolvariaDoc::NextPage, 1, 2, false},
        {"next on the last page", &CMolvariaDoc::NextPage, 3, 3, true},
        {"previous", &CMolvariaDoc::PreviousPage, 3, 2, false},
        {"previous on page 1", &CMolvariaDoc::PreviousPage, 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.GoToPage(c.from);
        view.hints.clear();
        frame.beeps = 0;
        (doc.*c.turn)();
        EXPECT_EQ(doc.GetCurrentPage(), c.to);
        EXPECT_EQ(frame.beeps, c.beep ? 1 : 0);
        EXPECT_EQ(view.hints, c.beep ? std::vector<int>{} : std::vector<int>{kHintPage});
    }

    view.hints.clear();
    for (int page : {0, 4, -1}) {
        doc.GoToPage(page);
        EXPECT_EQ(doc.GetCurrentPage(), 1) << page;
    }
    EXPECT_TRUE(view.hints.empty());
    doc.GoToPage(3);
    EXPECT_EQ(view.hints, std::vector<int>{kHintPage});
    doc.SetPageCount(2);
    EXPECT_EQ(doc.GetCurrentPage(), 2);
    doc.SetPageCount(0);
    EXPECT_EQ(doc.GetPageCount(), 2);
}

TEST_F(DocumentTest, DrawingAPageDrawsItsObjectsInOrderWithTheirTrackers) {
    doc.SetPageCount(2);
    CDrawObj* bas = Add(CRect(0, 10, 10, 0), "bas");
    CDrawGraphe* cadre = AddFrame(CRect(0, 100, 100, 0), 4);
    Add(CRect(0, 10, 10, 0), "haut");
    doc.GoToPage(2);
    Add(CRect(0, 10, 10, 0), "ailleurs");
    doc.GoToPage(1);
    SelectionView selection;
    selection.selection = {bas, cadre};
    NullGraphics graphics;

    struct Case {
        const char* name;
        bool actif;
        bool printing;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"active view",
         true,
         false,
         {"draw bas", "tracker bas 1", "graphe 4 7", "tracker graphe 4 1", "draw haut"}},
        {"inactive view", false, false, {"draw bas", "graphe 4 7", "draw haut"}},
        {"printing", true, true, {"draw bas", "graphe 4 7", "draw haut"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        selection.actif = c.actif;
        doc.DrawCurrentPage(graphics, &selection, 7, c.printing);
        EXPECT_EQ(journal, c.expected);
    }
    journal.clear();
    doc.DrawPageObjects(graphics, nullptr, 0, 2);
    EXPECT_EQ(journal, std::vector<std::string>{"draw ailleurs"});
}

TEST_F(DocumentTest, GraphList) {
    EXPECT_EQ(doc.GetMaxGrapheNumber(), -1);
    doc.EnsureGraphe();
    EXPECT_EQ(doc.GetGrapheCount(), 1);
    EXPECT_TRUE(view.hints.empty());
    doc.EnsureGraphe();
    EXPECT_EQ(doc.GetGrapheCount(), 1);

    doc.GetDispatchGraphe().m_modifie = 0;
    doc.AddGraphe(3);
    doc.AddGraphe(1);
    EXPECT_EQ(doc.GetDispatchGraphe().m_modifie, 1);
    EXPECT_EQ(doc.GetMaxGrapheNumber(), 3);
    EXPECT_EQ(doc.GetGrapheNames(), (std::vector<std::string>{"Graphe n°1", "Graphe n°4", "Graphe n°2"}));

    doc.GetDispatchGraphe().m_modifie = 0;
    std::unique_ptr<CDataGraphe> removed = doc.RemoveGraphe(3);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->m_numero, 3);
    EXPECT_EQ(doc.GetGrapheCount(), 2);
    EXPECT_EQ(doc.GetDispatchGraphe().m_modifie, 1);

    // An unknown number changes nothing but the changed byte and the hint.
    doc.GetDispatchGraphe().m_modifie = 0;
    EXPECT_EQ(doc.RemoveGraphe(8), nullptr);
    EXPECT_EQ(doc.GetGrapheCount(), 2);
    EXPECT_EQ(doc.GetDispatchGraphe().m_modifie, 1);
    EXPECT_EQ(view.hints, (std::vector<int>{kHintGrapheAjoute, kHintGrapheAjoute, kHintGrapheSupprime,
                                            kHintGrapheSupprime}));
}

TEST_F(DocumentTest, GraphFrames) {
    Add(CRect(0, 10, 10, 0), "forme");
    CDrawGraphe* premier = AddFrame(CRect(0, 100, 100, 0), 0);
    // Drawn from its top right to its bottom left: normalised before the test.
    CDrawGraphe* second = AddFrame(CRect(150, 0, 50, 100), 1);
    EXPECT_EQ(doc.CountGrapheFrames(), 2);
    EXPECT_EQ(doc.FindGraphe(1), second);
    EXPECT_EQ(doc.FindGraphe(7), nullptr);

    struct Case {
        const char* name;
        CPoint point;
        int expected;
    };
    const Case cases[] = {
        {"inside the first only", {20, 20}, 0},
        {"inside both: the last in list order", {75, 50}, 1},
        {"on the first frame's left border", {0, 50}, -1},
        {"on the first frame's top border", {20, 100}, -1},
        {"on the first's right border, inside the second", {100, 50}, 1},
        {"outside", {200, 50}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(doc.GetGrapheIdAt(c.point), c.expected);
    }

    doc.SetGrapheActive(1, true);
    EXPECT_TRUE(second->IsActif());
    EXPECT_FALSE(premier->IsActif());
    doc.MoveGrapheFrame(1, CRect(1, 2, 3, 4));
    EXPECT_EQ(second->m_position, CRect(1, 2, 3, 4));
    doc.MoveGrapheFrame(5, CRect(9, 9, 9, 9));
    EXPECT_EQ(premier->m_position, CRect(0, 100, 100, 0));
}

TEST_F(DocumentTest, TruncateGraphFrames) {
    struct Case {
        const char* name;
        int frames;
        int graphs;
        int n;
        int framesLeft;
        std::vector<int> graphsLeft;
    };
    const Case cases[] = {
        {"one of three frames and graphs", 3, 3, 1, 1, {0}},
        {"fewer graphs than frames", 3, 1, 1, 1, {0}},
        {"no graph at all", 2, 0, 0, 0, {}},
        {"nothing beyond n", 2, 2, 2, 2, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.DeleteContents();
        Add(CRect(0, 10, 10, 0), "forme");
        for (int i = 0; i < c.frames; ++i)
            AddFrame(CRect(0, 10, 10, 0), i);
        for (int i = 0; i < c.graphs; ++i)
            doc.AddGraphe(i);
        view.deselected.clear();
        doc.TruncateGrapheFrames(c.n);
        EXPECT_EQ(doc.CountGrapheFrames(), c.framesLeft);
        EXPECT_EQ(doc.GetObjects().size(), static_cast<std::size_t>(c.framesLeft + 1));
        EXPECT_EQ(view.deselected.size(), static_cast<std::size_t>(c.frames - c.framesLeft));
        std::vector<int> numbers;
        for (const auto& g : doc.GetDispatchGraphe().m_graphes)
            numbers.push_back(g->m_numero);
        EXPECT_EQ(numbers, c.graphsLeft);
        if (c.framesLeft > 0) {
            EXPECT_EQ(doc.FindGraphe(0), doc.GetObjects()[1].get());
        }
    }
}

TEST_F(DocumentTest, SimulationIdsComeFromTheCurrentArray) {
    EXPECT_EQ(doc.NewSimulationID(), 0);
    EXPECT_EQ(doc.NewSimulationID(), 1);
    EXPECT_EQ(doc.GetSimulationsCourantes().GetCompteurId(), 2);
    doc.DeleteContents();
    EXPECT_EQ(doc.NewSimulationID(), 0);
}

TEST_F(DocumentTest, EmbeddedItemNames) {
    struct Case {
        const char* name;
        std::string item;
        bool accepted;
    };
    const Case cases[] = {
        {"plain", "Objet 1", true},
        {"31 characters", std::string(31, 'x'), true},
        {"31 accented characters",
         [] {
             std::string s;
             for (int i = 0; i < 31; ++i)
                 s += "é";
             return s;
         }(),
         true},
        {"32 characters", std::string(32, 'x'), false},
        {"empty", "", false},
        {"slash", "a/b", false},
        {"exclamation mark", "a!", false},
        {"the document's stream", "contents", false},
        {"taken, in another case", "OBJET 1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = doc.GetEmbeddedItems().size();
        EXPECT_EQ(doc.AddEmbeddedItem({c.item, {1}}), c.accepted);
        EXPECT_EQ(doc.GetEmbeddedItems().size(), before + (c.accepted ? 1 : 0));
    }
}

} // namespace
