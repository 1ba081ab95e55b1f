/*
 * Times the crystal study at three levels: the atoms grid filled and painted by itself, a pair of
 * scene commands without drawing, and the whole page repainted in a frame. They work on a block of
 * n × n × n cells of the same model, whose scene is built before the timing starts. The page
 * benchmark sets up the document's own crystal first, then shows and refreshes the page, and
 * leaves the repainting loop to MesurerRendu.
 */
#include "CadreBench.h"
#include "core/app/TypesEtude.h"
#include "core/document/MolvariaDoc.h"
#include "core/studies/crystal/Cristal.h"
#include "gui/studies/crystal/FormCristal.h"
#include "gui/studies/crystal/TableCristal.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// The scene is built last, from the model and the cell counts chosen before it. Atoms on the outer
// faces are included, which gives (2n + 1)³ of them: 11³ = 1,331 for n = 5 and 41³ = 68,921 for n
// = 20.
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
    QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        table.SetDonnees(c.GetEtiquettesAtomes(), c.GetAtomes(), false);
        table.render(&image);
        benchmark::DoNotOptimize(table.model()->rowCount());
    }
    state.counters["lignes"] = c.GetNbAtomes();
}
BENCHMARK(BM_TableCristalRemplir)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The command alone ("Montrer tous les sites octaédriques" without drawing): every row's neighbours, one
// octahedron per ion of coordination 6.
void BM_CristalCommandeSitesOctaedriques(benchmark::State& state) {
    CCristal c = selGemme(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Both commands run in each pass, so the time reported is that of the pair.
        c.CommandeScene(40);
        c.CommandeScene(43);
        benchmark::DoNotOptimize(c.GetNbPolyedres());
    }
    state.counters["lignes"] = c.GetNbAtomes();
    state.counters["octaedres"] = static_cast<double>(c.GetOctaedres().size());
}
BENCHMARK(BM_CristalCommandeSitesOctaedriques)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

// The crystal page of a 5 × 5 × 5 rock salt repainted at 1100 × 700.
void BM_FormCristalRedraw(benchmark::State& state) {
    CCadreBench cadre;
    CCristal& cristal = cadre.Doc().GetCristal();
    cristal.ChoisirModele(101);
    cristal.SetTypeCristal(1);
    cristal.SetNbMailles(5, 5, 5);
    cristal.ConstruitScene();
    auto* page = cadre.Afficher<CFormCristal>(kTypeCristal);
    if (!page) {
        state.SkipWithError("no crystal page");
        return;
    }
    // Done once before the measurement, so the refresh is not part of the repaint time.
    page->Actualiser();
    MesurerRendu(state, *page);
    state.counters["lignes"] = page->GetTable()->model()->rowCount();
}
BENCHMARK(BM_FormCristalRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
