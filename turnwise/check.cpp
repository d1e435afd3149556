/*
 * Judges one set of manoeuvring input and returns a printable table with a single outcome. The
 * bytes are read and computed as in a run, then whatever the selected options left out is computed
 * as well, so that the stability and turning checks have results to work on. Each of the three
 * checks appends its own section to the shared text and returns whether its subject lies inside
 * the limits. Values that are not physical outrank those answers in the outcome, though the whole
 * table is still written.
 */
#include "turnwise/check.h"

#include <cmath>
#include <cstdio>

#include "turnwise/derivatives.h"
#include "turnwise/report.h"
#include "turnwise/run.h"
#include "turnwise/turning.h"

namespace turnwise {

namespace {

using common::Physical;

// Labels a value by its place in the input, for example "CB (group 1, value 5)"; both numbers
// count from one.
std::string position(const char* symbol, int group, int value) {
    return std::string(symbol) + " (group " + std::to_string(group) + ", value " + std::to_string(value) + ")";
}

using common::append;

constexpr float deepWaterHT = 1000.0f;  // H/T of 1000 or more: deep water, no correction

// H/T against the shallow-water corrections of the derivatives.
bool checkDepth(const ManoeuvringInput& in, std::string& text) {
    text += "\nWater depth (shallow-water corrections of the derivatives)\n";
    const float start = NvdotDepthTableStart();
    if (!(in.HT < deepWaterHT)) {
        append(text, "  H/T   %10.4f  inside   (%g or more: deep water, no correction)\n", double(in.HT),
               double(deepWaterHT));
        return true;
    }
    // The table starts at H/T 1.3, so 1.25 is outside and 1.5 inside. Below the start the table
    // factor stays constant while the other depth factors still follow their polynomials.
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
// products as the criterion forms them.
bool checkStability(const ManoeuvringRun& run, std::string& text) {
    const LinearDerivatives& d = run.derivatives;
    const double xg = xG(run.in);
    // The products are formed again in double because the run keeps just their difference C, and
    // the size of C means little without them. P1 = 5.0e-5 and P2 = 4.9e-5 leave C = 1e-6, a
    // fiftieth of the larger product, which a small error in either would turn round.
    const double P1 = (double(d.Nr) - xg * d.mp) * d.Yv, P2 = (double(d.Yr) - d.mp) * d.Nv;
    const float C = run.stability.C;
    const double larger = std::fmax(std::fabs(P1), std::fabs(P2));
    const bool reliable = std::fabs(double(C)) >= double(common::stabilityReliableFraction) * larger;
    text += "\nStability criterion C = (N'r - m' x'G) Y'v - (Y'r - m') N'v\n";
    append(text, "  products %12.4e  %12.4e\n", P1, P2);
    // Tested before the sign is printed: NaN fails both C > 0 and C < 0 and would come out as
    // neutral.
    if (!std::isfinite(C)) {
        append(text, "  C        %12.4e  not a number\n", double(C));
        return false;
    }
    append(text, "  C        %12.4e  %s%s\n", double(C), C > 0 ? "stable" : C < 0 ? "unstable" : "neutral",
           reliable ? "" : ", unreliable");
    if (!reliable)
        append(text,
               "  unreliable: |C| is less than %g of the larger product; the derivatives come from\n"
               "  regressions that scatter by about a tenth, so the sign of C is not given by the data\n",
               double(common::stabilityReliableFraction));
    // The answer is about trust in the verdict, not about the ship: a clearly unstable ship also
    // returns true.
    return reliable;
}

// The turning circle: a deep-water regression, and the IMO standards.
bool checkTurning(const ManoeuvringRun& run, std::string& text) {
    const ManoeuvringInput& in = run.in;
    const TurningPrediction& t = run.turning;
    bool inside = true;
    text += "\nTurning circle (Lyster and Knights, regressions of deep-water trials)\n";
    // Shallow water does not end the check. The result is marked outside and the IMO comparison
    // below is still printed.
    if (in.HT < deepWaterHT) {
        append(text, "  H/T   %10.4f  outside  (the prediction is for deep water and does not take H/T into account)\n",
               double(in.HT));
        inside = false;
    } else {
        append(text, "  H/T   %10.4f  inside   (deep water, as the prediction assumes)\n", double(in.HT));
    }
    append(text, "IMO turning ability, Resolution MSC.137(76), with LWL %.2f m standing in for the\n"
                 "length between perpendiculars:\n", double(in.L));
    // A ship too short for the standards is not counted as failing them, so the depth result alone
    // is returned.
    if (!(in.L >= common::imoMinimumLength)) {
        append(text, "  not applicable: the standards are for ships of %g m and more\n",
               double(common::imoMinimumLength));
        return inside;
    }
    // The sign is dropped, so helm to either side counts the same. Another angle adds a note but
    // does not change the result.
    if (std::fabs(in.delta) != common::imoRudderAngle)
        append(text, "  at the rudder angle of INM, %g degrees; the standard's turning test is at %g\n", double(in.delta),
               double(common::imoRudderAngle));
    // Both distances become ship lengths, the unit of the limits: an advance of 420 m with L = 140
    // m gives 3.0. If a prediction is NaN, the comparisons below are false and the line reads
    // fails.
    const double ADV = double(t.ADV) / in.L, TD = double(t.TD) / in.L;
    const bool advanceMeets = ADV <= common::imoAdvanceMax, diameterMeets = TD <= common::imoTacticalDiameterMax;
    append(text, "  advance            %8.3f L  at most %3.1f L  %s\n", ADV, double(common::imoAdvanceMax),
           advanceMeets ? "meets" : "fails");
    append(text, "  tactical diameter  %8.3f L  at most %3.1f L  %s\n", TD, double(common::imoTacticalDiameterMax),
           diameterMeets ? "meets" : "fails");
    return inside && advanceMeets && diameterMeets;
}

}  // namespace

// The group and value numbers repeat the reading order in readGroups by hand, so a change there
// must be made here too. The values are taken after the defaults: a K33, TE or AR given as zero or
// less is judged by the value that replaced it.
std::vector<common::PhysicalValue> physicalValues(const ManoeuvringInput& in) {
    return {
        {position("L", 1, 1), in.L, "m", Physical::Positive},
        {position("B", 1, 2), in.B, "m", Physical::Positive},
        {position("TF", 1, 3), in.TF, "m", Physical::Positive},
        {position("TA", 1, 4), in.TA, "m", Physical::Positive},
        {position("CB", 1, 5), in.CB, "", Physical::Coefficient},
        {position("AR", 1, 7), in.AR, "", Physical::Positive},
        {position("Vk", 2, 2), in.Vk, "kn", Physical::Positive},
        {position("K33", 2, 3), in.K33, "", Physical::Positive},
        {position("H/T", 2, 4), in.HT, "", Physical::DepthRatio},
        {position("TE", 2, 5), in.TE, "s", Physical::Positive},
        {position("ABOW", 2, 6), in.ABOW, "", Physical::NonNegative},
        {position("propellers", 2, 7), float(in.propellerCount), "", Physical::PropellerCount},
        {position("rudder angle", 3, 1), in.delta, "deg", Physical::RudderAngle},
        {position("rho", 3, 2), in.rho, "kg/m3", Physical::WaterDensity},
        {position("nu", 3, 3), in.nu, "m2/s", Physical::WaterViscosity},
    };
}

InputCheck checkManoeuvringInput(std::string_view inmBytes) {
    InputCheck check;
    ManoeuvringRun run;
    // The outcome starts as InputError, so returning here needs no more than the message.
    if (!readManoeuvringInput(inmBytes, run.in, check.error)) return check;
    // Needed by runSelectedOptions; what it collects does not enter the table.
    common::ConsoleScript searchWarnings;
    runSelectedOptions(run, searchWarnings);
    // The turning circle and the stability verdict are checked also when the
    // run would not compute them.
    if (!run.criteriaDone) {
        // The criteria are forced on in a second run, which leaves the options in run.in as they
        // were read. The other two options are switched off there, as their results are not
        // needed.
        ManoeuvringRun criteria;
        criteria.in = run.in;
        criteria.in.criteriaOption = 1;
        criteria.in.turningOption = criteria.in.stateOption = 0;
        runSelectedOptions(criteria, searchWarnings);
        // Derivatives and stability are copied as a pair, because checkStability sets C against
        // products formed from the same derivatives.
        run.derivatives = criteria.derivatives;
        run.stability = criteria.stability;
    }
    if (!run.turningDone) predictTurningCircle(run.in, run.turning);

    const std::vector<std::string> faults = common::notPhysical(physicalValues(run.in));
    std::string& text = check.table;
    text = "INM against the ranges of application of turnwise's methods (docs/applicability.md)\n\n";
    text += "Physical validity: ";
    if (faults.empty()) text += "every value is physical\n";
    else {
        text += "not physical\n";
        for (const std::string& f : faults) text += "  " + f + "\n";
    }
    bool inside = checkDepth(run.in, text);
    // The call stands before the && so that its section is appended even when an earlier check has
    // failed; the other order would skip it.
    inside = checkStability(run, text) && inside;
    inside = checkTurning(run, text) && inside;
    // NotPhysical comes first, since a ratio may fall inside the limits even though a value behind
    // it is impossible.
    check.outcome = !faults.empty() ? InputCheck::NotPhysical : inside ? InputCheck::Inside : InputCheck::Outside;
    return check;
}

}  // namespace turnwise
