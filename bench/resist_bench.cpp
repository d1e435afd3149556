// The resistance entry: the computation alone, and one whole call with its
// file input and six result files.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "seacalc/resist/hcresist.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"

using namespace seacalc;

namespace {

const char* const hullRecord =
    "135.0\r\n21.5\r\n8.0\r\n8.4\r\n16184.0\r\n4350.0\r\n0.3\r\n0.68\r\n0.691\r\n0.78\r\n0.984\r\n"
    "9.0\r\n1.5\r\n3.0\r\n0.0\r\n1.025\r\n1.188\r\n0.0\r\n1.0\r\n1.15\r\n150.0\r\n0.0\r\n";

void BM_ComputeResistance(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(computeResistance(hullRecord, 15.0));
}
BENCHMARK(BM_ComputeResistance);

// hcresist as the host calls it, in a scratch directory, with its console
// echo sent to /dev/null.
void BM_HcresistCall(benchmark::State& state) {
    const testsupport::ScratchDir dir("resist-bench");
    const testsupport::WorkingDirectory inDir(dir.path);
    testsupport::writeFile("TMP.txt", hullRecord);
    std::fflush(stdout);
    const int savedStdout = dup(1);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    for (auto _ : state) hcresistEntry(15.0);
    std::fflush(stdout);
    dup2(savedStdout, 1);
    close(devNull);
    close(savedStdout);
}
BENCHMARK(BM_HcresistCall);

}  // namespace
