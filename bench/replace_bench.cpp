// The replacement of a set of result files against its floor, the same
// files each written to a temporary file and renamed over its name with no
// record, no kept file and no recovery. Six files of hcresist's sizes, in a
// scratch directory on /dev/shm where there is one (the disk's own waits
// would hide the system calls).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/sysfile.h"
#include "common/textout.h"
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

}  // namespace
