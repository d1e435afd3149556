// A whole turnwise run without files: read "INM", compute the selected
// groups, lay out "OUT".
#include <benchmark/benchmark.h>

#include "turnwise/run.h"

namespace {

// Differs from the shallow input only in the fourth number of the second record, 1000.0 here
// against 2.2 there. Keep the other numbers equal, or the two timings no longer compare the same
// ship.
const char* const cargoShip =
    "140.0 21.5 8.0 8.6 0.70 -1.5 0.0 1\r\n"
    "48.5 15.0 0.25 1000.0 2.5 0.012 1 2\r\n"
    "35.0 1025.9 1.1883E-06 1 1 1\r\n";

const char* const cargoShipShallow =
    "140.0 21.5 8.0 8.6 0.70 -1.5 0.0 1\r\n"
    "48.5 15.0 0.25 2.2 2.5 0.012 1 2\r\n"
    "35.0 1025.9 1.1883E-06 1 1 1\r\n";

// The text is handed over afresh in each iteration, so reading it is timed along with the
// computation and the layout.
void runAllOptions(benchmark::State& state, const char* inm) {
    for (auto _ : state) {
        turnwise::TurnwiseResult r = turnwise::runTurnwise(inm);
        benchmark::DoNotOptimize(r.outBytes.data());
    }
}

void BM_TurnwiseDeepWater(benchmark::State& state) { runAllOptions(state, cargoShip); }
void BM_TurnwiseShallowWater(benchmark::State& state) { runAllOptions(state, cargoShipShallow); }

}  // namespace

BENCHMARK(BM_TurnwiseDeepWater);
BENCHMARK(BM_TurnwiseShallowWater);
