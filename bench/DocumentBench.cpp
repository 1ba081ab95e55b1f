/*
 * Times the saving and the opening of a document that holds one simulation per study slot, a
 * crystal and a graph. Both benchmarks fill a document the same way and keep its file in a
 * temporary folder that is removed when the function ends. The opening benchmark first saves a
 * source document, untimed, then reads that file again and again. The file size times the number
 * of iterations gives the throughput.
 */
#include "core/document/MolvariaDoc.h"
#include "core/platform/Message.h"
#include "core/simulation/Simulation.h"
#include "core/studies/crystal/Cristal.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One current simulation for each study kind with a slot, as a user who went through every study has.
void FillSimulations(CMolvariaDoc& doc) {
    // Indexed by slot, so the order has to follow IndexSimulation and there must be an entry for
    // each slot below kIndexSimulation3D. kTypeEquilibre stands twice, for slots 7 and 12.
    const int types[] = {kTypeDosage,    kTypeRepartition, kTypePotentielPH, kTypePile,       kTypeCinRedox,
                         kTypeCinetique, kTypeMecanisme,   kTypeEquilibre,   kTypeEquilibres, kTypeEllingham,
                         kTypeBinaire,   kTypeSpectro,     kTypeEquilibre};
    for (int slot = 0; slot < kIndexSimulation3D; ++slot) {
        auto simulation = std::make_unique<CSimulation>();
        simulation->SetType(types[slot]);
        simulation->SetNom("Simulation " + std::to_string(slot));
        simulation->SetID(doc.NewSimulationID());
        doc.GetSimulationsCourantes().Add(std::move(simulation));
        // The same number serves as slot and as index, which fits a document that starts empty and
        // receives its simulations in slot order.
        doc.SetIndexSimulation(static_cast<IndexSimulation>(slot), slot);
    }
    auto cristal = std::make_unique<CCristal>();
    cristal->SetID(doc.NewSimulationID());
    doc.GetSimulations3D().Add(std::move(cristal));
    // The crystal went into the separate 3D list, and its slot gets -1 where the others got their
    // number.
    doc.SetIndexSimulation(kIndexSimulation3D, -1);
    doc.AddGraphe(0);
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "molvaria-bench-doc-XXXXXX").string();
        // mkdtemp writes the final name over the X's in the string's own buffer. When it fails
        // m_path stays empty, which is what Ok() tests.
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempFolder() {
        // The error code overload reports a failed removal without throwing, as a destructor must
        // not let an exception out. An empty path removes nothing.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    bool Ok() const { return !m_path.empty(); }
    std::string Path(const char* name) const { return (m_path / name).string(); }

private:
    fs::path m_path;
};

// A save writes the compound file through a temporary file flushed to the disk, then renamed.
void SaveDocument(benchmark::State& state) {
    MessageRecorder messages;
    TempFolder folder;
    if (!folder.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    CMolvariaDoc doc;
    FillSimulations(doc);
    const std::string path = folder.Path("bench.mvr");
    for (auto _ : state)
        if (!doc.OnSaveDocument(path)) state.SkipWithError("save failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
}

void OpenDocument(benchmark::State& state) {
    MessageRecorder messages;
    TempFolder folder;
    if (!folder.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder.Path("bench.mvr");
    {
        // The source document lives in this block alone and is gone before the timed one is made.
        CMolvariaDoc source;
        FillSimulations(source);
        if (!source.OnSaveDocument(path)) {
            state.SkipWithError("save failed");
            return;
        }
    }
    // One document serves the whole loop: from the second pass on, the file is opened into a
    // document that already has contents.
    CMolvariaDoc doc;
    for (auto _ : state)
        if (!doc.OnOpenDocument(path)) state.SkipWithError("open failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
}

} // namespace

BENCHMARK(SaveDocument)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(OpenDocument)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
