// dragwise --check in a scratch directory: the hull and the speeds of IN
// against the Holtrop and Mennen ranges, the exit statuses, the input errors
// as a run reports them, and no file written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

const std::string example = readFile(NAVCALC_EXAMPLES "/dragwise/IN");

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0, end;
    while ((end = text.find('\n', start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool hasLine(const std::string& text, const std::string& line) {
    for (const std::string& l : linesOf(text))
        if (l == line) return true;
    return false;
}

int countEnding(const std::string& text, const std::string& ending) {
    int n = 0;
    for (const std::string& l : linesOf(text))
        if (l.size() >= ending.size() && l.compare(l.size() - ending.size(), ending.size(), ending) == 0 &&
            l.find(" kn ") != std::string::npos)
            ++n;
    return n;
}

// The example with its fourth line (V1, dV, rho, nu) replaced.
std::string withSpeeds(const std::string& line4) {
    return example.substr(0, example.find("18.0 2.0")) + line4 + "\n";
}

struct CheckCase {
    const char* what;
    std::string in;
    int status;
    std::vector<std::string> lines;  // lines the table must hold
    int speedsInside, speedsOutside;
};

TEST(DragwiseCheck, HullAndSpeedsAgainstTheRanges) {
    const CheckCase cases[] = {
        {"example: fits three types, every speed inside", example, 0,
         {"  CP       0.5773  outside  inside   inside   inside   inside",
          "  L/B      6.3636  inside   outside  inside   inside   inside",
          "  B/T      3.2353  outside  outside  inside   inside   inside",
          "The hull fits: C container ships, destroyer types; D cargo liners; E ro-ro ships, car ferries",
          "  32.000 kn     0.4443    0.45  inside",
          "  w       0.2720 to   0.2745  inside   (ships: 0.0 to 0.5)"},
         8, 0},
        {"example at higher speeds, all below Fn 0.45", withSpeeds("25.0 1.0 1025.9 1.18831E-06"), 0,
         {"  31.000 kn     0.4304    0.45  inside", "  32.000 kn     0.4443    0.45  inside"}, 8, 0},
        // The factors' smallest and largest values, whatever the order of the speeds.
        {"falling speeds", withSpeeds("32.0 -2.0 1025.9 1.18831E-06"), 0,
         {"  32.000 kn     0.4443    0.45  inside", "  18.000 kn     0.2499    0.45  inside",
          "  w       0.2720 to   0.2745  inside   (ships: 0.0 to 0.5)",
          "  etaH    1.0972 to   1.1010  inside   (ships: 0.9 to 1.5)"},
         8, 0},
        // 32.4117241 kn on 140 m is Fn 0.45 in single precision: the limit
        // belongs to the range; the next speed is above the sample.
        {"a speed at exactly Fn 0.45", withSpeeds("32.4117241 0.01 1025.9 1.18831E-06"), 1,
         {"  32.412 kn     0.4500    0.45  inside", "  32.422 kn     0.4501    0.45  above the sample, interpolated"},
         1, 0},
        {"speeds falling through zero", withSpeeds("6 -2 1025.9 1.18831E-06"), 3,
         {"  speed 4 of the table (V1 + 3 dV) = 0 kn: not above 0; it must be greater than 0",
          "  2.000 kn      0.0278    0.45  inside", "  0.000 kn      0.0000    0.45  not physical"},
         3, 0},
        // The first speed of the table is named as the others are.
        {"a first speed of zero", withSpeeds("0 2 1025.9 1.18831E-06"), 3,
         {"  speed 1 of the table (V1 + 0 dV) = 0 kn: not above 0; it must be greater than 0"}, -1, 0},
        {"example beyond Fn 0.45", withSpeeds("30.0 1.0 1025.9 1.18831E-06"), 1,
         {"  33.000 kn     0.4582    0.45  above the sample, interpolated"}, 3, 0},
        // L/B 5.1, B/T 3.2 and CP 0.85 exactly: the limits of the tankers.
        // Its conventional stern with CM 1 gives the afterbody a CP1 near 1:
        // a wake fraction and hull efficiency no ship has.
        {"on the limits of one type", "51 10 5 3.125 3.125 0 0.85 1 0.9 0\n0 0 0 0 0 0 1\n0 0 0 2 0.5 1 1\n3 1 1025 1.19E-06\n",
         1, {"  w       0.6982 to   0.7305  outside  (ships: 0.0 to 0.5)",
             "  etaH    2.6130 to   2.9264  outside  (ships: 0.9 to 1.5)",
             "  t       0.2113 to   0.2113  inside   (ships: 0.0 to 0.4)",
             "  CP       0.8500  inside   outside  outside  outside  outside",
             "The hull fits: A tankers, bulk carriers", "  10.000 kn     0.2300    0.24  inside"},
         8, 0},
        {"on the limits of one type, faster", "51 10 5 3.125 3.125 0 0.85 1 0.9 0\n0 0 0 0 0 0 1\n0 0 0 2 0.5 1 1\n5 1 1025 1.19E-06\n",
         1, {"  11.000 kn     0.2530    0.24  outside"}, 6, 2},
        {"fits no type", readFile(DRAGWISE_TESTDATA "/twinscrew.IN"), 1,
         {"The hull fits no ship type: outside the data"}, 0, 3},
        // A run of this input stops on the square root of a negative number;
        // the check computes nothing of the method and neither stops nor waits.
        {"a negative-root stop of the run", readFile(DRAGWISE_TESTDATA "/stopbulbfactor.IN"), 0,
         {"  L/B      6.2500  inside   inside   inside   inside   inside",
          "  not computed: the run stops on the square root of a negative number (see a run's message)"},
         8, 0},
    };
    for (const CheckCase& c : cases) {
        testsupport::ScratchDir dir("dragwise-check");
        writeFile(dir / "IN", c.in);
        const auto before = dir.contents();
        const testsupport::Run run = testsupport::runProgram({DRAGWISE_EXE, "--check"}, dir.path);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.out;
        EXPECT_EQ(run.err, "") << c.what;
        for (const std::string& line : c.lines) EXPECT_TRUE(hasLine(run.out, line)) << c.what << ": " << line << "\n" << run.out;
        if (c.speedsInside >= 0) {
            EXPECT_EQ(countEnding(run.out, "  inside"), c.speedsInside) << c.what;
            EXPECT_EQ(countEnding(run.out, "  outside"), c.speedsOutside) << c.what;
        }
        EXPECT_EQ(dir.contents(), before) << c.what;
    }
}

// The input errors are those of a run, on standard error, with status 2; a
// missing IN is not created.
TEST(DragwiseCheck, InputErrorsAsARunReportsThem) {
    struct Case {
        const char* what;
        bool present;
        std::string in;
    } cases[] = {
        {"no IN", false, ""},
        {"empty", true, ""},
        {"short", true, example.substr(0, example.find("-1.2"))},
        {"not a number", true, example.substr(0, example.find("0.72")) + "0.7x2 0.05\n"},
        {"a code not an integer", true, "140 22 13 6.6 7 250 0.56 0.97 0.72 0.05\n0.04 0 12 2.8 10 10 1.5\n"},
    };
    for (const Case& c : cases) {
        testsupport::ScratchDir runDir("dragwise-run"), checkDir("dragwise-check");
        if (c.present) {
            writeFile(runDir / "IN", c.in);
            writeFile(checkDir / "IN", c.in);
        }
        const testsupport::Run run = testsupport::runProgram({DRAGWISE_EXE}, runDir.path, "\n");
        const auto before = checkDir.contents();
        const testsupport::Run check = testsupport::runProgram({DRAGWISE_EXE, "--check"}, checkDir.path);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(check.status, 2) << c.what;
        EXPECT_EQ(check.out, "") << c.what;
        EXPECT_NE(check.err, "") << c.what;
        EXPECT_EQ(check.err, run.out) << c.what;
        EXPECT_EQ(checkDir.contents(), before) << c.what;
    }
}

}  // namespace
