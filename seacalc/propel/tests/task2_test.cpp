// Task 2 through the real library: the attainable speed with a given power.
// The expected files were computed by tests/reference/hcpropel.py, an
// independent single-precision model of the task.
#include <gtest/gtest.h>

#include "task_harness.h"

namespace {

using namespace tasktest;

const std::string res2Zeros =
    "  0.000  0.000      0.00      0.00      0.00  0.000  0.000  0.000  0.000  0.000  0.000  0.000  0.000      0.00";

class Task2Golden : public testing::TestWithParam<const char*> {};

TEST_P(Task2Golden, WritesFiveLinesAsComputedIndependently) {
    const std::string name = GetParam();
    WorkDir wd;
    wd.put("TMP2.tsk", data(name + ".tsk"));
    wd.put("RES2.tsk", std::string(2000, 'x'));
    EXPECT_EQ(wd.call(2.0), "");
    EXPECT_EQ(wd.read("RES2.tsk"), data(name + ".RES2"));
    EXPECT_FALSE(wd.has("TMP2.tsk"));
    const auto lines = linesOf(wd.read("RES2.tsk"));
    ASSERT_EQ(lines.size(), 5u);
    for (const auto& l : lines) EXPECT_EQ(l.size(), 110u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Task2Golden,
                         testing::Values("t2_set1", "t2_set7",
                                         "t2_factors",      // Zp 2, k 0.95; a, b, c, d other than 1
                                         "t2_first",        // converged at the first iteration
                                         "t2_high",         // speed raised by 1.3333 five times
                                         "t2_low",          // speed lowered by 0.66667, then free
                                         "t2_fail_first",   // no optimum at the first speed
                                         "t2_fail_fifth",   // no optimum at the fifth speed
                                         "t2_series_10_2",  // refused
                                         "t2_power_5000"),  // refused
                         taskFileName);

TEST(Task2, RefusedInputGivesFiveZeroLines) {
    for (const char* name : {"t2_series_10_2", "t2_power_5000"}) {
        WorkDir wd;
        wd.put("TMP2.tsk", data(std::string(name) + ".tsk"));
        wd.call(2);
        EXPECT_EQ(wd.read("RES2.tsk"), repeated(res2Zeros, 5)) << name;
    }
}

TEST(Task2, ConvergenceAtTheFirstIterationGivesOneFullLineAndFourZeroLines) {
    WorkDir wd;
    wd.put("TMP2.tsk", data("t2_first.tsk"));
    wd.call(2);
    const auto lines = linesOf(wd.read("RES2.tsk"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(field(lines[0], 0, 7), 14.0);
    // within 1 per cent of the 3322 kW asked for
    EXPECT_NEAR(field(lines[0], 100, 10), 3322.0, 33.22);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(lines[i], res2Zeros);
}

// The speed column of each line is the speed before the correction: the
// ratios of consecutive lines are the limits 1.3333 and 0.66667.
TEST(Task2, SpeedCorrectionIsLimited) {
    struct Limit {
        const char* name;
        double factor;
        int limitedSteps;
    };
    for (Limit c : {Limit{"t2_high", 1.3333, 4}, Limit{"t2_low", 0.66667, 3}}) {
        WorkDir wd;
        wd.put("TMP2.tsk", data(std::string(c.name) + ".tsk"));
        wd.call(2);
        const auto lines = linesOf(wd.read("RES2.tsk"));
        ASSERT_EQ(lines.size(), 5u);
        double V = field(lines[0], 0, 7);
        for (int i = 1; i <= c.limitedSteps; ++i) {
            V *= c.factor;
            EXPECT_NEAR(field(lines[i], 0, 7), V, 0.0015) << c.name << " line " << i + 1;
        }
        // all five iterations ran: every line has its power
        for (const auto& l : lines) EXPECT_GT(field(l, 100, 10), 0.0) << c.name;
    }
}

// No optimum: columns 1 to 6 of the line, zeros after them and in later lines.
TEST(Task2, FailureOfTheOptimisationWritesThePartialLine) {
    WorkDir wd;
    wd.put("TMP2.tsk", data("t2_fail_first.tsk"));
    wd.call(2);
    const auto lines = linesOf(wd.read("RES2.tsk"));
    ASSERT_EQ(lines.size(), 5u);
    // V 1 kn, Va = 0.7 * 0.51444, R 1000 kN, PE = 514.44 kW, T = 1000 / 0.8 kN
    EXPECT_EQ(lines[0].substr(0, 44), "  1.000  0.360   1000.00    514.44   1250.00");
    EXPECT_EQ(lines[0].substr(51), res2Zeros.substr(51));
    for (int i = 1; i < 5; ++i) EXPECT_EQ(lines[i], res2Zeros);
}

// The range test takes the unrounded series number: 10.0 and 9.5 both run
// set 10.
TEST(Task2, SeriesIsRoundedAfterTheRangeTest) {
    std::string files[2];
    const char* numbers[2] = {"10.0", "9.5"};
    for (int i = 0; i < 2; ++i) {
        WorkDir wd;
        wd.put("TMP2.tsk", withLine(data("t2_set1.tsk"), 11, numbers[i]));
        wd.call(2);
        files[i] = wd.read("RES2.tsk");
        EXPECT_NE(files[i], repeated(res2Zeros, 5)) << numbers[i];
    }
    EXPECT_EQ(files[0], files[1]);
}

// No optimum at the fifth speed: four full lines, then columns 1 to 6 of the
// fifth and zeros in 7 to 14.
TEST(Task2, FailureInTheFifthIterationLeavesAPartialFifthLine) {
    WorkDir wd;
    wd.put("TMP2.tsk", data("t2_fail_fifth.tsk"));
    wd.call(2);
    const auto lines = linesOf(wd.read("RES2.tsk"));
    ASSERT_EQ(lines.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_GT(field(lines[i], 100, 10), 0.0) << i;
    EXPECT_EQ(lines[4].substr(0, 14), "  2.765  0.996");
    EXPECT_GT(field(lines[4], 44, 7), 0.0);  // C
    EXPECT_EQ(lines[4].substr(51), res2Zeros.substr(51));
}

// Hand check of the first line of the set-1 case: V0 = 14 kn on the curve
// point (14, 300): Va = 0.7 * 0.51444 * 14 = 5.04151, PE = 14 * 300 * 0.51444
// = 2160.65, T = 300 / 0.8 = 375, n = 2, C = Va / sqrt(2) * (1025 / 375000)^0.25
// = 0.8148; D = Va / (n J), KT = 375000 / (4 * 1025 * D^4).
TEST(Task2, FirstLineFollowsTheFormulas) {
    WorkDir wd;
    wd.put("TMP2.tsk", data("t2_set1.tsk"));
    wd.call(2);
    const auto lines = linesOf(wd.read("RES2.tsk"));
    const std::string& l = lines[0];
    EXPECT_EQ(l.substr(0, 51), " 14.000  5.042    300.00   2160.65    375.00  0.815");
    const double J = field(l, 58, 7), D = field(l, 65, 7), KT = field(l, 72, 7);
    const double eta0 = field(l, 79, 7), etaD = field(l, 93, 7), P = field(l, 100, 10);
    EXPECT_NEAR(D, 5.04151 / (2.0 * J), 0.01);
    EXPECT_NEAR(KT, 375000.0 / (4.0 * 1025.0 * D * D * D * D), 0.002);
    EXPECT_NEAR(etaD, 0.8 / 0.7 * eta0, 0.0008);
    EXPECT_NEAR(P, 2160.65 / (0.98 * etaD), 5.0);
}

}  // namespace
