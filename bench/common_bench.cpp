// Number fields and the free-form reader.
#include <benchmark/benchmark.h>

#include "common/fields.h"
#include "common/freeform.h"

static void BM_GeneralField(benchmark::State& state) {
    float v = 123.456f;
    for (auto _ : state) benchmark::DoNotOptimize(common::generalField(v, 12, 5));
}
BENCHMARK(BM_GeneralField);

static void BM_FixedField(benchmark::State& state) {
    float v = -12.3456f;
    for (auto _ : state) benchmark::DoNotOptimize(common::fixedField(v, 10, 4));
}
BENCHMARK(BM_FixedField);

static void BM_ReadThreeGroups(benchmark::State& state) {
    // The fourth number of the second record, 1000, is written without a point but lands in a
    // float, f[10], so the reader's handling of such a number is timed too.
    const char* inm =
        "150.0 23.0 8.5 9.0 0.72 -1.5 0.0 1\n"
        "48.0 15.0 0.25 1000 2.5 0.02 1 1\n"
        "35.0 1025.0 1.0E-06 1 1 1\n";
    for (auto _ : state) {
        // A new reader per iteration starts again at the first record; its construction is part of
        // the measured time.
        common::FreeFormReader r("INM", inm, 22);
        float f[19];
        int32_t i[6];
        // The && chain stops at the first group that fails, so the text and these lists must stay
        // matched.
        bool ok = r.read({f[0], f[1], f[2], f[3], f[4], f[5], f[6], i[0]}) &&
                  r.read({f[7], f[8], f[9], f[10], f[11], f[12], i[1], i[2]}) &&
                  r.read({f[13], f[14], f[15], i[3], i[4], i[5]});
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_ReadThreeGroups);
