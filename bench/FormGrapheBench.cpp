/*
 * Times the 2D graph page as a user meets it: repainting the view, dragging the line tool, and
 * producing the SVG of a graph. PageBench prepares a laid-out, filled and already painted page,
 * and each benchmark then drives that page directly. The application must exist before PageBench
 * is constructed, because its frame is a widget.
 */
#include "BenchApplication.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawObj.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graphpage/DispositionGraphes.h"
#include "core/graph2d/Graphe.h"
#include "gui/shell/MainFrame.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/FormGraphe.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

// The graph page of a frame with a document of 4 frames, each graph holding two curves of 1000 points, shown
// at 100 % in a 1200 × 900 view and painted once.
struct PageBench {
    PageBench() : frame(dir.filePath(QStringLiteral("bars.ini"))) {
        frame.SetDocument(&doc);
        frame.OnModuleGraphe2D();
        page = static_cast<CFormGraphe*>(frame.FindPage(PAGE_GRAPHE));
        AppliqueDisposition(doc, {2, 2});
        for (int n = 0; n < doc.GetGrapheCount(); ++n) {
            CDataGraphe& g = *doc.GetDispatchGraphe().GetAt(n);
            for (int k = 0; k < 2; ++k) {
                // Curve k is a decay over x = 0 to 9.99. At the last point, i = 999, curve 0 has
                // fallen to exp(-2.997), about 0.05, and curve 1 to exp(-5.994), about 0.0025.
                auto courbe = std::make_unique<CDataCourbe>(k);
                for (int i = 0; i < 1000; ++i)
                    courbe->AddPoint(0, i * 0.01, std::exp(-i * 0.003 * (k + 1)));
                g.m_courbes.Add(std::move(courbe));
            }
        }
        page->SelectGraphe(0);
        page->GetZoomView().resize(1200, 900);
        page->GetZoomView().ResetZoom();
        // Grabbing the viewport forces a synchronous paint, so first-time drawing work is done
        // before any timing starts.
        page->GetZoomView().viewport()->grab();
    }
    // Declared first because frame's constructor uses its path; doc comes before frame so that it
    // is destroyed after it.
    QTemporaryDir dir;
    CMolvariaDoc doc;
    CMainFrame frame;
    CFormGraphe* page = nullptr;
};

} // namespace

static void BM_FormGraphePaint(benchmark::State& state) {
    // PageBench does not create the application itself, so this call has to come first.
    BenchApplication();
    PageBench b;
    for (auto _ : state)
        benchmark::DoNotOptimize(b.page->GetZoomView().viewport()->grab());
}
BENCHMARK(BM_FormGraphePaint)->Unit(benchmark::kMillisecond);

// One mouse move of the line tool while its second point is dragged: the status text and the rubber band.
static void BM_GraphToolMove(benchmark::State& state) {
    BenchApplication();
    PageBench b;
    b.frame.ExecuteCommand(32899);
    const CRect trace = b.page->GetOutils().GetRenderer()->m_trace;
    // Document y grows upwards, so bottom + 20 lies inside the plot area. DocToClient turns both
    // points into the client coordinates that the mouse handlers take.
    const CPoint a = b.page->DocToClient({trace.left + 20, trace.bottom + 20});
    const CPoint c = b.page->DocToClient({(trace.left + trace.right) / 2, (trace.top + trace.bottom) / 2});
    b.page->OnLButtonDown({a.x, a.y}, {});
    b.page->OnMouseMove({c.x, c.y}, {}, true);
    // An empty preview means the press and first move started no drag, and the loop would time
    // idle mouse moves.
    if (b.page->GetOutils().GetApercu().empty()) state.SkipWithError("the line tool is not dragging");
    int i = 0;
    for (auto _ : state) {
        // The x offset runs through 0 to 6 and starts again, so consecutive moves always land on
        // different pixels and the end point really changes.
        b.page->OnMouseMove({c.x + (i++ % 7), c.y}, {}, true);
        benchmark::DoNotOptimize(b.page->GetOutils().GetApercu());
    }
}
BENCHMARK(BM_GraphToolMove)->Unit(benchmark::kMicrosecond);

static void BM_CopyGraphSvg(benchmark::State& state) {
    BenchApplication();
    PageBench b;
    for (auto _ : state)
        benchmark::DoNotOptimize(b.page->SvgGraphe());
}
BENCHMARK(BM_CopyGraphSvg)->Unit(benchmark::kMillisecond);
