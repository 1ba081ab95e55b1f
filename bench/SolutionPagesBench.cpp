#include "BenchApplication.h"

#include "core/app/Databases.h"
#include "core/document/MolvariaDoc.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/SorvekDataBase.h"
#include "gui/app/MainFrame.h"
#include "gui/studies/solutions/FormPotpH.h"
#include "gui/studies/solutions/FormRepartition.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The page of a frame at 1100 x 700, repainted onto an image as the screen would repaint it.
template <class Page>
void redessiner(benchmark::State& state, int type, int pageId) {
    BenchApplication();
    QTemporaryDir dir;
    CMolvariaDoc doc;
    CMainFrame frame(dir.filePath(QStringLiteral("bars.ini")));
    frame.SetDocument(&doc);
    frame.ShowStudyPage(type);
    auto* page = dynamic_cast<Page*>(frame.FindPage(pageId));
    if (!page) {
        state.SkipWithError("no page");
        return;
    }
    page->resize(1100, 700);
    QImage image(page->size(), QImage::Format_ARGB32_Premultiplied);
    page->render(&image);
    for (auto _ : state) {
        page->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    frame.SetDocument(nullptr);
}

void BM_FormRepartitionRedraw(benchmark::State& state) {
    redessiner<CFormRepartition>(state, kTypeRepartition, CFormRepartition::kPageId);
}
BENCHMARK(BM_FormRepartitionRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_FormPotpHRedraw(benchmark::State& state) {
    redessiner<CFormPotpH>(state, kTypePotentielPH, CFormPotpH::kPageId);
}
BENCHMARK(BM_FormPotpHRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
