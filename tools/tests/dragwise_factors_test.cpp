// dragwise-factors on hull files in a scratch directory: the factors it
// prints, and its exit statuses for an input error and a negative bulb factor.
// The figures themselves are held against the published examples by the
// validation test (scripts/validate).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"

namespace {

using testsupport::runProgram;
using testsupport::ScratchDir;
using testsupport::writeFile;

// A single screw without bulb: L 100, B 16, T 5, CB 0.6, CM 0.98.
const char* noBulb =
    "100.0 16.0 8.0 5.0 5.0 0.0 0.6 0.98 0.75 0.0\n"
    "0.0 0.0 0.0 0.0 0.0 0.0 1\n"
    "0.0 2500.0 20.0 4.0 0.6 1.0 1\n"
    "12.0 1.0 1025.0 1.19E-06\n";

// The factor names are compared as one string, so their order, their number and the absence of PB
// are checked together.
TEST(DragwiseFactors, PrintsEveryFactorOnceAndNoPBWithoutBulb) {
    ScratchDir dir("dragwise-factors");
    writeFile(dir / "IN", noBulb);
    const testsupport::Run r = runProgram({DRAGWISE_FACTORS}, dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::string names;
    // Takes the text before the first space of each line. The step to the next line needs a
    // newline at the end of every line: without one find gives npos, and npos + 1 wraps round to
    // 0.
    for (std::size_t at = 0; at < r.out.size(); at = r.out.find('\n', at) + 1)
        names += r.out.substr(at, r.out.find(' ', at) - at) + " ";
    EXPECT_EQ(names, "T CP volume LR S iE 1+k1 c1 c2 c3 c5 c7 c15 c16 c17 lambda m1 m3 c4 ");
    EXPECT_NE(r.out.find("CP         0.612244904\n"), std::string::npos) << r.out;  // 0.6 / 0.98 in single
    // With no bulb area there is no bulb effect to reduce the wave resistance, so c2 is exactly 1.
    EXPECT_NE(r.out.find("c2         1\n"), std::string::npos) << r.out;
    // IN is the one entry expected; a report written to disk would make it two.
    EXPECT_EQ(dir.entryCount(), 1) << "wrote a file";
}

TEST(DragwiseFactors, ReadsTheFileNamed) {
    ScratchDir dir("dragwise-factors");
    writeFile(dir / "hull.IN", noBulb);
    // No IN lies in this directory, so a program that ignored its argument would fail to open its
    // input.
    const testsupport::Run r = runProgram({DRAGWISE_FACTORS, "hull.IN"}, dir.path);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("S          2500\n"), std::string::npos) << r.out;
}

TEST(DragwiseFactors, InputErrorNamesTheFileWithStatus2) {
    ScratchDir dir("dragwise-factors");
    testsupport::Run r = runProgram({DRAGWISE_FACTORS}, dir.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("IN: cannot open the file"), std::string::npos) << r.err;
    EXPECT_EQ(dir.entryCount(), 0) << "created IN";

    // The file now opens but ends inside its first group, after three of ten values, so this
    // reaches the reading fault rather than the opening one.
    writeFile(dir / "IN", "100.0 16.0 8.0\n");
    r = runProgram({DRAGWISE_FACTORS}, dir.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("IN"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

// ABT = 4 has the root 2, so 0.31 times it adds 0.62 to TF = 5; taking off hB = 6 leaves -0.38.
// The values read without fault, hence status 1 and not the 2 of an input error.
TEST(DragwiseFactors, NegativeBulbFactorStopsWithStatus1) {
    ScratchDir dir("dragwise-factors");
    // The bulb centre hB = 6 m lies above TF + 0.31 sqrt(ABT) = 5.62 m.
    writeFile(dir / "IN",
              "100.0 16.0 8.0 5.0 5.0 0.0 0.6 0.98 0.75 0.0\n"
              "0.0 0.0 4.0 6.0 0.0 0.0 1\n"
              "0.0 2500.0 20.0 4.0 0.6 1.0 1\n"
              "12.0 1.0 1025.0 1.19E-06\n");
    const testsupport::Run r = runProgram({DRAGWISE_FACTORS}, dir.path);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Check data for HB, TF and ABT."), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST(DragwiseFactors, HelpAndUsageErrors) {
    ScratchDir dir("dragwise-factors");
    testsupport::Run r = runProgram({DRAGWISE_FACTORS, "--help"}, dir.path);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("usage: dragwise-factors [FILE]"), std::string::npos) << r.out;
    // An unknown option and a second file name are both refused with the usage on standard error,
    // whereas --help puts it on standard output.
    for (const auto& argv : {std::vector<std::string>{DRAGWISE_FACTORS, "-x"},
                             std::vector<std::string>{DRAGWISE_FACTORS, "IN", "OUT"}}) {
        r = runProgram(argv, dir.path);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: dragwise-factors [FILE]"), std::string::npos) << r.err;
    }
    EXPECT_EQ(dir.entryCount(), 0);
}

}  // namespace
