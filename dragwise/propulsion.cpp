/*
 * Computes the propulsion factors by one of three sets of formulas, chosen by propType. The part
 * that does not depend on speed is worked out first into PropulsionFactors; a second overload then
 * adds w for one SpeedPoint and copies t and etaRR into it. That point must already hold
 * onePlusK1, CF and CA. hullEfficiencyAndThrust() comes last, since it needs w and t as well as
 * RT.
 */
#include "dragwise/propulsion.h"

#include <cmath>

#include "common/f32.h"
#include "common/single.h"

namespace dragwise {
namespace {

using common::f32;
using common::pow;
using common::single;

void twinScrewFactors(const PowerInput& in, PropulsionFactors& k) {
    const f32 CB = in.CB, D = in.D, B = in.B, T = in.T, CP = in.CP, lcb = in.lcb, PD = in.PD;
    const double BT = B * T;
    k.t = single(0.325f * CB - 0.1885f * D / std::sqrt(BT));
    k.etaRR = single(0.9737f + 0.111f * (CP - 0.0225f * lcb) - 0.06325f * PD);
}

void conventionalSternFactors(const PowerInput& in, PropulsionFactors& k) {
    const f32 L = in.L, B = in.B, T = in.T, CP = in.CP, lcb = in.lcb, D = in.D, Cstern = in.Cstern, AEA0 = in.AEA0;
    k.c9 = c9Factor(c8Factor(in));
    k.c11 = c11Factor(in);
    k.c19 = c19Factor(in);
    k.c20 = single(1 + 0.015f * Cstern);
    const f32 CP1 = prismaticOfAfterbody(in);
    // Above 1 the root for wakeRun would be taken of a negative number. CP = 0.9 with lcb = -2
    // gives 1.305 - 0.315 + 0.045 = 1.035 and stops here, before t and etaRR are set; check
    // carries the reason to the call for each speed.
    if (CP1 > 1) {
        k.check = sternPrismaticCheck;
        return;
    }
    k.oneMinusCP1 = 1 - CP1;
    k.wakeRun = 0.27915f * std::sqrt(B / (L * k.oneMinusCP1));
    k.t = single(0.25014f * pow(B / L, 0.28956f) * pow(std::sqrt(B * T) / D, 0.2624f) /
                     pow(1 - CP + 0.0225f * lcb, 0.01762f) +
                 0.0015f * Cstern);
    k.etaRR = single(0.9922f - 0.05908f * AEA0 + 0.07424f * (CP - 0.0225f * lcb));
}

// w at one speed, from the viscous coefficient CV.
float twinScrewWake(const PowerInput& in, f32 CV) {
    const f32 CB = in.CB, D = in.D, B = in.B, T = in.T;
    const double BT = B * T;
    return single(0.3095f * CB + 10 * CV * CB - 0.23f * D / std::sqrt(BT));
}

float openSternWake(const PowerInput& in, f32 CV) {
    const f32 CB = in.CB;
    return single(0.3f * CB + 10 * CV * CB - 0.1f);
}

float conventionalSternWake(const PowerInput& in, const PropulsionFactors& k, f32 cv) {
    const f32 L = in.L, TA = in.TA, c9 = k.c9, c11 = k.c11, c19 = k.c19, c20 = k.c20;
    // Only cv changes with speed. k must come from conventionalSternFactors() without a check set,
    // as oneMinusCP1 and wakeRun are missing otherwise.
    return single(c20 * (c9 * cv * (L / TA) * (0.050776f + 0.93405f * c11 * cv / k.oneMinusCP1) + k.wakeRun + c19));
}

}  // namespace

void effectivePower(SpeedPoint& sp) {
    const f32 V = sp.V, RT = sp.RT;
    sp.PE = single(V * RT / 1000);
}

float c8Factor(const PowerInput& in) {
    const f32 L = in.L, B = in.B, TA = in.TA, S = in.S, D = in.D;
    // Both branches meet at B / TA = 5, where each gives 5 S / (L D): the second has (35 - 25) /
    // (5 - 3) = 5.
    if (B / TA <= 5) return single(B * S / (L * D * TA));
    return single(S * (7 * B / TA - 25) / (L * D * (B / TA - 3)));
}

float c9Factor(f32 c8) {
    // Continuous at the limit, as 32 - 16 / (28 - 24) = 28; beyond it the value levels off towards
    // 32.
    if (c8 <= 28) return c8.stored();
    return single(32 - 16 / (c8 - 24));
}

float c11Factor(const PowerInput& in) {
    const f32 TA = in.TA, D = in.D;
    const double ratio = TA / D;
    // At a ratio of 2 the cubic also gives 2, from 0.0833333 * 8 + 1.33333.
    if (ratio <= 2) return single(ratio);
    return single(0.0833333f * (ratio * ratio * ratio) + 1.33333f);
}

float c19Factor(const PowerInput& in) {
    const f32 CB = in.CB, CM = in.CM, CP = in.CP;
    if (CP <= 0.7f) return single(0.12997f / (0.95f - CB) - 0.11056f / (0.95f - CP));
    return single(0.18567f / (1.3571f - CM) - 0.71276f + 0.38648f * CP);
}

float prismaticOfAfterbody(const PowerInput& in) {
    const f32 CP = in.CP, lcb = in.lcb;
    return single(1.45f * CP - 0.315f - 0.0225f * lcb);
}

PropulsionFactors propulsionFactors(const PowerInput& in) {
    PropulsionFactors k{};
    // Codes other than 2 and 3 take the conventional stern. The overload for one speed must branch
    // alike, because conventionalSternWake() reads fields that only conventionalSternFactors()
    // fills.
    if (in.propType == 3) {
        twinScrewFactors(in, k);
    } else if (in.propType == 2) {
        k.t = 0.1f;
        k.etaRR = 0.98f;
    } else {
        conventionalSternFactors(in, k);
    }
    return k;
}

RootCheck propulsionFactors(const PowerInput& in, const PropulsionFactors& k, SpeedPoint& sp) {
    const f32 onePlusK1 = sp.onePlusK1, CF = sp.CF, CA = sp.CA;
    const f32 CV = onePlusK1 * CF + CA;
    if (in.propType == 3) {
        sp.w = twinScrewWake(in, CV);
    } else if (in.propType == 2) {
        sp.w = openSternWake(in, CV);
    } else {
        // Tested before sp is written, so a stopped call leaves w, t and etaRR as they were.
        if (k.check) return k.check;
        sp.w = conventionalSternWake(in, k, CV);
    }
    sp.t = k.t;
    sp.etaRR = k.etaRR;
    return nullptr;
}

// Works out the speed-independent part anew at each call; with several speeds, compute it once and
// pass it to the overload above.
RootCheck propulsionFactors(const PowerInput& in, SpeedPoint& sp) { return propulsionFactors(in, propulsionFactors(in), sp); }

void hullEfficiencyAndThrust(SpeedPoint& sp) {
    const f32 t = sp.t, w = sp.w, RT = sp.RT;
    // With t = 0.2 and w = 0.36, etaH is 0.8 / 0.64 = 1.25, and an RT of 800 asks for a thrust of
    // 1000.
    sp.etaH = single((1 - t) / (1 - w));
    sp.REQTHR = single(RT / (1 - t));
}

}  // namespace dragwise
