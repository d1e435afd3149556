/*
 * Turns the resistance found at one speed into effective power, the factors w, t and etaRR, and
 * then etaH and the required thrust. propulsionFactors reads onePlusK1, CF and CA, and
 * hullEfficiencyAndThrust reads RT, w and t, so the resistance steps must run first and the
 * factors before the efficiency. Inputs are widened to double for the arithmetic, and each
 * computed result passes through single() before it is stored.
 */
#include "dragwise/propulsion.h"

#include <cmath>

#include "common/single.h"

namespace dragwise {
namespace {

using common::single;

void twinScrewFactors(const PowerInput& in, float CV, SpeedPoint& sp) {
    const double CB = in.CB, D = in.D, BT = double(in.B) * in.T, CP = in.CP, lcb = in.lcb;
    sp.w = single(0.3095f * CB + 10 * double(CV) * CB - 0.23f * D / std::sqrt(BT));
    sp.t = single(0.325f * CB - 0.1885f * D / std::sqrt(BT));
    sp.etaRR = single(0.9737f + 0.111f * (CP - 0.0225f * lcb) - 0.06325f * double(in.PD));
}

// Only w depends on the hull here; t and etaRR are constants.
void openSternFactors(const PowerInput& in, float CV, SpeedPoint& sp) {
    const double CB = in.CB;
    sp.w = single(0.3f * CB + 10 * double(CV) * CB - 0.1f);
    sp.t = 0.1f;
    sp.etaRR = 0.98f;
}

RootCheck conventionalSternFactors(const PowerInput& in, float CV, SpeedPoint& sp) {
    const double L = in.L, B = in.B, T = in.T, TA = in.TA, CP = in.CP, lcb = in.lcb, D = in.D,
                 Cstern = in.Cstern, cv = CV;
    const float c9 = c9Factor(c8Factor(in));
    const float c11 = c11Factor(in);
    const float c19 = c19Factor(in);
    const float c20 = single(1 + 0.015f * Cstern);
    const float CP1 = prismaticOfAfterbody(in);
    // Stops before the square root below sees a negative divisor, leaving w, t and etaRR unset.
    // With lcb = 0, CP = 0.92 gives CP1 = 1.019 and stops.
    if (CP1 > 1) return sternPrismaticCheck;
    const double oneMinusCP1 = 1 - double(CP1);
    sp.w = single(c20 * (c9 * cv * (L / TA) * (0.050776f + 0.93405f * double(c11) * cv / oneMinusCP1) +
                         0.27915f * std::sqrt(B / (L * oneMinusCP1)) + c19));
    sp.t = single(0.25014f * std::pow(B / L, double(0.28956f)) * std::pow(std::sqrt(B * T) / D, double(0.2624f)) /
                      std::pow(1 - CP + 0.0225f * lcb, double(0.01762f)) +
                  0.0015f * Cstern);
    sp.etaRR = single(0.9922f - 0.05908f * double(in.AEA0) + 0.07424f * (CP - 0.0225f * lcb));
    return nullptr;
}

}  // namespace

void effectivePower(SpeedPoint& sp) { sp.PE = single(double(sp.V) * sp.RT / 1000); }

// The two forms meet at B/TA = 5, where both give 5 S / (L D).
float c8Factor(const PowerInput& in) {
    const double L = in.L, B = in.B, TA = in.TA, S = in.S, D = in.D;
    if (B / TA <= 5) return single(B * S / (L * D * TA));
    return single(S * (7 * B / TA - 25) / (L * D * (B / TA - 3)));
}

// At c8 = 28 the second form gives 32 - 16/4 = 28, so the curve has no jump, and it stays below 32
// however large c8 grows.
float c9Factor(float c8) {
    if (c8 <= 28) return c8;
    return single(32 - 16 / (double(c8) - 24));
}

// At TA/D = 2 the cubic gives 0.6667 + 1.3333 = 2, which joins the linear branch.
float c11Factor(const PowerInput& in) {
    const double ratio = double(in.TA) / in.D;
    if (ratio <= 2) return single(ratio);
    return single(0.0833333f * (ratio * ratio * ratio) + 1.33333f);
}

float c19Factor(const PowerInput& in) {
    const double CB = in.CB, CM = in.CM, CP = in.CP;
    if (in.CP <= 0.7f) return single(0.12997f / (0.95f - CB) - 0.11056f / (0.95f - CP));
    return single(0.18567f / (1.3571f - CM) - 0.71276f + 0.38648f * CP);
}

float prismaticOfAfterbody(const PowerInput& in) {
    return single(1.45f * double(in.CP) - 0.315f - 0.0225f * double(in.lcb));
}

RootCheck propulsionFactors(const PowerInput& in, SpeedPoint& sp) {
    const float CV = single(double(sp.onePlusK1) * sp.CF + sp.CA);
    if (in.propType == 3) {
        twinScrewFactors(in, CV, sp);
        return nullptr;
    }
    if (in.propType == 2) {
        openSternFactors(in, CV, sp);
        return nullptr;
    }
    return conventionalSternFactors(in, CV, sp);
}

// With t = 0.2 and w = 0.36, etaH is 0.8 / 0.64 = 1.25, and an RT of 800 N needs 1000 N of thrust.
// RT already holds the design margin, so the thrust holds it too.
void hullEfficiencyAndThrust(SpeedPoint& sp) {
    const double t = sp.t;
    sp.etaH = single((1 - t) / (1 - double(sp.w)));
    sp.REQTHR = single(sp.RT / (1 - t));
}

}  // namespace dragwise
