// The commented examples under examples/: each input file there carries a
// note after the values of its lines, and examples/<deliverable>/bare/ holds
// the same values as the host writes them. Each pair is run through the real
// program or library export in two scratch directories; the results must be
// the same, byte for byte, as must the console and the exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/exchange.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"
#include "tests/support/seacalc_call.h"

namespace {

namespace fs = std::filesystem;

using common::exchange::setFiles;
using testsupport::readFile;
using testsupport::Run;
using testsupport::ScratchDir;
using testsupport::words;
using testsupport::writeFile;

struct ExampleCase {
    const char* name;
    const char* deliverable;           // folder under examples/
    const char* input;                 // the input file, by the name it is read under
    const char* program;               // a program, or null for a library call
    const char* call;                  // the export and its numbers
    std::vector<std::string> results;  // the files the run writes
};

void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.name; }

const ExampleCase cases[] = {
    {"turnwise", "turnwise", "INM", TURNWISE_EXE, "", setFiles("turnwise")},
    {"dragwise", "dragwise", "IN", DRAGWISE_EXE, "", setFiles("dragwise")},
    {"hcresist", "seacalc", "TMP.txt", nullptr, "hcresist 15", setFiles("hcresist")},
    {"hcexfact", "seacalc", "TMPke.txt", nullptr, "hcexfact 7.5 0.0028", {}},
    {"hcpropel1", "seacalc", "TMP1.tsk", nullptr, "hcpropel 1", setFiles("hcpropel 1")},
    {"hcpropel2", "seacalc", "TMP2.tsk", nullptr, "hcpropel 2", setFiles("hcpropel 2")},
    {"hcpropel3", "seacalc", "TMP3.tsk", nullptr, "hcpropel 3", setFiles("hcpropel 3")},
};

// Runs the case in dir on a copy of the example file; the programs' pause is
// answered with one Return.
Run runCase(const ExampleCase& c, const fs::path& example, const ScratchDir& dir) {
    writeFile(dir / c.input, readFile(example));
    if (c.program) return testsupport::runProgram({c.program}, dir.path, "\n");
    return testsupport::callExport(dir.path, words(c.call));
}

class CommentedExample : public testing::TestWithParam<ExampleCase> {};

TEST_P(CommentedExample, GivesTheResultsOfTheBareValues) {
    const ExampleCase& c = GetParam();
    const fs::path folder = fs::path(NAVCALC_EXAMPLES) / c.deliverable;
    const fs::path commented = folder / c.input, bare = folder / "bare" / c.input;
    ASSERT_TRUE(fs::is_regular_file(commented)) << commented;
    ASSERT_TRUE(fs::is_regular_file(bare)) << bare;
    // The notes are there to be tested: the two files must differ.
    ASSERT_NE(readFile(commented), readFile(bare)) << commented << " carries no notes";

    ScratchDir withNotes("examples-commented"), plain("examples-bare");
    const testsupport::Run a = runCase(c, commented, withNotes), b = runCase(c, bare, plain);
    EXPECT_EQ(a.status, 0) << a.out << a.err;
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.err, b.err);
    for (const std::string& r : c.results) {
        ASSERT_TRUE(fs::exists(withNotes / r)) << r << " not written\n" << a.out << a.err;
        EXPECT_FALSE(readFile(withNotes / r).empty()) << r;
        EXPECT_EQ(readFile(withNotes / r), readFile(plain / r)) << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, CommentedExample, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<ExampleCase>& i) { return std::string(i.param.name); });

// Every example input has its bare counterpart and a case above, so that a
// new example cannot escape the comparison.
TEST(CommentedExample, EveryExampleIsCompared) {
    std::vector<std::string> compared;
    for (const ExampleCase& c : cases) compared.push_back(std::string(c.deliverable) + "/" + c.input);
    for (const char* deliverable : {"turnwise", "dragwise", "seacalc"}) {
        const fs::path folder = fs::path(NAVCALC_EXAMPLES) / deliverable;
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            if (!e.is_regular_file()) continue;
            const std::string file = std::string(deliverable) + "/" + e.path().filename().string();
            EXPECT_NE(std::find(compared.begin(), compared.end(), file), compared.end()) << file << " has no case";
            EXPECT_TRUE(fs::is_regular_file(folder / "bare" / e.path().filename())) << file << " has no bare copy";
        }
    }
}

}  // namespace
