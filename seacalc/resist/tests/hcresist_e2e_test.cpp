// hcresist through the library as the host calls it (tools/seacalc-call), in
// a scratch working directory. The expected result files were written by
// tests/reference/hcresist.py, an independent single-precision working of
// the method and of the general(12,5) fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/exchange.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"
#include "tests/support/seacalc_call.h"

namespace {

namespace fs = std::filesystem;

using testsupport::callExport;
using testsupport::readFile;
using testsupport::ScratchDir;
using testsupport::writeFile;

const std::vector<std::string> results = common::exchange::setFiles("hcresist");

std::string data(const std::string& name) { return readFile(std::string(SEACALC_TESTDATA) + "/" + name); }

void expectResults(const ScratchDir& dir, const std::string& ship, const std::string& expected = "expected") {
    for (const std::string& r : results) {
        ASSERT_TRUE(fs::exists(dir / r)) << r;
        EXPECT_EQ(readFile(dir / r), data(ship + "/" + expected + "/" + r)) << ship << " " << r;
    }
}

struct Ship {
    const char* name;
    const char* speed;
    const char* expected;
};

// With bulb and transom (Rtr at the lower speeds); without bulb, transom and
// wetted surface; a fast twin-screw hull across the three wave regimes with
// a rough hull; CB 0.8 with CM 1.0, a prismatic coefficient of exactly 0.8
// (c16 by its upper form). At 21.3 knots the friction coefficient of the fifth speed
// shows that the Reynolds number is not rounded to single precision.
TEST(HcresistEndToEnd, WholeResultFiles) {
    for (const Ship& ship : {Ship{"bulb_transom", "22", "expected"}, Ship{"bulb_transom", "21.3", "expected-21.3"},
                             Ship{"no_bulb", "15", "expected"}, Ship{"fast_twin", "25", "expected"},
                             Ship{"cp_08", "15", "expected"}}) {
        ScratchDir dir;
        const std::string tmp = data(std::string(ship.name) + "/TMP.txt");
        writeFile(dir / "TMP.txt", tmp);
        const testsupport::Run run = callExport(dir.path, {"hcresist", ship.speed});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        expectResults(dir, ship.name, ship.expected);
        EXPECT_EQ(readFile(dir / "TMP.txt"), tmp);
    }
}

TEST(HcresistEndToEnd, EchoOnStandardOutput) {
    ScratchDir dir;
    writeFile(dir / "TMP.txt", data("bulb_transom/TMP.txt"));
    const testsupport::Run run = callExport(dir.path, {"_hcresist@8", "22"});
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "L,B,Tf,Ta 205 32 10 10");
    EXPECT_NE(run.out.find("\nVi= 7.9224377\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nBR,Rf,Rapp,Rw,Rb,Rtr,Ra "), std::string::npos);
}

// A second call replaces every file, also by shorter (here empty) ones.
TEST(HcresistEndToEnd, SecondCallReplacesAllSixFiles) {
    ScratchDir dir;
    writeFile(dir / "TMP.txt", data("bulb_transom/TMP.txt"));
    ASSERT_EQ(callExport(dir.path, {"hcresist", "15"}).status, 0);
    ASSERT_NE(readFile(dir / "resist.dat"), data("bulb_transom/expected/resist.dat"));
    ASSERT_EQ(callExport(dir.path, {"hcresist", "22"}).status, 0);
    expectResults(dir, "bulb_transom");
    ASSERT_EQ(callExport(dir.path, {"hcresist", "0"}).status, 0);
    for (const std::string& r : results) {
        EXPECT_TRUE(fs::exists(dir / r));
        EXPECT_EQ(readFile(dir / r), "") << r;
    }
}

TEST(HcresistEndToEnd, InputErrorLeavesEarlierResults) {
    const std::string good = data("bulb_transom/TMP.txt");
    struct Case {
        const char* what;
        bool present;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"missing", false, "", "hcresist: TMP.txt: cannot open the file: No such file or directory\n"},
        {"short", true, good.substr(0, good.find("0.5716")), "hcresist: TMP.txt: file ends after 7 of 22 values\n"},
        {"malformed", true, good.substr(0, good.find("1.188")) + "1.188e-6x\r\n10\r\n1\r\n1\r\n150\r\n0\r\n",
         "hcresist: TMP.txt line 17: \"1.188e-6x\" is not a number\n"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        // Into an empty directory: no result file appears.
        if (c.present) writeFile(dir / "TMP.txt", c.bytes);
        // The host tool says that the call did not complete.
        const std::string notCompleted = " did not complete: the library reported a fault (above)\n";
        testsupport::Run run = callExport(dir.path, {"hcresist", "22"});
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.err, std::string(c.message) + "seacalc-call: hcresist 22" + notCompleted) << c.what;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_EQ(dir.entryCount(), c.present ? 1 : 0) << c.what;  // no result or temporary file
        // After a good call: its results stay.
        writeFile(dir / "TMP.txt", good);
        ASSERT_EQ(callExport(dir.path, {"hcresist", "22"}).status, 0);
        if (c.present)
            writeFile(dir / "TMP.txt", c.bytes);
        else
            fs::remove(dir / "TMP.txt");
        run = callExport(dir.path, {"hcresist", "15"});
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.err, std::string(c.message) + "seacalc-call: hcresist 15" + notCompleted) << c.what;
        expectResults(dir, "bulb_transom");
        if (c.present) {
            EXPECT_EQ(readFile(dir / "TMP.txt"), c.bytes);
        }
    }
}

}  // namespace
