// Task 1 through the real library: optimum propellers for five diameters.
// The expected files were computed by tests/reference/hcpropel.py, an
// independent single-precision model of the task on the published B-series
// (set 1), on set 7 and on fitted sets of the table (their coefficients as
// committed: the files hold the table).
#include <gtest/gtest.h>

#include <ostream>

#include "task_harness.h"

namespace {

using namespace tasktest;

const std::string res1Zeros = "  0.000  0.000  0.000     0.000   0.000   0.000   0.000       0.000       0.000";
const std::string vint1Zeros = "      0.000      0.000      0.000      0.000      0.000";

struct Case {
    const char* name;
    int lines;  // lines of RES1.tsk and vint1.dat
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name << ".tsk, " << c.lines << " lines"; }

class Task1Golden : public testing::TestWithParam<Case> {};

TEST_P(Task1Golden, WritesBothFilesAsComputedIndependently) {
    const Case c = GetParam();
    WorkDir wd;
    wd.put("TMP1.tsk", data(std::string(c.name) + ".tsk"));
    EXPECT_EQ(wd.call(1.0), "");
    EXPECT_EQ(wd.read("RES1.tsk"), data(std::string(c.name) + ".RES1"));
    EXPECT_EQ(wd.read("vint1.dat"), data(std::string(c.name) + ".vint1"));
    EXPECT_FALSE(wd.has("TMP1.tsk"));
    const auto res = linesOf(wd.read("RES1.tsk"));
    const auto vint = linesOf(wd.read("vint1.dat"));
    ASSERT_EQ(int(res.size()), c.lines);
    ASSERT_EQ(int(vint.size()), c.lines);
    for (const auto& l : res) EXPECT_EQ(l.size(), 79u);
    for (const auto& l : vint) EXPECT_EQ(l.size(), 55u);
}

INSTANTIATE_TEST_SUITE_P(Sets, Task1Golden,
                         testing::Values(Case{"t1_set1", 5}, Case{"t1_set7", 5},
                                         // fitted sets: AE/A0 a variable, five blades; six
                                         // blades, J and P/D only; J and P/D only, AE/A0 0.58
                                         Case{"t1_set3", 5}, Case{"t1_set4", 5}, Case{"t1_set5", 5},
                                         // d 0.939: P/d and 0.9 (P/d) are the stored floats
                                         // (lines 1 and 5; in double they print 3349.937 and
                                         // 3729.499 / 3356.549)
                                         Case{"t1_d0939", 5},
                                         // two propellers, a, b, c and d other than 1, each
                                         // with its own value
                                         Case{"t1_factors", 5},
                                         // V 10 kn, R 486 kN: v*R = 2499.98, accepted
                                         Case{"t1_r486", 5},
                                         // V 15.5520983 kn, R 312.5 kN: v = 7.9999995 m/s, the
                                         // float below 8, v*R = 2499.99985, accepted
                                         Case{"t1_vr_below", 5},
                                         // no optimum already at the first diameter
                                         Case{"t1_fail_first", 1},
                                         // no optimum at the third diameter
                                         Case{"t1_fail_later", 3},
                                         // diameters 2.0, 1.2, 0.4, then -0.4: ends there
                                         Case{"t1_fail_negative", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Task1, FailureAtTheFirstDiameterLeavesOneLineOfZerosInEachFile) {
    WorkDir wd;
    wd.put("TMP1.tsk", data("t1_fail_first.tsk"));
    wd.call(1);
    EXPECT_EQ(wd.read("RES1.tsk"), res1Zeros + "\r\n");
    EXPECT_EQ(wd.read("vint1.dat"), vint1Zeros + "\r\n");
}

TEST(Task1, FailureAtALaterDiameterEndsBothFilesWithZeros) {
    WorkDir wd;
    wd.put("TMP1.tsk", data("t1_fail_later.tsk"));
    wd.call(1);
    const auto res = linesOf(wd.read("RES1.tsk"));
    const auto vint = linesOf(wd.read("vint1.dat"));
    ASSERT_EQ(res.size(), 3u);
    EXPECT_EQ(res[2], res1Zeros);
    EXPECT_EQ(vint[2], vint1Zeros);
    EXPECT_EQ(field(res[0], 0, 7), 5.0);
    EXPECT_EQ(field(res[1], 0, 7), 4.5);
}

// Refused input: five lines of zeros in RES1.tsk; vint1.dat keeps what it held.
class Task1Refused : public testing::TestWithParam<const char*> {};

TEST_P(Task1Refused, WritesFiveZeroLinesAndLeavesVint1Alone) {
    WorkDir wd;
    wd.put("TMP1.tsk", data(std::string(GetParam()) + ".tsk"));
    wd.put("vint1.dat", "from before\r\n");
    wd.put("RES1.tsk", "old\r\nold\r\nold\r\nold\r\nold\r\nold\r\nold\r\n");
    EXPECT_EQ(wd.call(1), "");
    EXPECT_EQ(wd.read("RES1.tsk"), repeated(res1Zeros, 5));
    EXPECT_EQ(wd.read("RES1.tsk"), data(std::string(GetParam()) + ".RES1"));
    EXPECT_EQ(wd.read("vint1.dat"), "from before\r\n");
    EXPECT_FALSE(wd.has("TMP1.tsk"));
}

INSTANTIATE_TEST_SUITE_P(Inputs, Task1Refused,
                         testing::Values("t1_series_10_2",  // tested unrounded: 10.2 > 10
                                         "t1_r487",         // v*R = 2505.1 >= 2500
                                         "t1_vr2500"),      // v = 8 m/s exactly, R 312.5 kN: v*R = 2500
                         taskFileName);

// Series numbers that select no set are refused like one above 10.
TEST(Task1, SeriesBelowOneOrNaNIsRefused) {
    for (const char* s : {"0.4", "-3", "nan", "-1e30"}) {
        WorkDir wd;
        wd.put("TMP1.tsk", withLine(data("t1_set7.tsk"), 13, s));
        wd.call(1);
        // "nan" is not a number: the reader refuses it before the task.
        if (std::string(s) == "nan") {
            EXPECT_TRUE(wd.has("TMP1.tsk"));
            EXPECT_FALSE(wd.has("RES1.tsk"));
            continue;
        }
        EXPECT_EQ(wd.read("RES1.tsk"), repeated(res1Zeros, 5)) << s;
        EXPECT_FALSE(wd.has("vint1.dat")) << s;
    }
}

TEST(Task1, SeriesIsRoundedAfterTheRangeTest) {
    WorkDir wd;
    std::string files[2];
    const char* numbers[2] = {"10.0", "9.6"};
    for (int i = 0; i < 2; ++i) {
        wd.put("TMP1.tsk", withLine(data("t1_set7.tsk"), 13, numbers[i]));
        wd.call(1);
        files[i] = wd.read("RES1.tsk") + wd.read("vint1.dat");
        EXPECT_NE(wd.read("RES1.tsk"), repeated(res1Zeros, 5)) << numbers[i];
    }
    EXPECT_EQ(files[0], files[1]);
}

// Set 7 has a fixed blade count and area ratio: the task file's do not count.
TEST(Task1, FixedBladeCountAndAreaRatioOfTheSetReplaceTheTaskFiles) {
    WorkDir wd;
    wd.put("TMP1.tsk", withLine(withLine(data("t1_set7.tsk"), 14, "6"), 15, "0.9"));
    wd.call(1);
    EXPECT_EQ(wd.read("RES1.tsk"), data("t1_set7.RES1"));
}

// Sets 2 to 10 have a fixed blade count, sets 4 to 10 take no area ratio:
// those values of the task file change nothing.
TEST(Task1, SetsWithoutBladeCountOrAreaRatioIgnoreThem) {
    for (int set = 2; set <= 10; ++set) {
        WorkDir wd;
        const std::string base = withLine(data("t1_set1.tsk"), 13, std::to_string(set));
        wd.put("TMP1.tsk", base);
        wd.call(1);
        const std::string expected = wd.read("RES1.tsk") + wd.read("vint1.dat");
        EXPECT_NE(wd.read("RES1.tsk"), repeated(res1Zeros, 5)) << set;
        wd.put("TMP1.tsk", withLine(base, 14, "7"));
        wd.call(1);
        EXPECT_EQ(wd.read("RES1.tsk") + wd.read("vint1.dat"), expected) << "set " << set << ", Z = 7";
        if (set < 4) continue;
        wd.put("TMP1.tsk", withLine(base, 15, "1.05"));
        wd.call(1);
        EXPECT_EQ(wd.read("RES1.tsk") + wd.read("vint1.dat"), expected) << "set " << set << ", AE/A0 = 1.05";
    }
}

TEST(Task1, EveryCallReplacesBothFiles) {
    WorkDir wd;
    wd.put("TMP1.tsk", data("t1_set1.tsk"));
    wd.call(1);
    wd.put("TMP1.tsk", data("t1_fail_first.tsk"));
    wd.call(1);
    EXPECT_EQ(wd.read("RES1.tsk"), res1Zeros + "\r\n");
    EXPECT_EQ(wd.read("vint1.dat"), vint1Zeros + "\r\n");
}

// The columns hang together as the formulas say, with the constants worked
// out by hand for the set-1 ship: v = 0.5144 * 14 = 7.2016 m/s,
// Va = 0.7 v = 5.04112 m/s, T = 300000 / 0.8 = 375000 N,
// Y = sqrt(1025 / 375000) * Va = 0.263555, X2 = 0.8 / 0.7, X3 = v * 300 = 2160.48.
TEST(Task1, ColumnsFollowTheFormulas) {
    WorkDir wd;
    wd.put("TMP1.tsk", data("t1_set1.tsk"));
    wd.call(1);
    const auto res = linesOf(wd.read("RES1.tsk"));
    const auto vint = linesOf(wd.read("vint1.dat"));
    ASSERT_EQ(res.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const std::string& l = res[i];
        const double D = field(l, 0, 7), C = field(l, 7, 7), J = field(l, 14, 7), N = field(l, 21, 10);
        const double eta0 = field(l, 39, 8), etaD = field(l, 47, 8), P = field(l, 55, 12);
        EXPECT_DOUBLE_EQ(D, 5.0 - 0.25 * i);
        EXPECT_NEAR(C, 0.263555 * D, 0.0006);
        EXPECT_NEAR(N * D * J / 60.0, 5.04112, 0.01);
        EXPECT_NEAR(etaD, 0.8 / 0.7 * eta0, 0.0008);
        EXPECT_NEAR(P * etaD, 2160.48, 2.0);
        EXPECT_GT(eta0, 0.5);
        EXPECT_LT(eta0, 0.7);
        EXPECT_EQ(field(vint[i], 0, 11), D);
        EXPECT_EQ(field(vint[i], 11, 11), N);
        EXPECT_EQ(field(vint[i], 22, 11), P);
        EXPECT_NEAR(field(vint[i], 44, 11), 0.9 * P, 0.001);
    }
}

}  // namespace
