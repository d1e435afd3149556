// One optimum propeller along a thrust load line (diameter given), for the
// B-series (four variables, 39 and 47 terms) and a two-variable set.
#include "seacalc/propel/openwater.h"
#include "seacalc/propel/search.h"

#include <benchmark/benchmark.h>

using namespace seacalc;

namespace {

void optimum(benchmark::State& state, int32_t set, float C, float AE) {
    BSM4(set);
    ORDER();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SSJOPT(2, C, 4.0f, AE));
        benchmark::DoNotOptimize(optimumPoint);
    }
}

void BM_OptimumBSeries(benchmark::State& state) { optimum(state, 1, 1.2f, 0.55f); }
void BM_OptimumTwoVariableSet(benchmark::State& state) { optimum(state, 12, 1.0f, 0.58f); }

}  // namespace

BENCHMARK(BM_OptimumBSeries);
BENCHMARK(BM_OptimumTwoVariableSet);
