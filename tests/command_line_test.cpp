// The command line of the three programs a user runs at a terminal: usage,
// version and refused arguments, each run in a scratch directory holding an
// input file and an earlier report that must stay exactly as they were.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

struct Program {
    const char* name;
    const char* path;
    const char* input;    // the input file it reads
    const char* example;  // an example of that file
};

const Program programs[] = {
    {"turnwise", TURNWISE_EXE, "INM", NAVCALC_EXAMPLES "/turnwise/INM"},
    {"dragwise", DRAGWISE_EXE, "IN", NAVCALC_EXAMPLES "/dragwise/IN"},
};

enum class Stream { Out, Err };

struct ArgumentCase {
    const char* args;  // blank-separated
    int status;
    Stream usageOn;     // where the usage goes
    const char* first;  // the first line printed
};

const ArgumentCase argumentCases[] = {
    {"--help", 0, Stream::Out, "usage: "},
    {"-h", 0, Stream::Out, "usage: "},
    {"--version", 0, Stream::Out, "@ "},
    {"foo", 2, Stream::Err, "@: unknown argument \"foo\""},
    {"-", 2, Stream::Err, "@: unknown argument \"-\""},
    {"--HELP", 2, Stream::Err, "@: unknown argument \"--HELP\""},
    {"--help --version", 2, Stream::Err, "@: takes at most one argument, given 2"},
    {"--check extra", 2, Stream::Err, "@: takes at most one argument, given 2"},
};

// Three whole numbers separated by points, as "1.0.0".
bool isVersion(const std::string& v) {
    int numbers = 0;
    bool digit = false;
    for (char c : v) {
        if (c >= '0' && c <= '9') {
            numbers += !digit;
            digit = true;
        } else if (c == '.' && digit) {
            digit = false;
        } else {
            return false;
        }
    }
    return digit && numbers == 3;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// "@" stands for the program's name.
std::string named(std::string text, const char* program) {
    const size_t at = text.find('@');
    if (at != std::string::npos) text.replace(at, 1, program);
    return text;
}

TEST(CommandLine, ArgumentsAreAnsweredWithoutTouchingAFile) {
    for (const Program& p : programs) {
        for (const ArgumentCase& c : argumentCases) {
            testsupport::ScratchDir dir("command-line");
            writeFile(dir / p.input, readFile(p.example));
            writeFile(dir / "OUT", "an earlier report\r\n");
            const auto before = dir.contents();
            std::vector<std::string> argv{p.path};
            for (const std::string& w : testsupport::words(c.args)) argv.push_back(w);
            // No standard input: a run would end its pause at once and write OUT.
            const testsupport::Run run = testsupport::runProgram(argv, dir.path);
            const std::string label = std::string(p.name) + " " + c.args;
            EXPECT_EQ(run.status, c.status) << label;
            const std::string& shown = c.usageOn == Stream::Out ? run.out : run.err;
            EXPECT_EQ(firstLine(shown).substr(0, named(c.first, p.name).size()), named(c.first, p.name)) << label;
            EXPECT_EQ(c.usageOn == Stream::Out ? run.err : run.out, "") << label;
            if (c.status != 0 || std::string(c.args) != "--version") {
                EXPECT_NE(shown.find("Exit status"), std::string::npos) << label;
            }
            EXPECT_EQ(dir.contents(), before) << label;
        }
    }
}

// Usage says what is read and written and where the layouts are documented.
TEST(CommandLine, UsageNamesTheFilesAndTheirDocument) {
    for (const Program& p : programs) {
        testsupport::ScratchDir dir("command-line");
        const std::string usage = testsupport::runProgram({p.path, "--help"}, dir.path).out;
        EXPECT_NE(usage.find(std::string("Reads ") + p.input + " "), std::string::npos) << p.name;
        EXPECT_NE(usage.find("report OUT"), std::string::npos) << p.name;
        EXPECT_NE(usage.find("docs/files.md"), std::string::npos) << p.name;
        EXPECT_EQ(dir.entryCount(), 0) << p.name;
    }
}

// One version for the project, the same in every program and the tool.
TEST(CommandLine, OneVersionEverywhere) {
    testsupport::ScratchDir dir("command-line");
    std::string version;
    for (const char* path : {TURNWISE_EXE, DRAGWISE_EXE, SEACALC_CALL}) {
        const testsupport::Run run = testsupport::runProgram({path, "--version"}, dir.path);
        ASSERT_EQ(run.status, 0) << path;
        const std::string line = firstLine(run.out);
        const std::string v = line.substr(line.find(' ') + 1);
        EXPECT_TRUE(isVersion(v)) << line;
        if (version.empty()) version = v;
        EXPECT_EQ(v, version) << path;
    }
    EXPECT_EQ(version, NAVCALC_VERSION);
}

}  // namespace
