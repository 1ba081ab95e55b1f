/*
 * Times the assembly of a titration problem from two lists of compounds. The species base is
 * filled from the main database and installed globally, the lists and constants are prepared from
 * it, and the loop then rebuilds one problem object over and over.
 */
#include "core/platform/DaoDatabase.h"
#include "core/species/DataPb.h"
#include "core/species/SelectionListe.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/Constantes.h"

#include <benchmark/benchmark.h>
#include <initializer_list>
#include <string>

namespace {

constexpr const char* kMainDatabase = MOLVARIA_SHARE_DIR "/Bases/Base Molvaria";

// Adds the compounds in the order given and stops with false at the first unknown name, leaving
// the earlier ones in the list.
bool remplir(CSelectionListe& liste, const CSorvekDataBase& base, std::initializer_list<const char*> noms) {
    for (const char* nom : noms) {
        const int id = base.GetComposeListe()->GetIdByNom(nom);
        if (id < 0) return false;
        liste.Add(CSelection(id, 0, 0.1, 0, 0));
    }
    return true;
}

// The general assembly of a titration: four compounds in the beaker, two in the burette.
void BM_ProblemeGeneral(benchmark::State& state) {
    CDaoDatabase main;
    main.Open(kMainDatabase, true);
    CSorvekDataBase base;
    if (!base.FillFromBases(&main)) {
        state.SkipWithError("species lists not built");
        return;
    }
    // base is local, so the former pointer is put back on each exit from here on; otherwise the
    // global one would outlive its object.
    CSorvekDataBase* avant = SetSorvekDataBase(&base);
    CSelectionListe becher;
    CSelectionListe burette;
    becher.m_solution = 0;
    burette.m_solution = 1;
    if (!remplir(becher, base, {"HCl", "CH3COONa", "NH4Cl", "AgNO3"}) || !remplir(burette, base, {"NaOH", "NaCl"})) {
        SetSorvekDataBase(avant);
        state.SkipWithError("compound missing");
        return;
    }
    CConstantes constantes;
    // Computed once, after both lists are full, so its cost stays out of the timing.
    constantes.SetFromSelections(becher, burette, true);
    CDataPb pb;
    for (auto _ : state) {
        pb.BuildProblemeGeneral(becher, burette, constantes, 20.0, false);
        benchmark::DoNotOptimize(pb.m_especes.GetSize());
    }
    // The counters read the sizes left by the last pass.
    state.counters["especes"] = pb.m_especes.GetSize();
    state.counters["complexes"] = pb.m_cplx.GetSize();
    SetSorvekDataBase(avant);
}
BENCHMARK(BM_ProblemeGeneral)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
