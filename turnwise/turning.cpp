/*
 * Predicts a ship's turning circle from regression formulas. The input is first reduced to ratios
 * based on Lpp, then the propeller count picks one of two equation sets. Each set computes S, the
 * steady diameter in ship lengths, derives TDp from it, and obtains the remaining results from
 * TDp.
 */
#include "turnwise/turning.h"

#include <cmath>

#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"

namespace turnwise {

namespace {

using common::f32;
using common::single;

// The ratios of the regressions, in single precision; F in double.
struct TurningRatios {
    f32 Lpp, CBdelta, tauL, ARp, ABp, BL;
    double F;
};

TurningRatios turningRatios(const ManoeuvringInput& in) {
    const f32 CB = in.CB, delta = in.delta, TA = in.TA, TF = in.TF, AR = in.AR, ABOW = in.ABOW, B = in.B,
              Vk = in.Vk;
    TurningRatios r;
    r.Lpp = lengthBetweenPerpendiculars(in);
    r.CBdelta = CB / delta;
    r.tauL = (TA - TF) / r.Lpp;
    // Since Lpp = L / 1.02, this factor turns a ratio taken over L into one over Lpp.
    r.ARp = AR * 1.02f;
    if (in.propellerCount == 2) r.ARp = r.ARp / in.rudderCount;
    r.ABp = ABOW * 1.02f;
    r.BL = B / r.Lpp;
    // Speed-length ratio: knots over the square root of Lpp in feet.
    r.F = Vk / std::sqrt(r.Lpp * common::units::feetPerMetreTurnwise);
    return r;
}

void singleScrew(const ManoeuvringInput& in, const TurningRatios& r, TurningPrediction& t) {
    const f32 delta = in.delta, Vk = in.Vk;
    const double stern = in.sternType;
    // With sternType 1 the rudder terms leave -3.82 * ARp; with 2 they leave -35.8 * ARp. delta is
    // a divisor, so it must not be zero.
    const double S = 4.19f - 203.0 * r.CBdelta + 47.4f * r.tauL - 13.0 * r.BL + 194.0 / delta -
                     (stern - 1.0) * (35.8f * r.ARp) + (stern - 2.0) * (3.82f * r.ARp) + 7.79f * r.ABp;
    const double TDp = 0.91f * S + 0.424f * r.F + 0.675f;
    t.STD = single(r.Lpp * S);
    t.TD = single(r.Lpp * TDp);
    t.ADV = single((0.519f * TDp + 1.33f) * r.Lpp);
    t.TR = single((0.497f * TDp - 0.065f) * r.Lpp);
    t.VT = single((0.074f * TDp + 0.149f) * Vk);
}

void twinScrew(const ManoeuvringInput& in, const TurningRatios& r, TurningPrediction& t) {
    const f32 delta = in.delta, Vk = in.Vk;
    const double rudders = in.rudderCount;
    // One rudder cancels the ARp term; two give -218 * ARp, where ARp is already the share per
    // rudder.
    const double S = 0.727f - 197.0 * r.CBdelta + 41.0 * r.tauL + 4.65f * r.BL + 188.0 / delta -
                     (rudders - 1.0) * (218.0 * r.ARp) + 3.2f * r.F + 25.56f * r.ABp;
    // For example, S = 3 gives TDp = 3.14 and an advance of about 2.71 Lpp.
    const double TDp = 1.0 * S + 0.14f;
    t.STD = single(r.Lpp * S);
    t.TD = single(r.Lpp * TDp);
    t.ADV = single((0.514f * TDp + 1.1f) * r.Lpp);
    t.TR = single((0.531f * TDp - 0.357f) * r.Lpp);
    t.VT = single((0.028f * TDp + 0.543f) * Vk);
}

}  // namespace

float lengthBetweenPerpendiculars(const ManoeuvringInput& in) {
    const f32 L = in.L;
    return single(L / 1.02f);
}

void predictTurningCircle(const ManoeuvringInput& in, TurningPrediction& t) {
    const TurningRatios r = turningRatios(in);
    // Any count other than 2 takes the single-screw equations.
    if (in.propellerCount == 2) {
        twinScrew(in, r, t);
    } else {
        singleScrew(in, r, t);
    }
}

}  // namespace turnwise
