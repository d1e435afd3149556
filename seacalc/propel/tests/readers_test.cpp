// The task-file readers: through the task cores (no files) and through the
// real library in a temporary directory.
#include <gtest/gtest.h>

#include "seacalc/propel/drivers.h"
#include "task_harness.h"

using namespace seacalc;

namespace {

// The working records the tasks keep between calls, as the library does.
PropellerRecords records;

using namespace tasktest;

TaskFile present(const std::string& bytes) {
    TaskFile f;
    f.present = f.readable = true;
    f.bytes = bytes;
    return f;
}

// Absent task file: the console line with the 12-character name; nothing read,
// written or deleted.
TEST(Readers, AbsentFileIsReportedAndNothingIsTouched) {
    struct Case {
        double mode;
        const char* shown;
    };
    for (Case c : {Case{1, "Data file is absent TMP1.tsk    \n"}, Case{2, "Data file is absent TMP2.tsk    \n"},
                   Case{3, "Data file is absent TMP3.tsk    \n"}}) {
        WorkDir wd;
        wd.put("RES1.tsk", "a");
        wd.put("vint1.dat", "b");
        wd.put("RES2.tsk", "c");
        wd.put("RES3.tsk", "d");
        EXPECT_EQ(wd.call(c.mode), c.shown);
        EXPECT_EQ(wd.read("RES1.tsk") + wd.read("vint1.dat") + wd.read("RES2.tsk") + wd.read("RES3.tsk"), "abcd");
        EXPECT_EQ(wd.fileCount(), 4);
    }
}

TEST(Readers, AbsentFileInTheCores) {
    TaskOutcome out = task2(TaskFile{}, records);
    EXPECT_FALSE(out.deleteTaskFile);
    EXPECT_EQ(out.fileCount, 0);
    EXPECT_EQ(out.console.shown(), "Data file is absent TMP2.tsk    \n");
}

// One value per read: the rest of a line is never read.
TEST(Readers, SecondValueOnALineIsNotRead) {
    const std::string file = "12.5 340\n" + withLine(data("t1_set7.tsk"), 1, "").substr(1);
    TaskOutcome out = task1(present(file), records);
    EXPECT_TRUE(out.deleteTaskFile);
    EXPECT_EQ(records.task1.V, 12.5f);
    EXPECT_EQ(records.task1.R, 300.0f);
    EXPECT_EQ(records.task1.Zp, 1.0f);
    EXPECT_EQ(records.task1.AE, 0.65f);  // replaced by set 7's fixed area ratio
}

TEST(Readers, ValuesInEveryFormTheHostWrites) {
    const std::string file =
        "\n  1.4D1 , 9\r\n\r\n3.0E2\r\n1\r\n5.\r\n.25\r\n+1025\r\n0.3\r\n0.2\r\n1\r\n1\r\n1\r\n1\r\n7\r\n4\r\n0.55";
    TaskOutcome out = task1(present(file), records);
    EXPECT_TRUE(out.deleteTaskFile);
    ASSERT_EQ(out.fileCount, 2);
    EXPECT_EQ(out.files[0].bytes, data("t1_set7.RES1"));
    EXPECT_EQ(out.files[1].bytes, data("t1_set7.vint1"));
}

// Task 1: " ОШИБКА В ДАННЫХ" (UTF-8 on this platform), the file stays, no result.
TEST(Readers, UnreadableValueInTask1) {
    WorkDir wd;
    const std::string file = withLine(data("t1_set7.tsk"), 9, "1..0");
    wd.put("TMP1.tsk", file);
    wd.put("RES1.tsk", "before");
    EXPECT_EQ(wd.call(1), "ОШИБКА В ДАННЫХ\nTMP1.tsk line 9: \"1..0\" is not a number\n");
    EXPECT_EQ(wd.read("TMP1.tsk"), file);
    EXPECT_EQ(wd.read("RES1.tsk"), "before");
    EXPECT_FALSE(wd.has("vint1.dat"));
}

TEST(Readers, UnreadableValueInTask2) {
    WorkDir wd;
    const std::string file = withLine(data("t2_set7.tsk"), 18, "fourteen");
    wd.put("TMP2.tsk", file);
    wd.put("RES2.tsk", "before");
    EXPECT_EQ(wd.call(2), "Data file errore\nTMP2.tsk line 18: \"fourteen\" is not a number\n");
    EXPECT_EQ(wd.read("TMP2.tsk"), file);
    EXPECT_EQ(wd.read("RES2.tsk"), "before");
}

// A file that ends early counts as an unreadable value.
TEST(Readers, ShortFileInTasks1And2) {
    TaskOutcome one = task1(present(firstLines(data("t1_set7.tsk"), 14)), records);
    EXPECT_FALSE(one.deleteTaskFile);
    EXPECT_EQ(one.fileCount, 0);
    EXPECT_EQ(one.console.shown(), "ОШИБКА В ДАННЫХ\nTMP1.tsk: file ends after 14 of 15 values\n");
    TaskOutcome two = task2(present(firstLines(data("t2_set7.tsk"), 20)), records);
    EXPECT_FALSE(two.deleteTaskFile);
    EXPECT_EQ(two.fileCount, 0);
    EXPECT_EQ(two.console.shown(), "Data file errore\nTMP2.tsk: file ends after 20 of 25 values\n");
}

// Task 3 goes on with the values it read; lines 7 to 15 keep the values of
// the previous task-3 call, and the task file is deleted.
TEST(Readers, BadLine7InTask3KeepsThePreviousValues) {
    WorkDir wd;
    wd.put("TMP3.tsk", data("t3_set7.tsk"));
    wd.call(3);
    // lines 1-6 as before, line 7 bad, lines 8-15 different
    std::string file = firstLines(data("t3_set7.tsk"), 6) + "1.0x\n";
    for (int i = 8; i <= 15; ++i) file += "99\n";
    wd.put("TMP3.tsk", file);
    EXPECT_EQ(wd.call(3),
              "TMP3.tsk line 7: \"1.0x\" is not a number; values 7 to 15 keep their previous values\n");
    EXPECT_EQ(wd.read("RES3.tsk"), data("t3_set7.RES3"));
    EXPECT_FALSE(wd.has("TMP3.tsk"));
}

// In a fresh process the values a task-3 file did not give are zero: a bad
// line 7 runs the task as if lines 7 to 15 held zeros.
TEST(Readers, BadLine7InTask3InAFreshProcess) {
    const std::string lines1to6 = firstLines(data("t3_set7.tsk"), 6);
    WorkDir bad, zeros;
    bad.put("TMP3.tsk", lines1to6 + "1.0x\n2\n3\n");
    std::string explicitZeros = lines1to6;
    for (int i = 7; i <= 15; ++i) explicitZeros += "0\n";
    zeros.put("TMP3.tsk", explicitZeros);
    // N0 = 0 and the rest: RES3.tsk holds values that are not numbers, which
    // the library names with the first value no propeller has.
    const std::string notFinite =
        "hcpropel: task 3: not finite: RES3.tsk lines 1 to 20; first value that is not physical: thrust multiplier "
        "(TMP3.tsk line 7) = 0: not above 0; it must be greater than 0\n";
    const std::string badErr = runHostTool(bad, "hcpropel", "3", 1);
    EXPECT_EQ(badErr.rfind("TMP3.tsk line 7: \"1.0x\" is not a number; values 7 to 15 keep their previous values\n", 0), 0u)
        << badErr;
    EXPECT_NE(badErr.find(notFinite + "seacalc-call: hcpropel 3 did not complete: the library reported a fault (above)\n"),
              std::string::npos) << badErr;
    EXPECT_NE(runHostTool(zeros, "hcpropel", "3", 1).find(notFinite), std::string::npos);
    EXPECT_FALSE(bad.has("TMP3.tsk"));
    const std::string res3 = bad.read("RES3.tsk");
    EXPECT_EQ(res3, zeros.read("RES3.tsk"));
    // N0 = 0: every rate of revolution, speed and thrust is zero.
    const auto lines = linesOf(res3);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0].substr(12 * 9, 36), "       0.000       0.000       0.000");
}

TEST(Readers, ShortFileInTask3) {
    task3(present(data("t3_set1.tsk")), false, records);
    const Task3Input before = records.task3;
    TaskOutcome out = task3(present("4.5\n0.7\n"), false, records);
    EXPECT_TRUE(out.deleteTaskFile);
    ASSERT_EQ(out.fileCount, 1);
    EXPECT_EQ(records.task3.D, 4.5f);
    EXPECT_EQ(records.task3.AE, 0.7f);
    EXPECT_EQ(records.task3.PD, before.PD);
    EXPECT_EQ(records.task3.rho, before.rho);
    EXPECT_EQ(out.console.shown(), "TMP3.tsk: file ends after 2 of 15 values; values 3 to 15 keep their previous values\n");
}

// A file without only its last value, the density, is an input error too: the
// density of the call before is taken, and the host sees no completed call.
TEST(Readers, Task3WithoutItsFifteenthValue) {
    const std::string shortFile = firstLines(data("t3_factors.tsk"), 14);
    const std::string shown = "TMP3.tsk: file ends after 14 of 15 values; values 15 to 15 keep their previous values\n";
    task3(present(data("t3_set1.tsk")), false, records);  // 1025 kg/m3, as t3_factors
    TaskOutcome out = task3(present(shortFile), false, records);
    EXPECT_EQ(out.console.shown(), shown);
    EXPECT_TRUE(out.deleteTaskFile);
    ASSERT_EQ(out.fileCount, 1);
    EXPECT_EQ(out.files[0].bytes, data("t3_factors.RES3"));
    WorkDir wd;
    wd.put("TMP3.tsk", shortFile);
    // A fresh process has no density of a call before: it stays 0, which is named.
    EXPECT_EQ(runHostTool(wd, "hcpropel", "3", 1),
              shown +
                  "hcpropel: task 3: warning: not physical: rho (TMP3.tsk line 15) = 0 kg/m3: far outside water "
                  "(999 fresh to 1030 salt; taken as 900 to 1100 kg/m3)\n"
                  "seacalc-call: hcpropel 3 did not complete: the library reported a fault (above)\n");
    EXPECT_FALSE(wd.has("TMP3.tsk"));
}

// A task file that exists but cannot be read is left alone and not computed.
TEST(Readers, FileThatCannotBeRead) {
    for (double mode : {1.0, 2.0, 3.0}) {
        WorkDir wd;
        const std::string name = "TMP" + std::to_string(int(mode)) + ".tsk";
        fs::create_directory(wd / name);
        const std::string shown = wd.call(mode);
        EXPECT_NE(shown.find(name + ": cannot"), std::string::npos) << shown;
        EXPECT_TRUE(fs::is_directory(wd / name));
        EXPECT_EQ(wd.fileCount(), 0);
    }
}

}  // namespace
