/*
 * Computes the resistance components of one speed and sums them into RT. The speed and Fn must
 * already be set in the SpeedPoint; each function then adds its own results, and later ones read
 * earlier ones: resistanceTotals needs CF, RF, onePlusK1 and all the other components. The wave
 * and bulb steps can stop the run by returning a check text before a negative square root is
 * taken. Intermediate factors are rounded through single() as well as the results, so merging or
 * reordering expressions can change the last printed digits.
 */
#include "dragwise/resistance.h"

#include <cmath>

#include "common/single.h"
#include "common/units.h"

namespace dragwise {
namespace {

using common::single;

}  // namespace

void frictionAndFormFactor(const PowerInput& in, SpeedPoint& sp) {
    const double L = in.L, B = in.B, T = in.T, CP = in.CP, LR = in.LR, V = sp.V;
    const double Rn = L * V / in.nu;
    // For Rn = 1e9 the term is 9 - 2 = 7, and CF becomes 0.075 / 49 = 0.00153.
    const double logTerm = std::log10(Rn) - 2;
    sp.CF = single(0.075f / (logTerm * logTerm));
    sp.RF = single(double(sp.CF) * 0.5f * in.rho * in.S * (V * V));
    const float c14 = single(1 + 0.011f * double(in.Cstern));
    sp.onePlusK1 = single(0.93f + 0.487118f * double(c14) * std::pow(B / L, double(1.06806f)) *
                          std::pow(T / L, double(0.46106f)) * std::pow(L / LR, double(0.121563f)) *
                          std::pow(L * L * L / in.volume, double(0.36486f)) / std::pow(1 - CP, double(0.604247f)));
    sp.k1RF = single((double(sp.onePlusK1) - 1) * sp.RF);
}

// The sign comes from the divisor, which turns negative when hB exceeds TF + 0.31 sqrt(ABT). With
// no bulb, ABT = 0 makes c3 zero, and the factor c2 derived from it is then 1.
float bulbFactorC3(const PowerInput& in) {
    const double ABT = in.ABT;
    return single(0.56f * std::pow(ABT, 1.5) /
                  (double(in.B) * in.T * (0.31f * std::sqrt(ABT) + in.TF - in.hB)));
}

// The middle range returns B/L itself and the outer forms join it: at B/L = 0.25 the last one
// gives 0.5 - 0.0625 * 4 = 0.25.
float c7Factor(const PowerInput& in) {
    const double B = in.B, L = in.L;
    if (B / L < 0.11f) return single(0.229577f * std::pow(B / L, double(0.33333f)));
    if (B / L <= 0.25f) return single(B / L);
    return single(0.5f - 0.0625f * L / B);
}

// At L/B = 12 the term 0.03 L/B reaches 0.36, the constant used beyond it.
float lambdaFactor(const PowerInput& in) {
    const double L = in.L, B = in.B, CP = in.CP;
    if (L / B <= 12) return single(1.446f * CP - 0.03f * L / B);
    return single(1.446f * CP - 0.36f);
}

// Both forms give about 1.1648 at CP = 0.8.
float c16Factor(const PowerInput& in) {
    const double CP = in.CP;
    if (in.CP <= 0.8f) return single(8.07981f * CP - 13.8673f * (CP * CP) + 6.984388f * (CP * CP * CP));
    return single(1.73014f - 0.7067f * CP);
}

// The limits are close to the cubes of 8 and 12, matching L/q below. At 8 the middle form gives
// -1.69385, and at 12 it adds 4 / 2.36 = 1.695, which brings it to nearly zero, so neither limit
// causes a visible jump.
float c15Factor(const PowerInput& in) {
    const double L = in.L, volume = in.volume;
    const double slenderness = L * L * L / volume;
    if (slenderness < 512) return -1.69385f;
    if (slenderness <= 1726.91f) {
        const double q = std::pow(volume, double(0.33333f));
        return single(-1.69385f + (L / q - 8) / 2.36f);
    }
    return 0.0f;
}

RootCheck waveFactors(const PowerInput& in, WaveFactors& f) {
    const double L = in.L, B = in.B, T = in.T, CM = in.CM, volume = in.volume;
    f.c3 = bulbFactorC3(in);
    // c2 needs the square root of c3, so the check comes first. On a stop the remaining factors
    // are left unset and must not be read.
    if (f.c3 < 0) return bulbFactorCheck;
    f.c2 = single(std::exp(-1.89f * std::sqrt(double(f.c3))));
    f.c5 = single(1 - 0.8f * double(in.AT) / (B * T * CM));
    f.c7 = c7Factor(in);
    f.c1 = single(2223105.0f * std::pow(double(f.c7), double(3.78613f)) * std::pow(T / B, double(1.07961f)) /
                  std::pow(90 - double(in.iE), double(1.37565f)));
    f.lambda = lambdaFactor(in);
    f.c16 = c16Factor(in);
    // The cube root with the exponent 0.33333 of the method, not an exact third.
    const double q = std::pow(volume, double(0.33333f));
    f.m1 = single(0.0140407f * L / T - 1.75254f * q / L - 4.79323f * B / L - f.c16);
    f.c15 = c15Factor(in);
    f.c17 = single(6919.3f * std::pow(CM, double(-1.3346f)) * std::pow(volume / (L * L * L), double(2.00977f)) *
                   std::pow(L / B - 2, double(1.40692f)));
    f.m3 = single(-7.2035f * std::pow(B / L, double(0.326869f)) * std::pow(T / B, double(0.605375f)));
    return nullptr;
}

namespace {

// The exponential tends to zero as F falls, which fades out the oscillating cosine term at low
// speed. When c15 is zero, the term is absent at every speed.
float m4Factor(const WaveFactors& f, double F) {
    return single(double(f.c15) * 0.4f * std::exp(-0.034f * std::pow(F, double(-3.29f))));
}

double waveExponent(const WaveFactors& f, float m, double F) {
    return m * std::pow(F, double(-0.9f)) + m4Factor(f, F) * std::cos(f.lambda * std::pow(F, -2.0));
}

}  // namespace

// Differs from the high-speed form only in using c1 and m1 in place of c17 and m3.
double lowSpeedWaveResistance(const PowerInput& in, const WaveFactors& f, double F) {
    return double(f.c1) * f.c2 * f.c5 * in.volume * in.rho * in.g * std::exp(waveExponent(f, f.m1, F));
}

double highSpeedWaveResistance(const PowerInput& in, const WaveFactors& f, double F) {
    return double(f.c17) * f.c2 * f.c5 * in.volume * in.rho * in.g * std::exp(waveExponent(f, f.m3, F));
}

RootCheck waveResistance(const PowerInput& in, SpeedPoint& sp) {
    WaveFactors f;
    // The factors are worked out again at each speed but depend on the hull alone, so a c3 stop
    // appears at the first speed of the table.
    if (RootCheck stop = waveFactors(in, f)) return stop;
    const double Fn = sp.Fn;
    if (sp.Fn <= 0.40f) {
        sp.RW = single(lowSpeedWaveResistance(in, f, Fn));
    } else if (sp.Fn >= 0.55f) {
        sp.RW = single(highSpeedWaveResistance(in, f, Fn));
    } else {
        // Between the two forms: linear in Fn from RWA(0.40) to RWB(0.55).
        const double RWA = lowSpeedWaveResistance(in, f, 0.40f);
        const double RWB = highSpeedWaveResistance(in, f, 0.55f);
        // The weight (10 Fn - 4) / 1.5 runs from 0 at Fn = 0.40 to 1 at 0.55; at Fn = 0.475 it is
        // 0.75 / 1.5 = 0.5, halfway between the two forms.
        sp.RW = single(RWA + (10 * Fn - 4) * (RWB - RWA) / 1.5f);
    }
    return nullptr;
}

float bulbFactorPB(const PowerInput& in) {
    return single(0.56f * std::sqrt(double(in.ABT)) / (double(in.TF) - 1.5f * double(in.hB)));
}

RootCheck bulbResistance(const PowerInput& in, SpeedPoint& sp) {
    // Without a bulb PB would be zero, and the exponent below divides by its square.
    if (in.ABT < 0.00001f) {
        sp.RB = 0;
        return nullptr;
    }
    const double ABT = in.ABT, TF = in.TF, hB = in.hB, g = in.g, V = sp.V;
    const float PB = bulbFactorPB(in);
    const double r = g * (TF - hB - 0.25f * std::sqrt(ABT)) + 0.15f * (V * V);
    // The speed term only adds to r, so a hull can stop at a low speed and pass at a higher one.
    // With g = 9.81, TF = 5, hB = 5.5 and ABT = 4, r is -9.81 + 0.15 V^2: negative at 8 m/s,
    // positive at 9 m/s.
    if (r < 0) return bulbImmersionCheck;
    const float FnI = single(V / std::sqrt(r));
    const double Fi = FnI;
    sp.RB = single(0.11f * std::exp(-3 / (double(PB) * PB)) * (Fi * Fi * Fi) * std::pow(ABT, 1.5) * in.rho * g /
                   (1 + Fi * Fi));
    return nullptr;
}

void transomResistance(const PowerInput& in, SpeedPoint& sp) {
    // Without a transom the area under the root in FnT would be zero and the division by it would
    // fail to give a finite number.
    if (in.AT < 0.00001f) {
        sp.RTR = 0;
        return;
    }
    const double B = in.B, AT = in.AT, V = sp.V;
    const float FnT = single(V / std::sqrt(2 * double(in.g) * AT / (B + B * in.CWP)));
    // c6 falls linearly to zero at FnT = 5 and is held there, so the transom part never becomes
    // negative. At FnT = 2.5 it is 0.1.
    const float c6 = FnT < 5 ? single(0.2f * (1 - 0.2f * double(FnT))) : 0.0f;
    sp.RTR = single(0.5f * double(in.rho) * (V * V) * AT * c6);
}

// The cap keeps 0.04 - c4 in correlationAllowance from going negative. TF = 6 with L = 200 gives
// 0.03 and leaves 0.01; from TF/L = 0.04 upwards the bulb and block terms drop out of CA.
float c4Factor(const PowerInput& in) {
    const double TF = in.TF, L = in.L;
    if (TF / L <= 0.04f) return single(TF / L);
    return 0.04f;
}

void correlationAllowance(const PowerInput& in, SpeedPoint& sp) {
    const double L = in.L, CB = in.CB, V = sp.V;
    const float c4 = c4Factor(in);
    // c2 as in the wave resistance, which has already passed the c3 check.
    const float c2 = single(std::exp(-1.89f * std::sqrt(double(bulbFactorC3(in)))));
    sp.CA = single(0.006f * std::pow(L + 100, double(-0.16f)) - 0.00205f +
                   0.003f * std::sqrt(L / 7.5f) * (CB * CB * CB * CB) * c2 * (0.04f - double(c4)));
    sp.RA = single(0.5f * double(in.rho) * (V * V) * in.S * sp.CA);
}

// An ADH below 1 switches off the whole air drag, including the part from the hull above water.
void airResistance(const PowerInput& in, SpeedPoint& sp) {
    if (in.ADH < 1.0f) {
        sp.RAIR = 0;
        return;
    }
    const double V = sp.V;
    sp.RAIR = single(0.615f * (V * V) * (0.8f * double(in.ADH) + 0.4f * double(in.B) * (double(in.DB) - in.TF)));
}

void resistanceTotals(const PowerInput& in, SpeedPoint& sp) {
    const double V = sp.V, rho = in.rho;
    // Form, wave, bulb and transom parts; CR covers these alone.
    const double X = (double(sp.onePlusK1) - 1) * sp.RF + sp.RW + sp.RB + sp.RTR;
    sp.CR = single(X / (0.5f * rho * in.S * (V * V)));
    const float Rbare = single(X + sp.RF);
    // As a fraction, XAPP = 0.05 of a bare hull resistance of 1,000,000 N gives 50,000 N. As an
    // area it is charged with the hull's own CF.
    if (in.XAPP < 1.0f)
        sp.RAPP = single(double(in.XAPP) * Rbare);
    else
        sp.RAPP = single(0.5f * rho * (V * V) * in.XAPP * sp.CF);
    sp.RAPP = single(sp.RAPP + common::units::pi * rho * (V * V) * in.BTO);
    // The margin multiplies the whole sum, and effective power and thrust inherit it through RT;
    // the single components stay without it.
    sp.RT = single((1 + double(in.margin)) * (double(sp.RF) + sp.RAPP + X + sp.RA + sp.RAIR));
}

}  // namespace dragwise
