#include "SpectroEtudes.h"
#include "core/graph2d/DataGraphe.h"
#include "core/text/NumberFormat.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

// What the page does for ten indicator samples: the mixtures rebuilt, the log ratios at the working
// wavelength, and the spectra filled into a fresh graph.
void BM_SpectroMelanges(benchmark::State& state) {
    CSpectro e = Indicateur301();
    std::vector<std::string> noms, pH;
    for (int k = 0; k < 10; ++k) {
        noms.push_back("Echantillon n° " + std::to_string(k + 1));
        pH.push_back(FormatNombre(5.0 + 0.4 * k, 2, 2));
    }
    for (auto _ : state) {
        CDataSpectro& d = e.GetDataSpectro();
        d.SupprimeMelanges();
        for (std::size_t k = 0; k < pH.size(); ++k)
            d.AddSpectreMelange(noms[k], ParseNombre(pH[k]));
        d.Calcule(d.GetLambdaTravail(), noms, pH);
        CDataGraphe graphe;
        e.PlotGraphe(graphe);
        benchmark::DoNotOptimize(graphe.m_courbes.GetSize());
    }
}
BENCHMARK(BM_SpectroMelanges)->Unit(benchmark::kMicrosecond);

} // namespace
