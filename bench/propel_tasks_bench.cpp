// The propeller entry, one call per iteration with its files (task file read
// and deleted, result files written), and the task cores on bytes alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "seacalc/propel/drivers.h"
#include "seacalc/propel/hcpropel.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"

using namespace seacalc;

namespace {

// The working records the tasks keep between calls, as the library does.
PropellerRecords records;

namespace fs = std::filesystem;

// examples/seacalc/TMPn.tsk, found from this source file's place in the tree.
std::string example(int mode) {
    const fs::path examples = fs::path(__FILE__).parent_path().parent_path() / "examples" / "seacalc";
    return testsupport::readFile(examples / ("TMP" + std::to_string(mode) + ".tsk"));
}

// A scratch working directory for the benchmark's lifetime.
struct Scratch : testsupport::ScratchDir {
    testsupport::WorkingDirectory inDir{path};
    Scratch() : testsupport::ScratchDir("propel-bench") {}
};

void BM_hcpropel(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const std::string bytes = example(mode);
    const std::string name = "TMP" + std::to_string(mode) + ".tsk";
    Scratch scratch;
    for (auto _ : state) {
        testsupport::writeFile(name, bytes);  // the host's part, timed with the call
        hcpropelEntry(mode);
    }
}
BENCHMARK(BM_hcpropel)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_taskCore(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    TaskFile file;
    file.present = file.readable = true;
    file.bytes = example(mode);
    for (auto _ : state) {
        TaskOutcome out = mode == 1 ? task1(file, records) : mode == 2 ? task2(file, records) : task3(file, false, records);
        benchmark::DoNotOptimize(out.files[0].bytes.data());
    }
}
BENCHMARK(BM_taskCore)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
