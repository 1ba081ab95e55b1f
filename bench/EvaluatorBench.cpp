#include "core/calculator/Calculateur.h"
#include "core/calculator/ScriptFrame.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int kPoints = 100000;

// A personal function of a titration family: every point of the curve evaluates f at one abscissa through
// the application-wide evaluator, the value written into the call at full precision as Plot does.
void BM_EvaluateUserFunction(benchmark::State& state) {
    ScriptFrame frame;
    CCalculateur calculateur(nullptr, &frame);
    std::string answer;
    calculateur.Interpret("f(x)=0.1*x^2-2*x+1/(1+x)", answer);
    std::string call;
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < kPoints; ++i) {
            call = "f" + CCalculateur::TexteValeur(i * 0.001);
            bool ok = false;
            sum += calculateur.EvaluateExpression(call, ok);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_EvaluateUserFunction)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
