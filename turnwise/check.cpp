/*
 * Holds a ship's input, and the predictions made from it, against the ranges in which the methods
 * apply and against the IMO manoeuvring standards. The bytes are parsed first; the values then go
 * through a run that computes what the checks need, also where the input's options do not ask for
 * it. Each check writes its own lines to a shared table and returns whether it passed, and the
 * results are reduced to one outcome. The IMO verdicts are filled in on the way, as words beside
 * the table, and a failed standard counts against the outcome like a range that is left.
 */
#include "turnwise/check.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"
#include "turnwise/derivatives.h"
#include "turnwise/inm_list.h"
#include "turnwise/manoeuvres.h"
#include "turnwise/report.h"
#include "turnwise/run.h"
#include "turnwise/turning.h"

namespace turnwise {

namespace {

using common::f32;
using common::Physical;
using common::single;

using common::CheckLines;
using common::ImoLineVerdict;
using common::LineVerdict;

constexpr float deepWaterHT = 1000.0f;  // H/T of 1000 or more: deep water, no correction

// The values no ship has, under their heading; whether every value is physical.
bool checkPhysical(const ManoeuvringInput& in, CheckLines& lines) {
    return common::physicalSection(physicalValues(in), lines, "Physical validity", "");
}

// CB, L/B, B/T (T the mean draught), Fn on L and the volumetric Froude
// number against the data of the two regressions.
bool checkHull(const ManoeuvringInput& in, CheckLines& lines) {
    // V enters without conversion, so with L in metres it is in m/s: 7.5 m/s on 100 m gives 7.5 /
    // sqrt(9.80665 x 100) = 7.5 / 31.3 = 0.24.
    const double g = common::units::gStandard;
    const f32 V = in.V, L = in.L, B = in.B, T = in.T;
    const float Fn = single(V / std::sqrt(g * L));
    const common::ManoeuvringHull hull{in.CB, single(L / B), single(B / T), Fn,
                                       common::volumetricFroude(Fn, common::slenderness(in.L, in.nabla))};
    lines.text(LineVerdict::Inside,
               "\nHull form and speed (L the waterline length, T the mean draught, Fn = V / sqrt(g L))\n");
    return common::checkManoeuvringHull(hull, lines).inside;
}

// H/T against the shallow-water corrections of the derivatives.
bool checkDepth(const ManoeuvringInput& in, CheckLines& lines) {
    lines.text(LineVerdict::Inside, "\nWater depth (shallow-water corrections of the derivatives)\n");
    const float start = NvdotDepthTableStart();
    if (!(in.HT < deepWaterHT)) {
        lines.line(LineVerdict::Inside, "  H/T   %10.4f  inside   (%g or more: deep water, no correction)\n",
                   in.HT, deepWaterHT);
        return true;
    }
    // A depth below the table still gets a result, from the table's end value, but counts as
    // outside; H/T equal to start is inside.
    if (in.HT < start) {
        lines.line(LineVerdict::Outside,
                   "  H/T   %10.4f  outside  (below H/T %g the N'vdot depth table's end value is used)\n",
                   in.HT, start);
        return false;
    }
    lines.line(LineVerdict::Inside, "  H/T   %10.4f  inside   (corrected for depth; the N'vdot depth table from H/T %g)\n",
               in.HT, start);
    return true;
}

// C = P1 - P2 with P1 = (N'r - m' x'G) Y'v and P2 = (Y'r - m') N'v, the
// products as the criterion forms them; the scatter of C from that of the
// four regression derivatives, to first order.
bool checkStability(const ManoeuvringRun& run, CheckLines& lines) {
    const LinearDerivatives& d = run.derivatives;
    const double xg = xG(run.in);
    const f32 Nr = d.Nr, Yv = d.Yv, Yr = d.Yr, Nv = d.Nv, mp = d.mp;
    const double P1 = (Nr - xg * mp) * Yv, P2 = (Yr - mp) * Nv;
    // Taken from the run, not formed again from P1 and P2, so that the verdict is on the figure
    // the criterion gave. The products serve to show its parts and to estimate its scatter.
    const float C = run.stability.C;
    const double s = common::stabilityDerivativeScatter;
    // Each term is what C changes by for a relative error of 1 in one derivative: N'r, Y'v, Y'r
    // and N'v in turn. Errors are taken as independent, so the terms add as squares: 3, 4, 0 and 0
    // give a root of 5 and a sigma of 5 s. m' and x'G have no term of their own and count as
    // exact.
    const double terms[] = {Nr * Yv, (Nr - xg * mp) * Yv, Yr * Nv, (Yr - mp) * Nv};
    double sum = 0;
    for (double x : terms) sum += x * x;
    const double sigma = s * std::sqrt(sum);
    const double risk = common::wrongSignRisk(C, sigma);
    const f32 maxRisk = common::stabilityRisk;
    // A risk equal to the limit is still reliable; one that is not a number compares false and is
    // not.
    const bool reliable = risk <= maxRisk;
    lines.text(LineVerdict::Inside, "\nStability criterion C = (N'r - m' x'G) Y'v - (Y'r - m') N'v\n");
    lines.line(LineVerdict::Inside, "  products %s  %s\n", common::valueText(P1, 12, 4, 'e').text,
               common::valueText(P2, 12, 4, 'e').text);
    // Comes after the line of products, so that these are shown even when C has no value and the
    // reader can see which of them is at fault.
    if (!std::isfinite(C) || !std::isfinite(sigma)) {
        lines.line(LineVerdict::Outside, "  C        %s  not a number\n", common::valueText(C, 12, 4, 'e').text);
        return false;
    }
    // An unreliable C still names the side it falls on, but the false returned below makes the
    // outcome Outside.
    lines.line(reliable ? LineVerdict::Inside : LineVerdict::Unreliable, "  C        %12.4e  %s%s\n", C,
               C > 0 ? "stable" : C < 0 ? "unstable" : "neutral", reliable ? "" : ", unreliable");
    // Shows how far the products cancel: P1 = 5 and P2 = 4 leave C = 1, a ratio of 0.2. The nearer
    // to 0, the smaller the error that turns the sign. With both products 0 the ratio is printed
    // as 0 instead of dividing by it.
    const double larger = std::fmax(std::fabs(P1), std::fabs(P2));
    lines.line(LineVerdict::Inside,
               "  |C| / larger product %.3f; with a scatter of %g %% of each of N'r, Y'v, Y'r, N'v the sign of C\n"
               "  is wrong with a probability of %.1f %% (unreliable above %g %%)\n",
               larger > 0 ? std::fabs(C) / larger : 0.0, 100 * s, 100 * risk, 100 * maxRisk);
    return reliable;
}

// Returns string literals, so the pointers kept in ImoVerdicts stay valid after the check has
// ended.
const char* meets(bool ok) { return ok ? "meets" : "fails"; }
ImoLineVerdict imoVerdict(bool ok) { return ok ? ImoLineVerdict::Meets : ImoLineVerdict::Fails; }

// The IMO criteria on the linear estimates of the state-variable equations.
bool checkLinearEstimates(const ManoeuvringRun& run, double Lpp, ImoVerdicts& imo, CheckLines& lines) {
    const ManoeuvringInput& in = run.in;
    const LinearManoeuvres e = estimateManoeuvres(in, run.state, common::imoRudderRate);
    lines.imoLine(ImoLineVerdict::None,
                  "  Linear estimates (the state-variable equations, rudder moving at %.2f deg/s; small motions only,\n"
                  "  the standard asks for trials or a full-scale prediction):\n",
                  common::imoRudderRate);
    // Estimates that cannot be made do not count against the ship: the result is true, and the
    // four verdicts of this function are left as they came.
    if (!e.valid) {
        lines.imoLine(ImoLineVerdict::None, "  not made: the state-variable coefficients are not numbers\n");
        return true;
    }
    const double LbyV = Lpp / in.V;
    // The estimate is in lengths L and the limit in Lpp. With Lpp = L / 1.02, a value of 2.00 L
    // becomes 2.04 Lpp.
    const double initial = e.initialTurning * in.L / Lpp;
    if (e.initialTurningReached) {
        const bool ok = initial <= common::imoInitialTurningMax;
        imo.initialTurning = meets(ok);
        lines.imoLine(imoVerdict(ok), "  initial turning    %8.3f Lpp  at most %3.1f Lpp  %s (linear estimate)\n",
                      initial, common::imoInitialTurningMax, imo.initialTurning);
    } else {
        imo.initialTurning = "fails";
        lines.imoLine(ImoLineVerdict::Fails,
                      "  initial turning    the heading does not change by 10 degrees towards the rudder: fails "
                      "(linear estimate)\n");
    }
    // One entry for each limit. verdict points at the member of imo that the loop fills, and test
    // refers into e, so the table is good only while both exist. The two 10/10 limits depend on
    // Lpp / V, the 20/20 limit does not.
    struct Overshoot {
        const char* name;
        const ZigZag& test;
        double value, limit;
        const char** verdict;
    } overshoots[] = {
        {"10/10 zig-zag, first overshoot ", e.zigZag10, e.zigZag10.firstOvershoot, common::imoFirstOvershoot10Max(LbyV),
         &imo.firstOvershoot10},
        {"10/10 zig-zag, second overshoot", e.zigZag10, e.zigZag10.secondOvershoot,
         common::imoSecondOvershoot10Max(LbyV), &imo.secondOvershoot10},
        {"20/20 zig-zag, first overshoot ", e.zigZag20, e.zigZag20.firstOvershoot,
         common::imoFirstOvershoot20Max, &imo.firstOvershoot20},
    };
    for (const Overshoot& o : overshoots) {
        if (!o.test.executed) {
            // Failed, and said so by the line without the word.
            *o.verdict = "fails";
            lines.imoLine(ImoLineVerdict::None,
                          "  %s  not executed: the heading does not reach the check angle towards the rudder\n",
                          o.name);
            continue;
        }
        // A value exactly on the limit meets it.
        const bool ok = o.value <= o.limit;
        *o.verdict = meets(ok);
        lines.imoLine(imoVerdict(ok), "  %s %6.2f deg  at most %4.1f deg  %s (linear estimate)\n", o.name, o.value,
                      o.limit, *o.verdict);
    }
    lines.imoLine(ImoLineVerdict::None, "  (overshoot limits at Lpp / V = %.2f s)\n", LbyV);
    bool ok = true;
    // Reads the words back from imo, so a zig-zag that was not executed counts as a failure
    // through its "fails". All four pointers have been set by this point, which strcmp relies on.
    for (const char* v : {imo.initialTurning, imo.firstOvershoot10, imo.secondOvershoot10, imo.firstOvershoot20})
        ok = ok && std::strcmp(v, "meets") == 0;
    return ok;
}

// The turning circle: a deep-water regression, and the IMO standards on the
// length between perpendiculars.
bool checkTurning(const ManoeuvringRun& run, ImoVerdicts& imo, CheckLines& lines) {
    const ManoeuvringInput& in = run.in;
    const TurningPrediction& t = run.turning;
    // Covers the ranges of the regressions only; the standards are kept in separate flags and
    // joined to it at the end, because a ship too short for them is judged by the ranges alone.
    bool inside = true;
    lines.text(LineVerdict::Inside, "\nTurning circle (Lyster and Knights, regressions of deep-water trials)\n");
    if (in.HT < deepWaterHT) {
        lines.line(LineVerdict::Outside,
                   "  H/T   %10.4f  outside  (the prediction is for deep water and does not take H/T into account)\n",
                   in.HT);
        inside = false;
    } else {
        lines.line(LineVerdict::Inside, "  H/T   %10.4f  inside   (deep water, as the prediction assumes)\n",
                   in.HT);
    }
    // The regressions hold the angle of the turn as a positive number (194 / delta, CB / delta): a
    // negative one gives a circle that means nothing, however its figures compare with the standard.
    if (in.delta < 0) {
        lines.line(LineVerdict::Outside,
                   "  delta %10.4f  outside  (the regressions take the rudder angle as a positive number; give a turn\n"
                   "                            to port with its angle as for starboard)\n",
                   in.delta);
        inside = false;
    }
    const float Lpp = lengthBetweenPerpendiculars(in);
    lines.imoLine(ImoLineVerdict::None,
                  "\nIMO Resolution MSC.137(76), Standards for ship manoeuvrability, in ship lengths between\n"
                  "perpendiculars, Lpp = LWL / 1.02 = %.2f m as the turning prediction takes it:\n",
                  Lpp);
    // The negated comparison also sends a length that is not a number this way. imo.applicable is
    // not set here, and the verdict words stay as they came.
    if (!(Lpp >= common::imoMinimumLength)) {
        lines.imoLine(ImoLineVerdict::NotApplicable, "  not applicable: the standards are for ships of %g m and more\n",
                      common::imoMinimumLength);
        return inside;
    }
    imo.applicable = true;
    const f32 TA = in.TA, TF = in.TF;
    if (in.TA != in.TF)
        lines.imoLine(ImoLineVerdict::None,
                      "  the standard's condition is full load, even keel; INM is trimmed by TA - TF = %.2f m, and the\n"
                      "  predictions are for that trim\n",
                      TA - TF);
    lines.imoLine(ImoLineVerdict::None, "  Turning ability (the turning prediction):\n");
    // The absolute value spares a turn to port at the standard's angle this remark; its sign has
    // been dealt with above.
    if (std::fabs(in.delta) != common::imoRudderAngle)
        lines.imoLine(ImoLineVerdict::None,
                      "  at the rudder angle of INM, %g degrees; the standard's turning test is at %g\n",
                      in.delta, common::imoRudderAngle);
    // Brings the lengths in metres to ship lengths: an advance of 400 m with Lpp = 100 m is 4.0
    // Lpp.
    const f32 advance = t.ADV, diameter = t.TD, lengthPP = Lpp;
    const double ADV = advance / lengthPP, TD = diameter / lengthPP;
    // A turn whose advance or diameter has no value meets nothing.
    const bool advanceMeets = std::isfinite(ADV) && ADV <= common::imoAdvanceMax,
               diameterMeets = std::isfinite(TD) && TD <= common::imoTacticalDiameterMax;
    imo.advance = meets(advanceMeets);
    imo.tacticalDiameter = meets(diameterMeets);
    lines.imoLine(imoVerdict(advanceMeets), "  advance            %s Lpp  at most %3.1f Lpp  %s\n",
                  common::valueText(ADV, 8, 3).text, common::imoAdvanceMax, imo.advance);
    lines.imoLine(imoVerdict(diameterMeets), "  tactical diameter  %s Lpp  at most %3.1f Lpp  %s\n",
                  common::valueText(TD, 8, 3).text, common::imoTacticalDiameterMax, imo.tacticalDiameter);
    // Called on its own line, not within the returned expression, where a failed advance would
    // skip it and its lines would be missing from the table.
    const bool estimatesMeet = checkLinearEstimates(run, Lpp, imo, lines);
    lines.imoLine(ImoLineVerdict::None,
                  "  Not judged: stopping ability (track reach at most 15 ship lengths): INM holds no astern thrust\n"
                  "  or resistance\n");
    return inside && advanceMeets && diameterMeets && estimatesMeet;
}

}  // namespace

std::vector<common::PhysicalValue> physicalValues(const ManoeuvringInput& in) {
    return common::PhysicalValues<ManoeuvringInput>(inmList, in).rest();
}

// Input that cannot be read returns before any check is made, with the outcome as InputCheck
// starts it, so a caller has to look at error first.
InputCheck checkManoeuvringInput(std::string_view inmBytes) {
    InputCheck check;
    ManoeuvringInput in;
    if (!readManoeuvringInput(inmBytes, in, check.error)) return check;
    common::CheckLines lines(true);
    check.outcome = checkManoeuvringValues(in, lines, check.imo);
    check.table = lines.takeTable();
    return check;
}

// Works on the copy of the input in run, so the caller's values are not changed. The calculations
// come before the checks, since the stability and turning checks need their results.
InputCheck::Outcome checkManoeuvringValues(const ManoeuvringInput& in, common::CheckLines& lines, ImoVerdicts& imo) {
    ManoeuvringRun run;
    run.in = in;
    // Takes the messages of both runs below; they are not added to the table.
    common::ConsoleScript searchWarnings;
    runSelectedOptions(run, searchWarnings);
    // The turning circle and the stability verdict are checked also when the
    // run would not compute them.
    if (!run.criteriaDone) {
        // A separate run with only the criteria switched on, so that the options in run.in and any
        // turning or state results already in run are not disturbed. Only the derivatives and the
        // stability result are copied back.
        ManoeuvringRun criteria;
        criteria.in = run.in;
        criteria.in.criteriaOption = 1;
        criteria.in.turningOption = criteria.in.stateOption = 0;
        runSelectedOptions(criteria, searchWarnings);
        run.derivatives = criteria.derivatives;
        run.stability = criteria.stability;
    }
    if (!run.turningDone) predictTurningCircle(run.in, run.turning);
    // Needs run.derivatives, so it has to follow the criteria run. A state computed without the
    // criteria is computed again, to rest on the derivatives just copied.
    if (!run.stateDone || !run.criteriaDone) computeStateMatrices(run.in, run.derivatives, run.state);

    lines.text(LineVerdict::Inside,
               "INM against the ranges of application of turnwise's methods (docs/applicability.md)\n\n");
    const bool physical = checkPhysical(run.in, lines);
    bool inside = checkHull(run.in, lines);
    // The call stands to the left of && on purpose: the other way round, a hull outside its range
    // would skip this check and leave its lines out of the table.
    inside = checkDepth(run.in, lines) && inside;
    inside = checkStability(run, lines) && inside;
    inside = checkTurning(run, imo, lines) && inside;
    // Values that are not physical outrank everything else, whatever the other checks found.
    return !physical ? InputCheck::NotPhysical : inside ? InputCheck::Inside : InputCheck::Outside;
}

}  // namespace turnwise
