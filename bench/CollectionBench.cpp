#include "core/collections/Collection.h"
#include "core/collections/CollectionMelanges.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// Quiet: the operations log each opening of the file.
class SilentReporter : public CCollectionReporter {
public:
    void Log(const std::string&) override {}
    void Message(const std::string&) override {}
};

// The default mixtures as the species database reads them at start-up: check, open, every row.
void BM_ListMelanges(benchmark::State& state) {
    SilentReporter silent;
    CCollectionReporter* previous = SetCollectionReporter(&silent);
    const std::string path = MOLVARIA_SHARE_DIR "/Bases/Collection_mélanges_defaut";
    std::vector<std::string> chemins, noms, infos, contenus;
    std::vector<int> ids;
    std::vector<double> volumes;
    for (auto _ : state) {
        const int n = ListMelanges(path, chemins, noms, infos, contenus, ids, volumes);
        if (n < 20) {
            state.SkipWithError("default mixtures missing");
            break;
        }
        benchmark::DoNotOptimize(n);
    }
    SetCollectionReporter(previous);
}
BENCHMARK(BM_ListMelanges)->Unit(benchmark::kMillisecond);

} // namespace
