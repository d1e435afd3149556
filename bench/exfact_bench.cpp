// The external-factor entry, one call with its file, and the computation on
// the file's bytes alone.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "seacalc/exfact/hcexfact.h"
#include "seacalc/exfact/sfinex.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"

using namespace seacalc;

namespace {

// The example ship of examples/seacalc/TMPke.txt: waves, wind, shallow water.
std::string exampleFile() {
    // The values are told apart by position alone, so a number inserted or dropped shifts the ones
    // after it. The array size is fixed at 45, and a shorter list would be filled up with zeros
    // without a compile error.
    const double values[45] = {0, 140, 22, 8.0, 8.6, 17500, 4200, -0.5, 0.7, 0.71, 0.8, 0.985, 12, 5, 3.5,
                               0, 1.025, 1.188, 0, 1, 1.1, 150, 0, 0, 0, 0, 0, 0, 0, 0,
                               3, 1.5, 30, 12, 20, 10, 1.226, 15, 40, 0, 3, 0, 0, 0, 0};
    std::ostringstream s;
    for (double v : values) s << v << "\r\n";
    return s.str();
}

void BM_hcexfactCall(benchmark::State& state) {
    const std::string bytes = exampleFile();
    const testsupport::ScratchDir dir("exfact-bench");
    // Destroyed before dir, in reverse order of declaration, so the scratch directory outlives its
    // use as working directory.
    const testsupport::WorkingDirectory inDir(dir.path);
    double K = 0;
    for (auto _ : state) {
        // The input file is written anew before each call while the clock stands still, so writing
        // it does not count.
        state.PauseTiming();
        testsupport::writeFile("TMPke.txt", bytes);
        state.ResumeTiming();
        hcexfactEntry(7.2, 0.0025, &K);
        benchmark::DoNotOptimize(K);
    }
}
BENCHMARK(BM_hcexfactCall);

void BM_externalFactorOnBytes(benchmark::State& state) {
    const std::string bytes = exampleFile();
    for (auto _ : state) benchmark::DoNotOptimize(externalFactor(bytes, 7.2, 0.0025).K);
}
BENCHMARK(BM_externalFactorOnBytes);

void BM_sfinex1FivePoints(benchmark::State& state) {
    const float V[5] = {12, 13, 14, 15, 16}, R[5] = {300, 350, 410, 480, 560};
    float v = 13.7f;
    for (auto _ : state) {
        // Makes the compiler treat v as changed in each pass; otherwise it could compute the
        // constant call once and reuse it.
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(SFINEX1(5, R, V, v));
    }
}
BENCHMARK(BM_sfinex1FivePoints);

}  // namespace
