#include "core/graph2d/DataGraphe.h"
#include "core/simulation/DataReseau.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/Mecanisme.h"

#include <benchmark/benchmark.h>

namespace {

// Five steps over six species with constants from 0.1 to 100, tmax 10, precision 7: 1000 output rows.
CMecanisme mecanismeRaide() {
    CMecanisme m;
    const std::pair<const char*, double> etapes[] = {
        {"A -> B", 100.0}, {"B + C -> D", 10.0}, {"D -> E", 1.0}, {"E -> F", 0.1}, {"2 F -> A", 5.0}};
    for (const auto& [texte, k] : etapes)
        m.GetEtapes().AddEtape(texte, "1");
    m.GetEtapes().UpdateEspeces();
    for (int i = 0; i < 5; ++i)
        m.GetEtapes().SetConstante(i, etapes[i].second);
    m.SetTMax(10.0);
    m.SetPrecision(7);
    m.SetID(1);
    return m;
}

void BM_MecanismeRaide(benchmark::State& state) {
    CMecanisme m = mecanismeRaide();
    for (auto _ : state)
        benchmark::DoNotOptimize(m.Calculer());
    state.counters["lignes"] = m.GetNbLignes();
}
BENCHMARK(BM_MecanismeRaide)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Robertson's stiff problem: A -> B (0.04), 2 B -> B + C (3e7), B + C -> A + C (1e4), [A]0 = 1 mol/L.
CMecanisme mecanismeRobertson(double tmax, int precision) {
    CMecanisme m;
    const std::pair<const char*, double> etapes[] = {{"A -> B", 0.04}, {"2 B -> B + C", 3e7}, {"B + C -> A + C", 1e4}};
    for (const auto& [texte, k] : etapes)
        m.GetEtapes().AddEtape(texte, "1");
    m.GetEtapes().UpdateEspeces();
    for (int i = 0; i < 3; ++i)
        m.GetEtapes().SetConstante(i, etapes[i].second);
    m.SetTMax(tmax);
    m.SetPrecision(precision);
    m.SetID(1);
    return m;
}

void calculer(benchmark::State& state, CMecanisme m) {
    bool fini = true;
    for (auto _ : state)
        fini = m.Calculer() && fini;
    if (!fini) state.SkipWithError("a run did not reach its end");
    state.counters["lignes"] = m.GetNbLignes();
}

// To 40 s at precision 7 (1000 rows).
void BM_MecanismeRobertson(benchmark::State& state) {
    calculer(state, mecanismeRobertson(40.0, 7));
}
BENCHMARK(BM_MecanismeRobertson)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// To its steady state, the span in seconds as argument, at the default precision (200 rows); 40 s for the
// comparison: the cost follows the solver's steps, not the span.
void BM_MecanismeRobertsonLong(benchmark::State& state) {
    calculer(state, mecanismeRobertson(static_cast<double>(state.range(0)), 5));
}
BENCHMARK(BM_MecanismeRobertsonLong)
    ->Arg(40)
    ->Arg(4'000)
    ->Arg(400'000)
    ->Arg(40'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A -> B -> C (k1 = 1, k2 = 0.5), not stiff, to 10 s at precision 7 (1000 rows).
void BM_MecanismeABC(benchmark::State& state) {
    CMecanisme m;
    m.GetEtapes().AddEtape("A -> B", "1");
    m.GetEtapes().AddEtape("B -> C", "1");
    m.GetEtapes().UpdateEspeces();
    m.GetEtapes().SetConstante(0, 1.0);
    m.GetEtapes().SetConstante(1, 0.5);
    m.SetTMax(10.0);
    m.SetPrecision(7);
    m.SetID(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(m.Calculer());
    state.counters["lignes"] = m.GetNbLignes();
}
BENCHMARK(BM_MecanismeABC)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReseauMecanisme10(benchmark::State& state) {
    CMecanisme m;
    m.GetEtapes().AddEtape("A -> B", "1");
    m.GetEtapes().AddEtape("B -> C", "2");
    m.GetEtapes().UpdateEspeces();
    m.SetPrecision(5);
    CDataReseau& reseau = m.GetReseau();
    reseau.SetParametreNombre("k1", 0, 0.5, 5.0, 10);
    reseau.SetValeurs({1.0, 2.0, 1.0, 0.0, 0.0});
    reseau.GetDataGraphe()->GetAxeY().SetListeCourbes("1");
    reseau.SetEtat(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(m.CalculerReseau());
}
BENCHMARK(BM_ReseauMecanisme10)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The 1000-row run drawn with the six concentrations on Y and their dC/dt on YY.
void BM_MecanismeTracer(benchmark::State& state) {
    CMecanisme m = mecanismeRaide();
    m.Calculer();
    m.SetTrace(1);
    CDataGraphe g;
    g.AddSimulation(1);
    g.m_proprietaireAxes = 0;
    g.GetAxeX().m_grandeur = 27;
    g.GetInfoGraphe().m_modeYY = 2;
    g.GetAxeYY().m_transformation = 1100;
    for (auto _ : state) {
        g.PrepareRedraw(true, false, -1);
        benchmark::DoNotOptimize(m.PlotGraphe(g));
    }
    state.counters["courbes"] = g.m_courbes.GetSize();
}
BENCHMARK(BM_MecanismeTracer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A + B = C + D with a reversible second-order law at precision 10: G0, Gfin and the run.
CCinetiqueReaction reactionReversible(int precision) {
    CCinetiqueReaction r;
    r.SetEquation("A + B = C + D");
    r.SetLoiVitesse("k1*[A]*[B]-k2*[C]*[D]");
    r.SetConstanteVitesse(0, 2.0);
    r.SetConstanteVitesse(1, 0.5);
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    r.SetGrandeurMolaire(2, 1.0);
    r.SetPrecision(precision);
    return r;
}

void BM_CinetiqueCalculer5000(benchmark::State& state) {
    CCinetiqueReaction r = reactionReversible(10);
    for (auto _ : state)
        benchmark::DoNotOptimize(r.Calculer());
    state.counters["points"] = r.GetNbPoints();
}
BENCHMARK(BM_CinetiqueCalculer5000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReseauCinetique10(benchmark::State& state) {
    CCinetiqueReaction r = reactionReversible(8);
    CDataReseau& reseau = r.GetReseau();
    reseau.SetParametreNombre("k1", 0, 0.5, 5.0, 10);
    reseau.SetValeurs({2.0, 0.5, 1.0, 1.0, 0.0, 0.0});
    reseau.SetEtat(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(r.CalculerReseau());
}
BENCHMARK(BM_ReseauCinetique10)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
