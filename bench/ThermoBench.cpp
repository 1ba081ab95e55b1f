/*
 * Times reads of the thermodynamic table in the shipped database, which is opened before the timed
 * loops and so stays out of the figures. One benchmark tries five categories, keeps the largest
 * and loads it again and again. The other reads the Ellingham list and the system of iron, with
 * the database installed as the main one for the length of the run.
 */
#include "core/app/Databases.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/DataThermo.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/RecordDataBaseThermo.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr const char* kMainDatabase = MOLVARIA_SHARE_DIR "/Bases/Base Molvaria";

// The largest category of the thermodynamic table, as the database editor loads one tab.
void BM_ThermoParBac(benchmark::State& state) {
    CDaoDatabase main;
    main.Open(kMainDatabase, true);
    std::string plus;
    std::size_t taille = 0;
    // The comparison is strict, so on a tie the earlier category is kept.
    for (const char* bac : {"NONMETAL", "METAL", "SOLUTION", "ORGA", "DIVERS"}) {
        const auto liste = LoadDataThermoByBac(bac, &main);
        if (static_cast<std::size_t>(liste->GetSize()) > taille) {
            taille = static_cast<std::size_t>(liste->GetSize());
            plus = bac;
        }
    }
    for (auto _ : state) {
        const auto liste = LoadDataThermoByBac(plus, &main);
        benchmark::DoNotOptimize(liste->GetSize());
    }
    state.counters["lignes"] = static_cast<double>(taille);
}
BENCHMARK(BM_ThermoParBac)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What the Ellingham study reads: the list of elements with their captions, then one element's system.
void BM_ThermoEllingham(benchmark::State& state) {
    CDaoDatabase main;
    main.Open(kMainDatabase, true);
    SetMainDatabase(&main);
    ResetElementCache();
    for (auto _ : state) {
        std::vector<std::string> symboles;
        const auto legendes = LoadListeEllingham(0, symboles, &main);
        const auto systeme = LoadEllinghamBySymbole(0, "Fe", &main);
        benchmark::DoNotOptimize(legendes.size() + static_cast<std::size_t>(systeme->GetSize()));
    }
    // The global pointer is cleared while the local database still exists; otherwise it would
    // dangle once the function returns.
    SetMainDatabase(nullptr);
    ResetElementCache();
}
BENCHMARK(BM_ThermoEllingham)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
