// End-to-end runs of the turnwise program. The expected reports in data/
// come from tests/reference/turnwise.py, a separate single-precision
// recomputation of the method and the report layout (scripts/regen-expected).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"

namespace turnwise_test {
namespace {

namespace fs = std::filesystem;

using testsupport::readFile;
using testsupport::writeFile;

std::string testData(const std::string& name) { return readFile(fs::path(TURNWISE_TESTDATA) / name); }

struct ScratchDir : testsupport::ScratchDir {
    ScratchDir() : testsupport::ScratchDir("turnwise") {}
};

// Runs the program in dir with stdinText as its standard input; an empty
// stdinText closes standard input at once (end of input at the pause).
testsupport::Run runProgram(const ScratchDir& dir, const std::string& stdinText) {
    // The program gets no arguments: it finds INM and leaves OUT in its working directory, so the
    // scratch directory is all that a test has to prepare.
    return testsupport::runProgram({TURNWISE_EXE}, dir.path, stdinText);
}

// The whole console output of a run without search warnings. Other tests put warnings in front of
// it or an output error behind it, so its blank lines and its last newline count.
const char* const completion =
    "\n\n\n\n          Calculation Completed Successfully!    \n\n\n\n\n"
    "               Hit Return to Continue ...\n";

// One ship of the report tests. The name is the stem of three data files (.INM, .console, .OUT)
// and also the gtest parameter name, so it may hold only letters, digits and underscores. A
// failure text, when set, also changes the expected exit status from 0 to 3.
struct ReportCase {
    const char* name;
    const char* what;
    // For a report that holds values that are not numbers: the lines the
    // console shows in place of the completion message (status 3).
    const char* failure = nullptr;
};

// The console of the recomputation with the completion message replaced.
std::string expectedConsole(const ReportCase& c) {
    std::string console = testData(std::string(c.name) + ".console");
    if (!c.failure) return console;
    const std::string message = "          Calculation Completed Successfully!    \n";
    // Only the message line is exchanged: search warnings before it and the pause prompt after it
    // stay, as in pm_neutral, whose two FAILURE lines still come first. If the stored console
    // lacked the message, at would be npos and replace would throw, which fails the test.
    const size_t at = console.find(message);
    return console.replace(at, message.size(),
                           std::string("          Calculation Failed: OUT holds values that are not numbers    \n") +
                               c.failure);
}

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ReportCase; a
// failing case then shows its description instead of raw bytes.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.what; }

class ReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportTest, WholeReportAndConsoleMatchRecomputation) {
    const std::string name = GetParam().name;
    // Both answers must give the same status, console and report: end of input at the pause counts
    // as Return. Each round gets a fresh directory, so the second cannot pass on the OUT of the
    // first.
    for (const std::string answer : {"\n", ""}) {  // answered, and standard input closed
        ScratchDir dir;
        writeFile(dir / "INM", testData(name + ".INM"));
        testsupport::Run r = runProgram(dir, answer);
        EXPECT_EQ(r.status, GetParam().failure ? 3 : 0);
        // Warnings about values of INM go to standard error, so the stored inputs must be ones
        // that draw none.
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, expectedConsole(GetParam()));
        // Compared for the failing cases too: with status 3 the report is still written, including
        // its asterisks or values that are not finite.
        EXPECT_EQ(readFile(dir / "OUT"), testData(name + ".OUT"));
        EXPECT_EQ(readFile(dir / "INM"), testData(name + ".INM"));
    }
}

// A case without a third text expects status 0. A failed phase search is not enough for status 3:
// pm_no_convergence only warns and ends with 0, while pm_neutral fails because 1/T' and 1/K' are
// not finite. A new case needs its three data files as well as its entry here.
INSTANTIATE_TEST_SUITE_P(
    Ships, ReportTest,
    ::testing::Values(
        ReportCase{"single_all", "single screw, open stern, deep water, all options"},
        ReportCase{"single_shallow_all", "single screw, closed stern, trim by the bow, H/T 2.2, defaults"},
        ReportCase{"twin_turn_state", "twin screw, two rudders, turning and state without criteria",
                   " Not finite: a22, a23, a32, a33, b2, b3, g21, g22, g31, g32\n"
                   " The state-variable option without the criteria option: its derivatives are all 0\n"},
        ReportCase{"twin_all", "twin screw, two rudders, H/T 6, all options"},
        ReportCase{"flags_zero", "all option flags 0"},
        ReportCase{"pm_neutral", "neutral hull: Nomoto step skipped, scan and secant fail",
                   " Not finite: 1/T', 1/K'\n Every value of INM is physical; see turnwise --check\n"},
        ReportCase{"pm_no_convergence", "secant stage does not converge"},
        // TE = 1e7 s does not fit its field: OUT shows asterisks, a value
        // that means nothing.
        ReportCase{"pm_no_crossing", "very long steering-gear lag: no crossing in 10 doublings",
                   " Too wide for its field, printed as asterisks: Steering Gear Time Constant (s) = 1e+07; "
                   "Steering Gear Time Constant TE prime = 551186\n"
                   " Every value of INM is physical; see turnwise --check\n"},
        ReportCase{"pm_tenth_doubling", "TE 1E6 s at 10 kn: crossed on the tenth doubling"},
        ReportCase{"pm_scan_first_step", "TE 0.5 s at 5 kn: the scan crosses on its first step"},
        ReportCase{"pm_scan_last_step", "TE 30 s at 15 kn: the scan crosses on its 80th step"},
        ReportCase{"single_shallow_12", "H/T 1.2: x^2 and x^3 of the depth factors are floats (gamma 22)"},
        ReportCase{"clarke_roots_apart", "T1' - T2' = 5.2e-6, outside 1e-6: P 0.4866 (the equal-root form gives 0.4906)"},
        ReportCase{"pm_branch_90", "|Re| below 1e-6 at the crossover, Im < 0: phase -90, PM 90"},
        ReportCase{"pm_branch_270", "|Re| below 1e-6 at the crossover, Im > 0: phase -270, PM -90"},
        ReportCase{"pm_cycle_30", "the secant stage converges in its 30th and last cycle"},
        ReportCase{"pm_cycle_31", "the secant stage would converge in a 31st cycle: failure"},
        ReportCase{"trim_tau_state", "trim 1.109 m: the stored tau moves PM in the fourth decimal; criteria and state "
                                     "without turning: one page heading on the second page"},
        ReportCase{"trim_tau_turning", "trim 2.883 m: the stored tau of the turning circle moves TD in the second "
                                       "decimal; turning alone"}),
    [](const ::testing::TestParamInfo<ReportCase>& i) { return std::string(i.param.name); });

// Runs no program: it checks the stored consoles against literal text, so that regenerated data
// cannot silently change the dialogue which the report tests then compare with. The stored files
// keep the completion message even for ships whose run fails, since expectedConsole puts in the
// failure text later.
TEST(ProgramConsole, CompletionDialogueAndWarnings) {
    EXPECT_EQ(testData("single_all.console"), completion);
    // Both stages fail here, the scan after 80 steps and then the secant after 30 cycles, and the
    // warnings come in that order.
    EXPECT_EQ(testData("pm_neutral.console"),
              std::string("FAILURE TO CROSS 1.0 IN 80 STEPS IN PHASE\n"
                          "FAILURE TO CONVERGE IN 30 CYCLES IN PHASE\n") + completion);
    EXPECT_EQ(testData("pm_no_convergence.console"),
              std::string("FAILURE TO CONVERGE IN 30 CYCLES IN PHASE\n") + completion);
    // Giving up after 10 doublings yields this one warning, with no convergence line after it.
    EXPECT_EQ(testData("pm_no_crossing.console"),
              std::string("FAILURE TO CROSS 1.0 IN 10 STEPS IN PHASE\n") + completion);
}

// Also reads only the stored reports. The searched text runs to the carriage return and newline,
// so the zero must be printed with four decimals and its unit must end the line.
TEST(ProgramReport, FailedSearchPrintsZeroPhaseMargin) {
    for (const char* name : {"pm_neutral", "pm_no_convergence", "pm_no_crossing"}) {
        std::string out = testData(std::string(name) + ".OUT");
        EXPECT_NE(out.find(" Closed Loop Phase Margin with Steering Engine  =    0.0000 degrees\r\n"),
                  std::string::npos)
            << name;
    }
}

// The report is written only after the pause: while the program waits, an
// earlier OUT is intact.
TEST(ProgramPause, OutIsWrittenAfterThePause) {
    ScratchDir dir;
    writeFile(dir / "INM", testData("single_all.INM"));
    // Has to exist before the program starts, so that a write made too early would show as a
    // changed file.
    writeFile(dir / "OUT", "earlier report\r\n");

    testsupport::Child program({TURNWISE_EXE}, dir.path);
    const std::string shown = program.readUntil("Continue ...\n", 10000);
    // Stops the test here when the prompt never came, since the checks below mean something only
    // while the program is waiting.
    ASSERT_NE(shown.find("Continue ...\n"), std::string::npos) << "no pause prompt: " << shown;
    // A tenth of a second in which a program that writes before the answer would get to replace
    // OUT.
    usleep(100000);
    EXPECT_EQ(readFile(dir / "OUT"), "earlier report\r\n");

    program.write("\n");
    // Waiting for the exit comes before reading OUT, which may be incomplete until then.
    EXPECT_EQ(program.wait(), 0);
    EXPECT_EQ(shown, completion);
    EXPECT_EQ(readFile(dir / "OUT"), testData("single_all.OUT"));
}

// An input that must be refused. A null inm leaves the file out, while an empty string creates an
// INM of no bytes; the two give different messages. The message need only occur somewhere in the
// output.
struct InputErrorCase {
    const char* name;
    const char* inm;  // nullptr: no INM at all
    const char* message;
};

// What the case expects the message to name.
void PrintTo(const InputErrorCase& c, std::ostream* os) { *os << c.message; }

class InputErrorTest : public ::testing::TestWithParam<InputErrorCase> {};

TEST_P(InputErrorTest, EndsWithMessageAndLeavesOutAlone) {
    const InputErrorCase& c = GetParam();
    // Run without and with an OUT from before: an input error must neither create the report nor
    // touch an existing one.
    for (bool earlierOut : {false, true}) {
        ScratchDir dir;
        if (c.inm) writeFile(dir / "INM", c.inm);
        if (earlierOut) writeFile(dir / "OUT", "earlier report\r\n");
        testsupport::Run r = runProgram(dir, "\n");
        // Input errors end with 1, apart from 2 for a read-only OUT and 3 for a report with
        // meaningless values.
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "");
        // rfind with position 0 tests for a prefix, so no part of the dialogue may come before the
        // error.
        EXPECT_EQ(r.out.rfind("turnwise: input error: ", 0), 0u) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        if (earlierOut)
            EXPECT_EQ(readFile(dir / "OUT"), "earlier report\r\n");
        else
            EXPECT_FALSE(fs::exists(dir / "OUT"));
        // INM must also not be created by a run that found none.
        EXPECT_EQ(fs::exists(dir / "INM"), c.inm != nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, InputErrorTest,
    ::testing::Values(
        InputErrorCase{"missing", nullptr, "INM"},
        InputErrorCase{"empty", "", "INM: file ends after 0 of 22 values"},
        InputErrorCase{"blank_lines", "\r\n \r\n", "INM: file ends after 0 of 22 values"},
        InputErrorCase{"short", "140 21.5 8 8.6 0.7 -1.5 0 1\n48.5 15 0.25 1000 2.5 0.012 1 2\n35 1025 1E-6 1 1\n",
                       "INM: file ends after 21 of 22 values"},
        InputErrorCase{"malformed_real", "140 21.5 8 8.6 0.7 -1.5 0 1\n48.5 15x 0.25 1000 2.5 0.012 1 2\n35 1025 1E-6 1 1 1\n",
                       "INM line 2: \"15x\" is not a number"},
        InputErrorCase{"real_for_integer", "140 21.5 8 8.6 0.7 -1.5 0 1\n48.5 15 0.25 1000 2.5 0.012 1.5 2\n35 1025 1E-6 1 1 1\n",
                       "INM line 2: \"1.5\" is not an integer"},
        InputErrorCase{"binary", "\x01\x02\xff\n", "INM line 1"}),
    [](const ::testing::TestParamInfo<InputErrorCase>& i) { return std::string(i.param.name); });

TEST(ProgramOutput, UnwritableOutIsReported) {
    ScratchDir dir;
    writeFile(dir / "INM", testData("single_all.INM"));
    // A directory named OUT makes the write fail whatever the permissions are. The test asks only
    // for a status other than 0.
    fs::create_directory(dir / "OUT");
    testsupport::Run r = runProgram(dir, "\n");
    EXPECT_NE(r.status, 0);
    // The dialogue comes before the report, the error after it.
    EXPECT_EQ(r.out.rfind(std::string(completion) + "turnwise: output error: ", 0), 0u) << r.out;
    // The search starts behind the dialogue, so the name has to come from the error text.
    EXPECT_NE(r.out.find("OUT", std::string(completion).size()), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_directory(dir / "OUT"));
}

// A read-only OUT of an earlier run cannot be written: the run says so and
// leaves the file as it was.
TEST(ProgramOutput, ReadOnlyOutIsReportedAndKept) {
    ScratchDir dir;
    writeFile(dir / "INM", testData("single_all.INM"));
    writeFile(dir / "OUT", "earlier report\r\n");
    // Replaces the whole mode with read permission for owner, group and others, after the file has
    // been written.
    fs::permissions(dir / "OUT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    testsupport::Run r = runProgram(dir, "\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, std::string(completion) + "turnwise: output error: OUT: the file is read-only\n");
    EXPECT_EQ(readFile(dir / "OUT"), "earlier report\r\n");
    // The run must not have made the file writable to get its report in, nor left OUT.part behind.
    EXPECT_EQ(fs::status(dir / "OUT").permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_FALSE(fs::exists(dir / "OUT.part"));
}

}  // namespace
}  // namespace turnwise_test
