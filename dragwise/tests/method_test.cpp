// The branch limits, thresholds and conditional results of the method, with
// expected values worked out by hand or recomputed independently in single
// precision from the published formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

#include "dragwise/input.h"
#include "dragwise/propulsion.h"
#include "dragwise/resistance.h"
#include "dragwise/run.h"
#include "dragwise/speedtable.h"
#include "tests/support/names.h"

namespace dragwise {
namespace {

// The example ship: single screw, bulb and transom, S and iE estimated.
const char* const exampleShip =
    "140.0 22.0 13.0 6.6 7.0 250.0 0.56 0.97 0.72 0.05\n"
    "0.04 0.0 12.0 2.8 10.0 10.0 1\n"
    "-1.2 0.0 0.0 5.2 0.75 1.0 1\n"
    "18.0 2.0 1025.9 1.18831E-06\n";

// The check on the parse is not fatal because a function with a return value cannot use ASSERT.
// After a failed parse the test goes on with whatever in holds, so look at this failure first.
PowerInput read(const std::string& text) {
    PowerInput in;
    std::string error;
    EXPECT_TRUE(readPowerInput(text, in, error)) << error;
    return in;
}

// Parsed afresh at each call, so a test may change fields freely. Quantities derived at reading
// (T, CP, volume, LR, S, iE) do not follow such a change: setting CP leaves LR and S as they were.
PowerInput example() { return read(exampleShip); }

// ---------------------------------------------------------------- input

TEST(Input, DerivedHullQuantities) {
    // T = (5 + 7)/2, CP = 0.6/0.96, volume = 20*100*6*0.6, LR = 100(1 - 0.625 - 0.0375/1.5).
    const PowerInput in = read("100 20 10 5 7 0 0.6 0.96 0.7 0\n0 0 0 0 0 0 1\n-1 3000 20 4 0.6 1 1\n10 1 1025 1E-6\n");
    // g is not among the values of the text; reading sets it. Plain EXPECT_EQ is for values that
    // must match to the last bit, EXPECT_FLOAT_EQ allows a few units in the last place.
    EXPECT_EQ(in.g, 9.80665f);
    EXPECT_EQ(in.T, 6.0f);
    EXPECT_FLOAT_EQ(in.CP, 0.625f);
    EXPECT_FLOAT_EQ(in.volume, 7200.0f);
    // With lcb = -1 the last term is 0.06 * 0.625 * -1 / (4 * 0.625 - 1) = -0.0375 / 1.5 = -0.025,
    // so LR = 100 * (0.375 - 0.025) = 35.
    EXPECT_FLOAT_EQ(in.LR, 35.0f);
    // 3000 and 20 lie above the limits that ask for an estimate, so both are kept as given.
    EXPECT_EQ(in.S, 3000.0f);
    EXPECT_EQ(in.iE, 20.0f);
}

// The example gives 0.0 for both S and iE, which asks for the estimates. The comparison is exact,
// so a change in the order of operations or in a rounding can fail it.
TEST(Input, EstimatesOfTheExampleShip) {
    const PowerInput in = example();
    EXPECT_EQ(in.S, 3379.477783203125f);
    EXPECT_EQ(in.iE, 11.13493537902832f);
}

// S and iE are kept as text so that the same characters go into the input and, through std::stof,
// into the expected value.
struct Threshold {
    const char* S;
    const char* iE;
    bool estimatedS;
    bool estimatedIE;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failure would show the raw bytes of the struct, here mostly pointers.
void PrintTo(const Threshold& c, std::ostream* os) { *os << "S " << c.S << ", iE " << c.iE; }

class EstimateThreshold : public testing::TestWithParam<Threshold> {};

// S is estimated below 0.1 and iE below 0.001, negative values included; a value on the limit is
// kept. The two decisions are independent, as the case with S 5000 and iE 0 shows.
TEST_P(EstimateThreshold, BelowTheLimitAsksForTheEstimate) {
    const Threshold& c = GetParam();
    const PowerInput in = read(std::string("140.0 22.0 13.0 6.6 7.0 250.0 0.56 0.97 0.72 0.05\n"
                                           "0.04 0.0 12.0 2.8 10.0 10.0 1\n-1.2 ") +
                               c.S + " " + c.iE + " 5.2 0.75 1.0 1\n18.0 2.0 1025.9 1.18831E-06\n");
    EXPECT_EQ(in.S, c.estimatedS ? 3379.477783203125f : std::stof(c.S));
    EXPECT_EQ(in.iE, c.estimatedIE ? 11.13493537902832f : std::stof(c.iE));
}

INSTANTIATE_TEST_SUITE_P(Limits, EstimateThreshold,
                         testing::Values(Threshold{"0", "0", true, true}, Threshold{"0.1", "0.001", false, false},
                                         Threshold{"0.0999", "0.000999", true, true},
                                         Threshold{"-5", "-1", true, true},
                                         // The entrance angle estimate does not use S.
                                         Threshold{"5000", "0", false, true}),
                         [](const testing::TestParamInfo<Threshold>& i) {
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name, so values such as 0.0999 or -5 cannot be used as they stand.
                             return testsupport::caseName({"S", i.param.S, "iE", i.param.iE});
                         });

TEST(Input, GroupsMayBeSplitAndTheRestOfALineIsIgnored) {
    const PowerInput a = example();
    // The first ten values run over three lines, one of them blank, with commas between some. Once
    // a group is complete the rest of its line is dropped ("99 extra text", and the 7 after the
    // 1), and the next group starts on a new line. A D exponent reads like an E.
    const PowerInput b = read(
        "140.0, 22.0, 13.0 6.6\r\n\r\n 7.0 250.0 0.56 0.97 0.72 0.05 99 extra text\r\n"
        "0.04 0.0 12.0 2.8 10.0 10.0\r\n1 7\r\n-1.2 0.0 0.0 5.2 0.75 1.0 1\r\n18.0 2.0 1025.9D0 1.18831D-06\r\n");
    // Comparing the bytes covers the derived quantities as well as the values read, and a field
    // added later is included without a change here.
    EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a));
}

// ---------------------------------------------------------------- factors

struct ShipRatio {
    float B, L, expected;
};

void PrintTo(const ShipRatio& c, std::ostream* os) {
    *os << "B " << testsupport::shortest(c.B) << ", L " << testsupport::shortest(c.L);
}
// The name holds only B and L, so two cases of one suite must differ in at least one of them.
std::string shipRatioName(const testing::TestParamInfo<ShipRatio>& i) {
    return testsupport::caseName({"B", testsupport::shortest(i.param.B), "L", testsupport::shortest(i.param.L)});
}

class C7 : public testing::TestWithParam<ShipRatio> {};
// B/L up to 0.11 takes the power form, up to 0.25 the ratio itself, and above that the last form.
// The last two meet at 0.25: 0.5 - 0.0625 * 4 = 0.25.
TEST_P(C7, ByBeamLengthRatio) {
    PowerInput in;
    in.B = GetParam().B;
    in.L = GetParam().L;
    EXPECT_EQ(c7Factor(in), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Limits, C7,
                         testing::Values(ShipRatio{10, 100, 0.10656102001667023f},  // 0.229577 (B/L)^0.33333
                                         ShipRatio{11, 100, 0.11f}, ShipRatio{25, 100, 0.25f},
                                         ShipRatio{30, 100, 0.2916666567325592f}),  // 0.5 - 0.0625 L/B
                         shipRatioName);

class Lambda : public testing::TestWithParam<ShipRatio> {};
// With CP = 0.6 the first term is 0.8676. L/B = 10 takes off 0.3 and gives 0.5676; L/B = 12 and 13
// both take off 0.36 and give 0.5076.
TEST_P(Lambda, ByLengthBeamRatio) {
    PowerInput in;
    in.CP = 0.6f;
    in.B = GetParam().B;
    in.L = GetParam().L;
    EXPECT_EQ(lambdaFactor(in), GetParam().expected);
}
// 1.446 CP - 0.03 L/B up to L/B = 12, 1.446 CP - 0.36 above (equal at 12).
INSTANTIATE_TEST_SUITE_P(Limits, Lambda,
                         testing::Values(ShipRatio{10, 100, 0.5676000118255615f},
                                         ShipRatio{10, 120, 0.5076000094413757f},
                                         ShipRatio{10, 130, 0.5076000094413757f}),
                         shipRatioName);

TEST(Factors, C16CubicUpToCP08AndLinearAbove) {
    PowerInput in;
    in.CP = 0.8f;
    EXPECT_EQ(c16Factor(in), 1.1647826433181763f);
    // The next float above 0.8 is enough to change the form. The two forms differ by about 3e-6
    // here, so an exact comparison shows which one ran.
    in.CP = std::nextafter(0.8f, 1.0f);
    EXPECT_EQ(c16Factor(in), 1.1647799015045166f);  // 1.73014 - 0.7067 CP
}

TEST(Factors, C15BySlenderness) {
    PowerInput in;
    in.L = 80;
    in.volume = 1000;  // L^3/volume = 512: middle form
    EXPECT_EQ(c15Factor(in), -1.6937720775604248f);
    // 512000 / 1000.5 is about 511.7, below 512, where c15 is constant. At 512 itself the middle
    // form gives -1.693772 rather than -1.69385, so the two results can be told apart.
    in.volume = 1000.5f;
    EXPECT_EQ(c15Factor(in), -1.69385f);
    in.L = 100;
    in.volume = 579.0689697265625f;  // L^3/volume = 1726.910009, just within the middle form
    EXPECT_EQ(c15Factor(in), 0.00010356725397286937f);
    // One float step less volume carries the ratio past the upper limit, where c15 is 0.
    in.volume = 579.0689086914062f;  // L^3/volume = 1726.910192
    EXPECT_EQ(c15Factor(in), 0.0f);
}

// c4 equals TF/L up to 0.04 and stays at 0.04 for deeper draughts: TF/L = 0.06 still gives 0.04.
TEST(Factors, C4ByDraughtLengthRatio) {
    PowerInput in;
    in.L = 100;
    in.TF = 3;
    EXPECT_EQ(c4Factor(in), 0.03f);
    in.TF = 4;
    EXPECT_EQ(c4Factor(in), 0.04f);
    in.TF = 6;
    EXPECT_EQ(c4Factor(in), 0.04f);
}

TEST(Factors, C8ByBeamDraughtRatio) {
    PowerInput in;
    in.L = 100;
    in.S = 3000;
    in.D = 4;
    in.TA = 4;
    in.B = 20;  // B/TA = 5: B S / (L D TA); both forms give 37.5 here
    EXPECT_EQ(c8Factor(in), 37.5f);
    // The form for B/TA up to 5 would give 24 * 3000 / 1600 = 45 here, so 42.5 shows that the
    // other one was used.
    in.B = 24;  // B/TA = 6: S (7 B/TA - 25) / (L D (B/TA - 3)) = 51000/1200
    EXPECT_EQ(c8Factor(in), 42.5f);
}

TEST(Factors, C9C11) {
    // The forms meet at 28, since 32 - 16 / (28 - 24) = 28; from there on c9 grows more slowly
    // than c8.
    EXPECT_EQ(c9Factor(28.0f), 28.0f);
    EXPECT_EQ(c9Factor(28.5f), 28.44444465637207f);  // 32 - 16/(c8 - 24)
    EXPECT_EQ(c9Factor(30.0f), 29.33333396911621f);
    PowerInput in;
    in.TA = 8;
    in.D = 4;
    // TA/D = 2 is the last ratio returned unchanged. The cubic form takes over above it, with 3
    // cubed = 27 in the case below.
    EXPECT_EQ(c11Factor(in), 2.0f);
    in.TA = 9;
    in.D = 3;
    EXPECT_EQ(c11Factor(in), 3.583329200744629f);  // 0.0833333 * 27 + 1.33333
}

TEST(Factors, C19ByPrismatic) {
    PowerInput in;
    in.CB = 0.6f;
    in.CM = 0.98f;
    in.CP = 0.7f;
    EXPECT_EQ(c19Factor(in), -0.07089710980653763f);  // 0.12997/(0.95-CB) - 0.11056/(0.95-CP)
    // The two forms do not meet at CP = 0.7: one float step moves c19 from about -0.071 to +0.050.
    // CP is set by hand and need not equal CB/CM, as c19Factor takes the three fields as they are.
    in.CP = std::nextafter(0.7f, 1.0f);
    EXPECT_EQ(c19Factor(in), 0.05013883858919144f);  // 0.18567/(1.3571-CM) - 0.71276 + 0.38648 CP
}

TEST(Factors, WaveFactorsOfTheExampleShip) {
    WaveFactors f;
    // A null return means that no root was negative; otherwise the return is the text of the
    // check. The assertion is fatal because the factors below mean nothing after a stop.
    ASSERT_EQ(waveFactors(example(), f), nullptr);
    EXPECT_EQ(f.c1, 1.3933802843093872f);
    EXPECT_EQ(f.c2, 0.7134048938751221f);
    EXPECT_EQ(f.c3, 0.0319267138838768f);
    EXPECT_EQ(f.c5, 0.9448701739311218f);
    // L^3/volume is about 234 for this ship, well below 512, hence the constant.
    EXPECT_EQ(f.c15, -1.69385f);
    EXPECT_EQ(f.c17, 0.9920033812522888f);
    EXPECT_EQ(f.m1, -2.135179281234741f);
    EXPECT_EQ(f.m3, -1.9326274394989014f);
    EXPECT_EQ(f.lambda, 0.6438949704170227f);
}

TEST(Factors, NoBulbNoTransom) {
    PowerInput in = example();
    in.ABT = 0;
    in.AT = 0;
    in.hB = 50;  // no check without a bulb
    WaveFactors f;
    ASSERT_EQ(waveFactors(in, f), nullptr);
    // Without a bulb c3 is 0 and c2 = exp(0) = 1, and without a transom c5 is 1, so neither
    // changes the wave resistance.
    EXPECT_EQ(f.c3, 0.0f);
    EXPECT_EQ(f.c2, 1.0f);
    EXPECT_EQ(f.c5, 1.0f);
    SpeedPoint sp;
    setSpeed(in, 0, sp);
    EXPECT_EQ(bulbResistance(in, sp), nullptr);
    EXPECT_EQ(sp.RB, 0.0f);
    transomResistance(in, sp);
    EXPECT_EQ(sp.RTR, 0.0f);
}

// ---------------------------------------------------------------- wave regimes

struct Regime {
    float Fn;
    double expected;
    // Zero selects the exact comparison in the test; another value is the allowed relative
    // deviation.
    double relativeTolerance;  // 0: exact
};

void PrintTo(const Regime& c, std::ostream* os) { *os << "Fn " << testsupport::shortest(c.Fn); }

class WaveRegime : public testing::TestWithParam<Regime> {};
TEST_P(WaveRegime, IsContinuousAcrossTheBand) {
    const PowerInput in = example();
    SpeedPoint sp;
    // Fn is set directly instead of through setSpeed, so that it can lie one float step from a
    // limit.
    sp.Fn = GetParam().Fn;
    ASSERT_EQ(waveResistance(in, sp), nullptr);
    // Just inside the band the result comes from interpolating between RWA(0.40) and RWB(0.55),
    // whose rounding may shift the last digits; those cases therefore carry a tolerance of 1e-5.
    if (GetParam().relativeTolerance == 0)
        EXPECT_EQ(sp.RW, static_cast<float>(GetParam().expected));
    else
        EXPECT_NEAR(sp.RW / GetParam().expected, 1.0, GetParam().relativeTolerance);
}
INSTANTIATE_TEST_SUITE_P(
    Limits, WaveRegime,
    testing::Values(Regime{0.3f, 187284.296875, 0},         // RWA(Fn)
                    Regime{0.40f, 1053985.375, 0},          // RWA(0.40)
                    Regime{std::nextafter(0.40f, 1.0f), 1053985.375, 1e-5},
                    Regime{0.475f, 2435593.25, 0},          // halfway between RWA(0.40) and RWB(0.55)
                    Regime{std::nextafter(0.55f, 0.0f), 3817201.5, 1e-5},
                    Regime{0.55f, 3817201.5, 0},            // RWB(0.55)
                    Regime{0.6f, 4176865.5, 0}),            // RWB(Fn)
    [](const testing::TestParamInfo<Regime>& i) { return testsupport::caseName({"Fn", testsupport::shortest(i.param.Fn)}); });

// ---------------------------------------------------------------- components

TEST(Components, TransomDryAtFnT5) {
    // B and CWP are chosen so that B + B CWP = 10 + 5 = 15, the divisor in the FnT expressions
    // below.
    PowerInput in;
    in.g = 9.80665f;
    in.B = 10;
    in.CWP = 0.5f;
    in.rho = 1000;
    SpeedPoint sp;
    sp.V = 10;
    in.AT = 3.0591483116149902f;  // FnT = 10 / sqrt(2 g AT / 15) = 5 exactly
    transomResistance(in, sp);
    EXPECT_EQ(sp.RTR, 0.0f);
    in.AT = 3.0591490268707275f;  // FnT one step below 5: c6 = 0.2 (1 - 0.2 FnT) ~ 1.9e-8
    transomResistance(in, sp);
    EXPECT_GT(sp.RTR, 0.0f);
    // 0.5 * 1000 * 100 * 3.06 * 1.9e-8 is about 0.003 N: tiny, but above zero, so the limit itself
    // belongs to the dry side.
    EXPECT_LT(sp.RTR, 0.01f);
    in.AT = 20;  // FnT = 10/sqrt(26.1511) = 1.9555: c6 = 0.2 (1 - 0.3911) = 0.12178
    transomResistance(in, sp);
    // The factor before c6 is 1000000, so the six decimals of 0.121780 fix the result only to
    // about 0.5 N; hence the tolerance of 1 N.
    EXPECT_NEAR(sp.RTR, 0.5 * 1000 * 100 * 20 * 0.121780, 1.0);
}

TEST(Components, AirDragFromADH1) {
    PowerInput in;
    in.B = 20;
    in.DB = 12;
    in.TF = 7;
    SpeedPoint sp;
    sp.V = 10;
    // Any air drag needs ADH of at least 1; just below that the result is zero, not a small drag.
    in.ADH = 0.99f;
    airResistance(in, sp);
    EXPECT_EQ(sp.RAIR, 0.0f);
    in.ADH = 1.0f;  // 0.615 V^2 (0.8 + 0.4 B (DB - TF)) = 61.5 * 40.8
    airResistance(in, sp);
    EXPECT_FLOAT_EQ(sp.RAIR, 2509.2f);
}

struct Appendage {
    // XAPP has two meanings: below 1 it is a fraction of the bare hull resistance, from 1 on an
    // appendage area in m^2. BTO adds the tunnel term in both cases.
    float XAPP, BTO, RAPP;
};

void PrintTo(const Appendage& c, std::ostream* os) {
    *os << "XAPP " << testsupport::shortest(c.XAPP) << ", BTO " << testsupport::shortest(c.BTO);
}

class Appendages : public testing::TestWithParam<Appendage> {};
TEST_P(Appendages, FractionBelowOneAreaFromOneAndTheTunnelAlways) {
    PowerInput in;
    in.rho = 1000;
    in.S = 100;
    in.margin = 0.1f;
    in.XAPP = GetParam().XAPP;
    in.BTO = GetParam().BTO;
    SpeedPoint sp;
    sp.V = 2;
    sp.CF = 0.002f;
    sp.onePlusK1 = 1.25f;
    // resistanceTotals only combines components that earlier steps have stored, so they are filled
    // in here with round numbers.
    sp.RF = 1000;
    sp.RW = 500;
    sp.RB = 100;
    sp.RTR = 50;
    sp.RA = 30;
    sp.RAIR = 20;
    resistanceTotals(in, sp);
    // X = 0.25 * 1000 + 500 + 100 + 50 = 900, Rbare = 1900, 0.5 rho S V^2 = 200000.
    EXPECT_FLOAT_EQ(sp.CR, 0.0045f);
    // Rbare leaves out RA and RAIR: 0.05 * 1900 = 95. As an area, 40 m^2 gives 0.5 * 1000 * 4 * 40
    // * 0.002 = 160, plus 125.66 for the tunnel.
    EXPECT_FLOAT_EQ(sp.RAPP, GetParam().RAPP);
    // The margin multiplies the whole sum, appendages, RA and RAIR included: the first case gives
    // 1.1 * 2045 = 2249.5.
    EXPECT_FLOAT_EQ(sp.RT, 1.1f * (1000 + GetParam().RAPP + 900 + 30 + 20));
}
// Tunnel term pi rho V^2 BTO = 3.14159274 * 4000 * BTO.
INSTANTIATE_TEST_SUITE_P(Modes, Appendages,
                         testing::Values(Appendage{0.05f, 0, 95.0f},          // 5 % of Rbare
                                         Appendage{0.05f, 0.01f, 220.66371f},  // plus 125.66371
                                         Appendage{0.99f, 0, 1881.0f},
                                         Appendage{1.0f, 0, 4.0f},             // 0.5 rho V^2 * 1 m^2 * CF
                                         Appendage{40.0f, 0.01f, 285.66371f}),
                         [](const testing::TestParamInfo<Appendage>& i) {
                             return testsupport::caseName({"XAPP", testsupport::shortest(i.param.XAPP), "BTO",
                                                           testsupport::shortest(i.param.BTO)});
                         });

TEST(Components, ImmersionCheckAtALaterSpeedOfAFallingTable) {
    // r = g (5 - 5.5 - 1) + 0.15 V^2 turns negative below V = 9.9 m/s (19.25 kn).
    const DragwiseResult r = runDragwise(
        "100 16 8 5 5 0 0.6 0.98 0.75 0\n0 0 16 5.5 0 0 1\n0 2500 20 4 0.6 1 1\n21 -1 1025 1.19E-06\n");
    // The table runs 21, 20, 19 kn. At 20 kn r is still about +1.2, at 19 kn about -0.4, so the
    // stop comes at the third speed, and the two good speeds before it yield no report.
    ASSERT_EQ(r.outcome, DragwiseResult::NegativeRootStop);
    EXPECT_EQ(r.console.steps.at(3).text, bulbImmersionCheck);
    EXPECT_TRUE(r.outBytes.empty());
}

// ---------------------------------------------------------------- propulsion

SpeedPoint pointAt(const PowerInput& in, int i) {
    // i counts from 0, so the example gives 18 + 2 i knots. setSpeed must come first, since
    // computeSpeedPoint works from the speed it stores. A stop is reported but not fatal, and the
    // point then comes back incomplete.
    SpeedPoint sp;
    setSpeed(in, i, sp);
    EXPECT_EQ(computeSpeedPoint(in, sp), nullptr);
    return sp;
}

TEST(Propulsion, OpenSternIgnoresThePropeller) {
    PowerInput in = example();
    in.propType = 2;
    const SpeedPoint a = pointAt(in, 3);
    EXPECT_EQ(a.t, 0.1f);
    EXPECT_EQ(a.etaRR, 0.98f);
    in.D = 9;
    in.AEA0 = 1.1f;
    in.PD = 0.5f;
    const SpeedPoint b = pointAt(in, 3);
    EXPECT_EQ(a.w, b.w);
    // etaH is (1 - t)/(1 - w), so its equality also covers t.
    EXPECT_EQ(a.etaH, b.etaH);
    // w = 0.3 CB + 10 CV CB - 0.1 with CV = (1+k1) CF + CA.
    const double CV = double(a.onePlusK1) * a.CF + a.CA;
    EXPECT_FLOAT_EQ(a.w, static_cast<float>(0.3 * 0.56 + 10 * CV * 0.56 - 0.1));
}

TEST(Propulsion, TwinScrewIgnoresTheAreaRatioSingleScrewThePitch) {
    PowerInput in = example();
    in.propType = 3;
    const SpeedPoint twin = pointAt(in, 2);
    in.AEA0 = 0.3f;
    // pointAt returns a temporary, whose address cannot be taken directly. The cast to a const
    // reference allows it, and the temporary lives until the comparison is done.
    EXPECT_EQ(0, std::memcmp(&twin, &static_cast<const SpeedPoint&>(pointAt(in, 2)), sizeof twin));
    // t = 0.325 CB - 0.1885 D / sqrt(B T); etaRR = 0.9737 + 0.111 (CP - 0.0225 lcb) - 0.06325 PD.
    EXPECT_FLOAT_EQ(twin.t, static_cast<float>(0.325 * 0.56 - 0.1885 * 5.2 / std::sqrt(22 * 6.8)));
    // 0.5773196 is CP = 0.56/0.97, 0.027 is -0.0225 * -1.2, and PD is 1.0 in the example.
    EXPECT_FLOAT_EQ(twin.etaRR, static_cast<float>(0.9737 + 0.111 * (0.5773196 + 0.027) - 0.06325));
    in = example();
    // The example has been read again, which brings back the single screw and the area ratio of
    // 0.75 used in the expected etaRR.
    const SpeedPoint single = pointAt(in, 2);
    in.PD = 0.4f;
    EXPECT_EQ(0, std::memcmp(&single, &static_cast<const SpeedPoint&>(pointAt(in, 2)), sizeof single));
    // etaRR = 0.9922 - 0.05908 AEA0 + 0.07424 (CP - 0.0225 lcb).
    EXPECT_FLOAT_EQ(single.etaRR, static_cast<float>(0.9922 - 0.05908 * 0.75 + 0.07424 * (0.5773196 + 0.027)));
}

TEST(Propulsion, OtherTypesAreTheConventionalStern) {
    PowerInput in = example();
    const SpeedPoint one = pointAt(in, 5);
    // Only 2 and 3 select another stern here; zero, a larger code and a negative one must all give
    // the bytes of type 1.
    for (int32_t type : {0, 4, -7}) {
        in.propType = type;
        const SpeedPoint other = pointAt(in, 5);
        EXPECT_EQ(0, std::memcmp(&one, &other, sizeof one)) << type;
    }
}

TEST(Propulsion, AfterbodyPrismaticOfExactlyOneDoesNotStop) {
    PowerInput in = example();
    in.CP = 0.8f;
    in.lcb = -6.888888359069824f;  // CP1 = 1.45 CP - 0.315 - 0.0225 lcb = 1 exactly
    // 1.16 - 0.315 + 0.155 = 1 holds in single precision only for a carefully chosen lcb, so this
    // premise is checked before the rest relies on it.
    ASSERT_EQ(prismaticOfAfterbody(in), 1.0f);
    SpeedPoint sp = pointAt(in, 0);
    // 1 - CP1 is zero, not negative, so the check does not fire; the division by zero then leaves
    // w infinite or not a number.
    EXPECT_FALSE(std::isfinite(sp.w));
    in.lcb = -6.888888835906982f;  // CP1 one step above 1
    setSpeed(in, 0, sp);
    // One step further 1 - CP1 is negative and the root cannot be taken, so the same call now
    // returns the text of the check.
    EXPECT_STREQ(computeSpeedPoint(in, sp), sternPrismaticCheck);
}

TEST(Propulsion, MarginScalesPowerAndThrustOnly) {
    PowerInput in = example();
    in.margin = 0;
    const SpeedPoint bare = pointAt(in, 4);
    in.margin = 0.1f;
    const SpeedPoint withMargin = pointAt(in, 4);
    EXPECT_FLOAT_EQ(withMargin.RT, 1.1f * bare.RT);
    // PE and REQTHR are proportional to RT and so take over its factor of 1.1. The coefficients
    // below do not depend on RT and must stay equal to the bit.
    EXPECT_FLOAT_EQ(withMargin.PE, 1.1f * bare.PE);
    EXPECT_FLOAT_EQ(withMargin.REQTHR, 1.1f * bare.REQTHR);
    EXPECT_EQ(withMargin.w, bare.w);
    EXPECT_EQ(withMargin.t, bare.t);
    EXPECT_EQ(withMargin.etaRR, bare.etaRR);
    EXPECT_EQ(withMargin.etaH, bare.etaH);
    // PE = V RT / 1000, etaH = (1 - t)/(1 - w), REQTHR = RT/(1 - t).
    EXPECT_FLOAT_EQ(bare.PE, bare.V * bare.RT / 1000);
    EXPECT_FLOAT_EQ(bare.etaH, (1 - bare.t) / (1 - bare.w));
    EXPECT_FLOAT_EQ(bare.REQTHR, bare.RT / (1 - bare.t));
}

TEST(SpeedTable, SpeedsAndFroudeNumber) {
    const PowerInput in = example();
    SpeedPoint sp;
    setSpeed(in, 3, sp);
    // 18 + 3 * 2 is exact in a float, so no tolerance is needed.
    EXPECT_EQ(sp.Vk, 24.0f);
    EXPECT_FLOAT_EQ(sp.V, 24 * 0.51444f);
    // The speed-length ratio takes knots and the length in feet, 140 m being about 459.3 ft, which
    // gives about 1.12; Fn uses m/s and metres and comes to about 0.333.
    EXPECT_FLOAT_EQ(sp.SLRATIO, static_cast<float>(24 / std::sqrt(140 * 3.28084)));
    EXPECT_FLOAT_EQ(sp.Fn, static_cast<float>(24 * 0.51444 / std::sqrt(140 * 9.80665)));
}

}  // namespace
}  // namespace dragwise
