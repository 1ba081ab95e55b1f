#include "CadreBench.h"
#include "core/document/MolvariaDoc.h"
#include "core/studies/spectro/Spectro.h"
#include "gui/studies/spectro/FormSpectro.h"
#include "gui/ui/ADExcel.h"

#include <QTabBar>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

// An indicator measured from 400 to 700 nm by 1 nm: the acid form peaks at 430 nm, the basic one at 620 nm.
CSpectro Indicateur301() {
    CSpectro s;
    s.SetNom("Bleu de bromothymol");
    CDataSpectro& d = s.GetDataSpectro();
    d.SetType(CDataSpectro::kIndicateur);
    d.SetPKa(7.1);
    for (double pic : {430.0, 620.0}) {
        CSpectre sp;
        sp.SetLambda(400, 700, 1);
        sp.GetQuantite().m_valeur = 1e-4;
        for (int i = 0; i <= 300; ++i) {
            const double l = 400 + i;
            sp.AddPoint(l, 0.9 * std::exp(-(l - pic) * (l - pic) / 1800.0));
        }
        d.Add(sp);
    }
    s.SetDefini(1);
    return s;
}

// The indicator tab with ten samples from pH 5.5 to 8.2, their mixtures and log ratios computed.
void BM_FormSpectroRedraw(benchmark::State& state) {
    CCadreBench cadre;
    cadre.Doc().SetSpectro(Indicateur301());
    auto* page = cadre.Afficher<CFormSpectro>(kTypeSpectro);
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
    state.counters["spectres"] = page->GetSpectro().GetDataSpectro().GetSize();
    MesurerRendu(state, *page);
}
BENCHMARK(BM_FormSpectroRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
