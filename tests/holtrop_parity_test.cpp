// The two Holtrop and Mennen pipelines, dragwise/ and seacalc/resist/, on the
// same hulls: every coefficient whose formula the two share gives the same
// bits; the ones that differ on purpose (docs/methods.md) differ only as far
// as that purpose explains.
#include <gtest/gtest.h>

#include <cmath>

#include "dragwise/input.h"
#include "dragwise/propulsion.h"
#include "dragwise/records.h"
#include "dragwise/resistance.h"
#include "seacalc/resist/method.h"

namespace {

struct Hull {
    const char* name;
    float L, B, TF, TA, CB, CM, CWP, lcb, ABT, hB, AT, Cstern;
};

// A cargo ship (L^3 / V below 512), a slender twin-screw hull (the middle
// regime of c15) and a very slender one (L^3 / V above 1726.91).
const Hull hulls[] = {
    {"cargo", 135, 21.5f, 8, 8.4f, 0.68f, 0.984f, 0.78f, 0.3f, 9, 3, 1.5f, 0},
    {"slender", 100, 10, 2.9f, 3.1f, 0.45f, 0.78f, 0.7f, -4, 1.2f, 1.1f, 4, 10},
    {"very slender", 140, 8, 2.4f, 2.6f, 0.4f, 0.75f, 0.68f, -5, 0, 0, 2.5f, -10},
};

dragwise::PowerInput powerInput(const Hull& h) {
    dragwise::PowerInput in;
    in.L = h.L, in.B = h.B, in.TF = h.TF, in.TA = h.TA, in.CB = h.CB, in.CM = h.CM, in.CWP = h.CWP;
    in.lcb = h.lcb, in.ABT = h.ABT, in.hB = h.hB, in.AT = h.AT, in.Cstern = h.Cstern;
    in.rho = 1025, in.nu = 1.616e-06f, in.g = 9.81f;  // the library's fixed sea water and gravity
    dragwise::deriveHullQuantities(in);
    in.S = dragwise::estimateWettedSurface(in);
    in.iE = dragwise::estimateEntranceAngle(in);
    return in;
}

seacalc::HullRecord hullRecord(const Hull& h) {
    seacalc::HullRecord r{};
    r.L = h.L, r.B = h.B, r.Tf = h.TF, r.Ta = h.TA, r.Cb = h.CB, r.Cm = h.CM, r.Cwp = h.CWP;
    r.lcb = h.lcb, r.Abt = h.ABT, r.hb = h.hB, r.At = h.AT, r.Cstrn = h.Cstern;
    r.S = 0;  // estimated, as dragwise does for the input above
    r.Np = 1, r.Ro = 1.025f, r.Nu = 1.616e-06f, r.Ke = 1, r.Ks = 150;
    return r;
}

TEST(HoltropParity, SharedCoefficientsAreTheSameBits) {
    for (const Hull& h : hulls) {
        dragwise::PowerInput in = powerInput(h);
        seacalc::HullRecord r = hullRecord(h);
        const seacalc::ResistCoefficients c = seacalc::COEF(r);
        in.D = c.D;  // the library's diameter estimate 0.7 Ta for the wake factors
        dragwise::WaveFactors f;
        ASSERT_EQ(dragwise::waveFactors(in, f), nullptr) << h.name;
        SCOPED_TRACE(h.name);

        EXPECT_EQ(in.T, c.T);
        EXPECT_EQ(in.CP, r.Cp);
        EXPECT_EQ(in.volume, r.V);
        EXPECT_EQ(in.S, r.S);
        EXPECT_EQ(in.LR, c.LR);
        EXPECT_EQ(f.c2, c.c2);
        EXPECT_EQ(f.c3, c.c3);
        EXPECT_EQ(f.c5, c.c5);
        EXPECT_EQ(f.c7, c.c7);
        EXPECT_EQ(f.c16, c.c16);
        EXPECT_EQ(f.c17, c.c17);
        EXPECT_EQ(f.lambda, c.lambda);
        EXPECT_EQ(f.m1, c.m1);
        EXPECT_EQ(f.m3, c.m3);
        EXPECT_EQ(dragwise::c4Factor(in), c.c4);
        const float c8 = dragwise::c8Factor(in);
        EXPECT_EQ(c8, c.c8);
        EXPECT_EQ(dragwise::c9Factor(c8), c.c9);
        EXPECT_EQ(dragwise::c11Factor(in), c.c11);
        EXPECT_EQ(dragwise::c19Factor(in), c.c19);

        // The friction line and the correlation allowance (no roughness
        // increment at 150 micrometres) at one speed.
        dragwise::SpeedPoint sp;
        sp.V = 7;
        dragwise::frictionAndFormFactor(in, sp);
        dragwise::correlationAllowance(in, sp);
        EXPECT_EQ(sp.CA, c.CA);
        const double Re = double(h.L) * 7 / double(1.616e-06f), lg = std::log10(Re) - 2;
        EXPECT_EQ(sp.CF, static_cast<float>(0.075f / (lg * lg)));
    }
}

// The entrance angle, c1 and the form factor are the same formulas written
// differently (dragwise rounds the exponent of iE to single precision and
// divides by a power where the library multiplies by its negative power):
// they agree to the last bit or two. c15 takes V^0.33333 in dragwise and
// V^0.3333 in the library: equal in its two constant regimes only.
TEST(HoltropParity, IntendedDifferencesStayWithinTheirRounding) {
    for (const Hull& h : hulls) {
        dragwise::PowerInput in = powerInput(h);
        seacalc::HullRecord r = hullRecord(h);
        const seacalc::ResistCoefficients c = seacalc::COEF(r);
        dragwise::WaveFactors f;
        ASSERT_EQ(dragwise::waveFactors(in, f), nullptr) << h.name;
        dragwise::SpeedPoint sp;
        sp.V = 7;
        dragwise::frictionAndFormFactor(in, sp);
        SCOPED_TRACE(h.name);

        EXPECT_NEAR(in.iE, c.iE, 4e-7 * c.iE);
        EXPECT_NEAR(f.c1, c.c1, 2e-6 * c.c1);
        EXPECT_NEAR(sp.onePlusK1, c.k1, 4e-7 * c.k1);
        const double N = double(c.N);
        if (N < 512 || N >= 1726.91f) {
            EXPECT_EQ(f.c15, c.c15);
        } else {
            EXPECT_NE(f.c15, c.c15);
            EXPECT_NEAR(f.c15, c.c15, 2e-3);
        }
    }
}

// With the library's sea water and gravity, dragwise's wave resistance in N
// is the library's in kN where both take m4 at the same Froude number, that
// is outside the band between the regimes (dragwise takes it at 0.40 and 0.55
// there, the library at the speed's own Fn).
TEST(HoltropParity, WaveResistanceAtTheSameM4) {
    const Hull& h = hulls[0];
    for (float Fn : {0.18f, 0.25f, 0.6f}) {
        dragwise::PowerInput in = powerInput(h);
        seacalc::HullRecord r = hullRecord(h);
        const seacalc::ResistCoefficients c = seacalc::COEF(r);
        dragwise::WaveFactors f;
        ASSERT_EQ(dragwise::waveFactors(in, f), nullptr);
        const float m4 = seacalc::waveM4(c, Fn);
        const double RW = Fn <= 0.4f ? dragwise::lowSpeedWaveResistance(in, f, Fn)
                                     : dragwise::highSpeedWaveResistance(in, f, Fn);
        const float Rw = Fn <= 0.4f ? seacalc::RWA(c, r, m4, Fn) : seacalc::RWB(c, r, m4, Fn);
        EXPECT_NEAR(RW / 1000, Rw, 1e-5 * Rw) << Fn;
    }
}

}  // namespace
