// A whole dragwise run: reading "IN", the eight speeds and the report bytes.
#include <benchmark/benchmark.h>

#include "dragwise/run.h"

namespace {

const char* const exampleShip =
    "140.0 22.0 13.0 6.6 7.0 250.0 0.56 0.97 0.72 0.05\n"
    "0.04 0.0 12.0 2.8 10.0 10.0 1\n"
    "-1.2 0.0 0.0 5.2 0.75 1.0 1\n"
    "18.0 2.0 1025.9 1.18831E-06\n";

void BM_DragwiseRun(benchmark::State& state) {
    for (auto _ : state) {
        dragwise::DragwiseResult r = dragwise::runDragwise(exampleShip);
        benchmark::DoNotOptimize(r.outBytes.data());
    }
}
BENCHMARK(BM_DragwiseRun);

}  // namespace
