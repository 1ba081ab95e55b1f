/*
 * Times the writing of numbers as text and the reading of such text back, over one shared set of
 * values. The parsing benchmark makes its texts with the formatter before its timed loop, so the
 * formatter's cost stays out of its result.
 */
#include "core/text/NumberFormat.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kCount = 10000;

// Values spread over many decades, both signs, so that both automatic notations are exercised.
std::vector<double> sampleValues() {
    // A fixed seed makes each call return the same values, so successive runs can be compared.
    std::mt19937 generator(42);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> decade(-8, 8);
    std::vector<double> values(kCount);
    for (double& v : values)
        v = mantissa(generator) * std::pow(10.0, decade(generator));
    return values;
}

void BM_FormatNombreAutomatique(benchmark::State& state) {
    const std::vector<double> values = sampleValues();
    for (auto _ : state) {
        for (double v : values)
            benchmark::DoNotOptimize(FormatNombre(v, 0, 3));
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FormatNombreAutomatique);

void BM_ParseNombre(benchmark::State& state) {
    std::vector<std::string> texts;
    texts.reserve(kCount);
    int i = 0;
    for (double v : sampleValues()) {
        // i++ has already run when the comma test reads i. Text 0 is formatted with 1, then i = 1
        // and 1 % 3 == 1 gives it a comma; texts 1 and 2 are formatted with 0 and keep their
        // point.
        std::string text = FormatNombre(v, i++ % 3 == 0 ? 1 : 0, 6);
        // A third of the texts with the decimal comma users type.
        if (i % 3 == 1)
            for (char& c : text)
                if (c == '.') c = ',';
        texts.push_back(std::move(text));
    }
    for (auto _ : state) {
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(ParseNombre(text));
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ParseNombre);

} // namespace
