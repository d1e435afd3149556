// A propeller task file ("TMP1.tsk", "TMP2.tsk" or "TMP3.tsk", chosen by
// PROPEL_TASK at build time) through its reader and task, as the driver of
// hcpropel runs them, without the file system.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/exchange.h"
#include "fuzz/check.h"
#include "seacalc/propel/drivers.h"

using namespace seacalc;

#ifndef PROPEL_TASK
#error "PROPEL_TASK must be 1, 2 or 3"
#endif

namespace {

// The working records the tasks keep between calls, as the library does.
PropellerRecords records;

bool sameOutcome(const TaskOutcome& a, const TaskOutcome& b) {
    if (a.deleteTaskFile != b.deleteTaskFile || a.fileCount != b.fileCount) return false;
    for (int i = 0; i < a.fileCount; ++i)
        if (std::string_view(a.files[i].name) != b.files[i].name || a.files[i].bytes != b.files[i].bytes) return false;
    if (a.console.steps.size() != b.console.steps.size()) return false;
    for (size_t i = 0; i < a.console.steps.size(); ++i)
        if (a.console.steps[i].text != b.console.steps[i].text) return false;
    return true;
}

bool consoleHas(const TaskOutcome& o, std::string_view text) {
    for (const auto& s : o.console.steps)
        if (s.text == text) return true;
    return false;
}

// A line of fixed-point zeros only ("0.000", "0.00" fields).
[[maybe_unused]] bool zeroLine(std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '0' && c != '.') return false;
    return !line.empty();
}

[[maybe_unused]] bool allZeroLines(std::string_view text) {
    for (int i = 0, n = fuzzcheck::lineCount(text); i < n; ++i)
        if (!zeroLine(fuzzcheck::lineAt(text, i))) return false;
    return true;
}

TaskFile fileOf(std::string_view bytes) {
    TaskFile f;
    f.present = true;
    f.readable = true;
    f.bytes = std::string(bytes);
    return f;
}

// Not computed: the reader refused the file; it stays, nothing is written.
[[maybe_unused]] void checkRefusedByReader(const TaskOutcome& o, std::string_view message) {
    FUZZ_CHECK(o.fileCount == 0, "result files after a data error");
    FUZZ_CHECK(!o.deleteTaskFile, "the task file is deleted after a data error");
    FUZZ_CHECK(consoleHas(o, message), "the data error is not reported");
}

#if PROPEL_TASK == 1
TaskOutcome run(std::string_view bytes) { return task1(fileOf(bytes), records); }

void check(const TaskOutcome& o) {
    if (o.fileCount == 0) return checkRefusedByReader(o, " ОШИБКА В ДАННЫХ");
    FUZZ_CHECK(o.deleteTaskFile, "results without the task file taken");
    FUZZ_CHECK(std::string_view(o.files[0].name) == "RES1.tsk", "the first result file is not RES1.tsk");
    const std::string& res1 = o.files[0].bytes;
    fuzzcheck::checkTextFile("RES1.tsk", res1);
    const int rows = fuzzcheck::lineCount(res1);
    FUZZ_CHECK(rows >= 1 && rows <= 5, "RES1.tsk holds " + std::to_string(rows) + " lines");
    FUZZ_CHECK(fuzzcheck::allLinesWidth(res1, common::exchange::table("RES1.tsk").lineWidth(0)), "a RES1.tsk line is not 79 characters:\n  " + fuzzcheck::excerpt(res1));
    if (o.fileCount == 1) {
        // Refused input: five lines of zeros and "vint1.dat" left alone.
        FUZZ_CHECK(rows == 5 && allZeroLines(res1), "RES1.tsk without vint1.dat is not five lines of zeros");
        return;
    }
    FUZZ_CHECK(o.fileCount == 2 && std::string_view(o.files[1].name) == "vint1.dat", "the second file is not vint1.dat");
    const std::string& vint1 = o.files[1].bytes;
    fuzzcheck::checkTextFile("vint1.dat", vint1);
    FUZZ_CHECK(fuzzcheck::lineCount(vint1) == rows, "vint1.dat and RES1.tsk differ in lines");
    FUZZ_CHECK(fuzzcheck::allLinesWidth(vint1, common::exchange::table("vint1.dat").lineWidth(0)), "a vint1.dat line is not 55 characters:\n  " + fuzzcheck::excerpt(vint1));
    // Fewer than five rows only after a failure, which ends both with zeros.
    if (rows < 5)
        FUZZ_CHECK(zeroLine(fuzzcheck::lineAt(res1, rows - 1)) && zeroLine(fuzzcheck::lineAt(vint1, rows - 1)),
                   "a short RES1.tsk / vint1.dat does not end with a line of zeros");
}
#elif PROPEL_TASK == 2
TaskOutcome run(std::string_view bytes) { return task2(fileOf(bytes), records); }

void check(const TaskOutcome& o) {
    if (o.fileCount == 0) return checkRefusedByReader(o, " Data file errore");
    FUZZ_CHECK(o.deleteTaskFile, "results without the task file taken");
    FUZZ_CHECK(o.fileCount == 1 && std::string_view(o.files[0].name) == "RES2.tsk", "the result file is not RES2.tsk");
    const std::string& res2 = o.files[0].bytes;
    fuzzcheck::checkTextFile("RES2.tsk", res2);
    FUZZ_CHECK(fuzzcheck::lineCount(res2) == 5, "RES2.tsk holds " + std::to_string(fuzzcheck::lineCount(res2)) + " lines");
    FUZZ_CHECK(fuzzcheck::allLinesWidth(res2, common::exchange::table("RES2.tsk").lineWidth(0)), "a RES2.tsk line is not 110 characters:\n  " + fuzzcheck::excerpt(res2));
}
#elif PROPEL_TASK == 3
TaskOutcome run(std::string_view bytes) { return task3(fileOf(bytes), false, records); }

void check(const TaskOutcome& o) {
    // The reader of task 3 goes on with what it read.
    FUZZ_CHECK(o.deleteTaskFile, "the task file was not taken");
    FUZZ_CHECK(o.fileCount == 1 && std::string_view(o.files[0].name) == "RES3.tsk", "the result file is not RES3.tsk");
    const std::string& res3 = o.files[0].bytes;
    fuzzcheck::checkTextFile("RES3.tsk", res3);
    FUZZ_CHECK(fuzzcheck::lineCount(res3) == 20, "RES3.tsk holds " + std::to_string(fuzzcheck::lineCount(res3)) + " lines");
    for (int i = 0; i < 20; ++i) {
        const common::exchange::Table grid = common::exchange::table("RES3.tsk", "grid");
        const common::exchange::Table byRevolution = common::exchange::table("RES3.tsk", "by-revolution");
        const size_t width = i < 15 ? grid.lineWidth(i % 3) : byRevolution.lineWidth(0);
        FUZZ_CHECK(fuzzcheck::lineAt(res3, i).size() == width,
                   "RES3.tsk line " + std::to_string(i + 1) + " is not " + std::to_string(width) + " characters");
    }
}

// The marker file stops the task after the reader took the task file.
void checkMarker(std::string_view bytes) {
    const TaskOutcome o = task3(fileOf(bytes), true, records);
    FUZZ_CHECK(o.fileCount == 0 && o.deleteTaskFile, "the marker file did not stop task 3");
}
#endif

// A complete task file read before each input of task 3, so that the values
// an input leaves unread hold numbers, the same at every run of that input.
// (Tasks 1 and 2 compute only from a completely read file.)
const char* const previousTask[] = {
    "",
    "14\n300\n1\n5.0\n0.25\n1025\n0.3\n0.2\n1\n1\n1\n1\n1\n4\n0.55\n",
    "2000\n120\n1\n1025\n0.3\n0.2\n1\n1\n1\n1\n1\n4\n0.55\n1\n14\n10\n12\n14\n16\n18\n100\n150\n220\n310\n420\n",
    "5\n0.55\n1.0\n0.6\n4\n1\n1\n120\n0.3\n0.2\n0\n1\n1\n1\n1025\n",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    records.task1 = Task1Input{};
    records.task2 = Task2Input{};
    records.task3 = Task3Input{};
    if (PROPEL_TASK == 3) run(previousTask[PROPEL_TASK]);

    const TaskOutcome o = run(bytes);
    check(o);
    for (int i = 0; i < o.fileCount; ++i) FUZZ_CHECK(!o.files[i].bytes.empty(), "an empty result file");

    // The same task file again gives the same files and console.
    if (PROPEL_TASK == 3) run(previousTask[PROPEL_TASK]);
    const TaskOutcome again = run(bytes);
    FUZZ_CHECK(sameOutcome(o, again), "a second run of the same task file differs");
#if PROPEL_TASK == 3
    checkMarker(bytes);
#endif
    return 0;
}
