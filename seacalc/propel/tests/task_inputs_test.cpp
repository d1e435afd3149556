// Hostile task files through the task cores: every call ends, and every
// result file keeps its layout whatever the values (zeros, negatives, huge
// and tiny magnitudes), as a fuzzer would drive them.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "seacalc/propel/drivers.h"
#include "task_harness.h"

using namespace seacalc;

namespace {

// The working records the tasks keep between calls, as the library does.
PropellerRecords records;

using namespace tasktest;

// Only the "\n" is removed, so a carriage return before it stays in the value and goes back out
// with it in mutated.
std::vector<std::string> valuesOf(const std::string& file) {
    std::vector<std::string> v;
    std::istringstream in(file);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// The base file with some of its values replaced by hostile ones.
std::string mutated(const std::vector<std::string>& base, std::mt19937& rng) {
    // The range of pick must match the ten entries here; coin replaces about one value in four and
    // leaves the number of lines unchanged.
    static const char* hostile[] = {"0", "-1", "1e30", "-1e30", "1e-30", "3.4e38", "-3.4e38", "0.5", "17", "100"};
    std::uniform_int_distribution<int> pick(0, 9), coin(0, 3);
    std::string out;
    for (const std::string& v : base) out += (coin(rng) == 0 ? hostile[pick(rng)] : v) + "\n";
    return out;
}

// The widths exclude CR LF and repeat in a cycle: {79} asks 79 characters of every line, while a
// list of twenty fits a twenty-line file line by line. A failed ASSERT leaves only this function,
// so the calling test goes on.
void expectLayout(const std::string& bytes, size_t minLines, size_t maxLines, std::vector<size_t> widths) {
    const auto lines = linesOf(bytes);
    ASSERT_GE(lines.size(), minLines);
    ASSERT_LE(lines.size(), maxLines);
    ASSERT_EQ(bytes.size() >= 2 ? bytes.substr(bytes.size() - 2) : "", "\r\n");
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), widths[i % widths.size()]) << i;
}

TaskFile present(const std::string& bytes) {
    TaskFile f;
    f.present = f.readable = true;
    f.bytes = bytes;
    return f;
}

// The three tasks share one generator and one set of records, so an input depends on all draws
// before it, and a failing round may need the earlier rounds to show again.
TEST(TaskInputs, HostileValuesKeepTheLayouts) {
    std::mt19937 rng(20240611);
    const auto base1 = valuesOf(data("t1_set1.tsk")), base1b = valuesOf(data("t1_set7.tsk"));
    const auto base2 = valuesOf(data("t2_set1.tsk")), base2b = valuesOf(data("t2_set7.tsk"));
    const auto base3 = valuesOf(data("t3_set1.tsk"));
    for (int k = 0; k < 150; ++k) {
        TaskOutcome one = task1(present(mutated(k % 2 ? base1 : base1b, rng)), records);
        ASSERT_GE(one.fileCount, 1);
        expectLayout(one.files[0].bytes, 1, 5, {79});
        if (one.fileCount == 2) expectLayout(one.files[1].bytes, 1, 5, {55});

        TaskOutcome two = task2(present(mutated(k % 2 ? base2 : base2b, rng)), records);
        ASSERT_EQ(two.fileCount, 1);
        expectLayout(two.files[0].bytes, 5, 5, {110});

        TaskOutcome three = task3(present(mutated(base3, rng)), false, records);
        ASSERT_EQ(three.fileCount, 1);
        // Five blocks of 15, 15 and 3 fields of 12 characters (180, 180, 36), then five lines of
        // 15 fields.
        expectLayout(three.files[0].bytes, 20, 20,
                     {180, 180, 36, 180, 180, 36, 180, 180, 36, 180, 180, 36, 180, 180, 36, 180, 180, 180, 180, 180});
    }
}

TEST(TaskInputs, ArbitraryBytesEndWithoutHarm) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 400);
    for (int k = 0; k < 300; ++k) {
        std::string bytes(length(rng), ' ');
        // Odd rounds take any byte, even rounds characters that numbers are made of. The literal
        // has 21 characters, so index 21 picks its closing NUL. A length of 0 gives an empty file.
        for (char& c : bytes) c = static_cast<char>(k % 2 ? byte(rng) : "0123456789.-+eEdD ,\n\r"[byte(rng) % 22]);
        task1(present(bytes), records);
        task2(present(bytes), records);
        TaskOutcome three = task3(present(bytes), false, records);
        EXPECT_TRUE(three.deleteTaskFile);
    }
}

}  // namespace
