/*
 * Times the thermodynamic models without any page: an equilibrium as a curve, a surface and a
 * network of curves, an Ellingham diagram of up to 15 elements, and the binary diagrams. The
 * equilibrium benchmarks share one steam reforming study whose species are built by hand, so they
 * open no database. The Ellingham one installs the shipped database for its run and loads its
 * elements before the timed loop. Results go to DoNotOptimize so that the work is not optimized
 * away.
 */
#include "BinaireEtudes.h"
#include "core/app/Databases.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/RecordDataBaseThermo.h"
#include "core/studies/thermo/binary/Binaire.h"
#include "core/studies/thermo/ellingham/DiagrammeEllingham.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kBaseThermo = MOLVARIA_SHARE_DIR "/Bases/Base Molvaria";

// Builds a gas from its enthalpy of formation in J/mol and its entropy and heat capacity in J/(K
// mol), all stored at index 2 of the per-state arrays. The coefficient nu is signed: negative for
// a reactant, positive for a product. The caller owns the result.
std::unique_ptr<CEspeceReaction> Gaz(const std::string& f, double h, double s, double cp, double nu, double n0) {
    CDataThermo d;
    d.m_id = 1;
    d.m_formule = f;
    d.m_etats = 8;
    d.m_tfus = d.m_tvap = 0.0;
    d.m_deltaFH0[2] = h;
    d.m_s0[2] = s;
    d.m_cp0[2] = cp;
    auto e = std::make_unique<CEspeceReaction>(d);
    e->SetCoefficient(nu);
    e->SetQuantiteInitiale(n0);
    return e;
}

// CH4 + H2O = CO + 3 H2, steam reforming, all gases (tabulated values at 298 K).
CEquilibre Reformage() {
    CEquilibre e;
    e.SetID(1);
    e.SetPrecision(5); // 400 steps: 401 points
    auto& r = e.GetReaction();
    // One mole of each reactant and no product: the extent can run from 0 to 1 mol. The data give
    // an enthalpy of -110500 + 74600 + 241800 = 205900 J/mol and an entropy of 197.7 + 3 x 130.7 -
    // 186.3 - 188.8 = 214.7 J/(K mol). Their ratio, about 959 K, lies inside the 600 to 1400 range
    // the benchmarks use.
    r.Add(Gaz("CH4", -74600, 186.3, 35.7, -1, 1));
    r.Add(Gaz("H2O", -241800, 188.8, 33.6, -1, 1));
    r.Add(Gaz("CO", -110500, 197.7, 29.1, 1, 0));
    r.Add(Gaz("H2", 0, 130.7, 28.8, 3, 0));
    // Called last, once the four species and their coefficients are in the reaction.
    r.InitThermo();
    return e;
}

void BM_EquilibreCourbe(benchmark::State& state) {
    CEquilibre e = Reformage();
    for (auto _ : state) {
        // A new graph for each iteration, so no curve is carried over from the last one; its
        // set-up is therefore part of the measured time.
        CDataGraphe g;
        g.m_proprietaireAxes = 0;
        g.GetAxeX().m_grandeur = 40;
        g.GetAxeX().m_transformation = 1000;
        g.GetAxeX().m_echelle.m_minimum = 600;
        g.GetAxeX().m_echelle.m_maximum = 1400;
        g.GetAxeY().m_grandeur = 46;
        g.GetAxeY().m_transformation = 1000;
        g.AddSimulation(1);
        g.PrepareRedraw(true, false, 1);
        e.PlotGraphe(g);
        benchmark::DoNotOptimize(g.m_courbes[0].GetCourbe(0).GetCount());
    }
}
BENCHMARK(BM_EquilibreCourbe)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EquilibreSurface100(benchmark::State& state) {
    CEquilibre e = Reformage();
    auto& s = e.GetReseau3D();
    s.SetGrandeur("ksi", 0, -1, 1000, "");
    s.SetParametreXNombre("Température", 0, 600, 1400, 99);
    s.SetParametreYNombre("Pression", 1, 0.5, 20, 100);
    for (auto _ : state)
        benchmark::DoNotOptimize(e.CalculSurface());
    // The dimensions come from the computed values, not from the 99 and 100 asked for above.
    state.counters["colonnes"] = s.GetValeurs().GetNbColonnes();
    state.counters["lignes"] = s.GetValeurs().GetNbLignes();
}
BENCHMARK(BM_EquilibreSurface100)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EquilibreReseau20(benchmark::State& state) {
    CEquilibre e = Reformage();
    auto& reseau = e.GetReseau();
    reseau.SetParametreNombre("Pression", 1, 1, 20, 20);
    reseau.SetValeurs({298, 1, 1, 1, 1, 0, 0});
    // This graph is reached through the study's network, so its axes are set once, outside the
    // timed loop, unlike those of BM_EquilibreCourbe.
    auto& g = *reseau.GetDataGraphe();
    g.GetAxeX().m_grandeur = 40;
    g.GetAxeX().m_transformation = 1000;
    g.GetAxeX().m_echelle.m_minimum = 600;
    g.GetAxeX().m_echelle.m_maximum = 1400;
    g.GetAxeY().m_grandeur = 49;
    g.GetAxeY().m_transformation = 1000;
    g.GetAxeY().SetListeCourbes("0,2,3");
    for (auto _ : state)
        benchmark::DoNotOptimize(e.CalculReseau());
    state.counters["courbes"] = reseau.GetNbCourbesCalculees();
}
BENCHMARK(BM_EquilibreReseau20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EllinghamDiagramme15(benchmark::State& state) {
    CDaoDatabase main;
    main.Open(kBaseThermo, true);
    SetMainDatabase(&main);
    ResetElementCache();
    std::vector<std::string> symboles;
    LoadListeEllingham(0, symboles, &main);
    CDiagrammeEllingham d;
    d.SetOptionEtude(2);
    // The bound is on the elements already added, and a shorter list of symbols ends the loop
    // earlier; the "elements" counter gives the number really used.
    for (std::size_t i = 0; i < symboles.size() && d.GetElements().GetSize() < 15; ++i) {
        auto element = std::make_unique<CEllingham>();
        int indicateur = 0;
        element->SetFromSymbole(0, symboles[i], 300, 2500, indicateur);
        d.GetElements().Add(std::move(element));
    }
    d.GetElements().SetLimites(300, 2500, -1200, 0);
    for (auto _ : state) {
        // The temperature range comes first, then the dismutation update, then the plot, so each
        // iteration goes through the whole chain on the same elements.
        d.GetElements().SetTemperatures(300, 2500, true);
        d.MettreAJourDismutation();
        CDataGraphe g;
        d.PlotGraphe(g);
        benchmark::DoNotOptimize(d.GetLignesResultats().size() + std::size_t(g.m_courbes.GetSize()));
    }
    state.counters["elements"] = d.GetElements().GetSize();
    // Done before the local database is destroyed, so that the global pointer does not outlive it.
    SetMainDatabase(nullptr);
    ResetElementCache();
}
BENCHMARK(BM_EllinghamDiagramme15)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BinaireDiagrammes(benchmark::State& state) {
    std::vector<CBinaire> etudes = EtudesBinaires();
    for (auto _ : state) {
        std::size_t total = 0;
        for (auto& b : etudes) {
            b.Calcule();
            // With the mode at 0 the first plot is the diagram itself. The saved mode is then put
            // back, both for the cooling curves below and for the next iteration, which reuses the
            // same studies; left at 0, it would skip their cooling curves from then on.
            const int mode = b.m_modeCourbesRefroidissement;
            b.m_modeCourbesRefroidissement = 0;
            CDataGraphe diagramme;
            b.PlotGraphe(diagramme);
            b.m_modeCourbesRefroidissement = mode;
            if (mode != 0) {
                CDataGraphe refroidissement;
                b.PlotGraphe(refroidissement);
                total += std::size_t(refroidissement.m_courbes.GetSize());
            }
            // Labels and curves are added together merely to make one value that depends on both
            // plots.
            total += std::size_t(diagramme.GetConstruction().m_nbLabels);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_BinaireDiagrammes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
