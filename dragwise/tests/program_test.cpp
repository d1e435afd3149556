// End-to-end runs of the dragwise program in a scratch directory: whole "OUT"
// files and console texts against expected files recomputed independently in
// single precision (tests/reference/dragwise.py), the negative-root stops and input
// errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;

using testsupport::readFile;
using testsupport::writeFile;

std::string testData(const std::string& name) { return readFile(fs::path(DRAGWISE_TESTDATA) / name); }

struct Scratch : testsupport::ScratchDir {
    testsupport::Run last;
    Scratch() : testsupport::ScratchDir("dragwise") {}
    // Runs the program with the given standard input; returns its exit status.
    int run(const std::string& stdinText = "\n") {
        last = testsupport::runProgram({DRAGWISE_EXE}, path, stdinText);
        return last.status;
    }
    const std::string& stdoutText() const { return last.out; }
    const std::string& stderrText() const { return last.err; }
    bool hasOut() const { return fs::exists(path / "OUT"); }
};

struct CompletedCase {
    const char* name;
};

void PrintTo(const CompletedCase& c, std::ostream* os) { *os << c.name << ".IN"; }

class CompletedRun : public testing::TestWithParam<CompletedCase> {};

TEST_P(CompletedRun, WritesTheWholeReportAfterThePause) {
    const std::string name = GetParam().name;
    Scratch s;
    writeFile(s.path / "IN", testData(name + ".IN"));
    writeFile(s.path / "OUT", "an earlier report\r\n");
    ASSERT_EQ(s.run(), 0) << s.stderrText();
    EXPECT_EQ(s.stdoutText(), testData(name + ".console"));
    EXPECT_EQ(readFile(s.path / "OUT"), testData(name + ".OUT"));
    EXPECT_EQ(s.stderrText(), "");
}

// conventional: single screw with bulb and transom, speeds crossing Fn 0.40,
// S and iE estimated; openstern: no bulb, no transom, ADH 0.99, fresh water,
// 8.5 knots first; twinscrew: appendage area with a tunnel, ADH 1.0, V-shaped
// stern, speeds crossing Fn 0.40 and 0.55; othertype: propType 0 (computed as
// the conventional stern), waterType 4, Cstern 5, B/TA above 5, falling speeds.
INSTANTIATE_TEST_SUITE_P(PropulsionTypes, CompletedRun,
                         testing::Values(CompletedCase{"conventional"}, CompletedCase{"openstern"},
                                         CompletedCase{"twinscrew"}, CompletedCase{"othertype"}),
                         [](const testing::TestParamInfo<CompletedCase>& i) { return std::string(i.param.name); });

TEST(CompletedRun, EndOfInputAtThePauseGoesOnToWriteTheReport) {
    Scratch s;
    writeFile(s.path / "IN", testData("conventional.IN"));
    ASSERT_EQ(s.run(""), 0);
    EXPECT_EQ(readFile(s.path / "OUT"), testData("conventional.OUT"));
}

TEST(CompletedRun, ExampleInputIsTheConventionalCase) {
    EXPECT_EQ(readFile(fs::path(DRAGWISE_TESTDATA) / "../../../examples/dragwise/bare/IN"), testData("conventional.IN"));
}

class StoppedRun : public testing::TestWithParam<CompletedCase> {};

TEST_P(StoppedRun, ShowsTheTwoPausesAndLeavesAnEarlierReport) {
    const std::string name = GetParam().name;
    Scratch s;
    writeFile(s.path / "IN", testData(name + ".IN"));
    writeFile(s.path / "OUT", "an earlier report\r\n");
    // A stop is not a result: status 4.
    ASSERT_EQ(s.run("\n\n"), 4);
    EXPECT_EQ(s.stdoutText(), testData(name + ".console"));
    EXPECT_EQ(s.stderrText(), "");
    EXPECT_EQ(readFile(s.path / "OUT"), "an earlier report\r\n");
}

TEST_P(StoppedRun, WritesNoReportWhereThereWasNone) {
    Scratch s;
    writeFile(s.path / "IN", testData(std::string(GetParam().name) + ".IN"));
    ASSERT_EQ(s.run(""), 4);
    EXPECT_FALSE(s.hasOut());
}

INSTANTIATE_TEST_SUITE_P(NegativeRoots, StoppedRun,
                         testing::Values(CompletedCase{"stopbulbfactor"}, CompletedCase{"stopimmersion"},
                                         CompletedCase{"stopafterbody"}),
                         [](const testing::TestParamInfo<CompletedCase>& i) { return std::string(i.param.name); });

TEST(StoppedRun, ConsoleTextsAreThoseOfTheChecks) {
    const std::string shown = testData("stopbulbfactor.console");
    EXPECT_EQ(shown,
              "Run time error. Hit Return to see error message ...\n"
              "\n"
              " Error of taking sqare root of a negative number. \n"
              " Check data for HB, TF and ABT.\n"
              "\n"
              "\n"
              "Hit Return to terminate computation ...\n");
    EXPECT_NE(testData("stopimmersion.console").find("\n Check data for HB, TF, ABT and V.\n"), std::string::npos);
    EXPECT_NE(testData("stopafterbody.console").find("\n Check data for CB, CM and LCB.\n"), std::string::npos);
}

struct BadInput {
    const char* label;
    const char* in;       // nullptr: no IN at all
    const char* message;  // the message shown on the console
};

// The message the case expects.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.message; }

class InputError : public testing::TestWithParam<BadInput> {};

TEST_P(InputError, NamesTheProblemExitsWithStatus1AndTouchesNothing) {
    const BadInput& c = GetParam();
    Scratch s;
    if (c.in) writeFile(s.path / "IN", c.in);
    writeFile(s.path / "OUT", "an earlier report\r\n");
    EXPECT_EQ(s.run(), 1);
    // The message is the whole console dialogue of the run.
    EXPECT_EQ(s.stdoutText(), std::string("dragwise: input error: ") + c.message + "\n");
    EXPECT_EQ(s.stderrText(), "");
    EXPECT_EQ(readFile(s.path / "OUT"), "an earlier report\r\n");
    EXPECT_EQ(fs::exists(s.path / "IN"), c.in != nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, InputError,
    testing::Values(
        BadInput{"missing", nullptr, "IN: cannot open the file: No such file or directory"},
        BadInput{"empty", "", "IN: file ends after 0 of 28 values"},
        BadInput{"short",
                 "140 22 13 6.6 7 250 0.56 0.97 0.72 0.05\n0.04 0 12 2.8 10 10 1\n-1.2 0 0 5.2 0.75 1.0\n",
                 "IN: file ends after 23 of 28 values"},
        BadInput{"malformed",
                 "140 22 13 6.6 7 250 0.56 0.97 0.72 0.05\n0.04 0 12 2.8 1O 10 1\n-1.2 0 0 5.2 0.75 1.0 1\n"
                 "18 2 1025.9 1.18831E-06\n",
                 "IN line 2: \"1O\" is not a number"},
        BadInput{"realPropulsionType",
                 "140 22 13 6.6 7 250 0.56 0.97 0.72 0.05\n0.04 0 12 2.8 10 10 1.5\n-1.2 0 0 5.2 0.75 1.0 1\n"
                 "18 2 1025.9 1.18831E-06\n",
                 "IN line 2: \"1.5\" is not an integer"}),
    [](const testing::TestParamInfo<BadInput>& i) { return std::string(i.param.label); });

TEST(OutputError, AnUnwritableReportIsReportedWithStatus2) {
    Scratch s;
    writeFile(s.path / "IN", testData("conventional.IN"));
    fs::create_directory(s.path / "OUT");
    writeFile(s.path / "OUT" / "keep", "x");
    EXPECT_EQ(s.run(), 2);
    // The completion dialogue, then the message on the console.
    const std::string shown = s.stdoutText();
    ASSERT_EQ(shown.rfind(testData("conventional.console"), 0), 0u) << shown;
    const std::string message = shown.substr(testData("conventional.console").size());
    EXPECT_EQ(message.rfind("dragwise: output error: ", 0), 0u) << message;
    EXPECT_NE(message.find("OUT"), std::string::npos) << message;
    EXPECT_EQ(s.stderrText(), "");
    EXPECT_EQ(readFile(s.path / "OUT" / "keep"), "x");
}

}  // namespace
