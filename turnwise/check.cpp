#include "turnwise/check.h"

#include <cmath>
#include <cstdio>
#include <cstring>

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

using common::Physical;

using common::append;

constexpr float deepWaterHT = 1000.0f;  // H/T of 1000 or more: deep water, no correction

// CB, L/B, B/T (T the mean draught), Fn on L and the volumetric Froude
// number against the data of the two regressions.
bool checkHull(const ManoeuvringInput& in, std::string& text) {
    const double g = common::units::gStandard;
    const float Fn = common::single(in.V / std::sqrt(g * in.L));
    const common::ManoeuvringHull hull{in.CB, common::single(double(in.L) / in.B), common::single(double(in.B) / in.T),
                                       Fn, common::volumetricFroude(Fn, common::slenderness(in.L, in.nabla))};
    text += "\nHull form and speed (L the waterline length, T the mean draught, Fn = V / sqrt(g L))\n";
    const common::RangeCheck check = common::checkManoeuvringHull(hull);
    text += check.text;
    return check.inside;
}

// H/T against the shallow-water corrections of the derivatives.
bool checkDepth(const ManoeuvringInput& in, std::string& text) {
    text += "\nWater depth (shallow-water corrections of the derivatives)\n";
    const float start = NvdotDepthTableStart();
    if (!(in.HT < deepWaterHT)) {
        append(text, "  H/T   %10.4f  inside   (%g or more: deep water, no correction)\n", double(in.HT),
               double(deepWaterHT));
        return true;
    }
    if (in.HT < start) {
        append(text, "  H/T   %10.4f  outside  (below H/T %g the N'vdot depth table's end value is used)\n",
               double(in.HT), double(start));
        return false;
    }
    append(text, "  H/T   %10.4f  inside   (corrected for depth; the N'vdot depth table from H/T %g)\n", double(in.HT),
           double(start));
    return true;
}

// C = P1 - P2 with P1 = (N'r - m' x'G) Y'v and P2 = (Y'r - m') N'v, the
// products as the criterion forms them; the scatter of C from that of the
// four regression derivatives, to first order.
bool checkStability(const ManoeuvringRun& run, std::string& text) {
    const LinearDerivatives& d = run.derivatives;
    const double xg = xG(run.in);
    const double P1 = (double(d.Nr) - xg * d.mp) * d.Yv, P2 = (double(d.Yr) - d.mp) * d.Nv;
    const float C = run.stability.C;
    const double s = common::stabilityDerivativeScatter;
    const double terms[] = {double(d.Nr) * d.Yv, (double(d.Nr) - xg * d.mp) * d.Yv, double(d.Yr) * d.Nv,
                            (double(d.Yr) - d.mp) * d.Nv};
    double sum = 0;
    for (double x : terms) sum += x * x;
    const double sigma = s * std::sqrt(sum);
    const double risk = common::wrongSignRisk(C, sigma);
    const bool reliable = risk <= double(common::stabilityRisk);
    text += "\nStability criterion C = (N'r - m' x'G) Y'v - (Y'r - m') N'v\n";
    append(text, "  products %12.4e  %12.4e\n", P1, P2);
    if (!std::isfinite(C) || !std::isfinite(sigma)) {
        append(text, "  C        %12.4e  not a number\n", double(C));
        return false;
    }
    append(text, "  C        %12.4e  %s%s\n", double(C), C > 0 ? "stable" : C < 0 ? "unstable" : "neutral",
           reliable ? "" : ", unreliable");
    const double larger = std::fmax(std::fabs(P1), std::fabs(P2));
    append(text,
           "  |C| / larger product %.3f; with a scatter of %g %% of each of N'r, Y'v, Y'r, N'v the sign of C\n"
           "  is wrong with a probability of %.1f %% (unreliable above %g %%)\n",
           larger > 0 ? std::fabs(double(C)) / larger : 0.0, 100 * s, 100 * risk, 100 * double(common::stabilityRisk));
    return reliable;
}

const char* meets(bool ok) { return ok ? "meets" : "fails"; }

// The IMO criteria on the linear estimates of the state-variable equations.
bool checkLinearEstimates(const ManoeuvringRun& run, double Lpp, ImoVerdicts& imo, std::string& text) {
    const ManoeuvringInput& in = run.in;
    const LinearManoeuvres e = estimateManoeuvres(in, run.state, common::imoRudderRate);
    append(text,
           "  Linear estimates (the state-variable equations, rudder moving at %.2f deg/s; small motions only,\n"
           "  the standard asks for trials or a full-scale prediction):\n",
           double(common::imoRudderRate));
    if (!e.valid) {
        text += "  not made: the state-variable coefficients are not numbers\n";
        return true;
    }
    const double LbyV = Lpp / in.V;
    const double initial = e.initialTurning * in.L / Lpp;
    if (e.initialTurningReached) {
        imo.initialTurning = meets(initial <= common::imoInitialTurningMax);
        append(text, "  initial turning    %8.3f Lpp  at most %3.1f Lpp  %s (linear estimate)\n", initial,
               double(common::imoInitialTurningMax), imo.initialTurning);
    } else {
        imo.initialTurning = "fails";
        text += "  initial turning    the heading does not change by 10 degrees towards the rudder: fails (linear "
                "estimate)\n";
    }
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
         double(common::imoFirstOvershoot20Max), &imo.firstOvershoot20},
    };
    for (const Overshoot& o : overshoots) {
        if (!o.test.executed) {
            *o.verdict = "fails";
            append(text, "  %s  not executed: the heading does not reach the check angle towards the rudder\n", o.name);
            continue;
        }
        *o.verdict = meets(o.value <= o.limit);
        append(text, "  %s %6.2f deg  at most %4.1f deg  %s (linear estimate)\n", o.name, o.value, o.limit,
               *o.verdict);
    }
    append(text, "  (overshoot limits at Lpp / V = %.2f s)\n", LbyV);
    bool ok = true;
    for (const char* v : {imo.initialTurning, imo.firstOvershoot10, imo.secondOvershoot10, imo.firstOvershoot20})
        ok = ok && std::strcmp(v, "meets") == 0;
    return ok;
}

// The turning circle: a deep-water regression, and the IMO standards on the
// length between perpendiculars.
bool checkTurning(const ManoeuvringRun& run, ImoVerdicts& imo, std::string& text) {
    const ManoeuvringInput& in = run.in;
    const TurningPrediction& t = run.turning;
    bool inside = true;
    text += "\nTurning circle (Lyster and Knights, regressions of deep-water trials)\n";
    if (in.HT < deepWaterHT) {
        append(text, "  H/T   %10.4f  outside  (the prediction is for deep water and does not take H/T into account)\n",
               double(in.HT));
        inside = false;
    } else {
        append(text, "  H/T   %10.4f  inside   (deep water, as the prediction assumes)\n", double(in.HT));
    }
    // The regressions hold the angle of the turn as a positive number (194 / delta, CB / delta): a
    // negative one gives a circle that means nothing, however its figures compare with the standard.
    if (in.delta < 0) {
        append(text, "  delta %10.4f  outside  (the regressions take the rudder angle as a positive number; give a turn\n"
                     "                            to port with its angle as for starboard)\n",
               double(in.delta));
        inside = false;
    }
    const float Lpp = lengthBetweenPerpendiculars(in);
    append(text,
           "\nIMO Resolution MSC.137(76), Standards for ship manoeuvrability, in ship lengths between\n"
           "perpendiculars, Lpp = LWL / 1.02 = %.2f m as the turning prediction takes it:\n",
           double(Lpp));
    if (!(Lpp >= common::imoMinimumLength)) {
        append(text, "  not applicable: the standards are for ships of %g m and more\n",
               double(common::imoMinimumLength));
        return inside;
    }
    imo.applicable = true;
    if (in.TA != in.TF)
        append(text,
               "  the standard's condition is full load, even keel; INM is trimmed by TA - TF = %.2f m, and the\n"
               "  predictions are for that trim\n",
               double(in.TA) - in.TF);
    text += "  Turning ability (the turning prediction):\n";
    if (std::fabs(in.delta) != common::imoRudderAngle)
        append(text, "  at the rudder angle of INM, %g degrees; the standard's turning test is at %g\n", double(in.delta),
               double(common::imoRudderAngle));
    const double ADV = double(t.ADV) / Lpp, TD = double(t.TD) / Lpp;
    const bool advanceMeets = ADV <= common::imoAdvanceMax, diameterMeets = TD <= common::imoTacticalDiameterMax;
    imo.advance = meets(advanceMeets);
    imo.tacticalDiameter = meets(diameterMeets);
    append(text, "  advance            %8.3f Lpp  at most %3.1f Lpp  %s\n", ADV, double(common::imoAdvanceMax),
           imo.advance);
    append(text, "  tactical diameter  %8.3f Lpp  at most %3.1f Lpp  %s\n", TD,
           double(common::imoTacticalDiameterMax), imo.tacticalDiameter);
    const bool estimatesMeet = checkLinearEstimates(run, Lpp, imo, text);
    text += "  Not judged: stopping ability (track reach at most 15 ship lengths): INM holds no astern thrust\n"
            "  or resistance\n";
    return inside && advanceMeets && diameterMeets && estimatesMeet;
}

}  // namespace

std::vector<common::PhysicalValue> physicalValues(const ManoeuvringInput& in) {
    return common::PhysicalValues<ManoeuvringInput>(inmList, in).rest();
}

InputCheck checkManoeuvringInput(std::string_view inmBytes) {
    InputCheck check;
    ManoeuvringRun run;
    if (!readManoeuvringInput(inmBytes, run.in, check.error)) return check;
    common::ConsoleScript searchWarnings;
    runSelectedOptions(run, searchWarnings);
    // The turning circle and the stability verdict are checked also when the
    // run would not compute them.
    if (!run.criteriaDone) {
        ManoeuvringRun criteria;
        criteria.in = run.in;
        criteria.in.criteriaOption = 1;
        criteria.in.turningOption = criteria.in.stateOption = 0;
        runSelectedOptions(criteria, searchWarnings);
        run.derivatives = criteria.derivatives;
        run.stability = criteria.stability;
    }
    if (!run.turningDone) predictTurningCircle(run.in, run.turning);
    if (!run.stateDone || !run.criteriaDone) computeStateMatrices(run.in, run.derivatives, run.state);

    const std::vector<std::string> faults = common::notPhysical(physicalValues(run.in));
    std::string& text = check.table;
    text = "INM against the ranges of application of turnwise's methods (docs/applicability.md)\n\n";
    text += "Physical validity: ";
    if (faults.empty()) text += "every value is physical\n";
    else {
        text += "not physical\n";
        for (const std::string& f : faults) text += "  " + f + "\n";
    }
    bool inside = checkHull(run.in, text);
    inside = checkDepth(run.in, text) && inside;
    inside = checkStability(run, text) && inside;
    inside = checkTurning(run, check.imo, text) && inside;
    check.outcome = !faults.empty() ? InputCheck::NotPhysical : inside ? InputCheck::Inside : InputCheck::Outside;
    return check;
}

}  // namespace turnwise
