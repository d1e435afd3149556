#include "seacalc/propel/openwater.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

void select(int32_t m) {
    ASSERT_TRUE(BSM4(m));
    ORDER();
}

// Published B4-55 open-water values (B-series polynomial, P/D 1.0).
TEST(OpenWater, BSeriesReproducesB4_55) {
    select(1);
    struct Case {
        float J, KT, KQ;
    } cases[] = {{0.0f, 0.42425f, 0.061290f}, {0.5f, 0.26525f, 0.041784f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(FK1(1.0f, c.J, 4.0f, 0.55f), c.KT, 2e-5) << c.J;
        EXPECT_NEAR(FK2(1.0f, c.J, 4.0f, 0.55f), c.KQ, 2e-6) << c.J;
    }
    const double eta0 = double(FK1(1.0f, 0.5f, 4.0f, 0.55f)) * 0.5 / (2 * 3.1415927 * FK2(1.0f, 0.5f, 4.0f, 0.55f));
    EXPECT_NEAR(eta0, 0.505, 0.001);
}

// At J = 0 only the terms without J count; their sum in single precision.
TEST(OpenWater, Set7AtZeroAdvanceIsTheSinglePrecisionSum) {
    select(7);
    float kt = -0.15479428f;
    kt = kt + 0.81541836f;
    kt = kt - 0.17311932f;
    float kq = -0.009023072f;
    kq = kq + 0.029819269f;
    kq = kq + 0.047197882f;
    EXPECT_EQ(FK1(1.0f, 0.0f, 4.0f, 0.65f), kt);
    EXPECT_NEAR(kt, 0.488, 0.0005);
    EXPECT_EQ(FK2(1.0f, 0.0f, 4.0f, 0.65f), kq);
    EXPECT_NEAR(kq, 0.068, 0.0005);
}

TEST(OpenWater, PowersOfZeroAndOne) {
    EXPECT_EQ(POL1(0.25f, 0.0f, 0, 0.0f, 0), 0.25f);  // 0^0 = 1
    EXPECT_EQ(POL1(0.25f, 0.0f, 3, 1.0f, 2), 0.0f);
    EXPECT_EQ(POL1(0.25f, 2.0f, 3, 0.5f, 2), 0.5f);
    // Each power rounded to single precision, then the product.
    const float J = 0.7f, PD = 1.3f, c = -0.0123f;
    const float pJ = static_cast<float>(double(J) * J * J);
    const float pP = static_cast<float>(double(PD) * PD * PD * PD * PD * PD);
    EXPECT_EQ(POL1(c, J, 3, PD, 6), static_cast<float>(double(c) * pJ * pP));
}

// Straight line through the KT values at H2 - 0.1 and H2 (above) or at H1
// and H1 + 0.1 (below); the polynomial itself inside.
TEST(OpenWater, ExtrapolatedKTLiesOnItsLine) {
    struct Case {
        int32_t set;
        float Z, AE, J;
    } cases[] = {{1, 4.0f, 0.55f, 0.4f}, {7, 4.0f, 0.65f, 0.3f}, {14, 4.0f, 0.57f, 0.6f}};
    for (const Case& c : cases) {
        select(c.set);
        const float H1 = header(activeSet.set.KT, 1), H2 = header(activeSet.set.KT, 2);
        const double hiA = FK1(H2 - 0.1f, c.J, c.Z, c.AE), hiB = FK1(H2, c.J, c.Z, c.AE);
        const double loA = FK1(H1, c.J, c.Z, c.AE), loB = FK1(H1 + 0.1f, c.J, c.Z, c.AE);
        for (float d : {0.05f, 0.2f, 0.5f}) {
            EXPECT_NEAR(EXTFK1(H2 + d, c.J, c.Z, c.AE), hiB + (hiB - hiA) / 0.1 * d, 2e-6) << c.set << " " << d;
            EXPECT_NEAR(EXTFK1(H1 - d, c.J, c.Z, c.AE), loA - (loB - loA) / 0.1 * d, 2e-6) << c.set << " " << d;
        }
        EXPECT_EQ(EXTFK1(H2, c.J, c.Z, c.AE), FK1(H2, c.J, c.Z, c.AE));
        EXPECT_EQ(EXTFK1(H1, c.J, c.Z, c.AE), FK1(H1, c.J, c.Z, c.AE));
        EXPECT_EQ(EXTFK1(0.9f, c.J, c.Z, c.AE), FK1(0.9f, c.J, c.Z, c.AE));
    }
}

TEST(OpenWater, TwoVariableSetsIgnoreBladeCountAndAreaRatio) {
    for (int32_t set : {4, 7, 12}) {
        select(set);
        const float kt = FK1(1.1f, 0.55f, 4.0f, 0.55f), kq = FK2(1.1f, 0.55f, 4.0f, 0.55f);
        for (float Z : {2.0f, 7.0f, 0.0f})
            for (float AE : {0.3f, 1.2f, 0.0f}) {
                EXPECT_EQ(FK1(1.1f, 0.55f, Z, AE), kt) << set;
                EXPECT_EQ(FK2(1.1f, 0.55f, Z, AE), kq) << set;
            }
    }
}

TEST(OpenWater, ThreeVariableSetsIgnoreBladeCountOnly) {
    select(2);
    const float kt = FK1(1.1f, 0.55f, 4.0f, 0.55f);
    EXPECT_EQ(FK1(1.1f, 0.55f, 7.0f, 0.55f), kt);
    EXPECT_NE(FK1(1.1f, 0.55f, 4.0f, 0.85f), kt);
}

// Headers and sizes of the 17 sets.
TEST(OpenWater, TableHoldsTheSeventeenSets) {
    struct Row {
        int NV, KT, KQ;
        float H[6];
    } rows[17] = {
        {4, 39, 47, {0.6f, 1.4f, 0.0f, 100.0f, 0.0f, 0.0f}},  {3, 20, 26, {0.6f, 1.4f, 0.0f, 100.0f, 0.0f, 4.0f}},
        {3, 18, 19, {0.6f, 1.4f, 0.0f, 100.0f, 0.0f, 5.0f}},  {2, 15, 18, {0.5f, 1.4f, 0.0f, 100.0f, 0.0f, 6.0f}},
        {2, 15, 15, {0.6f, 1.5f, 0.0f, 1.0f, 0.58f, 4.0f}},   {2, 15, 15, {0.6f, 1.5f, 0.3f, 1.0f, 0.75f, 4.0f}},
        {2, 9, 9, {0.6f, 1.4f, 0.0f, 100.0f, 0.65f, 4.0f}},   {2, 9, 9, {0.9f, 1.4f, 0.3f, 1.0f, 0.85f, 4.0f}},
        {2, 9, 9, {0.9f, 1.4f, 0.25f, 1.0f, 1.0f, 4.0f}},     {2, 15, 15, {0.6f, 1.5f, 0.0f, 1.0f, 0.35f, 4.0f}},
        {2, 15, 15, {0.7f, 1.5f, 0.0f, 100.0f, 0.35f, 4.0f}}, {2, 15, 15, {0.7f, 1.5f, 0.0f, 100.0f, 0.58f, 4.0f}},
        {2, 15, 15, {0.7f, 1.5f, 0.0f, 100.0f, 0.75f, 4.0f}}, {2, 15, 15, {0.5f, 1.8f, 0.0f, 100.0f, 0.57f, 4.0f}},
        {2, 15, 15, {0.5f, 1.5f, 0.0f, 100.0f, 0.57f, 4.0f}}, {2, 15, 15, {0.5f, 1.5f, 0.0f, 100.0f, 0.57f, 4.0f}},
        {2, 15, 15, {0.8f, 1.5f, 0.0f, 100.0f, 0.545f, 4.0f}},
    };
    int reals = 0, integers = 0;
    for (int32_t m = 1; m <= 17; ++m) {
        const Row& r = rows[m - 1];
        select(m);
        const SeriesSet& s = activeSet.set;
        for (const OpenWaterPolynomial* p : {&s.KT, &s.KQ}) {
            EXPECT_EQ(p->exponents[0], r.NV) << m;
            EXPECT_EQ(p->exponents[2], m);
            EXPECT_EQ(p->exponents[3], 9);
            for (int k = 1; k <= 6; ++k) EXPECT_EQ(header(*p, k), r.H[k - 1]) << m << " H" << k;
            const int NT = p->exponents[1];
            for (int i = 4; i < 4 + NT * r.NV; ++i) {
                EXPECT_GE(p->exponents[i], 0) << m;
                EXPECT_LE(p->exponents[i], 6) << m;
            }
        }
        EXPECT_EQ(s.KT.exponents[1], r.KT) << m;
        EXPECT_EQ(s.KQ.exponents[1], r.KQ) << m;
        reals += 16 + r.KT + r.KQ;
        integers += 12 + r.NV * (r.KT + r.KQ);
    }
    EXPECT_EQ(reals, 828);
    EXPECT_EQ(integers, 1571);
    EXPECT_EQ(seriesTable.reals[827], -9000.0f);
    EXPECT_EQ(seriesTable.integers[1570], -9000);
    for (int i = 828; i < seriesTableReals; ++i) ASSERT_EQ(seriesTable.reals[i], 0.0f) << i;
    for (int i = 1571; i < seriesTableIntegers; ++i) ASSERT_EQ(seriesTable.integers[i], 0) << i;
    // The largest set fills 102 reals and 356 integers of the buffers.
    select(1);
    EXPECT_EQ(activeSet.reals[101], -9000.0f);
    EXPECT_EQ(activeSet.integers[355], -9000);
}

TEST(OpenWater, NumberOutsideTheTableSelectsNoSet) {
    for (int32_t m : {0, -1, 18, 1000, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        select(1);
        EXPECT_FALSE(BSM4(m)) << m;
        ORDER();
        EXPECT_EQ(FK1(1.0f, 0.5f, 4.0f, 0.55f), 0.0f) << m;
        EXPECT_EQ(FK2(1.0f, 0.5f, 4.0f, 0.55f), 0.0f) << m;
        EXPECT_EQ(EXTFK1(2.0f, 0.5f, 4.0f, 0.55f), 0.0f) << m;
    }
}

TEST(OpenWater, SeriesNumberOfATaskFile) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float s;
        int32_t m;
    } cases[] = {{1.0f, 1},  {9.5f, 10}, {9.6f, 10}, {10.2f, 10}, {0.5f, 1}, {0.4f, 0},  {-3.0f, 0},
                 {17.4f, 17}, {17.5f, 0}, {1e30f, 0}, {-1e30f, 0}, {nan, 0},  {inf, 0}, {-inf, 0}};
    for (const Case& c : cases) EXPECT_EQ(seriesNumber(c.s), c.m) << c.s;
}

}  // namespace
