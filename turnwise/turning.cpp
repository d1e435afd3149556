#include "turnwise/turning.h"

#include <cmath>

#include "common/single.h"
#include "common/units.h"

namespace turnwise {

namespace {

using common::single;

// The ratios of the regressions, in single precision; F in double.
struct TurningRatios {
    double Lpp, CBdelta, tauL, ARp, ABp, BL, F;
};

TurningRatios turningRatios(const ManoeuvringInput& in) {
    TurningRatios r;
    r.Lpp = lengthBetweenPerpendiculars(in);
    r.CBdelta = single(double(in.CB) / in.delta);
    r.tauL = single((double(in.TA) - in.TF) / r.Lpp);
    float ARp = single(double(in.AR) * double(1.02f));
    if (in.propellerCount == 2) ARp = single(double(ARp) / double(in.rudderCount));
    r.ARp = ARp;
    r.ABp = single(double(in.ABOW) * double(1.02f));
    r.BL = single(double(in.B) / r.Lpp);
    // Speed-length ratio: knots over the square root of Lpp in feet.
    r.F = double(in.Vk) / std::sqrt(r.Lpp * double(common::units::feetPerMetreTurnwise));
    return r;
}

void singleScrew(const ManoeuvringInput& in, const TurningRatios& r, TurningPrediction& t) {
    const double delta = in.delta, stern = in.sternType;
    const double S = double(4.19f) - 203.0 * r.CBdelta + double(47.4f) * r.tauL - 13.0 * r.BL +
                     194.0 / delta - (stern - 1.0) * (double(35.8f) * r.ARp) +
                     (stern - 2.0) * (double(3.82f) * r.ARp) + double(7.79f) * r.ABp;
    const double TDp = double(0.91f) * S + double(0.424f) * r.F + double(0.675f);
    t.STD = single(r.Lpp * S);
    t.TD = single(r.Lpp * TDp);
    t.ADV = single((double(0.519f) * TDp + double(1.33f)) * r.Lpp);
    t.TR = single((double(0.497f) * TDp - double(0.065f)) * r.Lpp);
    t.VT = single((double(0.074f) * TDp + double(0.149f)) * in.Vk);
}

void twinScrew(const ManoeuvringInput& in, const TurningRatios& r, TurningPrediction& t) {
    const double delta = in.delta, rudders = in.rudderCount;
    const double S = double(0.727f) - 197.0 * r.CBdelta + 41.0 * r.tauL + double(4.65f) * r.BL +
                     188.0 / delta - (rudders - 1.0) * (218.0 * r.ARp) + double(3.2f) * r.F +
                     double(25.56f) * r.ABp;
    const double TDp = 1.0 * S + double(0.14f);
    t.STD = single(r.Lpp * S);
    t.TD = single(r.Lpp * TDp);
    t.ADV = single((double(0.514f) * TDp + double(1.1f)) * r.Lpp);
    t.TR = single((double(0.531f) * TDp - double(0.357f)) * r.Lpp);
    t.VT = single((double(0.028f) * TDp + double(0.543f)) * in.Vk);
}

}  // namespace

float lengthBetweenPerpendiculars(const ManoeuvringInput& in) { return single(double(in.L) / double(1.02f)); }

void predictTurningCircle(const ManoeuvringInput& in, TurningPrediction& t) {
    const TurningRatios r = turningRatios(in);
    if (in.propellerCount == 2) {
        twinScrew(in, r, t);
    } else {
        singleScrew(in, r, t);
    }
}

}  // namespace turnwise
