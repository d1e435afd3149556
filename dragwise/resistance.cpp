/*
 * Computes the calm-water resistance of a hull as separate components and adds them up for one
 * speed. Factors that depend on the hull alone are gathered by resistanceFactors, and the
 * functions for one speed combine them with the V and Fn already set in the SpeedPoint. Each
 * component writes its own fields there, and resistanceTotals reads them all, so it must come
 * last. A root of a negative number is not taken: the wave and bulb parts return the text of a
 * check instead, and null means they went through.
 */
#include "dragwise/resistance.h"

#include <cmath>

#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"

namespace dragwise {
namespace {

using common::f32;
using common::pow;
using common::single;

}  // namespace

// The stern coefficient scales only the second term: Cstern = 10 gives c14 = 1.11 and -25 gives
// 0.725, while 0.93 stays. CP must be below 1 and LR and volume above 0, because they stand in
// denominators.
float formFactor(const PowerInput& in) {
    const f32 L = in.L, B = in.B, T = in.T, CP = in.CP, LR = in.LR, Cstern = in.Cstern, volume = in.volume;
    const f32 c14 = 1 + 0.011f * Cstern;
    return single(0.93f + 0.487118f * c14 * pow(B / L, 1.06806f) * pow(T / L, 0.46106f) * pow(L / LR, 0.121563f) *
                  pow(L * L * L / volume, 0.36486f) / pow(1 - CP, 0.604247f));
}

// Needs V above 0 for the logarithm. As an example, Rn = 1e8 gives logTerm = 8 - 2 = 6 and CF =
// 0.075 / 36 = 0.00208.
void frictionAndFormFactor(const PowerInput& in, f32 onePlusK1, SpeedPoint& sp) {
    const f32 L = in.L, V = sp.V, nu = in.nu, rho = in.rho, S = in.S;
    const double Rn = L * V / nu;
    const double logTerm = std::log10(Rn) - 2;
    sp.CF = single(0.075f / (logTerm * logTerm));
    const f32 CF = sp.CF;
    sp.RF = single(CF * 0.5f * rho * S * (V * V));
    const f32 RF = sp.RF;
    sp.onePlusK1 = onePlusK1.stored();
    sp.k1RF = single((onePlusK1 - 1) * RF);
}

// For a single speed on its own: works out 1+k1 here instead of taking it from ResistanceFactors.
void frictionAndFormFactor(const PowerInput& in, SpeedPoint& sp) {
    sp.onePlusK1 = formFactor(in);
    frictionAndFormFactor(in, sp.onePlusK1, sp);
}

// The bracket with the drafts decides the sign. ABT = 9, TF = 5 and hB = 7 give 0.93 + 5 - 7 =
// -1.07, hence a negative c3 and a stop in waveFactors.
float bulbFactorC3(const PowerInput& in) {
    const f32 ABT = in.ABT, B = in.B, T = in.T, TF = in.TF, hB = in.hB;
    return single(0.56f * std::pow(ABT, 1.5) / (B * T * (0.31f * std::sqrt(ABT) + TF - hB)));
}

// The branches meet at their limits: at B/L = 0.25 the last one gives 0.5 - 0.0625 * 4 = 0.25, and
// at 0.11 the first gives about 0.11.
float c7Factor(const PowerInput& in) {
    const f32 B = in.B, L = in.L;
    if (B / L < 0.11f) return single(0.229577f * pow(B / L, 0.33333f));
    if (B / L <= 0.25f) return single(B / L);
    return single(0.5f - 0.0625f * L / B);
}

// Continuous at L/B = 12, where 0.03 * 12 is the constant 0.36.
float lambdaFactor(const PowerInput& in) {
    const f32 L = in.L, B = in.B, CP = in.CP;
    if (L / B <= 12) return single(1.446f * CP - 0.03f * L / B);
    return single(1.446f * CP - 0.36f);
}

// Both forms give about 1.1648 at CP = 0.8, so there is no jump.
float c16Factor(const PowerInput& in) {
    const f32 CP = in.CP;
    if (CP <= 0.8f) return single(8.07981f * CP - 13.8673f * (CP * CP) + 6.984388f * (CP * CP * CP));
    return single(1.73014f - 0.7067f * CP);
}

// The limit 512 is 8 cubed, so the middle branch starts at -1.69385 with L/q = 8 and rises to
// about 0 at 1726.91.
float c15Factor(const PowerInput& in) {
    const f32 L = in.L, volume = in.volume;
    const double slenderness = L * L * L / volume;
    if (slenderness < 512) return -1.69385f;
    if (slenderness <= 1726.91f) {
        const double q = pow(volume, 0.33333f);
        return single(-1.69385f + (L / q - 8) / 2.36f);
    }
    // With c15 at 0, m4 is 0 and the cosine term drops out of the wave exponent.
    return 0.0f;
}

// Fills f in order of need: c3 before c2, c7 before c1, c16 before m1. iE must be below 90 and L/B
// above 2, or the powers of 90 - iE and L/B - 2 get a base that is not positive.
RootCheck waveFactors(const PowerInput& in, WaveFactors& f) {
    const f32 L = in.L, B = in.B, T = in.T, CM = in.CM, volume = in.volume, AT = in.AT, iE = in.iE;
    f.c3 = bulbFactorC3(in);
    const f32 c3 = f.c3;
    if (c3 < 0) return bulbFactorCheck;
    // Taken only after the sign check, as it needs the root of c3. A c3 of 0 leaves c2 at 1, and
    // 0.25 lowers it to about 0.39.
    f.c2 = single(std::exp(-1.89f * std::sqrt(c3)));
    // An immersed transom lowers the wave resistance; with AT at a tenth of B * T * CM, c5 is
    // 0.92.
    f.c5 = single(1 - 0.8f * AT / (B * T * CM));
    f.c7 = c7Factor(in);
    const f32 c7 = f.c7;
    f.c1 = single(2223105.0f * pow(c7, 3.78613f) * pow(T / B, 1.07961f) / pow(90 - iE, 1.37565f));
    f.lambda = lambdaFactor(in);
    f.c16 = c16Factor(in);
    const f32 c16 = f.c16;
    // The cube root with the exponent 0.33333 of the method, not an exact third.
    const double q = pow(volume, 0.33333f);
    f.m1 = single(0.0140407f * L / T - 1.75254f * q / L - 4.79323f * B / L - c16);
    f.c15 = c15Factor(in);
    f.c17 = single(6919.3f * pow(CM, -1.3346f) * pow(volume / (L * L * L), 2.00977f) * pow(L / B - 2, 1.40692f));
    f.m3 = single(-7.2035f * pow(B / L, 0.326869f) * pow(T / B, 0.605375f));
    return nullptr;
}

namespace {

float m4Factor(const WaveFactors& f, double F) {
    const f32 c15 = f.c15;
    return single(c15 * 0.4f * std::exp(-0.034f * pow(F, -3.29f)));
}

// Shared by both speed forms, which differ here only in m: m1 for the low form, m3 for the high. F
// must be above 0 because of the negative powers.
double waveExponent(const WaveFactors& f, f32 m, double F) {
    const f32 lambda = f.lambda;
    return m * pow(F, -0.9f) + m4Factor(f, F) * std::cos(lambda * std::pow(F, -2.0));
}

}  // namespace

double lowSpeedWaveResistance(const PowerInput& in, const WaveFactors& f, double F) {
    const f32 c1 = f.c1, c2 = f.c2, c5 = f.c5, volume = in.volume, rho = in.rho, g = in.g;
    return c1 * c2 * c5 * volume * rho * g * std::exp(waveExponent(f, f.m1, F));
}

double highSpeedWaveResistance(const PowerInput& in, const WaveFactors& f, double F) {
    const f32 c17 = f.c17, c2 = f.c2, c5 = f.c5, volume = in.volume, rho = in.rho, g = in.g;
    return c17 * c2 * c5 * volume * rho * g * std::exp(waveExponent(f, f.m3, F));
}

// The check comes first because a failed design has no wave factors beyond c3. ends keeps the two
// limits between calls, so one WaveEnds may serve only the speeds of one design.
RootCheck waveResistance(const PowerInput& in, const ResistanceFactors& k, WaveEnds& ends, SpeedPoint& sp) {
    if (k.waveCheck) return k.waveCheck;
    const f32 Fn = sp.Fn;
    if (Fn <= 0.40f) {
        sp.RW = single(lowSpeedWaveResistance(in, k.wave, Fn));
    } else if (Fn >= 0.55f) {
        sp.RW = single(highSpeedWaveResistance(in, k.wave, Fn));
    } else {
        // Between the two forms: linear in Fn from RWA(0.40) to RWB(0.55).
        if (!ends.known) ends = {true, lowSpeedWaveResistance(in, k.wave, 0.40f),
                                 highSpeedWaveResistance(in, k.wave, 0.55f)};
        // The weight (10 Fn - 4) / 1.5 runs from 0 at Fn 0.40 to 1 at 0.55; at 0.475 it is 0.5,
        // the mean of both ends.
        sp.RW = single(ends.RWA + (10 * Fn - 4) * (ends.RWB - ends.RWA) / 1.5f);
    }
    return nullptr;
}

RootCheck waveResistance(const PowerInput& in, SpeedPoint& sp) {
    WaveEnds ends;
    return waveResistance(in, resistanceFactors(in), ends, sp);
}

// resistanceFactors uses only the square of PB, so its sign has no effect there.
float bulbFactorPB(const PowerInput& in) {
    const f32 ABT = in.ABT, TF = in.TF, hB = in.hB;
    return single(0.56f * std::sqrt(ABT) / (TF - 1.5f * hB));
}

// Whether this stops depends on the speed. With bulbDepth = -5, V = 5 gives r = -5 + 3.75 and a
// stop, while V = 6 gives -5 + 5.4 = 0.4 and goes on.
RootCheck bulbResistance(const PowerInput& in, const ResistanceFactors& k, SpeedPoint& sp) {
    if (!k.bulb) {
        sp.RB = 0;
        return nullptr;
    }
    const f32 g = in.g, V = sp.V, rho = in.rho;
    const double r = k.bulbDepth + 0.15f * (V * V);
    if (r < 0) return bulbImmersionCheck;
    const f32 Fi = V / std::sqrt(r);
    sp.RB = single(0.11f * k.bulbDecay * (Fi * Fi * Fi) * k.ABT15 * rho * g / (1 + Fi * Fi));
    return nullptr;
}

RootCheck bulbResistance(const PowerInput& in, SpeedPoint& sp) { return bulbResistance(in, resistanceFactors(in), sp); }

// The early return for a tiny AT also keeps the root of AT out of the denominator of FnT.
void transomResistance(const PowerInput& in, SpeedPoint& sp) {
    if (in.AT < 0.00001f) {
        sp.RTR = 0;
        return;
    }
    const f32 B = in.B, AT = in.AT, V = sp.V, g = in.g, CWP = in.CWP, rho = in.rho;
    const f32 FnT = V / std::sqrt(2 * g * AT / (B + B * CWP));
    // c6 falls in a straight line from 0.2 at FnT 0 to 0 at FnT 5, beyond which the transom adds
    // nothing; FnT 2.5 gives 0.1.
    const f32 c6 = FnT < 5 ? 0.2f * (1 - 0.2f * FnT) : 0.0;
    sp.RTR = single(0.5f * rho * (V * V) * AT * c6);
}

// The cap at 0.04 keeps 0.04 - c4 in the allowance from going negative.
float c4Factor(const PowerInput& in) {
    const f32 TF = in.TF, L = in.L;
    if (TF / L <= 0.04f) return single(TF / L);
    return 0.04f;
}

// Once TF/L reaches 0.04 the last term is 0 and CA depends on L alone: L = 156 gives 0.006 *
// 0.4118 - 0.00205, about 0.00042.
float correlationAllowanceCA(const PowerInput& in, double c2) {
    const f32 L = in.L, CB = in.CB;
    const f32 c4 = c4Factor(in);
    return single(0.006f * pow(L + 100, -0.16f) - 0.00205f +
                  0.003f * std::sqrt(L / 7.5f) * (CB * CB * CB * CB) * c2 * (0.04f - c4));
}

void correlationAllowance(const PowerInput& in, f32 CA, SpeedPoint& sp) {
    const f32 V = sp.V, rho = in.rho, S = in.S;
    sp.CA = CA.stored();
    sp.RA = single(0.5f * rho * (V * V) * S * CA);
}

void correlationAllowance(const PowerInput& in, SpeedPoint& sp) {
    correlationAllowance(in, resistanceFactors(in).CA, sp);
}

// Starts from zeros, so after a failed c3 check CA stays 0. The failure is only recorded here;
// waveResistance reports it.
ResistanceFactors resistanceFactors(const PowerInput& in) {
    ResistanceFactors k{};
    k.onePlusK1 = formFactor(in);
    k.waveCheck = waveFactors(in, k.wave);
    // CA with the c2 of the wave resistance, which has passed the c3 check.
    if (!k.waveCheck) k.CA = correlationAllowanceCA(in, k.wave.c2);
    // Written as a negated comparison so that an ABT that is not a number counts as a bulb and
    // shows up in RB instead of becoming 0.
    k.bulb = !(in.ABT < 0.00001f);
    if (k.bulb) {
        const f32 ABT = in.ABT, TF = in.TF, hB = in.hB, g = in.g;
        const f32 PB = bulbFactorPB(in);
        k.bulbDepth = g * (TF - hB - 0.25f * std::sqrt(ABT));
        k.bulbDecay = std::exp(-3 / (PB * PB));
        k.ABT15 = std::pow(ABT, 1.5);
    }
    return k;
}

// An ADH below 1 drops the hull part as well. ADH = 200, B = 20, DB = 12, TF = 7 and V = 10 give
// 0.615 * 100 * (160 + 40) = 12300 N.
void airResistance(const PowerInput& in, SpeedPoint& sp) {
    if (in.ADH < 1.0f) {
        sp.RAIR = 0;
        return;
    }
    const f32 V = sp.V, ADH = in.ADH, B = in.B, DB = in.DB, TF = in.TF;
    sp.RAIR = single(0.615f * (V * V) * (0.8f * ADH + 0.4f * B * (DB - TF)));
}

// Needs every component of this speed and a V above 0, since CR divides by V squared.
void resistanceTotals(const PowerInput& in, SpeedPoint& sp) {
    const f32 V = sp.V, rho = in.rho, S = in.S, XAPP = in.XAPP, BTO = in.BTO, margin = in.margin;
    const f32 onePlusK1 = sp.onePlusK1, RF = sp.RF, RW = sp.RW, RB = sp.RB, RTR = sp.RTR, CF = sp.CF, RA = sp.RA,
              RAIR = sp.RAIR;
    // Form, wave, bulb and transom parts; CR covers these alone.
    const double X = (onePlusK1 - 1) * RF + RW + RB + RTR;
    sp.CR = single(X / (0.5f * rho * S * (V * V)));
    const f32 Rbare = X + RF;
    // An XAPP of 0.05 takes 5 percent of the bare hull; from 1 up it is an area with the friction
    // coefficient CF. The tunnel term below is added in both cases.
    const f32 RAPPhull = XAPP < 1.0f ? XAPP * Rbare : 0.5f * rho * (V * V) * XAPP * CF;
    // With the bow-thruster tunnel.
    sp.RAPP = single(RAPPhull + common::units::pi * rho * (V * V) * BTO);
    const f32 RAPP = sp.RAPP;
    // X already holds the form part, so RF enters once, and the margin covers the whole sum.
    sp.RT = single((1 + margin) * (RF + RAPP + X + RA + RAIR));
}

}  // namespace dragwise
