// The replacement of a set of result files against its floor, the same
// files each written to a temporary file and renamed over its name with no
// record, no kept file and no recovery: six files of hcresist's sizes, and
// each export of the library with its own files. In a scratch directory on
// /dev/shm where there is one (the disk's own waits would hide the system
// calls). The heap allocations of each call, the library's too, are counted
// (tests/support/allocations.h).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/exchange.h"
#include "common/sysfile.h"
#include "common/textout.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"
#include "tests/support/library.h"
#include "tests/support/scratch.h"

namespace {

std::vector<common::FileContent> resistSizedFiles() {
    const char* names[] = {"resist.dat", "resist1.txt", "resist2.txt", "resist3.txt", "resist4.txt", "res_Pro.dat"};
    const std::size_t sizes[] = {310, 130, 130, 130, 130, 920};
    std::vector<common::FileContent> files;
    for (int i = 0; i < 6; ++i) files.push_back({names[i], std::string(sizes[i], 'x')});
    return files;
}

// A scratch directory in memory, the working directory while it lives.
struct MemoryDir {
    MemoryDir() {
        if (access("/dev/shm", W_OK) == 0) setenv("TMPDIR", "/dev/shm", 1);
    }
    testsupport::ScratchDir dir{"replace-bench"};
    testsupport::WorkingDirectory inDir{dir.path};
};

// The floor: each file by itself, created, written, closed and renamed.
bool replaceEachByItself(const std::vector<common::FileContent>& files) {
    for (const common::FileContent& f : files) {
        const std::string temporary = "." + f.name + ".new";
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 || write(fd, f.bytes.data(), f.bytes.size()) != static_cast<ssize_t>(f.bytes.size()) ||
            close(fd) != 0 || rename(temporary.c_str(), f.name.c_str()) != 0)
            return false;
    }
    return true;
}

// The set as an export call replaces it: the recovery's look for records,
// then the whole set (over existing files, as at every call but the first),
// under the call's one hold of the file-size signal.
bool replaceAsACall(const std::vector<common::FileContent>& files, std::string& error) {
    const common::sys::FileSizeSignalHeld held;
    return common::recoverReplacements(error) &&
           common::replaceFiles(files.data(), static_cast<int>(files.size()), error);
}

void BM_SixFilesEachReplacedByItself(benchmark::State& state) {
    const MemoryDir scratch;
    const std::vector<common::FileContent> files = resistSizedFiles();
    for (auto _ : state)
        if (!replaceEachByItself(files)) state.SkipWithError("the floor's own file calls failed");
}
BENCHMARK(BM_SixFilesEachReplacedByItself);

void BM_ReplaceSetOfSix(benchmark::State& state) {
    const MemoryDir scratch;
    const std::vector<common::FileContent> files = resistSizedFiles();
    std::string error;
    for (auto _ : state)
        if (!replaceAsACall(files, error)) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_ReplaceSetOfSix);

// The two in turn, so that a busy machine slows both alike: the time is the
// set's, "ratio" the set's time over the floor's (the goal: 2 at most).
void BM_SetOfSixAgainstItsFloor(benchmark::State& state) {
    const MemoryDir scratch;
    const std::vector<common::FileContent> files = resistSizedFiles();
    std::string error;
    double floorTime = 0, setTime = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool floorDone = replaceEachByItself(files);
        const auto t1 = std::chrono::steady_clock::now();
        const bool setDone = replaceAsACall(files, error);
        const auto t2 = std::chrono::steady_clock::now();
        if (!floorDone || !setDone) state.SkipWithError("a file call failed");
        floorTime += std::chrono::duration<double>(t1 - t0).count();
        setTime += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["floor_us"] = benchmark::Counter(floorTime * 1e6 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(floorTime > 0 ? setTime / floorTime : 0);
}
BENCHMARK(BM_SetOfSixAgainstItsFloor)->UseManualTime();

// ---------------------------------------------------------------------------
// Each export of the library, loaded as a host loads it, against the floor
// of its files: the input read (open, read, close), each result file written
// to a temporary file and renamed over its name, and the input deleted where
// the export deletes it. Before each call and each floor the input is put
// back, untimed; the console goes to /dev/null while they run.

struct ExportCase {
    const char* name;     // for the benchmark's name
    const char* input;    // in examples/seacalc
    const char* set;      // the list's set of its result files, "" for none
    bool deletesInput;
    void (*call)(const testsupport::Library&);
};

using SpeedExport = void (*)(double);
using FactorExport = void (*)(double, double, double*);

void callHcresist(const testsupport::Library& l) { l.bind<SpeedExport>("hcresist")(15.0); }
void callHcexfact(const testsupport::Library& l) {
    double factor = 0;
    l.bind<FactorExport>("hcexfact")(7.5, 0.0028, &factor);
}
template <int task>
void callHcpropel(const testsupport::Library& l) {
    l.bind<SpeedExport>("hcpropel")(double(task));
}

const ExportCase exportCases[] = {
    {"hcresist", "TMP.txt", "hcresist", false, callHcresist},
    {"hcexfact", "TMPke.txt", "", true, callHcexfact},
    {"hcpropel_1", "TMP1.tsk", "hcpropel 1", true, callHcpropel<1>},
    {"hcpropel_2", "TMP2.tsk", "hcpropel 2", true, callHcpropel<2>},
    {"hcpropel_3", "TMP3.tsk", "hcpropel 3", true, callHcpropel<3>},
};

// Standard output goes to /dev/null while it lives.
struct QuietConsole {
    int saved = dup(1);
    QuietConsole() {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(null, 1);
        close(null);
    }
    ~QuietConsole() {
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
    }
};

bool readInput(const char* name) {
    const int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[65536];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
    }
    return close(fd) == 0 && n == 0;
}

bool exportFloor(const ExportCase& c, const std::vector<common::FileContent>& results) {
    return readInput(c.input) && replaceEachByItself(results) && (!c.deletesInput || unlink(c.input) == 0);
}

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// The time is the call's; "ratio" is the call's time over its floor's (the
// goal: 2 at most), the two run in turn; "allocations" those of one call.
void BM_ExportAgainstItsFloor(benchmark::State& state, const ExportCase& c) {
    const testsupport::Library library(SEACALC_LIBRARY);
    if (!library.loaded()) return state.SkipWithError(library.error().c_str());
    const MemoryDir scratch;
    const std::string input = testsupport::readFile(std::filesystem::path(SOURCE_DIR) / "examples/seacalc" / c.input);
    // The result files with the bytes a call writes.
    testsupport::writeFile(c.input, input);
    {
        const QuietConsole quiet;
        c.call(library);
    }
    std::vector<common::FileContent> results;
    for (const std::string& name : common::exchange::setFiles(c.set))
        results.push_back({name, testsupport::readFile(name)});
    double callTime = 0, floorTime = 0;
    long callAllocations = 0;
    const QuietConsole quiet;
    for (auto _ : state) {
        testsupport::writeFile(c.input, input);
        const long before = testsupport::allocations();
        const auto t0 = std::chrono::steady_clock::now();
        c.call(library);
        const auto t1 = std::chrono::steady_clock::now();
        callAllocations += testsupport::allocations() - before;
        testsupport::writeFile(c.input, input);
        const auto t2 = std::chrono::steady_clock::now();
        const bool floorDone = exportFloor(c, results);
        const auto t3 = std::chrono::steady_clock::now();
        if (!floorDone) state.SkipWithError("the floor's own file calls failed");
        callTime += seconds(t0, t1);
        floorTime += seconds(t2, t3);
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["floor_us"] = benchmark::Counter(floorTime * 1e6 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(floorTime > 0 ? callTime / floorTime : 0);
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(callAllocations) / static_cast<double>(state.iterations()));
}

const bool registered = [] {
    for (const ExportCase& c : exportCases)
        benchmark::RegisterBenchmark((std::string("BM_ExportAgainstItsFloor/") + c.name).c_str(),
                                     BM_ExportAgainstItsFloor, c)
            ->UseManualTime();
    return true;
}();

}  // namespace
