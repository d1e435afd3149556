// Values of the computation, driven through the core without processes:
// single-precision records against a separate recomputation (tests/reference/turnwise.py),
// values checked by hand, and the edge cases of input, derivatives, turning
// and report.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "turnwise/derivatives.h"
#include "turnwise/phase.h"
#include "turnwise/run.h"

namespace turnwise {
namespace {

// Feeds ship input text to the turnwise core and checks what comes out at two levels. Ship::inm()
// or a literal gives the text; computed() parses it and runs the selected options so that a test
// can look at single fields, while runTurnwise() gives the finished report, which the edge and
// reading tests compare as text. Some tests skip the input and fill derivatives or Nomoto
// constants by hand, to reach cases that are hard to get from a hull. The record tests compare
// floats through bits(), whose memcpy reads the representation without breaking the aliasing
// rules. Tests share only constant tables and labels.
uint32_t bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// The example cargo ship, field by field, so that a row can change one value.
struct Ship {
    // Values are kept as text, so a row decides the exact spelling the reader gets, such as
    // 1.0E-05 or a plain 0. AR = 0.0 asks for the default rudder area.
    std::string L = "140.0", B = "21.5", TF = "8.0", TA = "8.6", CB = "0.70", LCG = "-1.5",
                AR = "0.0", waterType = "1";
    // What sternOrRudders means depends on propellers: a stern type for one propeller, a rudder
    // count for two, and neither for three.
    std::string XR = "48.5", Vk = "15.0", K33 = "0.25", HT = "1000.0", TE = "2.5", ABOW = "0.012",
                propellers = "1", sternOrRudders = "2";
    std::string delta = "35.0", rho = "1025.9", nu = "1.1883E-06", options = "1 1 1";

    // The reader goes by position, so this order is the input format: eight values, eight values,
    // then three values and three option switches. Lines end in CR LF here while the record cases
    // use a bare LF, so both endings are exercised.
    std::string inm() const {
        return L + " " + B + " " + TF + " " + TA + " " + CB + " " + LCG + " " + AR + " " + waterType +
               "\r\n" + XR + " " + Vk + " " + K33 + " " + HT + " " + TE + " " + ABOW + " " +
               propellers + " " + sternOrRudders + "\r\n" + delta + " " + rho + " " + nu + " " +
               options + "\r\n";
    }
};

ManoeuvringRun computed(const std::string& inm) {
    ManoeuvringRun run;
    std::string error;
    // EXPECT is used because ASSERT needs a function returning void. A parse failure is therefore
    // recorded but the options still run, and later mismatches in the same test may be no more
    // than its consequence.
    EXPECT_TRUE(readManoeuvringInput(inm, run.in, error)) << error;
    common::ConsoleScript console;
    runSelectedOptions(run, console);
    return run;
}

// The CR LF on both sides makes this a whole-line match: a longer line that merely contains the
// text does not count. The argument may itself hold CR LF and so cover several consecutive lines,
// which the edge table uses to pin down lines left blank.
bool hasLine(const std::string& out, const std::string& line) {
    return out.find("\r\n" + line + "\r\n") != std::string::npos;
}

// ------------------------------------------------------------------ records

struct RecordCase {
    // Becomes part of the test name, so it must be unique in the table and made of letters, digits
    // and underscores.
    const char* name;
    const char* inm;
    uint32_t derivatives[12];  // m' I'z Y'v Y'vdot N'v N'vdot Y'r Y'rdot N'r N'rdot Y'delta N'delta
    uint32_t nomoto[9];        // T1' T2' T3' T4' T' K' K'v T1'T2' T1'+T2'
    uint32_t stability[5];     // C invT invK P PM
    uint32_t turning[5];       // STD TD ADV TR VT
    uint32_t state[10];        // a22 a23 a32 a33 b2 b3 g21 g22 g31 g32
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the type. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name << " ship"; }

// Bits from tests/reference/turnwise.py. In the trimmed ship, 2/3 in place of 0.666667 or
// an unrounded first term of N'vU would change Y'v and N'v; in the shallow
// ship, unrounded depth factors would change Y'v, Y'r, Y'rdot, N'r and N'rdot,
// and A and E of the Nomoto step kept unrounded would change T1', T4', K'.
const RecordCase recordCases[] = {
    {"trimmed",
     "140.0 21.5 5.95 7.81 0.70 -1.5 0.0 1\n46.8 15.0 0.25 1000.0 2.5 0.012 1 2\n35.0 1025.9 1.1883E-06 1 1 1\n",
     {0x3C2D1BD1u, 0x3A2D1BD1u, 0xBC905672u, 0xBC18DC74u, 0xBB5646C4u, 0xB9A24EBEu, 0x3B89BCD1u,
      0xBA0C8C26u, 0xBB249504u, 0xBA0AE896u, 0x3B1995EFu, 0xBA8FC196u},
     {0x4030BA53u, 0x3ED414FEu, 0x3F525AE4u, 0x3E834DD5u, 0x4016A63Au, 0xBFA7409Cu, 0x3F1AD6CCu,
      0x3F9268CBu, 0x404B3CF3u},
     {0x37AD40A0u, 0x3ED98303u, 0x3F43EB63u, 0x3EA1611Eu, 0x42110640u},
     {0x44022D4Bu, 0x4417E830u, 0x43F8F437u, 0x439288E6u, 0x40E4C465u},
     {0xBFF86D75u, 0x402904F9u, 0x3E90DDDCu, 0xBF55E0A3u, 0xBF704D2Eu, 0xBE0ADD31u, 0xC0CCA9FFu,
      0x44528C0Bu, 0xC24988F0u, 0x417FC8A6u}},
    {"shallow",
     "140.0 21.5 8.0 8.6 0.836 -1.5 0.0 1\n48.5 15.0 0.25 5.02 2.5 0.012 1 2\n35.0 1025.9 1.1883E-06 1 1 1\n",
     {0x3C796961u, 0x3A796961u, 0xBCB31518u, 0xBC817EFFu, 0xBBFFEC41u, 0xBA358F8Eu, 0x3B9AEC35u,
      0xBA8E5C62u, 0xBB59F475u, 0xBA4FEC2Au, 0x3B450838u, 0xBAB0F0F2u},
     {0xC1105D3Bu, 0x3ED5E340u, 0x3F511C05u, 0x3E8B9F91u, 0xC116BFE1u, 0x406DE2C2u, 0xBFD2CEDDu,
      0xC0713B77u, 0xC109AE21u},
     {0xB76F304Fu, 0x3DD95E00u, 0x3E89BF2Du, 0x3EA40148u, 0xBFD81C00u},
     {0x43B05BC6u, 0x43E360D1u, 0x43D148A7u, 0x435917A5u, 0x40BD34ADu},
     {0xBFD9550Fu, 0x408A4660u, 0x3E9522B1u, 0xBF15C52Cu, 0xBF4E3566u, 0xBDF4072Cu, 0xC10A3AD4u,
      0x44105CABu, 0xC201DC56u, 0x417F6690u}},
};

class RecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordTest, SinglePrecisionRecordsMatchRecomputation) {
    const RecordCase& c = GetParam();
    const ManoeuvringRun r = computed(c.inm);
    const LinearDerivatives& d = r.derivatives;
    // Comparison is by index alone, so this array and those below must keep the order given beside
    // the RecordCase fields. A new quantity needs a place in the field, the array and the loop
    // bound.
    const float der[] = {d.mp, d.Izp, d.Yv, d.Yvdot, d.Nv, d.Nvdot, d.Yr, d.Yrdot, d.Nr, d.Nrdot,
                         d.Ydelta, d.Ndelta};
    const NomotoConstants& n = r.nomoto;
    const float nom[] = {n.T1, n.T2, n.T3, n.T4, n.T, n.K, n.Kv, n.T1T2, n.T1plusT2};
    const StabilityMeasures& s = r.stability;
    const float sta[] = {s.C, s.invT, s.invK, s.P, s.PM};
    const TurningPrediction& t = r.turning;
    const float tur[] = {t.STD, t.TD, t.ADV, t.TR, t.VT};
    const StateCoefficients& z = r.state;
    const float stt[] = {z.a22, z.a23, z.a32, z.a33, z.b2, z.b3, z.g21, z.g22, z.g31, z.g32};
    // Comparing bits leaves no tolerance: a result off by one unit in the last place fails, and so
    // does -0.0 against 0.0, which a float comparison would accept. The index in the message
    // counts from 0, so derivative 4 is N'v.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(bits(der[i]), c.derivatives[i]) << "derivative " << i;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(bits(nom[i]), c.nomoto[i]) << "Nomoto " << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bits(sta[i]), c.stability[i]) << "stability " << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bits(tur[i]), c.turning[i]) << "turning " << i;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(bits(stt[i]), c.state[i]) << "state " << i;
}

// The name generator replaces the numeric suffix, so one ship can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Ships, RecordTest, ::testing::ValuesIn(recordCases),
                         [](const ::testing::TestParamInfo<RecordCase>& i) { return std::string(i.param.name); });

// ------------------------------------------------------------------ by hand

// The example ship: L 140, B 21.5, T 8.3, CB 0.70, XR 48.5, Vk 15, AR default.
TEST(HandValues, ExampleShip) {
    // The input holds the drafts 8.0 and 8.6; the 8.3 in the figures below is their mean.
    const ManoeuvringRun r = computed(Ship{}.inm());
    // nabla = 21.5 * 140 * 8.3 * 0.7 = 17488.1; V = 15 * 0.51444 = 7.7166
    EXPECT_NEAR(r.in.nabla, 17488.1, 0.01);
    EXPECT_NEAR(r.in.V, 7.7166, 1e-6);
    // AR = (1 + 25 (21.5/140)^2) / 100 = 0.0158960
    EXPECT_NEAR(r.in.AR, 0.0158960, 1e-7);
    // TE' = 7.7166 * 2.5 / 140 = 0.137796
    EXPECT_NEAR(r.in.TEp, 0.137796, 1e-6);
    // m' = 21.5 * 1.4 * 8.3 / 140^2 = 0.0127464; I'z = 0.0625 m'
    EXPECT_NEAR(r.derivatives.mp, 0.0127464, 1e-7);
    // 0.0625 is K33 squared, 0.25 * 0.25.
    EXPECT_NEAR(r.derivatives.Izp, 0.0625 * 0.0127464, 1e-8);
    // Y'delta = 3 AR T / L = 0.00282723; N'delta = -0.485 Y'delta = -0.00137121
    EXPECT_NEAR(r.derivatives.Ydelta, 0.00282723, 1e-8);
    // The factor -0.485 comes from XR = 48.5 percent of the length, negative because the rudder
    // lies aft of amidships.
    EXPECT_NEAR(r.derivatives.Ndelta, -0.00137121, 1e-8);
    // Turning, open stern: Lpp 137.255, CB/delta 0.02, tauL 0.0043714,
    // AR' 0.0162139, AB' 0.01224, B/Lpp 0.156643, F = 15 / sqrt(137.255 * 3.2808)
    // = 0.706862; S = 4.19 - 4.06 + 0.207205 - 2.036359 + 5.542857 - 0.580458
    // + 0.095350 = 3.358595; STD = 460.98; TD' = 0.91 S + 0.424 F + 0.675
    // = 4.031025, TD = 553.28; VT = (0.074 TD' + 0.149) 15 = 6.7094
    EXPECT_NEAR(r.turning.STD, 460.98, 0.01);
    EXPECT_NEAR(r.turning.TD, 553.28, 0.01);
    // 4.031025 is TD' from above and 137.2549 is Lpp = 140 / 1.02. This gives about 469.70 m for
    // ADV and, on the next line, 266.06 m for TR.
    EXPECT_NEAR(r.turning.ADV, (0.519 * 4.031025 + 1.33) * 137.2549, 0.01);
    EXPECT_NEAR(r.turning.TR, (0.497 * 4.031025 - 0.065) * 137.2549, 0.01);
    EXPECT_NEAR(r.turning.VT, 6.7094, 1e-4);
}

// Even keel: Y'v = Y'vU = (1 + 0.4 * 0.7 * 21.5 / 8.3) Q - 0.3 Y'delta with
// Q = -pi (8.3/140)^2 = -0.01104207: -0.01905090 - 0.00084817 = -0.01989907.
TEST(HandValues, EvenKeelLeavesTrimFactorsAtOne) {
    // Drafts of 8.3 at both ends keep the mean of the default ship, so displacement and draft
    // ratios stay as they were and only the trim goes to zero.
    Ship s;
    s.TF = "8.3";
    s.TA = "8.3";
    EXPECT_NEAR(computed(s.inm()).derivatives.Yv, -0.01989907, 5e-8);
}

TEST(HandValues, TwinScrewRudderTerm) {
    // S = 0.727 - 3.94 + 0.179227 + 0.728390 + 5.371429 + 3.2 F + 0.312854 with
    // one rudder (no rudder-area term): 5.640852, STD = 774.24 m; two rudders
    // subtract 218 * AR'/2 = 1.767318: STD = 531.66 m.
    Ship s;
    s.propellers = "2";
    s.sternOrRudders = "1";
    EXPECT_NEAR(computed(s.inm()).turning.STD, 774.24, 0.02);
    // A second rudder changes two things at once: the factor (rudders - 1) goes from 0 to 1 and
    // AR' is halved. The drop is 1.767318 * 137.2549 = 242.57 m.
    s.sternOrRudders = "2";
    EXPECT_NEAR(computed(s.inm()).turning.STD, 531.66, 0.02);
}

TEST(HandValues, SingleScrewSternTerms) {
    // Against the open stern (-35.8 AR'): closed stern -3.82 AR' adds
    // 31.98 AR' Lpp = 71.17 m; stern type 0 (+35.8 - 7.64) AR' adds 63.96 AR' Lpp
    // = 142.34 m.
    Ship s;
    // The open stern serves as baseline: terms that do not depend on the stern cancel in the
    // differences, which leaves the stern coefficients alone to be checked.
    const float open = computed(s.inm()).turning.STD;
    s.sternOrRudders = "1";
    EXPECT_NEAR(computed(s.inm()).turning.STD - open, 71.17, 0.02);
    s.sternOrRudders = "0";
    EXPECT_NEAR(computed(s.inm()).turning.STD - open, 142.34, 0.02);
    // Three propellers still go through the single-screw regression. The expected difference
    // equals that of stern type 0, which shows that the 2 in the next line is not taken as an open
    // stern.
    s.propellers = "3";
    s.sternOrRudders = "2";  // neither stern type nor rudder count
    EXPECT_NEAR(computed(s.inm()).turning.STD - open, 142.34, 0.02);
}

// The expected factor is a double, so that AppliedToNvdotOnly can form its product in double and
// round it to single just once.
struct DepthCase {
    float HT;
    double factor;
};

TEST(DepthFactor, AddedMassTable) {
    // Both ends are flat: 1.0, 1.2 and 1.3 share -11, and 4.5, 10 and 999.99 share 1. In between,
    // the factor changes sign between 1.6 and 2.0, so N'vdot does too.
    const DepthCase cases[] = {{1.0f, -11.0}, {1.2f, -11.0}, {1.3f, -11.0}, {1.55f, -2.5},
                               {1.6f, -1.0},  {2.0f, 3.0},   {2.4f, 2.2},   {4.0f, 1.1},
                               {4.5f, 1.0},   {10.0f, 1.0},  {999.99f, 1.0}};
    for (const DepthCase& c : cases) EXPECT_NEAR(NvdotDepthFactor(c.HT), c.factor, 1e-5) << c.HT;
}

TEST(DepthFactor, AppliedToNvdotOnly) {
    // N'vdot of the example ship in deep water is -0.000692599; in shallow
    // water it is that times the table factor.
    Ship s;
    // Taken at the default HT of 1000, where no depth correction applies, so it can be scaled by
    // each factor. At HT = 1.2 the expected value is -0.000692599 * -11 = 0.0076186.
    const float deep = computed(s.inm()).derivatives.Nvdot;
    const DepthCase cases[] = {{4.5f, 1.0}, {4.0f, 1.1}, {2.0f, 3.0}, {1.2f, -11.0}};
    for (const DepthCase& c : cases) {
        // std::to_string writes six decimals, so 1.2f goes in as 1.200000, enough to give the same
        // float when read back.
        s.HT = std::to_string(c.HT);
        // EXPECT_FLOAT_EQ allows four units in the last place, needed because deep has already
        // been rounded to single before the multiplication.
        EXPECT_FLOAT_EQ(computed(s.inm()).derivatives.Nvdot, static_cast<float>(deep * c.factor)) << c.HT;
    }
}

TEST(Nomoto, ComplexRootsGiveEqualTimeConstants) {
    // Derivatives (not a real hull) whose ship roots are a complex pair.
    ManoeuvringInput in;
    LinearDerivatives d;
    d.mp = 0.01839f;
    d.Izp = -0.0005782f;
    d.Yv = -0.008486f;
    d.Yvdot = 0.003852f;
    d.Nv = -0.003856f;
    d.Nvdot = -0.0001623f;
    d.Yr = -0.007189f;
    d.Yrdot = 0.001596f;
    d.Nr = 0.005597f;
    d.Nrdot = 0.0009487f;
    d.Ydelta = -0.00485f;
    d.Ndelta = -0.0007564f;
    NomotoConstants n;
    computeNomotoConstants(in, d, n);
    // T1 and T2 are the roots of x^2 - (T1+T2) x + T1T2, so a negative discriminant means a
    // complex pair. This guards the premise: with real roots the equalities below would not hold,
    // hence ASSERT. Widening to double keeps the sign from being lost to rounding.
    ASSERT_LT(double(n.T1plusT2) * n.T1plusT2 - 4.0 * n.T1T2, 0.0);
    EXPECT_EQ(n.T1, n.T2);
    // For a complex pair both constants take the common real part, half of the sum.
    EXPECT_EQ(n.T1, static_cast<float>(n.T1plusT2 * 0.5));
    StabilityMeasures s;
    computeStabilityMeasures(in, d, n, s);
    const double T = n.T;
    // The heading reached after one ship length per unit of rudder: the first-order response K (1
    // - exp(-t/T)) integrated from t = 0 to 1. It uses T alone, so the complex roots do not
    // disturb it.
    EXPECT_FLOAT_EQ(s.P, static_cast<float>(std::fabs(n.K * (1.0 - T + T / std::exp(1.0 / T)))));
}

TEST(Nomoto, NeutralHullLeavesConstantsAtZero) {
    // C0 = Y'v A - N'v E = 0 exactly: Y'v = N'v = 0.
    ManoeuvringInput in;
    LinearDerivatives d;
    d.mp = 0.01f;
    d.Yr = 0.005f;
    d.Nr = -0.003f;
    d.Ydelta = 0.003f;
    NomotoConstants n;
    // C0 is the divisor of the constants, so with C0 = 0 they are expected to keep their initial
    // zeros instead of turning into infinities or NaN.
    computeNomotoConstants(in, d, n);
    EXPECT_EQ(n.T1, 0.0f);
    EXPECT_EQ(n.K, 0.0f);
    EXPECT_EQ(n.T1T2, 0.0f);
    StabilityMeasures s;
    computeStabilityMeasures(in, d, n, s);
    // T' and K' are zero here, so their inverses are infinite. Either sign of infinity passes.
    EXPECT_TRUE(std::isinf(s.invT));
    EXPECT_TRUE(std::isinf(s.invK));
    // With T' = 0 the term T / exp(1/T) is 0 / infinity = 0, so P = |0 * (1 - 0 + 0)| is a plain
    // zero and not NaN.
    EXPECT_EQ(s.P, 0.0f);
}

TEST(PhaseMargin, MatchesTheAnalyticMarginOfAKnownLoop) {
    // H = 1 / (s (1 + 10 s)(1 + 0.5 s)): K' = -1, T1' = 10, TE' = 0.5. The
    // crossover solves w^2 (1 + 100 w^2)(1 + 0.25 w^2) = 1 and the margin is
    // 90 - atan(10 w) - atan(0.5 w) degrees.
    NomotoConstants n;
    // The loop gain has the opposite sign of K', so -1 gives the positive numerator 1 in H.
    n.K = -1.0f;
    n.T1 = 10.0f;
    // The sum equals T1 and the product T1T2 is left at zero, so the second hull lag vanishes and
    // the factor with 0.5 comes from the steering gear alone.
    n.T1plusT2 = 10.0f;
    // The bracket holds the crossover: the left side of the equation is about 0.02 at w = 0.1 and
    // about 126 at w = 1, and it grows steadily with w.
    double lo = 0.1, hi = 1.0;
    for (int i = 0; i < 100; ++i) {
        // Bisection: where the left side exceeds 1 the midpoint becomes the upper bound, otherwise
        // the lower one. A hundred halvings go beyond the resolution of a double, and w settles
        // near 0.307.
        double w = (lo + hi) / 2;
        (w * w * (1 + 100 * w * w) * (1 + 0.25 * w * w) > 1 ? hi : lo) = w;
    }
    const double wc = lo;
    const double margin = 90.0 - (std::atan(10 * wc) + std::atan(0.5 * wc)) * 180.0 / M_PI;
    StabilityMeasures s;
    common::ConsoleScript console;
    computePhaseMargin(0.5f, n, s, console);
    // A crossover that is found normally must leave no step on the console.
    EXPECT_TRUE(console.steps.empty());
    EXPECT_NEAR(s.PM, margin, 0.05);
    // Ties the reference itself to a hand figure, so a slip in the bisection cannot go unnoticed
    // by agreeing with the code under test.
    EXPECT_NEAR(margin, 9.35, 0.01);
}

TEST(PhaseMargin, ResponseOfAPureIntegrator) {
    // K' = -1 and no lags: H = 1 / (j w), |H| = 1 / w and the phase -90.
    NomotoConstants n;
    n.K = -1.0f;
    // The lags left at their initial zeros and TE' = 0 reduce the loop to the integrator.
    const OpenLoop h = openLoop(0.0f, n);
    const OpenLoopResponse at1 = openLoopResponse(h, 1.0f);
    EXPECT_FLOAT_EQ(at1.M, 1.0f);
    // Around zero, four units in the last place are vanishingly small, so this in effect asks for
    // an exact zero.
    EXPECT_FLOAT_EQ(at1.Re, 0.0f);
    EXPECT_FLOAT_EQ(at1.Im, -1.0f);
    EXPECT_FLOAT_EQ(openLoopResponse(h, 4.0f).M, 0.25f);
}

// ------------------------------------------------------------------ edge table

struct EdgeCase {
    const char* name;
    // Applied to a fresh default Ship. A plain function pointer is enough because the lambdas in
    // the table capture nothing.
    void (*change)(Ship&);
    // Matched by hasLine(), so an entry must be the full line with its exact spacing, or several
    // lines joined by CR LF.
    std::vector<std::string> present;
    // Searched as substrings anywhere in the report, so a label alone is enough to rule out its
    // line whatever the value.
    std::vector<std::string> absent;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.present.size() << " report lines present, " << c.absent.size() << " absent";
}

// These strings must stay above edgeCases. The table copies them during dynamic initialization,
// which within one source file runs in order of definition.
const std::string xrWarning = " *** VALUE OF XR SHOULD BE IN %LWL AFT OF AMIDSHIPS ***";
const std::string waterLabel = "      Water Type                                =";
const std::string sternLabel = "      Type of Single Screw Stern                =";
const std::string ruddersLabel = "      Number of Rudders                         =";

// Several rows probe both sides of a limit: K33 = 0 falls back to 0.25, while 1.0E-06 is kept and
// prints as 0.0000. XR = 39.99 puts the rudder at 70 + 0.3999 * 140 = 125.99 m and draws the
// warning; 40.0 does not. With a rudder angle of 0, -203 CB/delta and 194/delta are infinities of
// opposite sign, so the diameter is NaN. At 1.0E-05 it is finite, about 7.1E+08 m, and too wide
// for its field.
const EdgeCase edgeCases[] = {
    {"K33_zero_defaults", [](Ship& s) { s.K33 = "0.0"; },
     {"      Yaw Radius of Gyration K33/LWL            =    0.2500",
      " Nondimensional Mass Moment       I sub zz    =  0.000797"}, {}},
    {"K33_negative_defaults", [](Ship& s) { s.K33 = "-0.3"; },
     {"      Yaw Radius of Gyration K33/LWL            =    0.2500"}, {}},
    {"K33_at_threshold_kept", [](Ship& s) { s.K33 = "1.0E-06"; },
     {"      Yaw Radius of Gyration K33/LWL            =    0.0000",
      " Nondimensional Mass Moment       I sub zz    =  0.000000"}, {}},
    {"TE_zero_defaults", [](Ship& s) { s.TE = "0"; },
     {"      Steering Gear Time Constant (s)           =      2.50",
      " Steering Gear Time Constant    TE prime      =    0.1378"}, {}},
    {"TE_at_threshold_kept", [](Ship& s) { s.TE = "1.0E-05"; },
     {"      Steering Gear Time Constant (s)           =      0.00",
      " Steering Gear Time Constant    TE prime      =    0.0000"}, {}},
    // (1 + 25 * 0.15^2) / 100 = 0.015625; Y'delta = 3 * 0.015625 * 8.3 / 100
    {"AR_zero_defaults", [](Ship& s) { s.L = "100.0"; s.B = "15.0"; },
     {"      Total Rudder Area - Fraction of LWL*T     =    0.0156",
      " Sway Rudder Derivative           Y sub delta =  0.003891"}, {}},
    {"AR_at_threshold_kept", [](Ship& s) { s.AR = "1.0E-05"; },
     {"      Total Rudder Area - Fraction of LWL*T     =    0.0000",
      " Sway Rudder Derivative           Y sub delta =  0.000002"}, {}},
    {"XR_below_40_warns", [](Ship& s) { s.XR = "39.99"; },
     {"      Rudder Center of Effort XR (m from FP)    =    125.99\r\n" + xrWarning + "\r\n "}, {}},
    {"XR_40_no_warning", [](Ship& s) { s.XR = "40.0"; },
     {"      Rudder Center of Effort XR (m from FP)    =    126.00\r\n "}, {xrWarning}},
    // XR = 0 removes the rudder terms of N'delta, N'v, Y'r and N'r.
    {"XR_zero", [](Ship& s) { s.XR = "0.0"; },
     {" Yaw Rudder Derivative            N sub delta =  0.000000"}, {}},
    {"HT_1000_deep", [](Ship& s) { s.HT = "1000.0"; },
     {" Sway Velocity Derivative         Y sub v     = -0.020858",
      " Yaw Acceleration Derivative      N sub v dot = -0.000693"}, {}},
    {"HT_just_below_1000", [](Ship& s) { s.HT = "999.99"; },
     {" Sway Velocity Derivative         Y sub v     = -0.020852",
      " Yaw Acceleration Derivative      N sub v dot = -0.000693"}, {}},
    {"HT_4_5", [](Ship& s) { s.HT = "4.5"; },
     {" Yaw Acceleration Derivative      N sub v dot = -0.000693"}, {}},
    {"HT_4_0", [](Ship& s) { s.HT = "4.0"; },
     {" Yaw Acceleration Derivative      N sub v dot = -0.000762"}, {}},
    {"HT_2_0", [](Ship& s) { s.HT = "2.0"; },
     {" Yaw Acceleration Derivative      N sub v dot = -0.002078"}, {}},
    {"HT_1_2", [](Ship& s) { s.HT = "1.2"; },
     {" Yaw Acceleration Derivative      N sub v dot =  0.007619"}, {}},
    {"HT_1_non_finite", [](Ship& s) { s.HT = "1.0"; },
     {" Sway Velocity Derivative         Y sub v     =       NaN"}, {}},
    {"water_salt", [](Ship& s) { s.waterType = "1"; }, {waterLabel + "  Salt@15C"}, {}},
    {"water_fresh", [](Ship& s) { s.waterType = "2"; }, {waterLabel + " Fresh@15C"}, {}},
    {"water_user", [](Ship& s) { s.waterType = "3"; }, {waterLabel + "   Input by User"}, {}},
    {"water_other", [](Ship& s) { s.waterType = "4"; },
     {"      Initial Ship Speed (m/s)                  =    7.7166\r\n \r\n"
      "      Water Density (kg/m^3)                    =   1025.90"},
     {waterLabel}},
    {"single_closed_stern", [](Ship& s) { s.sternOrRudders = "1"; }, {sternLabel + "    Closed"}, {ruddersLabel}},
    {"single_open_stern", [](Ship& s) { s.sternOrRudders = "2"; }, {sternLabel + "      Open"}, {ruddersLabel}},
    {"single_no_stern_type", [](Ship& s) { s.sternOrRudders = "0"; },
     {"      Number of Propellers                      =         1\r\n \r\n \r\n"
      "      Submerged Bow Area - Fraction of LWL*T    =    0.0120"},
     {sternLabel, ruddersLabel}},
    {"twin_two_rudders", [](Ship& s) { s.propellers = "2"; s.sternOrRudders = "2"; },
     {ruddersLabel + "         2"}, {sternLabel}},
    {"three_propellers", [](Ship& s) { s.propellers = "3"; },
     {"      Number of Propellers                      =         3\r\n \r\n \r\n"
      "      Submerged Bow Area - Fraction of LWL*T    =    0.0120"},
     {sternLabel, ruddersLabel}},
    {"rudder_angle_zero", [](Ship& s) { s.delta = "0.0"; },
     {" Steady Turning Diameter             =       NaN meters"}, {}},
    {"turning_diameter_too_wide", [](Ship& s) { s.delta = "1.0E-05"; },
     {" Steady Turning Diameter             =********** meters"}, {}},
    {"ship_at_rest", [](Ship& s) { s.Vk = "0.0"; },
     {" Closed Loop Phase Margin with Steering Engine  =    0.0000 degrees"}, {}},
};

class EdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeTest, Report) {
    const EdgeCase& c = GetParam();
    Ship s;
    c.change(s);
    const TurnwiseResult r = runTurnwise(s.inm());
    // A NaN or an overfull field in the report is not an error: these rows too must end with ok.
    ASSERT_TRUE(r.ok) << r.error;
    for (const std::string& line : c.present) EXPECT_TRUE(hasLine(r.outBytes, line)) << line;
    for (const std::string& text : c.absent) EXPECT_EQ(r.outBytes.find(text), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, EdgeTest, ::testing::ValuesIn(edgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& i) { return std::string(i.param.name); });

// ------------------------------------------------------------------ reading

struct ReadCase {
    const char* name;
    const char* inm;
};

TEST(Reading, LayoutsOfTheSameInputReadAlike) {
    const std::string plain = Ship{}.inm();
    // The first layout shows that a group runs on over line ends until it has its eight values,
    // the second that a surplus value on the completing line is dropped. The third also ends
    // without a newline.
    const ReadCase cases[] = {
        {"group split over two lines",
         "140.0 21.5 8.0 8.6\n0.70 -1.5 0.0 1\n48.5 15.0 0.25 1000.0 2.5 0.012 1 2\n35.0 1025.9 1.1883E-06 1 1 1\n"},
        {"ninth value on line 1 ignored",
         "140.0 21.5 8.0 8.6 0.70 -1.5 0.0 1 77.0\n48.5 15.0 0.25 1000.0 2.5 0.012 1 2\n35.0 1025.9 1.1883E-06 1 1 1\n"},
        {"commas, blank lines, LF ends, D exponent",
         "\n140.0,21.5,8.0,8.6,0.70,-1.5,0.0,1\n\n48.5,15.0,0.25,1000.0,2.5,0.012,1,2\n35.0 1025.9 1.1883D-06 1 1 1"},
    };
    // Comparing whole reports catches a misread value wherever it shows up in the output, without
    // listing fields.
    const std::string expected = runTurnwise(plain).outBytes;
    for (const ReadCase& c : cases) {
        const TurnwiseResult r = runTurnwise(c.inm);
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
        EXPECT_EQ(r.outBytes, expected) << c.name;
    }
}

TEST(Reading, NinthValueDoesNotShiftTheSecondGroup) {
    // A ninth number on the first line must not become XR.
    const ManoeuvringRun r = computed(
        "140.0 21.5 8.0 8.6 0.70 -1.5 0.0 1 77.0\n48.5 15.0 0.25 1000.0 2.5 0.012 1 2\n35.0 1025.9 1.1883E-06 1 1 1\n");
    // If 77.0 were carried over, XR would be 77.0 and the rest of the group would move along by
    // one.
    EXPECT_EQ(r.in.XR, 48.5f);
    // Read from the third line, so it confirms that the last group has kept its place as well.
    EXPECT_EQ(r.in.stateOption, 1);
}

TEST(Reading, OnlyTheValueOneSelectsAGroup) {
    Ship s;
    // Neither 2 nor -1 may count as switched on, as a plain test for nonzero would have it.
    s.options = "2 -1 0";
    const TurnwiseResult r = runTurnwise(s.inm());
    ASSERT_TRUE(r.ok);
    // The reference ship has the options set to 0, so equal bytes mean that no optional part was
    // added.
    EXPECT_EQ(r.outBytes, runTurnwise([] { Ship z; z.options = "0 0 0"; return z.inm(); }()).outBytes);
}

TEST(Reading, HugeIntegersAndValuesDoNotBreakTheRun) {
    Ship s;
    s.propellers = "2";
    // The smallest 32-bit integer takes 11 characters with its sign, one more than the field of
    // ten, hence the asterisks expected below.
    s.sternOrRudders = "-2147483648";
    // Each of these two values fits a float, whose limit is about 3.4E38, but a product such as L
    // * B does not. Overflow must pass through the computation without stopping the run.
    s.L = "3.0E38";
    s.Vk = "-3.0E38";
    const TurnwiseResult r = runTurnwise(s.inm());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(hasLine(r.outBytes, ruddersLabel + "**********"));
}

}  // namespace
}  // namespace turnwise
