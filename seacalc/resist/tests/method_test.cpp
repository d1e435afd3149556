#include "seacalc/resist/method.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

using namespace seacalc;

namespace {

HullRecord cargoShip() {
    HullRecord h{};
    h.L = 135, h.B = 21.5f, h.Tf = 8, h.Ta = 8.4f, h.V = 16184, h.S = 4350, h.lcb = 0.3f, h.Cb = 0.68f;
    h.Cp = 0.691f, h.Cwp = 0.78f, h.Cm = 0.984f, h.Abt = 9, h.At = 1.5f, h.hb = 3, h.Ro = 1.025f;
    h.Nu = 1.188e-6f, h.Cstrn = 0, h.Np = 1, h.Ke = 1.15f, h.Ks = 150;
    return h;
}

TEST(COEF, ReplacesVolumePrismaticAndUnsetSurface) {
    HullRecord h = cargoShip();
    COEF(h);
    EXPECT_EQ(h.V, static_cast<float>(135.0 * 21.5 * 8.2 * double(0.68f)));
    EXPECT_EQ(h.Cp, static_cast<float>(double(0.68f) / double(0.984f)));
    EXPECT_EQ(h.S, 4350.0f);
    for (float unset : {0.0f, -1.0f}) {
        h = cargoShip();
        h.S = unset;
        COEF(h);
        // Holtrop and Mennen's wetted surface estimate, worked by hand:
        // 135 x 37.9 x sqrt(0.984) x 0.75148 + 2.38 x 9 / 0.68 = 3845.6 m2.
        EXPECT_NEAR(h.S, 3845.6f, 0.1f) << unset;
    }
}

// c15 by the slenderness N = L^3 / V: below 512, up to 1726.91, above.
TEST(COEF, SlendernessRegimesOfC15) {
    struct Case {
        float L, B, T, Cb;
        float c15;
    } cases[] = {
        {16, 2, 1, 0.2501f, -1.69385f},  // N just below 512
        // N = 512: (16 / 8^0.3333 - 8) / 2.36 - 1.69385
        {16, 2, 1, 0.25f, static_cast<float>((16 / std::pow(8.0, double(0.3333f)) - 8) / double(2.36f) - double(1.69385f))},
        {24, 2, 1, 0.144f, 0.0f},        // N = 2000
    };
    for (const Case& c : cases) {
        HullRecord h = cargoShip();
        h.L = c.L, h.B = c.B, h.Tf = h.Ta = c.T, h.Cb = c.Cb;
        const ResistCoefficients k = COEF(h);
        EXPECT_EQ(k.c15, c.c15) << "N = " << k.N;
    }
}

// Holtrop's roughness increment applies above 150 micrometres only; the
// expected increments are worked by hand from
// (0.105 (Ks 1e-6)^(1/3) - 0.005579) / L^(1/3).
TEST(COEF, RoughnessIncrementOfCorrelationAllowance) {
    struct Case {
        float Ks, L;
        double increment;
    } cases[] = {
        {0, 135, 0}, {150, 135, 0}, {150.5f, 135, 1.20195e-6}, {300, 135, 2.826723e-4}, {250, 60, 2.645346e-4},
    };
    for (const Case& c : cases) {
        HullRecord smooth = cargoShip(), rough = cargoShip();
        smooth.L = rough.L = c.L;
        smooth.Ks = 0;
        rough.Ks = c.Ks;
        const float CA0 = COEF(smooth).CA;
        const float CA = COEF(rough).CA;
        EXPECT_NEAR(CA - CA0, c.increment, 2e-9) << c.Ks;
        if (c.increment == 0) {
            EXPECT_EQ(CA, CA0);
        }
    }
}

// The speed at which the stored Froude number is exactly Fn.
float speedForFroude(float Fn, float L) {
    float v = static_cast<float>(Fn * std::sqrt(double(9.81f) * L));
    for (int i = 0; i < 100 && static_cast<float>(v / std::sqrt(double(9.81f) * L)) != Fn; ++i)
        v = std::nextafter(v, static_cast<float>(v / std::sqrt(double(9.81f) * L)) < Fn ? INFINITY : 0.0f);
    return v;
}

TEST(RESIST, WaveResistanceRegimesMeetAtTheirLimits) {
    const float L = 60;
    HullRecord h = cargoShip();
    h.L = L, h.B = 7, h.Tf = 1.9f, h.Ta = 2.1f, h.Cb = 0.42f, h.Cm = 0.69f, h.Cwp = 0.72f, h.lcb = -3.5f;
    h.S = 380, h.Abt = 0.8f, h.At = 3.2f, h.hb = 0.7f;
    common::ConsoleScript console;
    const ResistCoefficients c = COEF(h);

    ResistComponents r = RESIST(speedForFroude(0.4f, L), h, console);
    ASSERT_TRUE(std::isfinite(r.Rw));
    EXPECT_EQ(r.Rw, RWA(c, h, waveM4(c, 0.4f), 0.4f));
    const float lowEnd = r.Rw;
    r = RESIST(speedForFroude(0.55f, L), h, console);
    EXPECT_EQ(r.Rw, RWB(c, h, waveM4(c, 0.55f), 0.55f));
    // At 0.475 the blend is the mean of its two ends, each at the m4 of 0.475.
    r = RESIST(speedForFroude(0.475f, L), h, console);
    const float m4 = waveM4(c, 0.475f);
    const double mean = (double(RWA(c, h, m4, 0.4f)) + RWB(c, h, m4, 0.55f)) / 2;
    EXPECT_NEAR(r.Rw, mean, 1e-4 * mean);
    EXPECT_GT(r.Rw, lowEnd);
}

TEST(RESIST, BulbAreaOfZeroBecomesOneHundredthAfterTheFriction) {
    HullRecord h = cargoShip();
    h.Abt = 0;
    h.At = 0;
    HullRecord first = h;
    EXPECT_EQ(COEF(first).c2, 1.0f);  // COEF sees Abt = 0
    common::ConsoleScript console;
    ResistComponents r = RESIST(7.0f, h, console);
    EXPECT_EQ(h.Abt, 0.01f);
    EXPECT_EQ(r.Rtr, 0.0f);
    EXPECT_EQ(r.Rapp, 0.0f);
    // Pb and Fni lines only: no transom, so no viscous and wake lines.
    ASSERT_EQ(console.steps.size(), 2u);
    EXPECT_EQ(console.steps[0].text.substr(0, 9), " Pb= 0.01");
    EXPECT_EQ(console.steps[1].text.substr(0, 5), " Fni=");
    const float firstRw = r.Rw;
    r = RESIST(7.0f, h, console);
    EXPECT_LT(r.Rw, firstRw);  // the same speed, now with a c2 below 1
    HullRecord second = h;
    EXPECT_LT(COEF(second).c2, 1.0f);
}

// The viscous coefficient and wake fraction are echoed with a transom; the
// twin-screw form is Holtrop's 0.3095 Cb + 10 CV Cb - 0.23 D / sqrt(B T).
TEST(RESIST, WakeFractionEchoBySingleOrTwinScrew) {
    for (float Np : {1.0f, 2.0f}) {
        HullRecord h = cargoShip();
        h.Np = Np;
        HullRecord coefficients = h;
        const ResistCoefficients c = COEF(coefficients);
        common::ConsoleScript console;
        RESIST(7.0f, h, console);
        ASSERT_EQ(console.steps.size(), 4u);
        const double CV = std::stod(console.steps[2].text);
        const double w = std::stod(console.steps[3].text);
        // ITTC 1957 friction line at Re = 135 x 7 / 1.616e-6.
        const double CF = 0.075 / std::pow(std::log10(135 * 7 / 1.616e-6) - 2, 2);
        EXPECT_NEAR(CV, c.k1 * CF + c.CA, 1e-8);
        const double twin = 0.3095 * 0.68 + 10 * CV * 0.68 - 0.23 * 0.7 * 8.4 / std::sqrt(21.5 * 8.2);
        if (Np == 2) {
            EXPECT_NEAR(w, twin, 1e-6);
        } else {
            EXPECT_GT(std::fabs(w - twin), 0.01);
            EXPECT_GT(w, 0.2);  // a single-screw cargo ship's wake
            EXPECT_LT(w, 0.4);
        }
    }
}

}  // namespace

// Values worked with the reference model (tests/reference/hcresist.py). The
// Reynolds number and CP1 are not stored: rounding either to single precision
// changes Rf at these speeds and the single-screw wake at lcb = -3.
TEST(RESIST, FrictionAndWakeFromUnroundedReynoldsNumberAndCP1) {
    struct FrictionCase {
        float v, Rf;
    } friction[] = {{3.135f, 48.08088f}, {3.36f, 54.715652f}, {3.65f, 63.854168f}};
    for (const FrictionCase& f : friction) {
        HullRecord h = cargoShip();
        common::ConsoleScript console;
        EXPECT_EQ(RESIST(f.v, h, console).Rf, f.Rf) << f.v;
    }
    struct WakeCase {
        float lcb, Np;
        const char* CV;
        const char* w;
    } wake[] = {
        {-3, 1, "  0.0024445099", "  0.3145561"},
        {-3, 2, "  0.0024445099", "  0.12522846"},
        {0.3f, 1, "  0.0024288103", "  0.28477225"},
        {0.3f, 2, "  0.0024288103", "  0.12512171"},
    };
    for (const WakeCase& c : wake) {
        HullRecord h = cargoShip();
        h.lcb = c.lcb, h.Np = c.Np;
        common::ConsoleScript console;
        RESIST(7.0f, h, console);
        ASSERT_EQ(console.steps.size(), 4u);
        EXPECT_EQ(console.steps[2].text, c.CV) << c.lcb << " " << c.Np;
        EXPECT_EQ(console.steps[3].text, c.w) << c.lcb << " " << c.Np;
    }
}

namespace {

bool sameBits(const ResistComponents& a, const ResistComponents& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// The coefficients kept for the speeds of a design are those RESIST computes
// at each speed, also when the first speed replaces a bulb area of 0 and an
// unset wetted surface (the second speed then sees both replacements).
TEST(HullCoefficients, GiveTheComponentsOfCoefficientsComputedAtEachSpeed) {
    for (const auto& [Abt, S] : {std::pair{9.0f, 4350.0f}, {0.0f, 4350.0f}, {0.0f, 0.0f}, {9.0f, -1.0f}}) {
        HullRecord each = cargoShip(), kept = cargoShip();
        each.Abt = kept.Abt = Abt;
        each.S = kept.S = S;
        HullCoefficients coefficients;
        common::ConsoleScript console;
        for (float v : {5.0f, 6.0f, 7.0f, 8.0f, 9.0f}) {
            const ResistComponents a = RESIST(v, each, console);
            const ResistComponents b = RESIST(v, kept, coefficients.of(kept), console);
            EXPECT_TRUE(sameBits(a, b)) << "Abt " << Abt << ", S " << S << ", v " << v;
            EXPECT_EQ(std::memcmp(&each, &kept, sizeof each), 0) << "Abt " << Abt << ", S " << S << ", v " << v;
        }
    }
}
