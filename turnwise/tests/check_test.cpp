// turnwise --check's IMO verdicts as the check records them for the
// interfaces that carry them: which criteria were judged and how.
#include "turnwise/check.h"

#include <gtest/gtest.h>

#include <string>

#include "turnwise/manoeuvres.h"
#include "turnwise/run.h"

namespace {

const char* const container =
    "232 32.2 11.8 12.2 0.62 -1.0 0 1\n50 24 0.25 1000 2.5 0.012 1 2\n35 1025 1.19E-06 1 1 1\n";

std::string withSecondLine(const char* line) {
    const std::string inm = container;
    const size_t a = inm.find('\n') + 1, b = inm.find('\n', a);
    return inm.substr(0, a) + line + inm.substr(b);
}

TEST(TurnwiseCheck, ImoVerdictsOfAShipThatMeetsThem) {
    const turnwise::InputCheck c = turnwise::checkManoeuvringInput(container);
    ASSERT_EQ(c.outcome, turnwise::InputCheck::Inside) << c.table;
    EXPECT_TRUE(c.imo.applicable);
    for (const char* v : {c.imo.advance, c.imo.tacticalDiameter, c.imo.initialTurning, c.imo.firstOvershoot10,
                          c.imo.secondOvershoot10, c.imo.firstOvershoot20})
        EXPECT_STREQ(v, "meets");
}

// The check's sections, each under its heading, in their order.
TEST(TurnwiseCheck, SectionsUnderTheirHeadings) {
    const std::string table = turnwise::checkManoeuvringInput(container).table;
    size_t at = 0;
    for (const char* heading :
         {"INM against the ranges of application of turnwise's methods (docs/applicability.md)\n\n",
          "Physical validity: every value is physical\n",
          "\nHull form and speed (L the waterline length, T the mean draught, Fn = V / sqrt(g L))\n",
          "\nWater depth (shallow-water corrections of the derivatives)\n",
          "\nStability criterion C = (N'r - m' x'G) Y'v - (Y'r - m') N'v\n  products ",
          "\nTurning circle (Lyster and Knights, regressions of deep-water trials)\n",
          "\nIMO Resolution MSC.137(76), Standards for ship manoeuvrability, in ship lengths between\n"}) {
        const size_t found = table.find(heading, at);
        ASSERT_NE(found, std::string::npos) << heading << "\n" << table;
        at = found + 1;
    }
}

// Below 100 m between perpendiculars nothing is judged.
TEST(TurnwiseCheck, ImoVerdictsNotJudgedBelow100m) {
    const turnwise::InputCheck c =
        turnwise::checkManoeuvringInput("45 8 1.9 2.3 0.45 -4 0 1\n48 30 0.25 1000 1.5 0.01 2 2\n35 1025 1.19E-06 1 1 1\n");
    EXPECT_FALSE(c.imo.applicable);
    for (const char* v : {c.imo.advance, c.imo.tacticalDiameter, c.imo.initialTurning, c.imo.firstOvershoot10})
        EXPECT_STREQ(v, "");
}

// A rudder at amidships with the smallest area: the linear ship turns away
// from the side its rudder first yaws it to, so no manoeuvre is completed,
// and each counts as failed.
TEST(TurnwiseCheck, ManoeuvresNotCompletedFail) {
    std::string inm = withSecondLine("0 24 0.25 1000 2.5 0.012 1 2");
    inm.replace(inm.find(" 0 1\n"), 5, " 0.00001 1\n");
    const turnwise::InputCheck c = turnwise::checkManoeuvringInput(inm);
    EXPECT_EQ(c.outcome, turnwise::InputCheck::Outside);
    for (const char* v : {c.imo.initialTurning, c.imo.firstOvershoot10, c.imo.secondOvershoot10, c.imo.firstOvershoot20})
        EXPECT_STREQ(v, "fails");
    EXPECT_NE(c.table.find("  initial turning    the heading does not change by 10 degrees towards the rudder: fails"),
              std::string::npos)
        << c.table;
    EXPECT_NE(c.table.find("  10/10 zig-zag, first overshoot   not executed"), std::string::npos) << c.table;
    EXPECT_EQ(c.table.find("deg  at most"), std::string::npos) << c.table;
}

// At no speed the state-variable coefficients are not numbers: the linear
// estimates are not made and not judged; the turning circle still is.
TEST(TurnwiseCheck, NoLinearEstimatesAtNoSpeed) {
    const turnwise::InputCheck c = turnwise::checkManoeuvringInput(withSecondLine("50 0 0.25 1000 2.5 0.012 1 2"));
    EXPECT_EQ(c.outcome, turnwise::InputCheck::NotPhysical) << c.table;
    EXPECT_NE(c.table.find("  not made: the state-variable coefficients are not numbers\n"), std::string::npos)
        << c.table;
    EXPECT_STREQ(c.imo.advance, "meets");
    EXPECT_STREQ(c.imo.initialTurning, "");
}

// A ship and its mirror image (every rudder coefficient of the other sign)
// make the same manoeuvres.
TEST(TurnwiseManoeuvres, AMirroredShipMakesTheSameManoeuvres) {
    turnwise::ManoeuvringRun run;
    std::string error;
    ASSERT_TRUE(turnwise::readManoeuvringInput(container, run.in, error)) << error;
    common::ConsoleScript console;
    turnwise::runSelectedOptions(run, console);
    turnwise::StateCoefficients mirrored = run.state;
    mirrored.b2 = -mirrored.b2;
    mirrored.b3 = -mirrored.b3;
    const turnwise::LinearManoeuvres a = turnwise::estimateManoeuvres(run.in, run.state, 2.32);
    const turnwise::LinearManoeuvres b = turnwise::estimateManoeuvres(run.in, mirrored, 2.32);
    ASSERT_TRUE(a.valid && b.valid);
    ASSERT_TRUE(a.zigZag10.executed && b.zigZag10.executed && a.initialTurningReached && b.initialTurningReached);
    EXPECT_DOUBLE_EQ(a.initialTurning, b.initialTurning);
    EXPECT_DOUBLE_EQ(a.zigZag10.firstOvershoot, b.zigZag10.firstOvershoot);
    EXPECT_DOUBLE_EQ(a.zigZag10.secondOvershoot, b.zigZag10.secondOvershoot);
    EXPECT_DOUBLE_EQ(a.zigZag20.firstOvershoot, b.zigZag20.firstOvershoot);
    // A faster rudder overshoots less on the first reversal: it is reversed sooner.
    const turnwise::LinearManoeuvres fast = turnwise::estimateManoeuvres(run.in, run.state, 10.0);
    EXPECT_LT(fast.zigZag10.firstOvershoot, a.zigZag10.firstOvershoot);
    EXPECT_GT(a.zigZag10.firstOvershoot, 0);
}

}  // namespace
