// Calls from many threads at once give the results of the same calls made
// one after another: the public interface keeps no state between calls.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dragwise/input.h"
#include "navcalc/dragwise.h"
#include "navcalc/exfactor.h"
#include "navcalc/openwater.h"
#include "navcalc/propeller.h"
#include "navcalc/resistance.h"
#include "navcalc/turnwise.h"
#include "seacalc/exfact/extfactor_record.h"
#include "seacalc/propel/readers.h"
#include "seacalc/resist/hull_record.h"
#include "tests/support/files.h"
#include "turnwise/input.h"

namespace {

namespace fs = std::filesystem;

// The macro has to come from the build as a string with the examples directory. Files are then
// looked up as deliverable, "bare", name below it.
const fs::path bare = fs::path(NAVCALC_EXAMPLES);

std::string example(const char* deliverable, const char* name) {
    return testsupport::readFile(bare / deliverable / "bare" / name);
}

// Copies the object's own bytes, so the comparison is exact: 0.0 and -0.0 differ, and a NaN equals
// itself when its bits agree. T has to hold its values inline, since a pointer member would add
// its address and not the data behind it.
template <class T>
void appendBits(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Design k of each calculation: the example with its length (or the task's
// resistance) scaled by 1 + k/1000; the bits of every result.
using Design = std::function<std::string(int k)>;

// The product is formed in double and rounded once to float. k = 0 gives x back unchanged, and x =
// 100 with k = 50 gives 105.
float scaled(float x, int k) { return static_cast<float>(x * (1.0 + k / 1000.0)); }

// Reads every example once, on the calling thread, and returns closures that own copies of the
// inputs, so they stay valid after the locals here are gone. EXPECT is used because ASSERT needs a
// function returning void; a failed read is therefore reported but does not stop the test.
std::vector<Design> designs() {
    std::string error;
    navcalc::dragwise::PowerInput power;
    EXPECT_TRUE(dragwise::readPowerInput(example("dragwise", "IN"), power, error)) << error;
    navcalc::turnwise::ManoeuvringInput manoeuvring;
    EXPECT_TRUE(turnwise::readManoeuvringInput(example("turnwise", "INM"), manoeuvring, error)) << error;
    navcalc::resistance::HullRecord hull;
    EXPECT_TRUE(seacalc::readHullRecord("TMP.txt", example("seacalc", "TMP.txt"), hull, error)) << error;
    navcalc::exfactor::ExtFactorRecord conditions;
    EXPECT_TRUE(seacalc::readExtFactorRecord(example("seacalc", "TMPke.txt"), conditions, error)) << error;
    common::ConsoleScript console;
    seacalc::TaskFile file;
    // One TaskFile serves the three task reads below: the flags are set once and only the bytes
    // are replaced before each read.
    file.present = file.readable = true;
    navcalc::propeller::Task1Input task1{};
    file.bytes = example("seacalc", "TMP1.tsk");
    EXPECT_EQ(seacalc::PWNT1(seacalc::fileName12("TMP1.tsk"), file, task1, console), 0);
    navcalc::propeller::Task2Input task2{};
    file.bytes = example("seacalc", "TMP2.tsk");
    EXPECT_EQ(seacalc::PWNT2(seacalc::fileName12("TMP2.tsk"), file, task2, console), 0);
    navcalc::propeller::Task3Input task3{};
    file.bytes = example("seacalc", "TMP3.tsk");
    EXPECT_EQ(seacalc::PWNT3(seacalc::fileName12("TMP3.tsk"), file, task3, console), 0);

    return {
        [=](int k) {
            // The captured input is const and shared by all threads calling this closure, so each
            // call changes a copy of its own.
            navcalc::dragwise::PowerInput in = power;
            in.L = scaled(in.L, k);
            std::string bits;
            appendBits(bits, navcalc::dragwise::power(in).table);
            return bits;
        },
        [=](int k) {
            navcalc::turnwise::ManoeuvringInput in = manoeuvring;
            in.L = scaled(in.L, k);
            const navcalc::turnwise::ManoeuvringResult r = navcalc::turnwise::manoeuvring(in);
            std::string bits;
            appendBits(bits, r.run.nomoto);
            appendBits(bits, r.run.stability);
            appendBits(bits, r.run.turning);
            appendBits(bits, r.run.state);
            // The warnings are part of the compared result, so a differing text fails the test as
            // a differing number does.
            for (const std::string& w : r.warnings) bits += w;
            return bits;
        },
        [=](int k) {
            navcalc::resistance::HullRecord in = hull;
            in.L = scaled(in.L, k);
            std::string bits;
            for (const navcalc::resistance::ResistancePoint& p : navcalc::resistance::atDesignSpeed(in, 15).points)
                appendBits(bits, p);
            return bits;
        },
        [=](int k) {
            navcalc::exfactor::ExtFactorRecord in = conditions;
            in.L = scaled(in.L, k);
            std::string bits;
            appendBits(bits, navcalc::exfactor::factor(in, 7.5, 0.0028).K);
            return bits;
        },
        [=](int k) {
            navcalc::propeller::Task1Input in = task1;
            in.R = scaled(in.R, k);
            // s cycles through 1 to 10: k = 9 gives 10 and k = 10 starts again at 1.
            in.s = float(1 + k % 10);
            std::string bits;
            appendBits(bits, navcalc::propeller::task1(in).rows);
            return bits;
        },
        [=](int k) {
            navcalc::propeller::Task2Input in = task2;
            in.Pstar = scaled(in.Pstar, k);
            in.s = float(1 + k % 10);
            std::string bits;
            appendBits(bits, navcalc::propeller::task2(in).rows);
            return bits;
        },
        [=](int k) {
            navcalc::propeller::Task3Input in = task3;
            in.J0 = scaled(in.J0, k);
            in.s = float(1 + k % 17);
            std::string bits;
            appendBits(bits, navcalc::propeller::task3(in).rows);
            // Uses the same 1 + k % 17 as in.s, and the J0 already scaled above.
            const navcalc::openwater::OpenWaterPoint p =
                navcalc::openwater::characteristics(1 + k % 17, in.J0, in.PD, in.AE, in.Z);
            appendBits(bits, p);
            return bits;
        },
    };
}

TEST(Threads, ManyAtOnceGiveTheResultsOfOneAfterAnother) {
    const std::vector<Design> all = designs();
    constexpr int designCount = 60, threadCount = 8;
    const int calls = designCount * int(all.size());
    std::vector<std::string> expected(calls);
    // Call c stands for calculation c % 7 with design c / 7, so c = 15 is the second calculation
    // with k = 2. All 420 reference results are finished before a thread starts.
    for (int c = 0; c < calls; ++c) expected[c] = all[c % all.size()](c / int(all.size()));

    // Every thread makes every call, each starting at another one, so that
    // different calculations overlap.
    std::vector<std::vector<std::string>> got(threadCount, std::vector<std::string>(calls));
    std::vector<std::thread> threads;
    // t is captured by value because the loop goes on changing it; the rest is captured by
    // reference and outlives the threads, which are joined below.
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&, t] {
            for (int n = 0; n < calls; ++n) {
                // Thread 1 starts at call 13, the seventh calculation, and thread 2 at call 26,
                // the sixth. The remainder wraps round, so each thread still makes every call
                // once.
                const int c = (n + t * 13) % calls;
                // No lock is needed: each thread writes only to its own row, and the rows have
                // their full size beforehand.
                got[t][c] = all[c % all.size()](c / int(all.size()));
            }
        });
    // All threads must have ended before got is read and compared.
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < threadCount; ++t)
        for (int c = 0; c < calls; ++c) ASSERT_EQ(got[t][c], expected[c]) << "thread " << t << ", call " << c;
}

}  // namespace
