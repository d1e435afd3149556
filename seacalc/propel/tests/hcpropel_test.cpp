// The hcpropel export: the mode is truncated toward zero; only 1, 2 and 3 run
// a task.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "task_harness.h"

namespace {

using namespace tasktest;

void putAllTasks(const WorkDir& wd) {
    wd.put("TMP1.tsk", data("t1_set7.tsk"));
    wd.put("TMP2.tsk", data("t2_set7.tsk"));
    wd.put("TMP3.tsk", data("t3_set7.tsk"));
}

TEST(Hcpropel, ModeIsTruncatedTowardZero) {
    struct Case {
        double mode;
        const char* taskFile;
        const char* result;
        const char* expected;
    };
    for (Case c : {Case{1.9, "TMP1.tsk", "RES1.tsk", "t1_set7.RES1"},
                   Case{2.99, "TMP2.tsk", "RES2.tsk", "t2_set7.RES2"},
                   Case{3.5, "TMP3.tsk", "RES3.tsk", "t3_set7.RES3"}}) {
        WorkDir wd;
        putAllTasks(wd);
        EXPECT_EQ(wd.call(c.mode), "");
        EXPECT_EQ(wd.read(c.result), data(c.expected)) << c.mode;
        EXPECT_FALSE(wd.has(c.taskFile));
        EXPECT_EQ(wd.fileCount(), c.mode < 2 ? 4 : 3) << c.mode;  // the other task files stay
    }
}

// Any other mode reads, deletes and writes nothing.
TEST(Hcpropel, OtherModesDoNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double mode : {0.0, -0.5, -0.99, 0.999, 4.0, 9.0, -1.0, -3.0, 2147483649.0, -2147483649.0, 4294967298.0,
                        1e300, -1e300, nan, inf, -inf}) {
        WorkDir wd;
        putAllTasks(wd);
        EXPECT_EQ(wd.call(mode), "") << mode;
        EXPECT_EQ(wd.fileCount(), 3) << mode;
        EXPECT_EQ(wd.read("TMP2.tsk"), data("t2_set7.tsk"));
    }
}

// The example task files (a cargo ship on the B-series) are the set-1 cases
// with their lines annotated after the value.
TEST(Hcpropel, ExampleTaskFiles) {
    WorkDir wd;
    for (int mode = 1; mode <= 3; ++mode) {
        const std::string n = std::to_string(mode);
        wd.put("TMP" + n + ".tsk", readFile(std::string(SEACALC_EXAMPLES) + "/TMP" + n + ".tsk"));
        EXPECT_EQ(wd.call(mode), "");
        EXPECT_EQ(wd.read("RES" + n + ".tsk"), data("t" + n + "_set1.RES" + n));
    }
    EXPECT_EQ(wd.read("vint1.dat"), data("t1_set1.vint1"));
}

}  // namespace

namespace {

using namespace tasktest;

// A result file that cannot be replaced is reported; the task file stays for
// another call.
TEST(Hcpropel, ResultFileThatCannotBeWritten) {
    WorkDir wd;
    wd.put("TMP2.tsk", data("t2_set7.tsk"));
    fs::create_directory(wd / "RES2.tsk");
    fs::create_directory(wd / "RES2.tsk" / "inside");
    EXPECT_EQ(wd.call(2), "RES2.tsk: cannot write the file, it is not a plain file\n");
    EXPECT_TRUE(fs::is_directory(wd / "RES2.tsk" / "inside"));
    EXPECT_EQ(wd.read("TMP2.tsk"), data("t2_set7.tsk"));
    EXPECT_FALSE(wd.has("RES2.tsk.part"));
}

}  // namespace

namespace {

using namespace tasktest;

// The host tool calls only the tasks 1, 2 and 3; any other mode, also one the
// library would truncate to a task, is refused without calling (status 1).
TEST(Hcpropel, ThroughTheHostTool) {
    struct Case {
        const char* name;
        const char* mode;
        bool runs;
    };
    for (Case c : {Case{"hcpropel", "2.0", true}, Case{"_hcpropel@8", "2", true}, Case{"hcpropel", "2.99", false},
                   Case{"hcpropel", "0", false}, Case{"hcpropel", "-0.5", false}, Case{"_hcpropel@8", "4", false}}) {
        WorkDir wd;
        wd.put("TMP2.tsk", data("t2_set1.tsk"));
        const std::string refusal =
            std::string("seacalc-call: hcpropel takes the task 1, 2 or 3, given ") + c.mode + "; not called\n";
        EXPECT_EQ(runHostTool(wd, c.name, c.mode, c.runs ? 0 : 1), c.runs ? "" : refusal) << c.mode;
        if (c.runs) {
            EXPECT_EQ(wd.read("RES2.tsk"), data("t2_set1.RES2")) << c.name << " " << c.mode;
            EXPECT_FALSE(wd.has("TMP2.tsk"));
        } else {
            EXPECT_EQ(wd.fileCount(), 1) << c.mode;
            EXPECT_TRUE(wd.has("TMP2.tsk"));
        }
    }
}

TEST(Hcpropel, AbsentFileThroughTheHostTool) {
    WorkDir wd;
    EXPECT_EQ(runHostTool(wd, "hcpropel", "1", 1),
              "Data file is absent TMP1.tsk    \n"
              "seacalc-call: hcpropel 1 did not complete: the library reported a fault (above)\n");
    EXPECT_EQ(wd.fileCount(), 0);
}

// The library keeps its working records between calls: the values a short
// "TMP3.tsk" does not give are those of the previous call in this process.
TEST(Hcpropel, UnreadValuesComeFromThePreviousCall) {
    const std::string given = "5\n0.55\n1.0\n0.5\n";  // lines 1 to 4 of t3_b455.tsk
    const std::string set7 = data("t3_set7.tsk");
    size_t line5 = 0;
    for (int i = 0; i < 4; ++i) line5 = set7.find('\n', line5) + 1;
    WorkDir wd;
    wd.put("TMP3.tsk", given + set7.substr(line5));
    EXPECT_EQ(wd.call(3), "");
    const std::string expected = wd.read("RES3.tsk");
    ASSERT_NE(expected, data("t3_b455.RES3"));  // series 7, not series 1

    wd.put("TMP3.tsk", set7);
    EXPECT_EQ(wd.call(3), "");
    wd.put("TMP3.tsk", given);
    EXPECT_EQ(wd.call(3), "TMP3.tsk: file ends after 4 of 15 values; values 5 to 15 keep their previous values\n");
    EXPECT_EQ(wd.read("RES3.tsk"), expected);
}

}  // namespace
