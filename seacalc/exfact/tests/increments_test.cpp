#include "seacalc/exfact/increments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace seacalc;

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();

// A ship of L = 100 m in head seas of hw = 1; calm air; deep water.
ExtFactorRecord ship() {
    ExtFactorRecord r{};
    r.L = 100;
    r.B = 16;
    r.Tf = r.Ta = r.T = 6;
    r.S = 2500;
    r.Cb = 0.7f;
    r.Cm = 0.98f;
    r.Am = static_cast<float>(0.98 * 16 * 6);
    r.Ro = 1.025f;
    r.rhowk = 1025;
    r.hw = 1;
    r.mu = 0;
    r.Uw = 0;
    r.psi = 0;
    r.z1 = 10;
    r.z2 = 10;
    r.rhoa = 1.226f;
    r.h = 1e6f;
    r.type = 1;
    return r;
}

TEST(Waves, NoTermBelowHwOne) {
    ExtFactorRecord r = ship();
    for (float hw : {0.99f, 0.5f, -3.0f, NaN}) {
        r.hw = hw;
        EXPECT_EQ(CWAWES(r, 12, 1), 0.0f) << hw;
    }
}

TEST(Waves, TenthOfTheSpeedGivesPoint331) {
    // hw = 1, L = 100, Cb = 0.7, mu = 0: speed loss 0.269 kn; at 2.69 kn a tenth.
    const ExtFactorRecord r = ship();
    EXPECT_NEAR(CWAWES(r, 2.69f, 1), 0.331f, 1e-6f);
    EXPECT_NEAR(CWAWES(r, 2.69f, 0.0025f), 0.331f * 0.0025f, 1e-9f);
}

TEST(Waves, SpeedLossFromTheDiagram) {
    // r = 1 + dv / vk; increment = (r^3 - 1) R0 with dv from the diagram.
    ExtFactorRecord r = ship();
    r.L = 300;  // beyond the diagram: 0.011 kn at hw = 1
    // r is a stored single-precision value here (0.0030030010 with r unrounded).
    const double rr = float(1 + double(0.011f) / 11);
    EXPECT_EQ(CWAWES(r, 11, 1), float(rr * rr * rr - 1));
    EXPECT_EQ(CWAWES(r, 11, 1), 0.00300314137712121f);
    // L = 125, hw = 1.5, Cb = 0.8 (factor 1.254), heading 90 (factor 0.508).
    r.L = 125;
    r.hw = 1.5f;
    r.Cb = 0.8f;
    r.mu = 90;
    const float dv = float(double(0.3325625f) * 1.254f * 0.508f);
    const double r2 = float(1 + double(dv) / 14);
    EXPECT_EQ(CWAWES(r, 14, 2), float((r2 * r2 * r2 - 1) * 2));
}

TEST(Waves, HeadingSignIsIgnored) {
    ExtFactorRecord r = ship();
    r.hw = 1.7f;
    r.mu = 30;
    const float plus = CWAWES(r, 13, 1);
    r.mu = -30;
    EXPECT_EQ(CWAWES(r, 13, 1), plus);
    EXPECT_GT(plus, 0.0f);
}

TEST(ShallowWater, FormsEitherSideOfFTen) {
    // vk = 12 kn, v = 6.1733279 m/s, Am = 2 m2; h makes F = v^2 / h = 10
    // exactly, and one float further down F = 9.999999. Values worked in
    // float32 from the formulas, the speed ratio r = 1 + dv / v unrounded
    // (with r rounded they would be 0.051801883 and 0.051190227).
    ExtFactorRecord r = ship();
    r.Am = 2;
    struct {
        float h, expected;
        const char* form;
    } const cases[] = {
        {3.810997724533081f, 0.05180194973945618f, "F = 10, d = 1.31: extended form"},
        {3.81099796295166f, 0.05119018256664276f, "F just below 10: a v / (a + 1)"},
    };
    for (const auto& c : cases) {
        r.h = c.h;
        EXPECT_EQ(CMELKO(r, 12, 1), c.expected) << c.form;
    }
}

TEST(ShallowWater, SimpleFormByHand) {
    // F < 10: dv = a v / (a + 1), a = 0.9 Am^2 / h^4.
    ExtFactorRecord r = ship();
    r.Am = 100;
    r.h = 20;
    const float v = float(12 * double(0.514444f));
    const float a = float(double(0.9f) * 100 * 100 / (20.0 * 20 * 20 * 20));
    const float dv = float(double(a) * v / (double(a) + 1));
    const double rr = 1 + double(dv) / v;  // not rounded to single precision
    EXPECT_EQ(CMELKO(r, 12, 3), float((rr * rr * rr - 1) * 3));
    EXPECT_EQ(CMELKO(r, 12, 3), 0.505267322063446f);
}

TEST(ShallowWater, DeepWaterVanishes) {
    ExtFactorRecord r = ship();
    r.Am = 147;
    r.h = 1e6f;
    EXPECT_EQ(CMELKO(r, 12, 1), 0.0f);
}

TEST(Wind, CalmAirFromAheadGivesNoTerm) {
    // Va = Vs; only the double rounding of Cx * Va^2 / Vs^2 remains (~1e-20).
    ExtFactorRecord r = ship();
    for (float type : {1.0f, 4.0f, 11.0f}) {
        r.type = type;
        EXPECT_NEAR(CBETER(r, 14), 0.0f, 1e-15f) << type;
    }
}

TEST(Wind, StillAirCoefficientOfTypeOne) {
    // 2.152 - 5 x 0.192 + 0.243 x 1.95 - 0.164 x 7.66
    EXPECT_NEAR(stillAirCoefficient(1), 0.40961f, 5e-6f);
    EXPECT_EQ(windCoefficient(1, 0), stillAirCoefficient(1));
}

TEST(Wind, ProfileFactor) {
    struct {
        float zc, expected;
    } const cases[] = {{10, 0.892f}, {24, 1.0f}, {25, 1.001f}, {26, 1.0f}, {40, 1.0f}, {0, 0.0f}};
    for (const auto& c : cases) EXPECT_NEAR(windProfileFactor(c.zc), c.expected, 1e-7f) << c.zc;
    EXPECT_EQ(windProfileFactor(24), 1.0f);
    EXPECT_EQ(windProfileFactor(26), 1.0f);
}

TEST(Wind, ShipTypeRounding) {
    struct {
        float type;
        bool valid;
        int row;
    } const cases[] = {
        {2.4f, true, 2}, {2.5f, true, 3}, {0.5f, true, 1},  {11.4f, true, 11}, {1, true, 1},
        {0.4f, false, 0}, {11.5f, false, 0}, {-0.7f, false, 0}, {-3, false, 0}, {1e30f, false, 0},
        {-1e30f, false, 0}, {NaN, false, 0}, {std::numeric_limits<float>::infinity(), false, 0},
    };
    for (const auto& c : cases) {
        int k = -1;
        EXPECT_EQ(shipTypeRow(c.type, k), c.valid) << c.type;
        if (c.valid) {
            EXPECT_EQ(k, c.row) << c.type;
        }
    }
}

TEST(Wind, TypeRowsAndBadTypes) {
    ExtFactorRecord r = ship();
    r.Uw = 15;
    r.psi = 35;
    r.type = 2;
    const float row2 = CBETER(r, 14);
    r.type = 3;
    const float row3 = CBETER(r, 14);
    EXPECT_NE(row2, row3);
    r.type = 2.4f;
    EXPECT_EQ(CBETER(r, 14), row2);
    r.type = 2.5f;
    EXPECT_EQ(CBETER(r, 14), row3);
    for (float bad : {0.4f, 11.5f, 1e30f, NaN}) {
        r.type = bad;
        EXPECT_TRUE(std::isnan(CBETER(r, 14))) << bad;
    }
}

TEST(Wind, IncrementAcrossDirectionsAndTypes) {
    // B = 16 m, S = 2500 m2, water 1025 kg/m3, air 1.226 kg/m3, zc = 9 m,
    // vk = 14 kn; worked in float32 from the coefficient tables: interior
    // directions, a negative one and one beyond 180 (extrapolated from the end
    // rows), every kind of type row.
    struct {
        float type, psi, Uw, expected;
    } const cases[] = {
        {1, 35, 15, 0.00027180431061424315f},   {5, 95, 8, -8.055806392803788e-05f},
        {11, 170, 25, -0.0003496041754260659f}, {7, -20, 10, 0.0002807108103297651f},
        {9, 200, 10, -8.575016545364633e-05f},  {2.4f, 35, 15, 0.0005208063521422446f},
    };
    ExtFactorRecord r = ship();
    for (const auto& c : cases) {
        r.type = c.type;
        r.psi = c.psi;
        r.Uw = c.Uw;
        EXPECT_EQ(CBETER(r, 14), c.expected) << c.type << " " << c.psi;
    }
}

TEST(Wind, FollowingWindStrongerThanTheShip) {
    // psi = 180, U > Vs: Va = U - Vs and the coefficient is the row psi = 180.
    ExtFactorRecord r = ship();
    r.Uw = 20;
    r.psi = 180;
    r.z1 = 20;
    r.z2 = 0;  // zc = 10 m: U = 20 x 0.892
    const double A180[7] = {-2.529, 3.76, -0.174, 0.128, 0, 1.55, 0};
    const double p1[6] = {0.192, 1.95, 7.66, 1.44, 0.492, 2};
    double sum = float(A180[0]);
    for (int i = 1; i <= 6; ++i) sum += double(float(A180[i])) * float(p1[i - 1]);
    EXPECT_NEAR(windCoefficient(1, 180), float(sum), 1e-6f);
    const double Vs = float(10 * double(0.51444f)), U = float(20 * double(0.892f));
    const double Va = U - Vs;
    const double AT = float(16.0 * 1.95f * 16 / 2);
    const double expected = (float(sum) * Va * Va / (Vs * Vs) - stillAirCoefficient(1)) * double(1.226f) * AT / 1025 / 2500;
    EXPECT_NEAR(CBETER(r, 10), expected, 1e-5 * std::fabs(expected));
}

TEST(Fouling, AlwaysZero) { EXPECT_EQ(OBRAST(), 0.0f); }

}  // namespace
