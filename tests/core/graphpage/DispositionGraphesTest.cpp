#include "core/graphpage/DispositionGraphes.h"

#include "core/document/DocumentTestSupport.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawObj.h"
#include "core/drawing/DrawText.h"
#include "core/drawing/UndoManager.h"
#include "core/graph2d/Construction.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/DispatchGraphe.h"
#include "core/platform/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class VuePage : public CActionVue {
public:
    explicit VuePage(CMolvariaDoc& doc) : m_doc(doc) {}
    UndoTarget GetCibleAnnulation() const override { return m_doc.GetUndoTarget(); }
    void DonnerFocus() override {}
    int GetPageCourante() const override { return m_doc.GetCurrentPage(); }
    void AllerPage(int page) override { m_doc.GoToPage(page); }
    CMolvariaDoc* GetDocumentActions() const override { return &m_doc; }

private:
    CMolvariaDoc& m_doc;
};

class DispositionGraphesTest : public ::testing::Test {
protected:
    DispositionGraphesTest() : vue(doc) {
        manager.RegisterTarget(doc.GetUndoTarget(), 25, [](UndoTarget, const CUndoNotification&) { return 0; });
        AssureCadreInitial(doc);
    }
    void dispose(DispositionGraphes d) {
        DoAction(std::make_unique<CDispositionAction>(&vue, 61495, doc, d), &manager);
    }
    std::vector<int> numeros() const {
        std::vector<int> n;
        for (const auto& o : doc.GetObjects())
            if (auto* f = dynamic_cast<const CDrawGraphe*>(o.get())) n.push_back(f->m_grapheNumber);
        return n;
    }

    doctest::ProfileScope profile;
    CMolvariaDoc doc;
    VuePage vue;
    CUndoManager manager;
};

} // namespace

// Four graphs to two: the frames taken off leave with their graphs and the texts their constructions placed, and
// come back byte for byte on undo; to four again makes new frames under the drawings of the page. An action
// dropped from the history while it holds frames takes no graph of the document with it, even one of the same
// number made since.
TEST_F(DispositionGraphesTest, FewerFramesAskFirst_UndoneRedoneAndDropped) {
    dispose({2, 2});
    ASSERT_EQ(numeros(), (std::vector<int>{0, 1, 2, 3}));
    CDataGraphe& troisieme = *doc.GetDispatchGraphe().GetAt(2);
    auto courbe = std::make_unique<CDataCourbe>(0);
    courbe->AddPoint(0, 1.0, 2.0);
    troisieme.m_courbes.Add(std::move(courbe));
    doc.GetDispatchGraphe().GetAt(3)->GetConstruction().AddRappel(1.0, 2.0);
    const CDrawObj* equation = doc.AddObject(std::make_unique<CDrawText>(CRect(0, 10, 10, 0), 2));
    const CDrawObj* dessin = doc.AddObject(std::make_unique<CDrawRect>(CRect(0, 100, 100, 0), -1));

    struct Cas {
        const char* nom;
        DispositionGraphes vers;
        bool contenu;
    };
    const Cas cas[] = {
        {"two across", {2, 1}, true}, {"two down", {1, 2}, true}, {"one", {1, 1}, true}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        EXPECT_EQ(DispositionRetireDuContenu(doc, k.vers), k.contenu);
        const std::vector<std::uint8_t> avant = ArchiveBytes(doc);
        dispose(k.vers);
        const std::vector<std::uint8_t> apres = ArchiveBytes(doc);
        EXPECT_NE(apres, avant);
        const int n = k.vers.across * k.vers.down;
        EXPECT_EQ(doc.CountGrapheFrames(), n);
        EXPECT_EQ(doc.GetGrapheCount(), n);
        EXPECT_EQ(FindPositionInList(doc.GetObjects(), equation) > 0, n > 2) << "the equation of graph 3 goes with it";
        manager.Undo(doc.GetUndoTarget(), 1);
        EXPECT_EQ(ArchiveBytes(doc), avant);
        EXPECT_GT(FindPositionInList(doc.GetObjects(), equation), 0);
        manager.Redo(doc.GetUndoTarget(), 1);
        EXPECT_EQ(ArchiveBytes(doc), apres);
        manager.Undo(doc.GetUndoTarget(), 1);
        EXPECT_EQ(ArchiveBytes(doc), avant);
    }

    // Two, then four again: the new frames (new graphs 2 and 3) sit under the drawing.
    EXPECT_FALSE(DispositionRetireDuContenu(doc, {2, 2}));
    dispose({2, 1});
    dispose({2, 2});
    ASSERT_EQ(doc.GetGrapheCount(), 4);
    const int placeDessin = FindPositionInList(doc.GetObjects(), dessin);
    for (const auto& o : doc.GetObjects()) {
        if (dynamic_cast<const CDrawGraphe*>(o.get())) {
            EXPECT_LT(FindPositionInList(doc.GetObjects(), o.get()), placeDessin);
        }
    }
    EXPECT_EQ(doc.GetDispatchGraphe().GetAt(2)->m_courbes.GetSize(), 0) << "a new graph, empty";
    // The history dropped: the frames the first action held die without taking the new graphs 2 and 3.
    manager.ClearActions(doc.GetUndoTarget());
    EXPECT_EQ(doc.GetGrapheCount(), 4);
    EXPECT_EQ(numeros(), (std::vector<int>{0, 1, 2, 3}));
}
