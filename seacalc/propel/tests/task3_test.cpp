// Task 3 through the real library: the characteristics of a given propeller.
// The expected files were computed by tests/reference/hcpropel.py, an
// independent single-precision model of the task (fitted sets 3, 4 and 12 with
// their coefficients as committed: the files hold the table).
#include <gtest/gtest.h>

#include "task_harness.h"
#include "seacalc/propel/series_table.h"

namespace {

using namespace tasktest;

// Field k (0-based) of a RES3.tsk line.
double at(const std::string& line, int k) { return field(line, 12 * k, 12); }

class Task3Golden : public testing::TestWithParam<const char*> {};

TEST_P(Task3Golden, WritesTwentyLinesAsComputedIndependently) {
    const std::string name = GetParam();
    WorkDir wd;
    wd.put("TMP3.tsk", data(name + ".tsk"));
    wd.put("RES3.tsk", std::string(5000, 'x'));
    EXPECT_EQ(wd.call(3.0), "");
    EXPECT_EQ(wd.read("RES3.tsk"), data(name + ".RES3"));
    EXPECT_FALSE(wd.has("TMP3.tsk"));
    const auto lines = linesOf(wd.read("RES3.tsk"));
    ASSERT_EQ(lines.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(lines[i].size(), (i < 15 && i % 3 == 2) ? 36u : 180u) << i;
}

INSTANTIATE_TEST_SUITE_P(Sets, Task3Golden,
                         testing::Values("t3_set1", "t3_set7", "t3_b455", "t3_set3", "t3_set4", "t3_set12",
                                         // thrust and torque multipliers 1.05 and 1.03,
                                         // power divisors 0.97 and 0.96
                                         "t3_factors"),
                         taskFileName);

// J0 = 0.6, P/D 1, w 0.3, t0 0.2, N0 120 rpm, D 5 m.
TEST(Task3, GridAroundTheDesignPoint) {
    WorkDir wd;
    wd.put("TMP3.tsk", data("t3_set1.tsk"));
    wd.call(3);
    const auto lines = linesOf(wd.read("RES3.tsk"));
    ASSERT_EQ(lines.size(), 20u);
    const double J[5] = {0.42, 0.51, 0.6, 0.69, 0.78};
    const double N[5] = {66, 84, 102, 120, 138};
    for (int i = 0; i < 5; ++i) {
        const std::string& first = lines[3 * i];
        EXPECT_EQ(at(first, 0), J[i]);
        EXPECT_NEAR(at(first, 3), 1.0 - J[i], 0.0005);                    // slip ratio
        EXPECT_NEAR(at(first, 4), 0.4 * 0.2 / (1.0 - J[i]), 0.0005);      // thrust deduction
        EXPECT_NEAR(at(first, 7), J[i] / 0.7, 0.0005);                    // JV
        // N at positions 10, 15, 20, 25 and 30
        EXPECT_EQ(at(first, 9), N[0]);
        EXPECT_EQ(at(first, 14), N[1]);
        for (int g = 2; g < 5; ++g) EXPECT_EQ(at(lines[3 * i + 1], 4 + 5 * (g - 2)), N[g]);
    }
    // at J = J0 the thrust deduction is t0
    EXPECT_EQ(lines[6].substr(48, 12), "       0.200");
}

// The second table's g = 4 line holds speed, thrust and negated power at N0,
// the values of positions 26 to 28 of each row: V = JV * 1.945 * 120 * 5 / 60.
TEST(Task3, LineOfTheNominalRateOfRevolution) {
    WorkDir wd;
    wd.put("TMP3.tsk", data("t3_set1.tsk"));
    wd.call(3);
    const auto lines = linesOf(wd.read("RES3.tsk"));
    const std::string& g4 = lines[15 + 3];
    const double J[5] = {0.42, 0.51, 0.6, 0.69, 0.78};
    for (int i = 0; i < 5; ++i) {
        const std::string& second = lines[3 * i + 1];  // positions 16 to 30
        EXPECT_EQ(g4.substr(36 * i, 24), second.substr(12 * 10, 24));
        EXPECT_EQ(at(g4, 3 * i + 2), -at(second, 12));
        EXPECT_NEAR(at(g4, 3 * i), J[i] / 0.7 * 1.945 * 120.0 * 5.0 / 60.0, 0.001);
    }
    EXPECT_EQ(g4.substr(72, 12), "      16.671");
}

// B4-55 at J = 0.5 and P/D = 1: the published KT 0.265 and KQ 0.0418.
TEST(Task3, BSeriesValuesAtTheDesignPoint) {
    WorkDir wd;
    wd.put("TMP3.tsk", data("t3_b455.tsk"));
    wd.call(3);
    const auto lines = linesOf(wd.read("RES3.tsk"));
    EXPECT_EQ(at(lines[6], 0), 0.5);
    EXPECT_NEAR(at(lines[6], 1), 0.265, 0.0011);
    EXPECT_NEAR(at(lines[6], 2), 0.0418, 0.0011);
}

TEST(Task3, TwoVariableSetIgnoresBladeCountAndAreaRatio) {
    WorkDir wd;
    wd.put("TMP3.tsk", withLine(withLine(data("t3_set7.tsk"), 5, "7"), 2, "1.05"));
    wd.call(3);
    EXPECT_EQ(wd.read("RES3.tsk"), data("t3_set7.RES3"));
}

// A series number outside the table's sets writes the 20 lines as zeros.
TEST(Task3, UnknownSeriesGivesZeroLines) {
    const std::string zero15 = [] {
        std::string s;
        for (int k = 0; k < 15; ++k) s += "       0.000";
        return s;
    }();
    std::string zeros;
    for (int i = 0; i < 5; ++i) zeros += zero15 + "\r\n" + zero15 + "\r\n" + zero15.substr(0, 36) + "\r\n";
    zeros += repeated(zero15, 5);
    for (const std::string& s : {std::to_string(seacalc::unknownSeries), std::string("0.4"), std::string("-2"), std::string("1e30")}) {
        WorkDir wd;
        wd.put("TMP3.tsk", withLine(data("t3_set7.tsk"), 6, s));
        const std::string shown = wd.call(3);
        EXPECT_EQ(wd.read("RES3.tsk"), zeros) << s;
        EXPECT_NE(shown.find("is unknown"), std::string::npos) << shown;
        EXPECT_FALSE(wd.has("TMP3.tsk"));
    }
}

// A file named like the task file with an "m" in its tenth column stops the
// task after the task file was read.
TEST(Task3, MarkerFileStopsTheTask) {
    WorkDir wd;
    wd.put("TMP3.tsk", data("t3_set7.tsk"));
    wd.put("TMP3.tsk m", "");
    wd.put("RES3.tsk", "before\r\n");
    EXPECT_EQ(wd.call(3), "File of resultsTMP3.tsk m  do not find \n");
    EXPECT_EQ(wd.read("RES3.tsk"), "before\r\n");
    EXPECT_FALSE(wd.has("TMP3.tsk"));
}

}  // namespace
