/*
 * Checks the three interpolation routines against values worked by hand, from a single curve up to
 * families of families. Each level splits its table where the parameter rises and hands the pieces
 * to the level below, so the later tests rest on the curve rules tested first. The tables are
 * small or follow simple formulas, which lets many results be compared exactly. The refusal tests
 * take each limit from both sides: the largest table that fits gives a value, and one element more
 * gives NaN.
 */
#include "seacalc/exfact/sfinex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace seacalc;

namespace {

const float cbX[4] = {0.5f, 0.6f, 0.7f, 0.8f};
const float cbY[4] = {0.8f, 0.862f, 1.0f, 1.254f};

struct CurveCase {
    float x;
    float expected;  // float32 evaluation of the rule by hand
    const char* rule;
};

TEST(Sfinex1, BlockCoefficientCurve) {
    const CurveCase cases[] = {
        {0.65f, 0.919f, "interior, mean of 0.9215 and 0.9165"},
        {0.55f, 0.8215f, "first parabola"},
        {0.7f, 1.0f, "interior, on a point"},
        {0.9f, 1.508f, "straight line beyond the last point"},
        {0.4f, 0.738f, "straight line before the first point"},
        {0.5f, 0.8f, "first point"},
        {0.8f, 1.254f, "last point"},
    };
    // The tolerance allows about two single-precision steps for values between 1 and 2. The rule
    // text is printed on failure to show which branch went wrong.
    for (const CurveCase& c : cases) EXPECT_NEAR(SFINEX1(4, cbY, cbX, c.x), c.expected, 3e-7f) << c.rule;
    EXPECT_EQ(SFINEX1(4, cbY, cbX, 0.7f), 1.0f);
}

TEST(Sfinex1, SinglePointIsConstant) {
    const float X[1] = {3}, Y[1] = {7.5f};
    for (float x : {-1e30f, 0.0f, 3.0f, 1e30f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(SFINEX1(1, Y, X, x), 7.5f);
}

TEST(Sfinex1, TwoPointsAreAStraightLine) {
    const float X[2] = {1, 3}, Y[2] = {2, 6};
    EXPECT_EQ(SFINEX1(2, Y, X, 2), 4);
    // With two points the same line serves inside and outside the table: 2 + (5 - 1) * 4 / 2 = 10.
    EXPECT_EQ(SFINEX1(2, Y, X, 5), 10);
}

TEST(Sfinex1, ThreePointsAreOneParabola) {
    const float X[3] = {0, 1, 2}, Y[3] = {0, 1, 4};  // y = x^2
    EXPECT_EQ(SFINEX1(3, Y, X, 1.5f), 2.25f);
}

TEST(Sfinex1, FivePointResistanceCurve) {
    // A caller's own arrays: resistance in kN over speed in knots.
    const float V[5] = {12, 13, 14, 15, 16};
    const float R[5] = {300, 350, 410, 480, 560};
    EXPECT_EQ(SFINEX1(5, R, V, 14), 410);
    EXPECT_EQ(SFINEX1(5, R, V, 17), 640);  // extrapolated along the last two
    // Interior, j = 3: parabolas through 12..14 (378.75) and 13..15 (378.75).
    EXPECT_NEAR(SFINEX1(5, R, V, 13.5f), 378.75f, 1e-4f);
}

TEST(Sfinex1, RefusesAnEmptyCurveAndPassesNaNOn) {
    const float X[4] = {0, 1, 2, 3}, Y[4] = {0, 1, 2, 3};
    EXPECT_TRUE(std::isnan(SFINEX1(0, Y, X, 1)));
    // The null arrays show that the count is tested before any element is read.
    EXPECT_TRUE(std::isnan(SFINEX1(-5, nullptr, nullptr, 1)));
    // Every comparison with NaN is false, so no rule and no interval applies and the final return
    // supplies the NaN.
    EXPECT_TRUE(std::isnan(SFINEX1(4, Y, X, std::numeric_limits<float>::quiet_NaN())));
}

// The wave speed-loss diagram: five curves (L = 50 .. 250 m) of four points.
struct WaveDiagram {
    float L[20], hw[20], loss[20];
    WaveDiagram() {
        const float lengths[5] = {50, 100, 150, 200, 250};
        const float seas[4] = {0.5f, 1, 1.5f, 2};
        const float table[5][4] = {{0.215f, 0.489f, 0.761f, 0.984f},
                                   {0.1f, 0.269f, 0.446f, 0.628f},
                                   {0.046f, 0.141f, 0.246f, 0.369f},
                                   {0.015f, 0.085f, 0.146f, 0.225f},
                                   {0, 0.048f, 0.1f, 0.175f}};
        // Point i of curve m goes to 4 * m + i, so L rises from curve to curve and hw within each
        // one, the order SFINEX2 needs to find where a curve ends.
        for (int m = 0; m < 5; ++m)
            for (int i = 0; i < 4; ++i) L[4 * m + i] = lengths[m], hw[4 * m + i] = seas[i], loss[4 * m + i] = table[m][i];
    }
    float at(float p, float x) const { return SFINEX2(20, loss, L, hw, p, x); }
};

// For L = 125 at hw = 1.5 each curve first gives its tabulated value. Across the curves, the
// parabola through 50, 100 and 150 gives 0.331625 and the one through 100, 150 and 200 gives
// 0.3335; their mean is 0.3325625.
TEST(Sfinex2, WaveDiagram) {
    const WaveDiagram d;
    struct {
        float p, x, expected;
    } const cases[] = {
        {125, 1.5f, 0.3325625f},  // across 0.761, 0.446, 0.246, 0.146, 0.1
        {100, 1.5f, 0.446f},      // a tabulated point
        {300, 1.0f, 0.011f},      // beyond the last curve: 0.048 + 50 * (0.048 - 0.085) / 50
        {50, 0.5f, 0.215f},
        {250, 2.0f, 0.175f},
    };
    for (const auto& c : cases) EXPECT_NEAR(d.at(c.p, c.x), c.expected, 3e-8f) << c.p << " " << c.x;
    EXPECT_EQ(d.at(100, 1.5f), 0.446f);
}

TEST(Sfinex2, RefusesDiagramsBeyondItsLimits) {
    // 101 curves of one point each.
    std::vector<float> P(101), X(101, 1.0f), Z(101, 2.0f);
    // P rises at every point, so each point opens a curve of its own and the 101st finds no room.
    for (int k = 0; k < 101; ++k) P[k] = float(k);
    EXPECT_TRUE(std::isnan(SFINEX2(101, Z.data(), P.data(), X.data(), 5, 1)));
    EXPECT_EQ(SFINEX2(100, Z.data(), P.data(), X.data(), 5, 1), 2.0f);
    // One curve of 101 points.
    std::vector<float> P1(101, 1.0f), X1(101), Z1(101);
    // With P constant all points fall in one curve, z = 2x, so 100 points at 50.5 give 101.
    for (int k = 0; k < 101; ++k) X1[k] = float(k), Z1[k] = float(2 * k);
    EXPECT_TRUE(std::isnan(SFINEX2(101, Z1.data(), P1.data(), X1.data(), 1, 50.5f)));
    EXPECT_EQ(SFINEX2(100, Z1.data(), P1.data(), X1.data(), 1, 50.5f), 101.0f);
    EXPECT_TRUE(std::isnan(SFINEX2(0, Z1.data(), P1.data(), X1.data(), 1, 1)));
}

TEST(Sfinex3, FamiliesAcrossQ) {
    // Two families (Q = 0 and 10) of two straight curves each: z = x + p + q.
    const float Q[8] = {0, 0, 0, 0, 10, 10, 10, 10};
    const float P[8] = {0, 0, 1, 1, 0, 0, 1, 1};
    const float X[8] = {0, 1, 0, 1, 0, 1, 0, 1};
    float Z[8];
    for (int k = 0; k < 8; ++k) Z[k] = X[k] + P[k] + Q[k];
    // Two points per curve, two curves per family and two families make every step a straight
    // line, so the sum 0.25 + 0.5 + 5 comes out exactly.
    EXPECT_EQ(SFINEX3(8, Z, Q, P, X, 5, 0.5f, 0.25f), 5.75f);
    EXPECT_EQ(SFINEX3(8, Z, Q, P, X, 20, 2, 3), 25.0f);  // extrapolated in every direction
}

TEST(Sfinex3, RefusesTablesBeyondItsLimits) {
    // 51 families of one point.
    std::vector<float> Q(51), P(51, 0.0f), X(51, 0.0f), Z(51, 1.0f);
    for (int k = 0; k < 51; ++k) Q[k] = float(k);
    EXPECT_TRUE(std::isnan(SFINEX3(51, Z.data(), Q.data(), P.data(), X.data(), 1, 0, 0)));
    EXPECT_EQ(SFINEX3(50, Z.data(), Q.data(), P.data(), X.data(), 1, 0, 0), 1.0f);
    // One family of 1001 points: ten curves of 100 points, then one more point.
    const int n = 1001;
    std::vector<float> Q1(n, 0.0f), P1(n), X1(n), Z1(n, 1.0f);
    // Integer division gives P = 0 to 9 for the first 1000 points. The last point would only open
    // an eleventh curve, well within the curve limit, so it is the family's point limit that
    // refuses it.
    for (int k = 0; k < n; ++k) P1[k] = float(k / 100), X1[k] = float(k % 100);
    EXPECT_TRUE(std::isnan(SFINEX3(n, Z1.data(), Q1.data(), P1.data(), X1.data(), 0, 3, 5)));
    EXPECT_EQ(SFINEX3(1000, Z1.data(), Q1.data(), P1.data(), X1.data(), 0, 3, 5), 1.0f);
    // A family within its own limits whose curve breaks those of SFINEX2.
    std::vector<float> Q2(101, 0.0f), P2(101, 0.0f), X2(101), Z2(101, 1.0f);
    for (int k = 0; k < 101; ++k) X2[k] = float(k);
    // The 101 points fit a family but form one curve, which familyValue refuses; SFINEX3 must pass
    // that on as NaN and not interpolate over a value never set.
    EXPECT_TRUE(std::isnan(SFINEX3(101, Z2.data(), Q2.data(), P2.data(), X2.data(), 0, 0, 5)));
}

}  // namespace
