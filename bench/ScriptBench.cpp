#include "core/calculator/Parser.h"
#include "core/calculator/ScriptFrame.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr int kCalls = 100000;

// A user function defined once, then called 100,000 times, one CParser run per call: each run reads
// the script, and each call reads the function's body again.
void ScriptUserFunctionCalls(benchmark::State& state) {
    ScriptFrame frame;
    CParser parser(frame);
    std::vector<std::string> output;
    parser.Parse("function f(x) { return x * x + 2 * x + 1; }", &output);
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i)
            parser.Parse("print f(1.5);", &output);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(ScriptUserFunctionCalls)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The same calls as formulas in expression mode, which also undoes every change at the end of each run.
void ScriptUserFunctionCallsInExpressions(benchmark::State& state) {
    ScriptFrame frame;
    CParser parser(frame);
    std::vector<std::string> output;
    parser.Parse("function f(x) { return x * x + 2 * x + 1; }", &output);
    ScriptRunOptions options;
    options.expressionMode = true;
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i)
            parser.Parse("f(1.5)", &output, options);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(ScriptUserFunctionCallsInExpressions)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace
