/*
 * Compares the two ways a species database comes into being: built from the main database when its
 * file is absent, or read from a file that exists. Both benchmarks work in a temporary folder of
 * their own and construct the same class with the same arguments; the presence of the file alone
 * decides which path is timed. Messages are recorded throughout and checked at the end.
 */
#include "core/platform/DaoDatabase.h"
#include "core/platform/Message.h"
#include "core/species/SorvekDataBase.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMainDatabase = MOLVARIA_SHARE_DIR "/Bases/Base Molvaria";

// mkdtemp replaces the X characters in place, so pattern holds the real folder name afterwards. An
// empty path reports failure.
fs::path temporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "molvaria-species-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// The first run: every list built from the main database and the built-in tables, and the file written.
void SpeciesDatabaseFirstRun(benchmark::State& state) {
    const fs::path folder = temporaryFolder();
    if (folder.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    CDaoDatabase main;
    main.Open(kMainDatabase, true);
    const std::string file = (folder / kNomFichierEspeces).string();
    MessageRecorder messages;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass must start without the file, or it would time a load. On the first pass there
        // is nothing to delete, which is not an error. The timer is stopped meanwhile.
        fs::remove(file);
        state.ResumeTiming();
        CSorvekDataBase base(file, &main);
        benchmark::DoNotOptimize(base.GetEspeceListe()->GetSize());
    }
    // A message recorded during a build turns the whole result into an error that shows the first
    // text.
    if (!messages.Messages().empty()) state.SkipWithError(messages.Texts().front().c_str());
    fs::remove_all(folder);
}
BENCHMARK(SpeciesDatabaseFirstRun)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A later start: the lists read back from the species file.
void SpeciesDatabaseLoad(benchmark::State& state) {
    const fs::path folder = temporaryFolder();
    if (folder.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    CDaoDatabase main;
    main.Open(kMainDatabase, true);
    const std::string file = (folder / kNomFichierEspeces).string();
    MessageRecorder messages;
    { CSorvekDataBase first(file, &main); }
    // The temporary object above has already written the file and been destroyed, so each pass
    // finds it ready to read.
    for (auto _ : state) {
        CSorvekDataBase base(file, &main);
        benchmark::DoNotOptimize(base.GetEspeceListe()->GetSize());
    }
    if (!messages.Messages().empty()) state.SkipWithError(messages.Texts().front().c_str());
    fs::remove_all(folder);
}
BENCHMARK(SpeciesDatabaseLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
