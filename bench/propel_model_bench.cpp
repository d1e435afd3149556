// One optimum propeller along a thrust load line (diameter given), for the
// B-series (four variables, 39 and 47 terms) and a two-variable set.
#include "seacalc/propel/openwater.h"
#include "seacalc/propel/search.h"

#include <benchmark/benchmark.h>

using namespace seacalc;

namespace {

void optimumOf(benchmark::State& state, int32_t set, float C, float AE) {
    ActiveSet active;
    BSM4(set, active);
    ORDER(active);
    OptimumPoint optimum{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(SSJOPT(active.set, 2, C, 4.0f, AE, optimum));
        benchmark::DoNotOptimize(optimum);
    }
}

void BM_OptimumBSeries(benchmark::State& state) { optimumOf(state, 1, 1.2f, 0.55f); }
void BM_OptimumTwoVariableSet(benchmark::State& state) { optimumOf(state, 12, 1.0f, 0.58f); }

}  // namespace

BENCHMARK(BM_OptimumBSeries);
BENCHMARK(BM_OptimumTwoVariableSet);
