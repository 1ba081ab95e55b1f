#include "CadreBench.h"
#include "core/document/MolvariaDoc.h"
#include "core/graph2d/DataGraphe.h"
#include "core/simulation/DataReseau.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "gui/studies/kinetics/FormCinetique.h"
#include "gui/studies/kinetics/FormMecanisme.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

CMecanisme mecanismeCinqEtapes() {
    CMecanisme m;
    const std::pair<const char*, double> etapes[] = {
        {"A -> B", 100.0}, {"B + C -> D", 10.0}, {"D -> E", 1.0}, {"E -> F", 0.1}, {"2 F -> A", 5.0}};
    for (const auto& [texte, k] : etapes)
        m.GetEtapes().AddEtape(texte, "1");
    m.GetEtapes().UpdateEspeces();
    for (int i = 0; i < 5; ++i)
        m.GetEtapes().SetConstante(i, etapes[i].second);
    m.SetNom("Cinq étapes");
    m.SetTMax(10.0);
    m.SetPrecision(7);
    m.SetDefini(1);
    m.SetID(1);
    return m;
}

CCinetiqueReaction reactionABCD(int precision) {
    CCinetiqueReaction r;
    r.SetNom("A + B = C + D");
    r.SetEquation("A + B = C + D");
    r.SetLoiVitesse("k1*[A]*[B]-k2*[C]*[D]");
    r.SetConstanteVitesse(0, 2.0);
    r.SetConstanteVitesse(1, 0.5);
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    r.SetGrandeurMolaire(2, 1.0);
    r.SetPrecision(precision);
    r.SetDefini(1);
    r.SetID(1);
    return r;
}

// A family of 20 curves computed, then drawn into four graphs as "Réseau..." does.
template <class Etude> void reseau20(benchmark::State& state, Etude etude) {
    etude.GetReseau().SetParametreNombre("k1", 0, 0.5, 10.0, 20);
    etude.GetReseau().GetDataGraphe()->GetAxeY().SetListeCourbes("3");
    etude.GetReseau().SetEtat(1);
    etude.SetTrace(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(etude.CalculerReseau());
        for (int n = 0; n < 4; ++n) {
            CDataGraphe g(n);
            g.AddSimulation(1);
            benchmark::DoNotOptimize(etude.PlotGraphe(g));
        }
    }
}

void BM_ReseauMecanisme20(benchmark::State& state) {
    reseau20(state, mecanismeCinqEtapes());
}
BENCHMARK(BM_ReseauMecanisme20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReseauCinetique20(benchmark::State& state) {
    reseau20(state, reactionABCD(10));
}
BENCHMARK(BM_ReseauCinetique20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A kinetics page of a frame, 1100 x 700, repainted onto an image as the screen would repaint it.
template <class Page, class Etude> void redraw(benchmark::State& state, KindSimulation kind, int type, const Etude& e) {
    CCadreBench cadre;
    cadre.Doc().SetSimulation(kind, e);
    auto* page = cadre.Afficher<Page>(type);
    if (!page) {
        state.SkipWithError("no page");
        return;
    }
    MesurerRendu(state, *page);
}

void BM_FormCinetiqueRedraw(benchmark::State& state) {
    redraw<CFormCinetique>(state, KindSimulation::cinetique, kTypeCinetique, reactionABCD(5));
}
BENCHMARK(BM_FormCinetiqueRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_FormMecanismeRedraw(benchmark::State& state) {
    redraw<CFormMecanisme>(state, KindSimulation::mecanisme, kTypeMecanisme, mecanismeCinqEtapes());
}
BENCHMARK(BM_FormMecanismeRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
