#include "seacalc/propel/search.h"

#include "seacalc/propel/openwater.h"
#include "seacalc/propel/series_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include "tests/support/names.h"

using namespace seacalc;

namespace {

// The set the tests select and evaluate.
ActiveSet active;
OptimumPoint optimum;

constexpr double twoPi = 2.0 * 3.1415927;

void select(int32_t m) {
    ASSERT_TRUE(BSM4(m, active));
    ORDER(active);
}

TEST(Maxim, FirstOfEqualLargestValues) {
    const float a[] = {0.1f, 0.5f, 0.2f, 0.5f, 0.5f};
    EXPECT_EQ(MAXIM(5, a), 2);
    const float b[] = {0.7f, 0.7f};
    EXPECT_EQ(MAXIM(2, b), 1);
    const float c[] = {0.1f, 0.2f, 0.3f};
    EXPECT_EQ(MAXIM(3, c), 3);
    EXPECT_EQ(MAXIM(1, c), 1);
}

TEST(Sqint1, ParabolasInsideStraightLinesOutside) {
    float X[6], Y[6];
    for (int i = 0; i < 6; ++i) X[i] = float(i), Y[i] = float(i * i);
    EXPECT_FLOAT_EQ(SQINT1(6, X, Y, 0.5f), 0.25f);  // first parabola
    EXPECT_FLOAT_EQ(SQINT1(6, X, Y, 2.5f), 6.25f);  // mean of two
    EXPECT_FLOAT_EQ(SQINT1(6, X, Y, 4.5f), 20.25f);  // last parabola
    EXPECT_FLOAT_EQ(SQINT1(6, X, Y, -1.0f), -1.0f);  // line through points 1, 2
    EXPECT_FLOAT_EQ(SQINT1(6, X, Y, 6.0f), 34.0f);   // line through points 5, 6
    EXPECT_EQ(SQINT1(6, X, Y, 3.0f), 9.0f);
    // A cubic: the interior value is the mean of the two parabolas.
    for (int i = 0; i < 6; ++i) Y[i] = float(i * i * i);
    const double q1 = 8.0 * (-0.125) + 27.0 * 0.75 + 64.0 * 0.375;   // parabola through x = 2, 3, 4
    const double q2 = 27.0 * 0.375 + 64.0 * 0.75 + 125.0 * (-0.125);  // parabola through x = 3, 4, 5
    EXPECT_FLOAT_EQ(SQINT1(6, X, Y, 3.5f), float((q1 + q2) / 2.0));
}

// Samples x = 1..20 of -(x - xpeak)^2.
struct Peak {
    float xpeak;
    int window;  // first sample of the fine grid
    int step;    // fine-grid point of the maximum (0 = the window's start)
};

TEST(Usqin, FineGridWindowAtTheEnds) {
    const Peak peaks[] = {
        {1.4f, 1, 5},    // largest sample 1: grid over samples 1 to 3
        {19.6f, 18, 18}, // largest sample 20: grid over samples 18 to 20
        {10.3f, 9, 15},  // interior: samples m - 1 to m + 1
        {0.5f, 1, 0},    // falling throughout: the first sample itself
    };
    for (const Peak& p : peaks) {
        float x[20], y[20];
        for (int i = 0; i < 20; ++i) {
            x[i] = float(i + 1);
            y[i] = -(x[i] - p.xpeak) * (x[i] - p.xpeak);
        }
        float xmax, ymax;
        USQIN(20, x, y, xmax, ymax);
        const float h = 2.0f / 23.0f;
        float xg = float(p.window);
        for (int k = 0; k < p.step; ++k) xg = xg + h;
        EXPECT_EQ(xmax, xg) << p.xpeak;
        EXPECT_EQ(ymax, p.step == 0 ? y[p.window - 1] : SQINT1(20, x, y, xg)) << p.xpeak;
    }
}

TEST(Usqin, EqualLargestSamplesTakeTheFirstWindow) {
    float x[20], y[20];
    for (int i = 0; i < 20; ++i) x[i] = float(i + 1), y[i] = 0.0f;
    y[4] = y[14] = 1.0f;  // samples 5 and 15
    float xmax, ymax;
    USQIN(20, x, y, xmax, ymax);
    EXPECT_GE(xmax, 4.0f);
    EXPECT_LE(xmax, 6.0f);
}

TEST(Serchd, FindsThePitchWithinTheKTTolerance) {
    select(1);
    const float KT06 = FK1(active.set, 0.6f, 0.5f, 4.0f, 0.55f), KT14 = FK1(active.set, 1.4f, 0.5f, 4.0f, 0.55f);
    for (float f : {0.01f, 0.3f, 0.6f, 0.99f}) {
        const float KT = KT06 + f * (KT14 - KT06);
        float PD = 0.0f;
        ASSERT_EQ(SERCHD(active.set, 0.5f, KT, 4.0f, 0.55f, PD), 0) << KT;
        EXPECT_LE(std::fabs(double(EXTFK1(active.set, PD, 0.5f, 4.0f, 0.55f)) - KT), 0.001) << KT;
        EXPECT_GE(PD, 0.6f);
        EXPECT_LE(PD, 1.4f);
    }
}

TEST(Serchd, WidensTheBracketBeyondThePitchRange) {
    select(1);
    const float above = FK1(active.set, 1.4f, 0.5f, 4.0f, 0.55f) + 0.1f;
    float PD = 0.0f;
    ASSERT_EQ(SERCHD(active.set, 0.5f, above, 4.0f, 0.55f, PD), 0);
    EXPECT_GT(PD, 1.4f);
    EXPECT_LE(std::fabs(double(EXTFK1(active.set, PD, 0.5f, 4.0f, 0.55f)) - above), 0.001);
    const float below = FK1(active.set, 0.6f, 0.5f, 4.0f, 0.55f) - 0.05f;
    ASSERT_EQ(SERCHD(active.set, 0.5f, below, 4.0f, 0.55f, PD), 0);
    EXPECT_LT(PD, 0.6f);
    EXPECT_LE(std::fabs(double(EXTFK1(active.set, PD, 0.5f, 4.0f, 0.55f)) - below), 0.001);
}

// The bracket widens 100 times at most: a KT reached at the 100th is found,
// one just beyond it is not.
TEST(Serchd, WidensAHundredStepsAndNoMore) {
    select(1);
    common::f32 hi = header(active.set.KT, 2);
    for (int i = 0; i < 100; ++i) hi = hi + 0.1f;
    const float last = EXTFK1(active.set, hi.stored(), 0.5f, 4.0f, 0.55f);
    float PD = 0.0f;
    EXPECT_EQ(SERCHD(active.set, 0.5f, last, 4.0f, 0.55f, PD), 0);
    EXPECT_GT(PD, 10.0f);
    EXPECT_EQ(SERCHD(active.set, 0.5f, std::nextafter(last, 1e30f), 4.0f, 0.55f, PD), 1);
    EXPECT_TRUE(std::isnan(PD));
}

TEST(Serchd, GivesUpWhenKTDoesNotRiseWithPitch) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float PD = 0.0f;
    EXPECT_FALSE(BSM4(0, active));  // no set: KT is 0 at every pitch
    ORDER(active);
    EXPECT_EQ(SERCHD(active.set, 0.5f, 0.2f, 4.0f, 0.55f, PD), 1);
    select(1);
    EXPECT_EQ(SERCHD(active.set, nan, 0.2f, 4.0f, 0.55f, PD), 1);
    EXPECT_EQ(SERCHD(active.set, 0.5f, nan, 4.0f, 0.55f, PD), 1);
    EXPECT_EQ(SERCHD(active.set, 0.5f, 1e30f, 4.0f, 0.55f, PD), 1);
}

TEST(Ssjopt, LoadLineAboveTheHighestPitchLeavesTheOptimumAlone) {
    const OptimumPoint before{1.0f, 2.0f, 3.0f, 4.0f};
    struct Case {
        int32_t set, p;
        float C;
    } cases[] = {{1, 2, 0.005f}, {1, 4, 0.004f}, {7, 2, 0.005f}, {6, 2, 0.3f}};
    for (const Case& c : cases) {
        select(c.set);
        optimum = before;
        EXPECT_EQ(SSJOPT(active.set, c.p, c.C, 4.0f, 0.55f, optimum), 1) << c.set;
        EXPECT_EQ(optimum.J, before.J);
        EXPECT_EQ(optimum.KT, before.KT);
        EXPECT_EQ(optimum.PD, before.PD);
        EXPECT_EQ(optimum.eta0, before.eta0);
    }
}

TEST(Ssjopt, FailsWithoutHangingOnUnusableInput) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    optimum = {1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_FALSE(BSM4(unknownSeries, active));
    ORDER(active);
    EXPECT_EQ(SSJOPT(active.set, 2, 1.2f, 4.0f, 0.55f, optimum), 1);
    select(1);
    EXPECT_EQ(SSJOPT(active.set, 2, nan, 4.0f, 0.55f, optimum), 1);
    EXPECT_EQ(SSJOPT(active.set, 2, 0.0f, 4.0f, 0.55f, optimum), 1);
    EXPECT_EQ(SSJOPT(active.set, 2, 1.2f, nan, 0.55f, optimum), 1);
    EXPECT_EQ(optimum.J, 1.0f);
    SSJOPT(active.set, 2, -1.2f, 4.0f, 0.55f, optimum);  // ends either way
}

// The propeller of pitch ratio PD on the load line: the J where its KT
// curve meets KT = (J / C)^p (bisection in J), with its efficiency.
OptimumPoint onLoadLine(float PD, int p, double C, float Z, float AE) {
    double lo = 0.005, hi = 2.0;
    for (int k = 0; k < 50; ++k) {
        const double J = 0.5 * (lo + hi);
        const double f = FK1(active.set, PD, float(J), Z, AE) - std::pow(J / C, p);
        (f > 0 ? lo : hi) = J;
    }
    const float J = static_cast<float>(lo);
    const double KT = FK1(active.set, PD, J, Z, AE), KQ = FK2(active.set, PD, J, Z, AE);
    return {J, float(KT), PD, float(KT / KQ * J / twoPi)};
}

// Brute force over P/D from H1 to H2 in steps of 0.0004.
OptimumPoint bruteForce(int p, double C, float Z, float AE) {
    const float H1 = header(active.set.KT, 1), H2 = header(active.set.KT, 2);
    OptimumPoint best{0, 0, 0, -1};
    for (int i = 0; i <= 2000; ++i) {
        const OptimumPoint o = onLoadLine(static_cast<float>(H1 + (double(H2) - H1) * i / 2000), p, C, Z, AE);
        if (o.eta0 > best.eta0) best = o;
    }
    return best;
}

struct Load {
    int32_t set, p;
    float C, Z, AE;
};

void PrintTo(const Load& l, std::ostream* os) {
    *os << "set " << l.set << ", KT exponent " << l.p << ", C " << testsupport::shortest(l.C) << ", Z "
        << testsupport::shortest(l.Z) << ", AE/A0 " << testsupport::shortest(l.AE);
}

class SsjoptOptimum : public testing::TestWithParam<Load> {};

// The pitch search stops within 0.001 of the KT sought, which moves KQ and
// so the efficiency of a sample by up to about 1.5 * 0.001 / KT of itself;
// the efficiency is flat near its maximum, so the optimum's J and P/D are
// checked through the efficiency of the propeller chosen.
TEST_P(SsjoptOptimum, AgreesWithABruteForceSearch) {
    const Load l = GetParam();
    select(l.set);
    ASSERT_EQ(SSJOPT(active.set, l.p, l.C, l.Z, l.AE, optimum), 0);
    const OptimumPoint o = optimum;
    const OptimumPoint b = bruteForce(l.p, l.C, l.Z, l.AE);
    const double etaTolerance = 1.5 * 0.001 / o.KT * o.eta0 + 0.001;
    EXPECT_NEAR(o.eta0, b.eta0, etaTolerance);
    EXPECT_GE(onLoadLine(o.PD, l.p, l.C, l.Z, l.AE).eta0, b.eta0 - 0.002);
    EXPECT_NEAR(o.J, b.J, 0.03);
    // The optimum lies on the load line and on the KT curve of its pitch.
    EXPECT_NEAR(o.KT, std::pow(double(o.J) / l.C, l.p), 1e-6);
    EXPECT_NEAR(EXTFK1(active.set, o.PD, o.J, l.Z, l.AE), o.KT, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Loads, SsjoptOptimum,
                         testing::Values(Load{1, 2, 1.2f, 4.0f, 0.55f}, Load{1, 2, 0.8f, 4.0f, 0.55f},
                                         Load{1, 4, 0.75f, 4.0f, 0.55f}, Load{1, 4, 0.9f, 5.0f, 0.7f},
                                         Load{12, 2, 1.0f, 4.0f, 0.58f}, Load{2, 4, 0.8f, 4.0f, 0.6f}),
                         [](const testing::TestParamInfo<Load>& i) {
                             const Load& l = i.param;
                             return testsupport::caseName({"set", std::to_string(l.set), "p", std::to_string(l.p), "C",
                                                           testsupport::shortest(l.C), "Z", testsupport::shortest(l.Z),
                                                           "AE", testsupport::shortest(l.AE)});
                         });

// ---------------------------------------------------------------------------
// Points evaluated and searched side by side give the bits of one at a time.

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The pitch search one point at a time, as the loops of the method read.
int32_t pitchOneByOne(const SeriesSet& set, float J, float KT, float Z, float AE, float& PD) {
    using common::f32;
    f32 hi = header(set.KT, 2), lo = header(set.KT, 1);
    for (int widenings = 0;;) {
        const float KThi = EXTFK1(set, hi.stored(), J, Z, AE), KTlo = EXTFK1(set, lo.stored(), J, Z, AE);
        if (KTlo <= KT && KT <= KThi) break;
        if (++widenings > 100) return PD = std::nanf(""), 1;
        if (KThi < KT) hi = hi + 0.1f;
        if (KTlo > KT) lo = lo - 0.1f;
    }
    for (int step = 0; step < 100; ++step) {
        const f32 mid = (hi + lo) / 2.0;
        const f32 k = EXTFK1(set, mid.stored(), J, Z, AE);
        PD = mid.stored();
        if (std::fabs(k - KT) <= 0.001f) return 0;
        if (k > KT) hi = mid;
        if (k < KT) lo = mid;
    }
    return PD = std::nanf(""), 1;
}

TEST(SideBySide, EveryPointHasTheBitsOfItsOwnEvaluation) {
    for (int32_t m = 1; m <= seriesCount; ++m) {
        select(m);
        const SeriesSet& set = active.set;
        // More points than one pass takes.
        constexpr int n = pointBatch + 7;
        float PD[n], J[n], KT[n], KQ[n], ext[n];
        // Pitch ratios below, inside and above H1..H2, advance ratios 0 to 1.5, one NaN.
        for (int i = 0; i < n; ++i) {
            PD[i] = 0.2f + 0.016f * float(i);
            J[i] = 0.0385f * float((i * 7) % 40);
        }
        J[5] = std::nanf("");
        FK1s(set, n, PD, J, 4.0f, 0.55f, KT);
        FK2s(set, n, PD, J, 4.0f, 0.55f, KQ);
        EXTFK1s(set, n, PD, J, 4.0f, 0.55f, ext);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE("set " + std::to_string(m) + ", point " + std::to_string(i));
            EXPECT_TRUE(sameBits(KT[i], FK1(set, PD[i], J[i], 4.0f, 0.55f)));
            EXPECT_TRUE(sameBits(KQ[i], FK2(set, PD[i], J[i], 4.0f, 0.55f)));
            EXPECT_TRUE(sameBits(ext[i], EXTFK1(set, PD[i], J[i], 4.0f, 0.55f)));
        }
    }
}

TEST(SideBySide, PitchSearchesEndAsOneByOne) {
    for (int32_t m = 1; m <= seriesCount; ++m) {
        select(m);
        const SeriesSet& set = active.set;
        // More searches than step together.
        constexpr int n = searchBatch + 3;
        float J[n], KT[n], PD[n];
        int32_t status[n];
        // Thrusts the set reaches at once, after widening, never (negative,
        // far too high, NaN), so that searches end in different rounds.
        for (int i = 0; i < n; ++i) {
            J[i] = 0.05f + 0.052f * float(i);
            KT[i] = 0.02f + 0.031f * float((i * 3) % 20);
        }
        KT[4] = -1.0f;
        KT[9] = 40.0f;
        KT[13] = std::nanf("");
        J[17] = std::nanf("");
        SERCHDs(set, n, J, KT, 4.0f, 0.55f, PD, status);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE("set " + std::to_string(m) + ", point " + std::to_string(i));
            float one = 0.0f;
            EXPECT_EQ(status[i], pitchOneByOne(set, J[i], KT[i], 4.0f, 0.55f, one));
            EXPECT_TRUE(sameBits(PD[i], one)) << PD[i] << " against " << one;
        }
    }
}

}  // namespace
