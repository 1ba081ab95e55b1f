/*
 * Measures the redox-kinetics study at three depths: plotting one study, computing and plotting a
 * network of curves, and repainting whole study pages. Systems are copied out of the shipped
 * database into a CEtudeCinRedox, which is then either plotted directly into a CDataGraphe or
 * handed to a document and shown on its page. BaseInstallee must outlive the study work, because
 * it replaces the database reached through SetSorvekDataBase for as long as it exists. A missing
 * database or couple ends a run with an error instead of timing an incomplete study.
 */
#include "CadreBench.h"

#include "core/document/MolvariaDoc.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/DaoDatabase.h"
#include "core/simulation/DataReseau.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/solutions/EditionCinRedox.h"
#include "core/studies/solutions/EtudeCinRedox.h"
#include "core/studies/solutions/Pile.h"
#include "gui/studies/solutions/FormCinRedox.h"
#include "gui/studies/solutions/FormPile.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

constexpr const char* kMainDatabase = MOLVARIA_SHARE_DIR "/Bases/Base Molvaria";

// Scoped replacement of the shared species database: the constructor installs m_base and keeps the
// pointer that was there, and the destructor puts that pointer back. Instances must therefore end
// in the reverse order of their creation, which local variables do by themselves.
class BaseInstallee {
public:
    BaseInstallee() {
        m_main.Open(kMainDatabase, true);
        // The result is only recorded here, so callers have to test Ok() before relying on
        // Systeme; the replacement takes place even when filling fails.
        m_ok = m_base.FillFromBases(&m_main);
        m_avant = SetSorvekDataBase(&m_base);
    }
    ~BaseInstallee() { SetSorvekDataBase(m_avant); }
    // A copy would run the destructor a second time and reinstall the old pointer while the first
    // object is still in use.
    BaseInstallee(const BaseInstallee&) = delete;
    BaseInstallee& operator=(const BaseInstallee&) = delete;
    bool Ok() const { return m_ok; }
    // The shipped half-equation ox/red as a system, false when the base lacks it.
    bool Systeme(const char* ox, const char* red, CDataCinRedox& s) const {
        // A linear search on both formulas, compared exactly, charges and "(g)" included; the
        // first match wins and s is left untouched when there is none.
        for (const auto& e : *m_base.GetEquationRedoxListe())
            if (e->m_formuleOx == ox && e->m_formuleRed == red) {
                s = CDataCinRedox(*e, 0.1, 0.1, 1.0, 7.0, 0.2, 1.0, "1", "1", "1");
                return true;
            }
        return false;
    }

private:
    CDaoDatabase m_main;
    CSorvekDataBase m_base;
    CSorvekDataBase* m_avant = nullptr;
    bool m_ok = false;
};

// Fe3+/Fe2+, H+/H2(g), Fe2+/Fe with a peak at 0.5 V and O2(g)/H2O: one curve each on the general study, summed
// with both water currents on electrode 1.
bool quatreSystemes(const BaseInstallee& base, CEtudeCinRedox& etude) {
    const std::pair<const char*, const char*> couples[] = {{"Fe3+", "Fe2+"}, {"H+", "H2(g)"}, {"Fe2+", "Fe"}, {"O2(g)", "H2O"}};
    etude.SetNom("Quatre systèmes");
    // List 1 receives the same systems as list 0 but carries the sum and water settings, so one
    // study exercises both the separate curves and the summed one.
    etude.GetListe(1).m_somme = 1;
    etude.GetListe(1).m_eau = 3;
    for (const auto& [ox, red] : couples) {
        CDataCinRedox s;
        // Returning here leaves the couples already added in the study, so a caller must drop it
        // on false.
        if (!base.Systeme(ox, red, s)) return false;
        // The conversion to std::string makes this a comparison of text; two const char* would
        // compare addresses. Only Fe2+/Fe matches, since "Fe2+" differs from "Fe".
        if (std::string(red) == "Fe") {
            s.m_intensiteFlade = 1.0;
            s.m_potentielFlade = 0.5;
        }
        AjouterSystemeCinRedox(etude.GetListe(0), s);
        AjouterSystemeCinRedox(etude.GetListe(1), s);
    }
    etude.SetLimites(-1.0, 2.0, -10.0, 10.0);
    etude.SetDefini(1);
    return true;
}

void BM_CinRedoxQuatreSystemes(benchmark::State& state) {
    BaseInstallee base;
    CEtudeCinRedox etude;
    // Ok() is tested first, so the short circuit avoids searching a database that was not filled.
    if (!base.Ok() || !quatreSystemes(base, etude)) {
        state.SkipWithError("couple missing");
        return;
    }
    for (auto _ : state) {
        // A new graph for each iteration keeps curves from piling up from one plot to the next.
        CDataGraphe graphe;
        benchmark::DoNotOptimize(etude.PlotGraphe(graphe));
    }
}
// The library calls the function anew for each repetition, so the database is reopened and
// refilled each time, outside the timed loop; only aggregates over the ten are printed.
BENCHMARK(BM_CinRedoxQuatreSystemes)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_ReseauCinRedox20(benchmark::State& state) {
    BaseInstallee base;
    CEtudeCinRedox etude;
    CDataCinRedox s;
    if (!base.Ok() || !base.Systeme("Fe3+", "Fe2+", s)) {
        state.SkipWithError("couple missing");
        return;
    }
    etude.GetListe(0).Add(s);
    etude.GetReseau().SetParametreNombre("log j0", 0, -8.0, 0.0, 20);
    etude.GetReseau().SetEtat(1);
    for (auto _ : state) {
        // The network is recomputed inside the loop, so the time covers both the calculation and
        // the plot.
        etude.CalculerReseau();
        CDataGraphe graphe;
        benchmark::DoNotOptimize(etude.PlotGraphe(graphe));
    }
}
BENCHMARK(BM_ReseauCinRedox20)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// A study page of a frame, 1100 x 700, repainted onto an image as the screen would repaint it.
template <class Page> void redessiner(benchmark::State& state, int code, int pageId, const CSimulation& etude) {
    CCadreBench cadre;
    // The study goes into the document before the page is shown. Any code other than kTypePile is
    // stored as cinRedox, so a third kind of page needs its own case here.
    cadre.Doc().SetSimulation(code == kTypePile ? KindSimulation::pile : KindSimulation::cinRedox, etude);
    auto* page = cadre.Afficher<Page>(code, pageId);
    if (!page) {
        state.SkipWithError("no page");
        return;
    }
    MesurerRendu(state, *page);
}

void BM_FormCinRedoxRedraw(benchmark::State& state) {
    BaseInstallee base;
    CEtudeCinRedox etude;
    if (!base.Ok() || !quatreSystemes(base, etude)) {
        state.SkipWithError("couple missing");
        return;
    }
    // base is still in scope during this call, so its database stays installed while the page is
    // built and painted.
    redessiner<CFormCinRedox>(state, kTypeCinRedox, CFormCinRedox::kPageId, etude);
}
BENCHMARK(BM_FormCinRedoxRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_FormPileRedraw(benchmark::State& state) {
    CPile pile;
    pile.SetNom("Daniell");
    redessiner<CFormPile>(state, kTypePile, CFormPile::kPageId, pile);
}
BENCHMARK(BM_FormPileRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
