/*
 * Times two parts of the drawing code without a window: the bounds of a smoothed closed curve, and
 * long runs of undo and redo. The second fills a document with rectangles, records 25 moves
 * through a small stand-alone view, then takes the whole history back and forth. Each pass of
 * either loop starts from the same state as the one before it.
 */
#include "core/document/MolvariaDoc.h"
#include "core/drawing/UndoManager.h"
#include "core/drawing/DrawActions.h"
#include "core/drawing/DrawPoly.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The bounds of a closed curve of 2000 points on a wavy circle, which the smoothing samples finely.
void BM_PolyBounds(benchmark::State& state) {
    CDrawPoly poly(CRect(0, 0, 0, 0), -1);
    poly.m_polyKind = CDrawPoly::closedCurve;
    // The radius swings between 2600 and 3400 in 13 waves, and coordinates are cut to integers: i
    // = 0 gives (3000, 0). The last point stops one step short of the first, as the curve kind is
    // a closed one.
    for (int i = 0; i < 2000; ++i) {
        const double a = 2 * M_PI * i / 2000;
        const double r = 3000 + 400 * std::sin(13 * a);
        poly.AddPoint({static_cast<int>(r * std::cos(a)), static_cast<int>(r * std::sin(a))}, nullptr);
    }
    for (auto _ : state) {
        // Clears the bounds left by the previous pass, so that each pass computes them from an
        // empty rectangle.
        poly.m_position = {};
        benchmark::DoNotOptimize(poly.RecalcBounds(nullptr));
    }
}
BENCHMARK(BM_PolyBounds)->Unit(benchmark::kMillisecond);

// The least view the actions need: page and undo target come from the document, and focus does
// nothing as there is no window. It keeps a reference, so the document must outlive it.
class BenchVue : public CActionVue {
public:
    explicit BenchVue(CMolvariaDoc& doc) : m_doc(doc) {}
    UndoTarget GetCibleAnnulation() const override { return m_doc.GetUndoTarget(); }
    void DonnerFocus() override {}
    int GetPageCourante() const override { return m_doc.GetCurrentPage(); }
    void AllerPage(int page) override { m_doc.GoToPage(page); }
    CMolvariaDoc* GetDocumentActions() const override { return &m_doc; }

private:
    CMolvariaDoc& m_doc;
};

// 25 undos then 25 redos of moves of ten objects each, on a page of 200 objects.
void BM_UndoRedo25(benchmark::State& state) {
    CMolvariaDoc doc;
    BenchVue vue(doc);
    CUndoManager manager;
    // The limit of 25 matches the 25 moves recorded below, so the timed undo can go back over all
    // of them.
    manager.RegisterTarget(doc.GetUndoTarget(), 25, [](UndoTarget, const CUndoNotification&) { return 0; });
    std::vector<CDrawObj*> objets;
    for (int i = 0; i < 200; ++i)
        objets.push_back(doc.AddObject(std::make_unique<CDrawRect>(CRect(i, i + 50, i + 50, i), -1)));
    for (int k = 0; k < 25; ++k) {
        // Groups start 7 apart and hold 10 objects, so neighbours share 3: objects 7 to 9 are in
        // the first two. The last group covers 168 to 177, within the 200.
        const std::vector<CDrawObj*> groupe(objets.begin() + k * 7, objets.begin() + k * 7 + 10);
        // Made while the objects still stand at their old places, and handed to the manager after
        // they have moved.
        auto action = std::make_unique<CMoveAction>(&vue, 61499, groupe);
        for (CDrawObj* o : groupe) {
            CRect r = o->m_position;
            r.OffsetRect(7, -3);
            o->MoveTo(r, nullptr);
        }
        DoAction(std::move(action), &manager);
    }
    for (auto _ : state) {
        // Undoing 25 and redoing 25 ends where it began, so the next pass again has 25 moves to
        // undo.
        manager.Undo(doc.GetUndoTarget(), 25);
        manager.Redo(doc.GetUndoTarget(), 25);
    }
    manager.UnregisterTarget(doc.GetUndoTarget());
}
BENCHMARK(BM_UndoRedo25)->Unit(benchmark::kMillisecond);

} // namespace
