/*
 * Times the rendering of the spectrophotometry page alone: the study is loaded, the samples typed
 * and the calculation run once, before MesurerRendu takes over the benchmark state.
 */
#include "CadreBench.h"
#include "SpectroEtudes.h"
#include "core/document/MolvariaDoc.h"
#include "gui/studies/spectro/FormSpectro.h"
#include "gui/ui/ADExcel.h"

#include <QTabBar>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

// The indicator tab with ten samples from pH 5.5 to 8.2, their mixtures and log ratios computed.
void BM_FormSpectroRedraw(benchmark::State& state) {
    CCadreBench cadre;
    cadre.Doc().SetSpectro(Indicateur301());
    auto* page = cadre.Afficher<CFormSpectro>(kTypeSpectro);
    // The return matters as much as the error: the lines below use the pointer.
    if (!page) {
        state.SkipWithError("no spectrophotometry page");
        return;
    }
    page->GetOnglets()->setCurrentIndex(1);
    CADExcel* echantillons = page->GetTableEchantillons();
    echantillons->SetNumberRows(10);
    for (int i = 0; i < 10; ++i)
        echantillons->SetCellText(1, i, std::to_string(5.5 + 0.3 * i));
    page->Calculer(true);
    // Taken after the calculation, so it reports the study in the state that is then drawn.
    state.counters["spectres"] = page->GetSpectro().GetDataSpectro().GetSize();
    MesurerRendu(state, *page);
}
BENCHMARK(BM_FormSpectroRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
