#include "core/graph2d/DataGraphe.h"
#include "core/studies/spectro/Spectro.h"
#include "core/text/NumberFormat.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

// An indicator measured from 400 to 700 nm by 1 nm (301 points), as the set-up dialog builds it.
CSpectro Indicateur301() {
    CSpectro e;
    e.SetNom("Bleu de bromothymol");
    CDataSpectro& d = e.GetDataSpectro();
    d.SetType(CDataSpectro::kIndicateur);
    d.SetPKa(7.1);
    for (int forme = 0; forme < 2; ++forme) {
        CSpectre s;
        s.SetNom(forme == 0 ? "BBT (forme acide)" : "BBT (forme basique)");
        s.SetLambda(400, 700, 1);
        const double pic = forme == 0 ? 430.0 : 620.0;
        for (int i = 0; i <= 300; ++i) {
            const double ecart = (400.0 + i - pic) / 40.0;
            s.AddAbsorbance(1.2 * std::exp(-ecart * ecart));
        }
        d.Add(s);
    }
    return e;
}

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
