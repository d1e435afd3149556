/*
 * Finds the speed at which the optimum propeller for a ship needs the delivered power P, by
 * bisection over the speeds of a resistance curve with a full design search at each trial speed.
 * The curve is checked first, because the interpolation relies on paired, strictly ascending
 * points. The power is then compared with the needs at the curve's two ends before the bracket is
 * halved. A refusal returns with only the error text set.
 */
#include <cmath>
#include <cstdio>

#include "common/f32.h"
#include "common/single.h"
#include "propdesign/optimum.h"

namespace propdesign {

using common::f32;
using common::single;

namespace {

// Only a ceiling: a bracket of 4 kn halved 40 times would be under 1e-11 kn wide, far finer than
// neighbouring floats at 12 kn.
constexpr int speedSteps = 40;

// Why the curve cannot be used, or empty.
std::string curveFault(const Curve& curve) {
    if (curve.V.size() != curve.R.size()) return "the curve has not as many resistances as speeds";
    if (curve.V.size() < 2 || curve.V.size() > size_t(curvePointLimit))
        return formatted("the curve has %g points: 2 to %g", double(curve.V.size()), double(curvePointLimit));
    for (size_t i = 0; i < curve.V.size(); ++i) {
        if (!std::isfinite(curve.V[i]) || !(curve.V[i] > 0))
            return formatted("curve point %g: V = %g kn is not above 0", double(i + 1), curve.V[i]);
        if (!std::isfinite(curve.R[i]) || !(curve.R[i] > 0))
            return formatted("curve point %g: R = %g kN is not above 0", double(i + 1), curve.R[i]);
        // Strict ascent keeps V1 - V0 above zero in resistanceAt, so equal speeds are refused too.
        if (i > 0 && !(curve.V[i] > curve.V[i - 1]))
            return formatted("curve point %g: V = %g kn is not above the point before it", double(i + 1), curve.V[i]);
    }
    return {};
}

// The resistance at V, linear between the curve's points, V within them.
float resistanceAt(const Curve& curve, f32 V) {
    size_t i = 1;
    while (i + 1 < curve.V.size() && V > curve.V[i]) ++i;
    const double V0 = curve.V[i - 1], V1 = curve.V[i], R0 = curve.R[i - 1], R1 = curve.R[i];
    // With 780 kN at 12 kn and 900 kN at 13 kn, 12.5 kn gives 780 + 0.5 * 120 / 1 = 840 kN.
    return single(R0 + (V - V0) * (R1 - R0) / (V1 - V0));
}

}  // namespace

SpeedResult findAttainableSpeed(const DesignInput& in, const Curve& curve, float P) {
    SpeedResult result;
    if (std::string fault = curveFault(curve); !fault.empty()) {
        result.error = fault;
        return result;
    }
    if (!std::isfinite(P) || !(P > 0)) {
        result.error = formatted("P = %g kW: the delivered power must be above 0", P);
        return result;
    }
    if (in.given != Given::Rate || in.T != 0) {
        result.error = "the attainable speed takes the rate of revolution given and the thrust from the curve";
        return result;
    }
    auto designAt = [&](float V) {
        DesignInput at = in;
        at.V = V;
        at.R = resistanceAt(curve, V);
        return findOptimum(at);
    };
    const float Vfirst = curve.V.front(), Vlast = curve.V.back();
    const Design first = designAt(Vfirst);
    if (!first.error.empty()) {
        result.error = formatted("at the curve's first point, %g kn: ", Vfirst) + first.error;
        return result;
    }
    if (P < first.PDel) {
        result.error =
            formatted("P = %g kW is below the %g kW needed at the curve's first point, %g kn", P, first.PDel, Vfirst);
        return result;
    }
    const Design last = designAt(Vlast);
    // A failed design at the last point is no refusal: the bisection then closes in on the speed
    // where the propellers end.
    if (last.error.empty() && P > last.PDel) {
        result.error = formatted(
            "P = %g kW is above the %g kW needed at the curve's last point, %g kn: the curve gives no resistance "
            "beyond it",
            P, last.PDel, Vlast);
        return result;
    }
    // The delivered power rises with the speed; a speed without a propeller
    // counts as needing more than any power.
    f32 lo = Vfirst, hi = Vlast;
    // Through the loop atLo stays the design at lo and needs at most P.
    Design atLo = first;
    for (int i = 0; i < speedSteps; ++i) {
        const f32 mid = 0.5 * (lo + hi);
        if (mid == lo || mid == hi) break;
        const Design d = designAt(mid.stored());
        if (d.error.empty() && d.PDel <= P)
            lo = mid, atLo = d;
        else
            hi = mid;
    }
    // Short of P only where the propellers of the limits end.
    const f32 PDel = atLo.PDel;
    // The tolerance is relative: at P = 20000 kW a design within 20 kW counts as reaching it.
    if (std::fabs(PDel - P) > 0.001 * P) {
        // The design at hi is run again for its error text, which ends the message with the
        // reason.
        result.error = formatted(
                           "P = %g kW: the propellers of the limits need no more than %g kW, at %g kn; "
                           "beyond it ",
                           P, atLo.PDel, lo) +
                       designAt(hi.stored()).error;
        return result;
    }
    result.V = lo.stored();
    result.R = resistanceAt(curve, lo);
    result.design = atLo;
    return result;
}

}  // namespace propdesign
