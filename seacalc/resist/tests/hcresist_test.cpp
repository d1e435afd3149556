/*
 * Checks computeResistance in memory: a ship's record text and a design speed in knots go in, and
 * the outcome's result texts, console steps, notice and error are compared. No result file is
 * written, so a failure here lies in the calculation or formatting rather than in file handling.
 * Several tests cut fields out by character offset and therefore depend on columns 12 characters
 * wide. Others edit or cut the record text first to reach one particular case.
 */
#include "seacalc/resist/hcresist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"

using namespace seacalc;

namespace {

using testsupport::crlfLines;

std::string shipFile(const std::string& name) {
    return testsupport::readFile(std::string(SEACALC_TESTDATA) + "/" + name);
}


// Recovers the computed speeds from the console, where they have more digits than the four
// decimals of the result files. The prefix has five characters, leading space included, so the
// number starts at offset 5.
std::vector<float> echoedSpeeds(const common::ConsoleScript& console) {
    std::vector<float> v;
    for (const auto& step : console.steps)
        if (step.text.rfind(" Vi= ", 0) == 0) v.push_back(std::stof(step.text.substr(5)));
    return v;
}

// The speeds at 10 knots: vd = 5.14444 m/s, dv = vd / 10, accumulated from
// vd - 3 dv; the fourth falls a little below vd.
TEST(Hcresist, SpeedsAroundTenKnots) {
    const ResistOutcome out = computeResistance(shipFile("bulb_transom/TMP.txt"), 10.0);
    ASSERT_TRUE(out.ok) << out.error;
    const std::vector<std::string> curve = crlfLines(out.files[1]);
    const char* expected[] = {"  3.6011    ", "  4.1156    ", "  4.6300    ", "  5.1444    ", "  5.6589    "};
    ASSERT_EQ(curve.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(curve[i].substr(0, 12), expected[i]);
    const std::vector<float> v = echoedSpeeds(out.console);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[3], 5.1444392f);
    // Fails if the fourth speed is taken directly as vd instead of being reached by repeated
    // addition.
    EXPECT_LT(v[3], 5.1444397f);
    EXPECT_EQ(5.1444397f, static_cast<float>(10.0 * double(0.514444f)));
}

TEST(Hcresist, LineCountsAndZeroColumns) {
    const ResistOutcome out = computeResistance(shipFile("fast_twin/TMP.txt"), 25.0);
    ASSERT_TRUE(out.ok);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(crlfLines(out.files[i]).size(), 5u) << resistResultNames[i];
        // 60 characters are five fields of 12, and 24 are two.
        for (const std::string& l : crlfLines(out.files[i])) EXPECT_EQ(l.size(), i == 0 ? 60u : 24u);
    }
    const std::vector<std::string> pro = crlfLines(out.files[5]);
    ASSERT_EQ(pro.size(), 10u);
    // Each speed takes two lines, eight fields and then seven. Offset 12 of the second line is
    // thus position 8 + 2 = 10, and offset 72 is position 8 + 7 = 15.
    for (size_t i = 0; i < pro.size(); i += 2) {
        EXPECT_EQ(pro[i].size(), 96u);
        EXPECT_EQ(pro[i + 1].size(), 84u);
        EXPECT_EQ(pro[i + 1].substr(12, 12), "  0.0000    ");  // position 10
        EXPECT_EQ(pro[i + 1].substr(72, 12), "  0.0000    ");  // position 15
    }
}

TEST(Hcresist, UnitResistanceFactorRepeatsTheCurves) {
    std::string tmp = shipFile("no_bulb/TMP.txt");  // Ke = 1
    const ResistOutcome out = computeResistance(tmp, 15.0);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.files[2], out.files[1]);
    EXPECT_EQ(out.files[4], out.files[3]);
    EXPECT_NE(out.files[1], out.files[3]);
}

// Nu given as 10 (1e-5 m2/s): the Reynolds column is v L 100 000.
TEST(Hcresist, ReynoldsNumberFromViscosityInMillionths) {
    std::string tmp = shipFile("bulb_transom/TMP.txt");
    // The text 1.188 must occur in the ship's record: otherwise find returns npos and replace
    // throws.
    tmp.replace(tmp.find("1.188"), 5, "10");
    const ResistOutcome out = computeResistance(tmp, 10.0);
    ASSERT_TRUE(out.ok);
    const std::vector<std::string> pro = crlfLines(out.files[5]);
    const double v = std::stod(pro[0].substr(12, 12));
    const double Re = std::stod(pro[0].substr(84, 12));
    EXPECT_NEAR(Re, v * 205 * 100000, 0.0001 * Re);
}

TEST(Hcresist, DesignSpeedThatComputesNoSpeed) {
    struct Case {
        // 1e-60 is nonzero as a double but too small for a float, and 1e300 is too large for one;
        // only the latter must give a notice.
        double speed;
        bool notice;
    } cases[] = {{0.0, false}, {1e-60, false}, {-10.0, true}, {NAN, true}, {1e300, true}, {-INFINITY, true}};
    for (const Case& c : cases) {
        const ResistOutcome out = computeResistance(shipFile("bulb_transom/TMP.txt"), c.speed);
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(out.console.steps.size(), 6u) << c.speed;  // the record echo only
        for (const std::string& f : out.files) EXPECT_EQ(f, "");
        EXPECT_EQ(!out.notice.empty(), c.notice) << c.speed;
    }
}

// The record echo shows S = 0 and Abt = 0 as read; the method's estimate and
// replacement show in the speed lines.
TEST(Hcresist, EchoOfReplacedValues) {
    const ResistOutcome out = computeResistance(shipFile("no_bulb/TMP.txt"), 15.0);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.console.steps[1].text, " V,S,lcb,Cb 16184 0 0.3 0.68");
    EXPECT_EQ(out.console.steps[3].text, " At,Abt,hb 0 0 3");
    EXPECT_EQ(out.console.steps[6].text, " Vi= 5.401662");
    // Pb = 0.56 sqrt(0.01) / (8 - 1.5 x 3) = 0.056 / 3.5 = 0.016, so the replaced bulb area is
    // already in use at the first speed.
    EXPECT_EQ(out.console.steps[7].text.substr(0, 20), " Pb= 0.016 0.01 3 8");
    EXPECT_EQ(out.console.steps[9].text.substr(0, 25), " BR,Rf,Rapp,Rw,Rb,Rtr,Ra ");
    // Six record lines, then Vi, Pb, Fni and BR for each of five speeds.
    EXPECT_EQ(out.console.steps.size(), 6u + 5 * 4);  // no transom: no CV and wake lines
}

TEST(Hcresist, InputErrorWritesNothing) {
    const std::string good = shipFile("bulb_transom/TMP.txt");
    struct Case {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"", "TMP.txt: file ends after 0 of 22 values"},
        {good.substr(0, good.rfind("150\r\n")), "TMP.txt: file ends after 20 of 22 values"},
        {"205\r\n32\r\nten\r\n", "TMP.txt line 3: \"ten\" is not a number"},
    };
    for (const Case& c : cases) {
        const ResistOutcome out = computeResistance(c.bytes, 15.0);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.error, c.message);
        EXPECT_TRUE(out.console.steps.empty());
        for (const std::string& f : out.files) EXPECT_EQ(f, "");
    }
}

}  // namespace
