// hcresist through the library as the host calls it (tools/seacalc-call), in
// a scratch working directory. The expected result files were written by
// data/holtrop_reference.py, an independent numpy float32 working of the
// method and of the general(12,5) fields.
#include <gtest/gtest.h>

#include <string>

#include "seacalc/frame/tests/e2e.h"

namespace {

const char* const results[] = {"resist.dat", "resist1.txt", "resist2.txt", "resist3.txt", "resist4.txt", "res_Pro.dat"};

std::string data(const std::string& name) { return e2e::readFile(std::string(SEACALC_TESTDATA) + "/" + name); }

void expectResults(const e2e::ScratchDir& dir, const std::string& ship, const std::string& expected = "expected") {
    for (const char* r : results) {
        ASSERT_TRUE(e2e::fs::exists(dir / r)) << r;
        EXPECT_EQ(e2e::readFile(dir / r), data(ship + "/" + expected + "/" + r)) << ship << " " << r;
    }
}

struct Ship {
    const char* name;
    const char* speed;
    const char* expected;
};

// With bulb and transom (Rtr at the lower speeds); without bulb, transom and
// wetted surface; a fast twin-screw hull across the three wave regimes with
// a rough hull. At 21.3 knots the friction coefficient of the fifth speed
// shows that the Reynolds number is not rounded to single precision.
TEST(HcresistEndToEnd, WholeResultFiles) {
    for (const Ship& ship : {Ship{"bulb_transom", "22", "expected"}, Ship{"bulb_transom", "21.3", "expected-21.3"},
                             Ship{"no_bulb", "15", "expected"}, Ship{"fast_twin", "25", "expected"}}) {
        e2e::ScratchDir dir;
        const std::string tmp = data(std::string(ship.name) + "/TMP.txt");
        e2e::writeFile(dir / "TMP.txt", tmp);
        const e2e::Run run = e2e::call(dir, std::string("hcresist ") + ship.speed);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        expectResults(dir, ship.name, ship.expected);
        EXPECT_EQ(e2e::readFile(dir / "TMP.txt"), tmp);
    }
}

TEST(HcresistEndToEnd, EchoOnStandardOutput) {
    e2e::ScratchDir dir;
    e2e::writeFile(dir / "TMP.txt", data("bulb_transom/TMP.txt"));
    const e2e::Run run = e2e::call(dir, "_hcresist@8 22");
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "L,B,Tf,Ta 205 32 10 10");
    EXPECT_NE(run.out.find("\nVi= 7.9224377\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nBR,Rf,Rapp,Rw,Rb,Rtr,Ra "), std::string::npos);
}

// A second call replaces every file, also by shorter (here empty) ones.
TEST(HcresistEndToEnd, SecondCallReplacesAllSixFiles) {
    e2e::ScratchDir dir;
    e2e::writeFile(dir / "TMP.txt", data("bulb_transom/TMP.txt"));
    ASSERT_EQ(e2e::call(dir, "hcresist 15").status, 0);
    ASSERT_NE(e2e::readFile(dir / "resist.dat"), data("bulb_transom/expected/resist.dat"));
    ASSERT_EQ(e2e::call(dir, "hcresist 22").status, 0);
    expectResults(dir, "bulb_transom");
    ASSERT_EQ(e2e::call(dir, "hcresist 0").status, 0);
    for (const char* r : results) {
        EXPECT_TRUE(e2e::fs::exists(dir / r));
        EXPECT_EQ(e2e::readFile(dir / r), "") << r;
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
        {"missing", false, "", "hcresist: TMP.txt: cannot open the file\n"},
        {"short", true, good.substr(0, good.find("0.5716")), "hcresist: TMP.txt: file ends after 7 of 22 values\n"},
        {"malformed", true, good.substr(0, good.find("1.188")) + "1.188e-6x\r\n10\r\n1\r\n1\r\n150\r\n0\r\n",
         "hcresist: TMP.txt line 17: \"1.188e-6x\" is not a number\n"},
    };
    for (const Case& c : cases) {
        e2e::ScratchDir dir;
        // Into an empty directory: no result file appears.
        if (c.present) e2e::writeFile(dir / "TMP.txt", c.bytes);
        e2e::Run run = e2e::call(dir, "hcresist 22");
        EXPECT_EQ(run.status, 0) << c.what;
        EXPECT_EQ(run.err, c.message) << c.what;
        EXPECT_EQ(run.out, "") << c.what;
        size_t entries = 0;
        for (const auto& entry : e2e::fs::directory_iterator(dir.path)) ++entries, (void)entry;
        EXPECT_EQ(entries, c.present ? 1u : 0u) << c.what;  // no result or temporary file
        // After a good call: its results stay.
        e2e::writeFile(dir / "TMP.txt", good);
        ASSERT_EQ(e2e::call(dir, "hcresist 22").status, 0);
        if (c.present)
            e2e::writeFile(dir / "TMP.txt", c.bytes);
        else
            e2e::fs::remove(dir / "TMP.txt");
        run = e2e::call(dir, "hcresist 15");
        EXPECT_EQ(run.err, c.message) << c.what;
        expectResults(dir, "bulb_transom");
        if (c.present) {
            EXPECT_EQ(e2e::readFile(dir / "TMP.txt"), c.bytes);
        }
    }
}

}  // namespace
