#include "CadreBench.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawObj.h"
#include "gui/shell/MainFrame.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/DrawTool.h"
#include "gui/graph2d/FormGraphe.h"


#include <benchmark/benchmark.h>
#include <memory>

// One step of a mouse drag of 50 selected rectangles with the selection tool, with the repaint requests of
// every object; the move action is started by the first step, before the timing.
static void BM_SelectionDrag(benchmark::State& state) {
    CCadreBench cadre;
    CMolvariaDoc& doc = cadre.Doc();
    CMainFrame& frame = cadre.Frame();
    frame.OnModuleGraphe2D();
    auto* page = static_cast<CFormGraphe*>(frame.FindPage(PAGE_GRAPHE));
    frame.resize(1200, 900);
    frame.show();
    page->OnCommand(32794);
    for (int i = 0; i < 50; ++i) {
        const int x = -400 + (i % 10) * 80, y = -100 - (i / 10) * 80;
        CDrawObj* o = doc.AddObject(std::make_unique<CDrawRect>(CRect(x, y, x + 60, y - 60), -1));
        page->SelectObjet(o, true);
    }
    CDrawTool::s_nFormeCourante = CDrawTool::kSelection;
    const CRect avant = page->GetSelection().front()->m_position;
    const CPoint a = page->DocToClient({-370, -130});
    page->OnLButtonDown({a.x, a.y}, Qt::ShiftModifier);
    page->OnMouseMove({a.x + 1, a.y}, {}, true);
    if (page->GetSelection().size() != 50) state.SkipWithError("the selection is not 50 objects");
    if (page->GetSelection().front()->m_position == avant) state.SkipWithError("the drag moves nothing");
    int i = 0;
    for (auto _ : state) {
        ++i;
        page->OnMouseMove({a.x + 1 + (i % 2), a.y + (i % 2)}, {}, true);
    }
    page->OnLButtonUp({a.x + 1 + (i % 2), a.y + (i % 2)}, {});
}
BENCHMARK(BM_SelectionDrag)->Unit(benchmark::kMillisecond);
