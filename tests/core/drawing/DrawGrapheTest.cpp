#include "core/document/DocumentTestSupport.h"
#include "core/drawing/DrawObj.h"
#include "core/graph2d/Graphe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class FrameTest : public ::testing::Test {
protected:
    FrameTest() { doc.AddObserver(&view); }
    ~FrameTest() override { doc.RemoveObserver(&view); }

    CDrawGraphe* Frame(int number) {
        return static_cast<CDrawGraphe*>(doc.AddObject(std::make_unique<CDrawGraphe>(CRect(0, 100, 100, 0), number)));
    }
    std::vector<int> Graphs() const {
        std::vector<int> numbers;
        for (const auto& g : doc.GetDispatchGraphe().m_graphes)
            numbers.push_back(g->m_numero);
        return numbers;
    }
    int Removals() const { return static_cast<int>(std::count(view.hints.begin(), view.hints.end(), kHintGrapheSupprime)); }

    doctest::ProfileScope profile;
    doctest::RecordingObserver view;
    CMolvariaDoc doc;
};

} // namespace

TEST_F(FrameTest, AGraphLeavesWithItsLastFrameOnly) {
    doc.AddGraphe(0);
    doc.AddGraphe(1);
    CDrawGraphe* first = Frame(0);
    CDrawGraphe* pasted = Frame(0);
    Frame(1);
    // A pasted copy showing the same graph goes: the graph stays for the original frame.
    doc.RemoveObject(pasted);
    EXPECT_EQ(Graphs(), (std::vector<int>{0, 1}));
    // The last frame of graph 0 goes: so does the graph, once.
    doc.RemoveObject(first);
    EXPECT_EQ(Graphs(), (std::vector<int>{1}));
    EXPECT_EQ(Removals(), 1);
}

TEST_F(FrameTest, AFrameKeptAsideRemovesItsGraphWhenItDies) {
    doc.AddGraphe(4);
    CDrawGraphe* frame = Frame(4);
    std::unique_ptr<CDrawObj> kept = doc.RemoveObject(frame); // as an undo history keeps it
    EXPECT_EQ(Graphs(), (std::vector<int>{4}));
    kept.reset();
    EXPECT_TRUE(Graphs().empty());
}

TEST_F(FrameTest, ClearingTheDocumentLeavesTheGraphsToTheReset) {
    doc.AddGraphe(0);
    doc.AddGraphe(1);
    Frame(0);
    Frame(1);
    view.hints.clear();
    doc.DeleteContents();
    EXPECT_EQ(Removals(), 0);
}

TEST_F(FrameTest, DroppedFramesTakeTheirOwnGraphs) {
    // Frames show graphs 5 and 2 while the list holds 2 then 5: the frame dropped shows 2.
    doc.AddGraphe(2);
    doc.AddGraphe(5);
    Frame(5);
    Frame(2);
    doc.TruncateGrapheFrames(1);
    EXPECT_EQ(Graphs(), (std::vector<int>{5}));
    EXPECT_EQ(Removals(), 1);
}

TEST_F(FrameTest, MovingAFrameMarksItsGraphEdited) {
    doc.AddGraphe(3);
    CDrawGraphe* frame = Frame(3);
    EXPECT_EQ(doc.GetDispatchGraphe().m_graphes[0].m_edition, 0);
    frame->MoveTo(CRect(10, 100, 100, 0), nullptr);
    EXPECT_EQ(doc.GetDispatchGraphe().m_graphes[0].m_edition, 1);
    // The renderer gets the frame with left ≤ right and top ≥ bottom, however it was drawn.
    frame->m_position = CRect(100, 0, 10, 90);
    EXPECT_EQ(frame->GetOrderedRect(), CRect(10, 90, 100, 0));
}

namespace {
// Counts what is drawn.
class CountingGraphics : public NullGraphics {
public:
    void DrawLine(const PenDesc&, PointF, PointF) override { ++drawn; }
    void DrawLines(const PenDesc&, std::span<const PointF>) override { ++drawn; }
    void DrawRectangle(const PenDesc&, const RectF&) override { ++drawn; }
    void FillRectangle(const BrushDesc&, const RectF&) override { ++drawn; }
    void DrawPath(const PenDesc&, const GraphicsPath&) override { ++drawn; }
    void FillPath(const BrushDesc&, const GraphicsPath&) override { ++drawn; }
    int drawn = 0;
};
} // namespace

TEST_F(FrameTest, AFrameDrawsItsGraphThroughItsRendererAndNothingWithoutIt) {
    doc.AddGraphe(0);
    CDrawGraphe* frame = Frame(0);
    frame->m_position = CRect(800, 0, 0, 600); // drawn from the other corner
    CountingGraphics g;
    frame->DrawGraphe(g, nullptr, 0);
    EXPECT_GT(g.drawn, 0);
    EXPECT_EQ(frame->GetRenderer().m_zone, CRect(0, 600, 800, 0));
    CDrawGraphe* orphan = Frame(7);
    CountingGraphics none;
    orphan->DrawGraphe(none, nullptr, 0);
    EXPECT_EQ(none.drawn, 0);
    // A copy belongs to no document: its end leaves the graphs alone.
    {
        const CDrawGraphe copy(*frame);
    }
    EXPECT_EQ(Graphs(), (std::vector<int>{0}));
}
