// The library's export table and the arithmetic exports, bound at run time as
// a host binds them, and every export called through seacalc-call.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "seacalc/frame/export_names.h"
#include "seacalc/seacalc.h"
#include "tests/support/files.h"
#include "tests/support/library.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"
#include "tests/support/seacalc_call.h"

namespace {

namespace fs = std::filesystem;

using testsupport::readFile;
using testsupport::writeFile;

// Opens the built library at run time instead of linking to it, so a name resolves only if the
// dynamic symbol table really holds it. bind gives null for a name that is not there, which the
// tests below use both ways.
struct Library : testsupport::Library {
    Library() : testsupport::Library(SEACALC_LIBRARY) {}
    void* bind(const char* name) const { return symbol(name); }
};

// The plain name is checked against null first, because two failed lookups would otherwise compare
// equal and pass.
TEST(Exports, BothNamesBindToOneFunction) {
    Library lib;
    ASSERT_TRUE(lib.loaded()) << lib.error();
    for (const SeacalcExportName& n : seacalcExportNames) {
        void* plain = lib.bind(n.plain);
        EXPECT_NE(plain, nullptr) << n.plain;
        EXPECT_EQ(lib.bind(n.decorated), plain) << n.decorated;
    }
}

// The dynamic symbol table defines the ten names and nothing else.
TEST(Exports, NothingElseIsExported) {
    Library lib;
    ASSERT_TRUE(lib.loaded()) << lib.error();
    // The first two are the placeholders that exports.cpp links with; they must be gone once the
    // build has renamed them to the "@" form. The rest are mangled C++ names, which a host must
    // not be able to bind.
    for (const char* hidden : {"_adder_12", "_hcresist_8", "_Z13hcresistEntryd", "_Z4COEFR10HullRecord",
                               "_Z7SFINEX1iPKfS0_f", "_ZN6common10fixedFieldEdii"})
        EXPECT_EQ(lib.bind(hidden), nullptr) << hidden;
    testsupport::ScratchDir dir;
    // If nm cannot be started, the exception is swallowed and the output stays empty, which leads
    // to the skip below instead of a failure.
    testsupport::Run nm;
    try {
        nm = testsupport::runProgram({"nm", "-D", "--defined-only", SEACALC_LIBRARY}, dir.path);
    } catch (const std::system_error&) {
    }
    std::set<std::string> defined;
    std::istringstream lines(nm.out);
    // The symbol name is the last field of an nm line. On a line without a blank, npos + 1 wraps
    // to 0 and the whole line is taken.
    for (std::string line; std::getline(lines, line);) defined.insert(line.substr(line.find_last_of(' ') + 1));
    if (nm.status != 0 || defined.empty()) GTEST_SKIP() << "no nm on this machine";
    std::set<std::string> expected;
    for (const SeacalcExportName& n : seacalcExportNames) expected.insert(n.plain), expected.insert(n.decorated);
    // Comparing whole sets catches an export that is missing as well as one too many.
    EXPECT_EQ(defined, expected);
}

TEST(Exports, AdderWrapsAround) {
    Library lib;
    // The smallest 32-bit value is written as -2147483647 - 1, since 2147483648 does not fit an
    // int before the minus sign applies. The cases cross the limit in both directions: 2147483647
    // + 1 becomes the smallest value, and the smallest value twice becomes 0.
    struct Case {
        int32_t a, b, sum;
    } cases[] = {
        {2, 3, 5}, {-7, 3, -4}, {2147483647, 1, -2147483647 - 1}, {-2147483647 - 1, -1, 2147483647},
        {-2147483647 - 1, -2147483647 - 1, 0},
    };
    // Entry 0 of the table must stay adder, since the cast below fixes its signature. Reordering
    // export_list.h would call another function through the wrong type.
    for (const SeacalcExportName& n : {seacalcExportNames[0]}) {
        for (const char* name : {n.plain, n.decorated}) {
            auto adder = reinterpret_cast<void (*)(int32_t, int32_t, int32_t*)>(lib.bind(name));
            ASSERT_NE(adder, nullptr);
            for (const Case& c : cases) {
                // No case sums to 12345, so a call that stores nothing is noticed.
                int32_t sum = 12345;
                adder(c.a, c.b, &sum);
                EXPECT_EQ(sum, c.sum) << name << " " << c.a << " + " << c.b;
            }
        }
    }
}

TEST(Exports, AdderrAddsInDoublePrecision) {
    Library lib;
    for (const char* name : {"adderr", "_adderr@20"}) {
        auto adderr = reinterpret_cast<void (*)(double, double, double*)>(lib.bind(name));
        ASSERT_NE(adderr, nullptr);
        double sum = 0;
        adderr(0.1, 0.2, &sum);
        // The exact double result is expected, and it differs from the sum in single precision.
        // The pair of 1e308 then shows that overflow gives infinity.
        EXPECT_EQ(sum, 0.30000000000000004);
        EXPECT_NE(sum, double(0.1f + 0.2f));
        adderr(1e308, 1e308, &sum);
        EXPECT_EQ(sum, HUGE_VAL);
    }
}

// A null result address stores nothing and does not bring the host down; the
// external-factor call still reads and deletes its input.
TEST(Exports, NullResultAddress) {
    Library lib;
    ASSERT_TRUE(lib.loaded()) << lib.error();
    // These two calls have no result to compare; surviving them is the test.
    reinterpret_cast<void (*)(int32_t, int32_t, int32_t*)>(lib.bind("adder"))(1, 2, nullptr);
    reinterpret_cast<void (*)(double, double, double*)>(lib.bind("_adderr@20"))(0.1, 0.2, nullptr);
    testsupport::ScratchDir dir;
    writeFile(dir / "TMPke.txt", readFile(std::string(SEACALC_EXAMPLES) + "/TMPke.txt"));
    {
        // The export opens "TMPke.txt" relative to the working directory of the process, here the
        // test itself, so the call has to run inside the scratch directory.
        testsupport::WorkingDirectory in(dir.path);
        reinterpret_cast<void (*)(double, double, double*)>(lib.bind("hcexfact"))(7.5, 450, nullptr);
    }
    EXPECT_FALSE(fs::exists(dir / "TMPke.txt"));
}

// Every export under both names through the host tool.
TEST(SeacalcCall, CallsEveryExportByEitherName) {
    testsupport::ScratchDir dir;
    // Only the input of hcresist is supplied. It is kept by the call, so both names can use it,
    // while hcexfact and hcpropel are expected to fail for want of theirs.
    writeFile(dir / "TMP.txt", readFile(std::string(SEACALC_EXAMPLES) + "/TMP.txt"));
    for (const SeacalcExportName& n : seacalcExportNames) {
        for (const char* name : {n.plain, n.decorated}) {
            const std::string call(name);
            testsupport::Run run;
            int status = 0;  // the calls that fail on a missing input file: 1
            // "adderr" also contains "adder", so the longer name has to be tested first.
            if (call.find("adderr") != std::string::npos) {
                run = testsupport::callExport(dir.path, {call, "0.1", "0.2"});
                EXPECT_EQ(run.out, "0.30000000000000004\n");
                EXPECT_EQ(run.err, "");
            } else if (call.find("adder") != std::string::npos) {
                run = testsupport::callExport(dir.path, {call, "2147483647", "1"});
                EXPECT_EQ(run.out, "-2147483648\n");
                EXPECT_EQ(run.err, "");
            } else if (call.find("hcresist") != std::string::npos) {
                // Removed before each run, so the file left by the plain name cannot satisfy the
                // check for the decorated one.
                fs::remove(dir / "resist.dat");
                run = testsupport::callExport(dir.path, {call, "15"});
                EXPECT_EQ(run.out.substr(0, 10), "L,B,Tf,Ta ");
                EXPECT_EQ(readFile(dir / "resist.dat").size(), 5u * 62);
                EXPECT_EQ(run.err, "");
            } else if (call.find("hcexfact") != std::string::npos) {
                // No "TMPke.txt": an input error, and the result line is printed.
                run = testsupport::callExport(dir.path, {call, "7.5", "450"});
                EXPECT_EQ(run.out.back(), '\n');
                EXPECT_NE(run.err, "");
                status = 1;
            } else {
                // The message may come on either stream, so the two are joined.
                run = testsupport::callExport(dir.path, {call, "1"});  // no task file: reported on the console
                EXPECT_NE(run.out + run.err, "");
                status = 1;
            }
            EXPECT_EQ(run.status, status) << name << ": " << run.err;
        }
    }
}

// The help names every export of the list under both of its names.
TEST(SeacalcCall, HelpListsEveryExport) {
    testsupport::ScratchDir dir;
    const testsupport::Run help = testsupport::callExport(dir.path, {"--help"});
    EXPECT_EQ(help.status, 0);
    // The blanks around the name keep "adder" from being found inside "adderr".
    for (const SeacalcExportName& n : seacalcExportNames)
        for (const std::string name : {n.plain, n.decorated})
            EXPECT_NE(help.out.find(" " + name + " "), std::string::npos) << name;
}

TEST(SeacalcCall, UsageErrors) {
    testsupport::ScratchDir dir;
    // A command line that cannot be understood ends with 2, a sound one whose library cannot be
    // loaded with 1. "_hcresist@12" carries the wrong byte count and so names no export, and
    // 2147483648 is one above the largest 32-bit integer.
    struct Case {
        const char* args;
        int status;
        const char* firstLine;
    } cases[] = {
        {"", 2, "seacalc-call: no export named"},
        {"hcresis 15", 2, "seacalc-call: no export \"hcresis\""},
        {"_hcresist@12 15", 2, "seacalc-call: no export \"_hcresist@12\""},
        {"hcresist", 2, "seacalc-call: hcresist takes 1 number, given 0"},
        {"adder 1 2 3", 2, "seacalc-call: adder takes 2 numbers, given 3"},
        {"adder 2147483648 1", 2, "seacalc-call: adder takes two 32-bit integers"},
        {"adder 1.5 1", 2, "seacalc-call: adder takes two 32-bit integers"},
        {"adderr 0.1 x", 2, "seacalc-call: \"x\" is not a number"},
        {"--frobnicate adder 1 2", 2, "seacalc-call: unknown option --frobnicate"},
        {"--lib", 2, "seacalc-call: --lib needs a value"},
        {"--lib /nonexistent/libseacalc.so adder 1 2", 1, "seacalc-call: cannot load /nonexistent/libseacalc.so: "},
    };
    for (const Case& c : cases) {
        const testsupport::Run run = testsupport::callExport(dir.path, testsupport::words(c.args));
        EXPECT_EQ(run.status, c.status) << c.args;
        // Only the beginning is compared, because text may follow it, such as the reason after
        // "cannot load".
        EXPECT_EQ(run.err.substr(0, std::string(c.firstLine).size()), c.firstLine) << c.args;
        EXPECT_EQ(run.out, "") << c.args;
    }
    // -C into a directory that does not exist.
    const testsupport::Run run =
        testsupport::runProgram({SEACALC_CALL, "-C", (dir / "missing").string(), "adder", "1", "2"}, dir.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err, "");
}

TEST(SeacalcCall, LibraryChosenByPath) {
    testsupport::ScratchDir dir;
    // The negative numbers must be taken as arguments of adder and not as options.
    const testsupport::Run ok = testsupport::callExport(dir.path, {"--lib", SEACALC_LIBRARY, "adder", "-5", "-3"});
    EXPECT_EQ(ok.out, "-8\n");
}

}  // namespace
