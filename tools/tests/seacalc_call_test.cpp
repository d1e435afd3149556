// seacalc-call's command line and its calls under a descriptor limit: a
// usage error (status 2) touches nothing, numbers are taken as strtod reads
// them, and a call whose messages cannot be captured or whose files cannot
// be opened never ends in status 0. Its calls and --check are tested with the
// library, in seacalc/frame/tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;

using testsupport::readFile;
using testsupport::writeFile;

std::string example(const std::string& name) { return readFile(fs::path(SEACALC_EXAMPLES) / name); }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct ArgumentCase {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* out;  // the whole of standard output
    const char* err;  // part of standard error
};

class SeacalcCallArguments : public testing::TestWithParam<ArgumentCase> {};
void PrintTo(const ArgumentCase& c, std::ostream* os) {
    *os << c.what << ":";
    for (const std::string& arg : c.args) *os << " " << arg;
}

// Run where the examples' TMP.txt and TMP1.tsk lie: a usage error or a mode
// that is not called leaves the directory as it was.
TEST_P(SeacalcCallArguments, StatusAndMessage) {
    const ArgumentCase& c = GetParam();
    testsupport::ScratchDir dir("seacalc-call-args");
    writeFile(dir / "TMP.txt", example("TMP.txt"));
    writeFile(dir / "TMP1.tsk", example("TMP1.tsk"));
    const auto before = dir.contents();
    std::vector<std::string> argv{SEACALC_CALL};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const testsupport::Run run = testsupport::runProgram(argv, dir.path);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_TRUE(contains(run.err, c.err)) << run.err;
    if (c.status != 0) {
        EXPECT_EQ(dir.contents(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeacalcCallArguments,
    testing::Values(
        ArgumentCase{"check_C_without_value", {"--check", "-C"}, 2, "", "seacalc-call: -C needs a value\n"},
        ArgumentCase{"check_C_empty", {"--check", "-C", ""}, 2, "", "seacalc-call: -C needs a value\n"},
        ArgumentCase{"C_without_value", {"-C"}, 2, "", "seacalc-call: -C needs a value\n"},
        // an empty directory would have been the working directory
        ArgumentCase{"C_empty", {"-C", "", "hcresist", "15"}, 2, "", "seacalc-call: -C needs a value\n"},
        ArgumentCase{"lib_without_value", {"--lib"}, 2, "", "seacalc-call: --lib needs a value\n"},
        ArgumentCase{"lib_empty", {"--lib", "", "hcresist", "15"}, 2, "", "seacalc-call: --lib needs a value\n"},
        ArgumentCase{"lib_empty_before_check", {"--lib", "", "--check"}, 2, "",
                     "seacalc-call: --lib needs a value\n"},
        ArgumentCase{"export_empty", {""}, 2, "", "seacalc-call: no export \"\"\n"},
        ArgumentCase{"number_empty", {"adderr", "", "1"}, 2, "", "seacalc-call: \"\" is not a number\n"},
        ArgumentCase{"speed_empty", {"hcresist", ""}, 2, "", "seacalc-call: \"\" is not a number\n"},
        ArgumentCase{"integer_empty", {"adder", "1", ""}, 2, "", "seacalc-call: adder takes two 32-bit integers\n"},
        ArgumentCase{"check_speed_empty", {"--check", ""}, 2, "", "seacalc-call: \"\" is not a number\n"},
        ArgumentCase{"overflow", {"adderr", "1e400", "0"}, 2, "", "seacalc-call: \"1e400\" is not a number\n"},
        // an underflow is the nearest double, zero or subnormal, as the host would pass it
        ArgumentCase{"underflow_to_zero", {"adderr", "1e-400", "0"}, 0, "0\n", ""},
        ArgumentCase{"underflow_to_subnormal", {"adderr", "1e-320", "0"}, 0, "9.9998886718268301e-321\n", ""},
        ArgumentCase{"mode_underflow", {"hcpropel", "1e-400"}, 1, "",
                     "seacalc-call: hcpropel takes the task 1, 2 or 3, given 1e-400; not called\n"}),
    [](const testing::TestParamInfo<ArgumentCase>& i) { return std::string(i.param.what); });

// seacalc-call under a real limit on open descriptors: too few to capture
// the library's messages, to open the input or to write the results. A call
// either completes with every result file or ends in status 1 with its
// reason; it never reports success for a message it could not see.
TEST(SeacalcCallDescriptors, NoDescriptorFreeIsNeverSuccess) {
    // The sanitizers' runtimes open descriptors of their own (the leak check
    // at exit, the test of a pointer's memory through a pipe), which this
    // test takes away: their own faults would stand in for the program's.
    if (SANITIZED) GTEST_SKIP() << "the sanitizers need the descriptors that this test takes";
    struct Call {
        const char* input;
        std::vector<std::string> args;
        std::vector<std::string> results;
    };
    const Call calls[] = {
        {"TMP.txt",
         {"hcresist", "15"},
         {"resist.dat", "resist1.txt", "resist2.txt", "resist3.txt", "resist4.txt", "res_Pro.dat"}},
        {"TMP1.tsk", {"hcpropel", "1"}, {"RES1.tsk", "vint1.dat"}},
        {"TMPke.txt", {"hcexfact", "7.5", "0.0028"}, {}},
    };
    for (const Call& c : calls) {
        for (int limit = 4; limit <= 10; ++limit) {
            testsupport::ScratchDir dir("seacalc-call-fds");
            writeFile(dir / c.input, example(c.input));
            // Descriptors the test process left open are closed first: the
            // call starts with standard input, output and error only.
            const std::string script = "for fd in 3 4 5 6 7 8 9; do eval \"exec $fd>&-\"; done; ulimit -n " +
                                       std::to_string(limit) + " && exec \"$0\" \"$@\"";
            std::vector<std::string> argv{"/bin/sh", "-c", script, SEACALC_CALL};
            argv.insert(argv.end(), c.args.begin(), c.args.end());
            const testsupport::Run run = testsupport::runProgram(argv, dir.path);
            const std::string what = c.args[0] + " under ulimit -n " + std::to_string(limit);
            if (limit == 5) {
                EXPECT_EQ(run.status, 1) << what;
                EXPECT_TRUE(contains(run.err, "seacalc-call: cannot capture the library's messages: Too many open files"))
                    << what << ": " << run.err;
            }
            if (run.status == 0) {
                EXPECT_EQ(run.err, "") << what;
                for (const std::string& name : c.results) EXPECT_TRUE(fs::exists(dir / name)) << what << ": " << name;
                continue;
            }
            EXPECT_EQ(run.status, 1) << what << "\n" << run.out << run.err;
            EXPECT_TRUE(contains(run.err, "seacalc-call: ")) << what << ": " << run.err;
            for (const std::string& name : c.results) EXPECT_FALSE(fs::exists(dir / name)) << what << ": " << name;
            EXPECT_EQ(readFile(dir / c.input), example(c.input)) << what;
        }
    }
}

}  // namespace
