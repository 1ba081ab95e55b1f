/*
 * Times matrix inversion and the solution of a linear system on matrices from one deterministic
 * builder, which runs before the timed loops so that they measure the solvers alone.
 */
#include "core/numeric/Matrice.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

matrice makeRegular(int n) {
    matrice a(n, n);
    // Diagonal terms are at least 30 and the others stay within 1. At n = 20 a row's 19 other
    // terms sum to 19 at most, so the matrix is strictly diagonally dominant and therefore
    // invertible. Sizes above 30 lose that guarantee.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a.GetElement(i, j) = i == j ? 30.0 + i : std::sin(i * 7.0 + j * 3.0);
    return a;
}

void BM_InvertMatrice(benchmark::State& state) {
    const matrice a = makeRegular(static_cast<int>(state.range(0)));
    double determinant = 0.0;
    for (auto _ : state) {
        matrice inverse = InvertMatrice(a, determinant);
        benchmark::DoNotOptimize(inverse);
        benchmark::DoNotOptimize(determinant);
    }
}
BENCHMARK(BM_InvertMatrice)
    ->Arg(5)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_SolveLinearSystem(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const matrice a = makeRegular(n);
    vecteur b(n);
    for (int i = 0; i < n; ++i)
        b.GetElement(i) = i;
    for (auto _ : state) {
        vecteur x = SolveLinearSystem(a, b);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_SolveLinearSystem)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace
