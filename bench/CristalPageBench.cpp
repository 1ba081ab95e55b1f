#include "BenchApplication.h"
#include "core/studies/crystal/Cristal.h"
#include "gui/studies/crystal/TableCristal.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

CCristal selGemme(int n) {
    CCristal c;
    c.ChoisirModele(101);
    c.SetNbMailles(n, n, n);
    c.ConstruitScene();
    return c;
}

// The crystal page's atoms grid filled from a rock-salt block and painted: 1,331 rows for 5 × 5 × 5 cells,
// 68,921 for 20 × 20 × 20.
void BM_TableCristalRemplir(benchmark::State& state) {
    BenchApplication();
    const CCristal c = selGemme(static_cast<int>(state.range(0)));
    CTableCristal table(CTableCristal::kModePage);
    table.resize(700, 500);
    QImage image(table.size(), QImage::Format_ARGB32);
    for (auto _ : state) {
        table.SetDonnees(c.GetEtiquettesAtomes(), c.GetAtomes(), false);
        table.render(&image);
        benchmark::DoNotOptimize(table.model()->rowCount());
    }
    state.counters["lignes"] = c.GetNbAtomes();
}
BENCHMARK(BM_TableCristalRemplir)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
