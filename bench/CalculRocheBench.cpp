/*
 * Times the precipitation solver on one fixed titration. A builder fills the problem's totals,
 * stoichiometric matrices and constants once; the timed loop then hands that same problem to a
 * single reused solver, solves it and reads the number of points. The status is looked at after
 * the loop, outside the timing, so a run that stops short is reported as an error and not as a
 * good time.
 */
#include "core/numeric/CalculRoche.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

// 10 mL of Al3+ 0.01 mol/L in HCl 0.01 mol/L titrated by NaOH 0.1 mol/L up to 8 mL: Al(OH)3 appears, then
// dissolves as Al(OH)4-. Components H+, Al3+, Na+; column 0 of the complexes is the hydroxide ion.
ProblemeRoche TitrageAluminium() {
    ProblemeRoche p;
    p.m_type = 10;
    p.m_v0 = 10.0;
    p.m_volumeDebut = 0.0;
    // The beaker holds 0.1 mmol of H+ and 0.1 mmol of Al3+: the solid is complete near 4 mL and
    // redissolved near 5 mL, so 8 mL goes past both.
    p.m_volumeFin = 8.0;
    p.m_nbComposants = 3;
    p.m_nbConstantesComplexes = 2;
    p.m_nbSolides = 1;
    p.m_proton = true;
    p.m_totaux1 = vecteur(3);
    p.m_totaux2 = vecteur(3);
    p.m_totaux1.GetElement(0) = 0.01;
    p.m_totaux1.GetElement(1) = 0.01;
    p.m_totaux2.GetElement(0) = -0.1;
    // Hydroxide counts as missing protons: NaOH 0.1 mol/L gives -0.1 for H+ and 0.1 for Na+.
    p.m_totaux2.GetElement(2) = 0.1;
    p.m_constantesComplexes = vecteur(2);
    p.m_matriceComplexes = matrice(3, 2);
    p.m_constantesComplexes.GetElement(0) = 1e-14;
    p.m_matriceComplexes.GetLigne(0).GetElement(0) = -1.0;
    p.m_constantesComplexes.GetElement(1) = std::pow(10.0, 33.3);
    // Rows are components and columns are complexes: four protons removed from one Al3+.
    p.m_matriceComplexes.GetLigne(0).GetElement(1) = -4.0;
    p.m_matriceComplexes.GetLigne(1).GetElement(1) = 1.0;
    p.m_constantesSolides = vecteur(1);
    p.m_matriceSolides = matrice(3, 1);
    p.m_constantesSolides.GetElement(0) = std::pow(10.0, -32.3);
    p.m_matriceSolides.GetLigne(0).GetElement(0) = -3.0;
    p.m_matriceSolides.GetLigne(1).GetElement(0) = 1.0;
    return p;
}

void BM_CalculRochePrecipitation(benchmark::State& state) {
    const ProblemeRoche probleme = TitrageAluminium();
    auto calcul = std::make_unique<CCalculRoche>();
    for (auto _ : state) {
        calcul->SetProbleme(probleme);
        benchmark::DoNotOptimize(calcul->Solve());
        benchmark::DoNotOptimize(calcul->GetNbPoints());
    }
    if (calcul->GetStatut() != StatutRoche::complet) state.SkipWithError("titration did not converge");
}

} // namespace

BENCHMARK(BM_CalculRochePrecipitation)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
