/*
 * Judges the exchange files of the working directory, or records already read from them, against
 * the ranges of the methods, and gives a verdict with a printable table. checkWorkingDirectory
 * hands the bytes to the overloads that parse them; these pass the record to the overload that
 * takes a CheckLines, and the table is taken out once that overload has filled it. Each check
 * keeps two answers apart, whether the values are physical and whether they lie in range, and
 * outcomeOf merges them. An input error comes from reading alone, before any range is looked at.
 * The task files share checkTask, after which tasks 2 and 3 add a check of their own that can
 * lower the verdict but not raise it.
 */
#include "seacalc/check/exchange_check.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/applicability.h"
#include "common/f32.h"
#include "common/single.h"
#include "common/textout.h"
#include "common/units.h"
#include "seacalc/exfact/extfactor_record.h"
#include "seacalc/exfact/increments.h"
#include "seacalc/propel/drivers.h"
#include "seacalc/propel/openwater.h"
#include "seacalc/propel/task1.h"
#include "seacalc/propel/task2.h"
#include "seacalc/resist/hcresist.h"
#include "seacalc/resist/hull_record.h"
#include "seacalc/resist/method.h"

namespace seacalc {

namespace {

ExchangeCheck inputError(std::string text) { return {ExchangeCheck::InputError, std::move(text)}; }

using common::CheckLines;
using common::f32;
using common::LineVerdict;
using common::single;

LineVerdict lineVerdict(bool inside) { return inside ? LineVerdict::Inside : LineVerdict::Outside; }

// The section of the values no ship has; true when there is none.
bool physicalSection(const std::vector<common::PhysicalValue>& values, CheckLines& lines) {
    return common::physicalSection(values, lines, "physical validity", "  ");
}

// A value that is not physical outranks the ranges: physical false with inside true still gives
// NotPhysical, so Outside means that the values are possible but beyond the method.
ExchangeCheck::Outcome outcomeOf(bool physical, bool inside) {
    return !physical ? ExchangeCheck::NotPhysical : inside ? ExchangeCheck::Inside : ExchangeCheck::Outside;
}

// The series a task file selects, and the B-series checks when it is set 1.
struct TaskPropeller {
    float s, Z, AEA0;
    // Null for tasks 1 and 2, which skips the pitch check. For task 3 it points into the caller's
    // Task3Input, so this struct must not outlive that input.
    const float* PD;  // the pitch ratio of task 3
};

bool checkPropeller(int task, const TaskPropeller& p, CheckLines& lines) {
    // 0 stands for a number that selects no set. The limit of 10 below is tested on p.s as read,
    // not on m, so 10.2 is already too high for task 1 or 2 whatever m is. The limit does not hold
    // for task 3.
    const int32_t m = seriesNumber(p.s);
    // Tasks 1 and 2 refuse a series number above 10 and write zeros.
    if ((task != 3 && p.s > 10.0f) || m == 0) {
        // m == 0 is asked first, so a number with no set gets that reason even when it is also
        // above 10.
        lines.line(LineVerdict::Outside, "  series %g: outside (%s; the task writes zeros)\n", p.s,
                   m == 0 ? "no set of the 17" : "tasks 1 and 2 take sets 1 to 10");
        return false;
    }
    // Set 7 is the one set besides the B-series that was published; the
    // others are fitted to the B-series.
    if (m == 7) {
        lines.text(LineVerdict::Inside,
                   "  series 7: published with this system, not fitted to the B-series; its own range as in "
                   "docs/series.md\n");
        return true;
    }
    // True here says that the set exists and the task takes it. The blade number, area ratio and
    // pitch are compared with the tested models for set 1 alone.
    if (m != 1) {
        lines.line(LineVerdict::Inside, "  series %d: fitted to the B-series; its own range as in docs/series.md\n", m);
        return true;
    }
    lines.text(LineVerdict::Inside, "  series 1: Wageningen B-series, against the tested models\n");
    bool inside = common::checkBSeriesPropeller(p.Z, p.AEA0, lines).inside;
    // The call stands left of && so that the pitch line is written even when the blade number or
    // area ratio has already failed; the other order would drop it from the table.
    if (p.PD) inside = common::checkBSeriesPitch(*p.PD, lines).inside && inside;
    return inside;
}

// The J at which KT of the given propeller falls to zero, by bisection
// between 0 and 3 P/D (KT falls with J); NaN when KT is not positive at 0 or
// does not fall to zero there.
float zeroThrustJ(const Task3Input& in, const SeriesSet& set) {
    // The bracket for P/D = 1 is 0 to 3, and the first midpoint is 1.5. If KT is not above 0
    // there, hi becomes 1.5 and the next midpoint is 0.75.
    float lo = 0, hi = single(3.0 * in.PD);
    // Both conditions are negated comparisons, so a KT that is not a number at either end also
    // returns NAN instead of starting a search without a change of sign.
    if (!(FK1(set, in.PD, lo, in.Z, in.AE) > 0) || !(FK1(set, in.PD, hi, in.Z, in.AE) <= 0)) return NAN;
    // The fixed count replaces a test for convergence. Once lo and hi are neighbouring floats, the
    // midpoint rounds to one of them and further passes change nothing.
    for (int i = 0; i < 60; ++i) {
        const f32 a = lo, b = hi;
        const float mid = single(0.5 * (a + b));
        (FK1(set, in.PD, mid, in.Z, in.AE) > 0 ? lo : hi) = mid;
    }
    // KT was above 0 at every value lo has held, so the result is the last J found on the positive
    // side of the zero.
    return lo;
}

// The five advance ratios of task 3, 0.7 to 1.3 times J0, against 0 and the
// zero-thrust J; and J0 against P/D (the design slip ratio divides).
bool checkAdvanceRatios(const Task3Input& in, CheckLines& lines) {
    // True means that this check adds nothing. A series without a set has already been reported as
    // outside by checkPropeller, and without a positive P/D there is no bracket for zeroThrustJ to
    // search.
    if (seriesNumber(in.s) == 0 || !(in.PD > 0)) return true;
    ActiveSet active;
    // zeroThrustJ evaluates KT from active.set, so the set has to be loaded and ordered before
    // that call.
    BSM4(seriesNumber(in.s), active);
    ORDER(active);
    const float J0KT = zeroThrustJ(in, active.set);
    // The grid's advance ratios are J0 (1 + k 0.15), k from -2 to 2.
    const f32 J0 = in.J0, step = 0.15f;
    // For J0 = 0.8 the grid runs from 0.7 * 0.8 = 0.56 to 1.3 * 0.8 = 1.04. The two ends are
    // enough, as the other three values lie between them.
    const float Jmin = single((1.0 - 2 * step) * J0);
    const float Jmax = single((1.0 + 2 * step) * J0);
    bool inside = true;
    // Returns a temporary that lives to the end of the statement it is used in, so take its text
    // inside the call that prints it and do not store the pointer.
    const auto J = [](float x) { return common::valueText(x, 6, 4); };
    // Written as a negation so that a J0 that is not a number stops here together with zero and
    // negative ones. The comparison with the zero-thrust J is then left out.
    if (!(Jmin > 0)) {
        lines.line(LineVerdict::NotPhysical, "  J     %s to %s  not physical  (an advance ratio is above 0)\n",
                   J(Jmin).text, J(Jmax).text);
        return false;
    }
    if (std::isnan(J0KT)) {
        lines.line(LineVerdict::Outside,
                   "  J     %s to %s  outside  (KT of this propeller has no zero between J 0 and %g)\n",
                   J(Jmin).text, J(Jmax).text, 3.0 * in.PD);
        inside = false;
    } else {
        // The largest J decides, and strictly: with J0 = 0.8 and a zero at J = 1.0, Jmax = 1.04 is
        // outside although J0 itself still gives thrust.
        inside = Jmax < J0KT;
        lines.line(lineVerdict(inside),
                   "  J     %s to %s  %-7s  (KT falls to zero at J = %.4f; beyond it KT < 0, t > 1 and the\n"
                   "        effective thrust is negative)\n",
                   J(Jmin).text, J(Jmax).text, common::verdict(inside), J0KT);
    }
    // Separate from the range above, because J0 = P/D can be found as well as a Jmax beyond the
    // zero, and both lines are then written. Equality is exact, since the division fails for a
    // slip of exactly 0.
    if (in.J0 == in.PD) {
        lines.text(LineVerdict::Outside,
                   "  J0 = P/D: the design slip ratio is 0 and the thrust deduction of every row is not a number\n");
        inside = false;
    }
    return inside;
}

// Any number other than 1 and 2 gives the name of task 3, so callers must keep to 1 to 3.
const char* taskFileName(int task) {
    return task == 1 ? task1FileName : task == 2 ? task2FileName : task3FileName;
}

}  // namespace

namespace {

// A design speed beyond the largest float: the library's speed would be infinite.
constexpr const char* tooFastForSingle = "not a finite speed in single precision (the largest is 3.40282e+38 knots)";
// For a speed that is above 0 as a double but rounds to 0 as a float, such as 1e-50. It needs its
// own wording, because the number the user gave is not 0.
constexpr const char* zeroInSingle = "0 in single precision (the smallest speed is 1.4013e-45 knots)";

// Why a speed loss over the speed has no value: infinite where the speed is
// so small that the loss over it overflows single precision, not a number
// where the speed is so large that the terms of the formula overflow.
const char* lossWithoutValue(double loss) {
    // Meant for a loss that is not finite: whatever is not infinite is described as not a number,
    // so the caller has to test with isfinite first.
    return std::isinf(loss) ? "infinite in single precision at so small a speed; 0 to below 0.5"
                            : "not a number, its terms exceed single precision at so large a speed; 0 to below 0.5";
}

// The hull's form as the method forms it, with its speeds checked under the
// heading's last line.
ExchangeCheck::Outcome checkHullAndSpeeds(const HullRecord& hull, const char* speedsLine,
                                          const common::CheckedSpeed* speeds, int speedCount, bool speedPhysical,
                                          bool planing, CheckLines& lines) {
    lines.text(LineVerdict::Inside,
               "TMP.txt against the ranges of application of the Holtrop and Mennen method\n"
               "(docs/applicability.md; L the ship length, T the mean draught)\n");
    // A null speedsLine leaves the line out. A speed that is not physical marks the line here and
    // also decides the outcome at the end, even when speedCount is 0.
    if (speedsLine) lines.text(speedPhysical ? LineVerdict::Inside : LineVerdict::NotPhysical, speedsLine);
    const bool isPhysical = physicalSection(physicalValues(hull), lines);
    lines.text(LineVerdict::Inside, "\n");
    // The mean draught and the prismatic coefficient as the method forms them.
    HullRecord formed = hull;
    // COEF is given a copy so that the caller's record stays as read. The draught, Cp and V used
    // below are taken after this call; moving them above it would use the values from before the
    // method formed them.
    const ResistCoefficients c = COEF(formed);
    common::HullForm form = common::hullForm(hull.L, hull.B, c.T, formed.Cp);
    // The slenderness is set for the five speeds of a design speed and left out for a list of
    // speeds, whose volumetric Froude numbers are not judged.
    if (planing) form.slenderness = common::slenderness(hull.L, formed.V);
    const common::RangeCheck range = common::checkHullForm(form, speeds, speedCount, lines);
    // Three things can make the hull not physical: a value in the record, the design speed, or
    // something checkHullForm finds. Any one of them outranks the ranges.
    return outcomeOf(isPhysical && speedPhysical && !range.notPhysical, range.inside);
}

}  // namespace

ExchangeCheck::Outcome checkHullRecord(const HullRecord& hull, const double* designSpeed, CheckLines& lines) {
    common::CheckedSpeed speeds[resistSpeedCount];
    // Stays 0 when the design speed is missing or not usable, so the form of the hull is still
    // checked, with no speeds beside it.
    int speedCount = 0;
    std::string heading;
    bool speedPhysical = true;
    if (!designSpeed) {
        heading = "no design speed given: the speeds are not checked\n";
    } else if (const float speedKnots = common::single(*designSpeed); std::isinf(speedKnots) && speedKnots > 0) {
        // Prints the double as given, because the float is already infinite and would hide the
        // number the user typed.
        common::append(heading, "design speed %g knots: not physical, %s, hcresist computes no speed\n", *designSpeed,
                       tooFastForSingle);
        speedPhysical = false;
    } else if (speedKnots > 0) {
        float v[resistSpeedCount];
        formSpeeds(speedKnots, v);
        for (int i = 0; i < resistSpeedCount; ++i)
            speeds[speedCount++] = {"", froudeNumber(v[i], hull.L), v[i], "m/s", 4};
        common::append(heading, "design speed %g knots: the five speeds of hcresist\n", speedKnots);
    } else {
        // Reached by zero, negative and not-a-number speeds, by minus infinity, and by a positive
        // double so small that it rounds to 0 as a float.
        common::append(heading, "design speed %g knots: not physical, hcresist computes no speed\n", *designSpeed);
        speedPhysical = false;
    }
    return checkHullAndSpeeds(hull, heading.c_str(), speeds, speedCount, speedPhysical, true, lines);
}

ExchangeCheck::Outcome checkHullRecord(const HullRecord& hull, const common::CheckedSpeed* speeds, int speedCount,
                                       CheckLines& lines) {
    // The listed speeds count as physical at this point, since there is no design speed to judge;
    // checkHullForm can still find the form not physical.
    return checkHullAndSpeeds(hull, "the speeds of the list, in m/s\n", speeds, speedCount, true, false, lines);
}

ExchangeCheck checkHullRecord(std::string_view tmpBytes, const double* designSpeed) {
    HullRecord hull;
    std::string error;
    if (!readHullRecord("TMP.txt", tmpBytes, hull, error)) return inputError(error);
    CheckLines lines(true);
    const ExchangeCheck::Outcome outcome = checkHullRecord(hull, designSpeed, lines);
    return {outcome, lines.takeTable()};
}

ExchangeCheck::Outcome checkExtFactorRecord(const ExtFactorRecord& r, const double* designSpeed, CheckLines& lines) {
    lines.text(LineVerdict::Inside, "TMPke.txt against the diagrams of the external factors (docs/applicability.md)\n");
    // The speed and R0 are the call's arguments, not the file's: not checked.
    bool isPhysical = physicalSection(physicalValues(r, NAN, NAN), lines);
    bool inside = true;
    const f32 h = r.h, T = r.T;
    // Walks through the diagrams with the value each is entered with. The heading goes in without
    // its sign, so -30 is judged as 30. The check is left of && so that every diagram gets its
    // line, also after one has failed.
    for (const auto& [range, value] :
         {std::pair{&common::waveLengthRange, r.L}, {&common::seaStateRange, r.hw},
          {&common::blockCoefficientRange, r.Cb}, {&common::headingRange, std::fabs(r.mu)},
          {&common::windDirectionRange, r.psi}, {&common::windHeightRange, r.z2},
          {&common::depthRatioRange, single(h / T)}})
        inside = common::checkDiagram(*range, value, lines).inside && inside;
    int row;
    // The answer wanted is whether the type has a row; row itself is not used afterwards.
    const bool typeKnown = shipTypeRow(r.type, row);
    lines.line(lineVerdict(typeKnown),
               "  type  %10g  %-7s  (wind ship types 1 to %d after rounding; another gives a factor of NaN)\n",
               r.type, common::verdict(typeKnown), common::windShipTypes);
    inside = inside && typeKnown;
    // Tested as a float because the increments take the speed in that precision. The original
    // double is still needed below to tell a true 0 from a speed that rounded to 0.
    const float vk = designSpeed ? common::single(*designSpeed) : 0.0f;
    if (designSpeed && std::isinf(vk) && vk > 0) {
        lines.line(LineVerdict::NotPhysical,
                   "  design speed %g knots: not physical, %s; the speed losses are not checked\n", *designSpeed,
                   tooFastForSingle);
        isPhysical = false;
    } else if (designSpeed && *designSpeed > 0 && vk == 0) {
        lines.line(LineVerdict::NotPhysical,
                   "  design speed %g knots: not physical, %s; the speed losses are not checked\n", *designSpeed,
                   zeroInSingle);
        isPhysical = false;
    } else if (designSpeed && *designSpeed > 0) {
        // The speed losses as fractions of the speed: each increment is
        // R0 ((1 + dv/v)^3 - 1), so dv/v = cbrt(1 + increment / R0) - 1.
        const double wave = std::cbrt(1.0 + CWAWES(r, vk, 1.0f)) - 1, shallow = std::cbrt(1.0 + CMELKO(r, vk, 1.0f)) - 1;
        for (const auto& [name, loss] : {std::pair{"wave", wave}, {"shallow", shallow}}) {
            // A loss that is not a number fails both comparisons and an infinite one fails the
            // second, so a loss without a value counts as outside with no extra test.
            const bool moderate = loss >= 0 && loss < 0.5;
            if (std::isfinite(loss))
                lines.line(lineVerdict(moderate),
                           "  %-7s %8.4f  %-7s  (%s speed loss over the speed at %g knots: 0 to below 0.5)\n", name,
                           loss, common::verdict(moderate), name, vk);
            else
                lines.line(lineVerdict(moderate), "  %-7s %8s  %-7s  (%s speed loss over the speed at %g knots: %s)\n",
                           name, "no value", common::verdict(moderate), name, vk, lossWithoutValue(loss));
            inside = inside && moderate;
        }
        // Lackenby's loss at the same speed, both turned into a resistance
        // factor (1 + x)^3 as the method turns its own.
        const f32 knots = vk, knot = common::units::knotEntry, tolerance = common::shallowWaterFactorTolerance;
        const double v = knots * knot;
        const double lackenby = common::lackenbySpeedLoss(r.Am, r.h, v);
        // Factors are compared, not losses: 0.10 by the method against 0.05 by Lackenby gives
        // 1.331 / 1.1576, about 1.15. The test is one-sided, so a method that gives less than
        // Lackenby agrees.
        const double ratio = std::pow(1 + shallow, 3) / std::pow(1 + lackenby, 3);
        // lackenby needs its own test: if it were infinite, the ratio would be 0, which is finite
        // and would pass as agreement. The ratio covers a shallow loss that has no value.
        const bool compared = std::isfinite(ratio) && std::isfinite(lackenby);
        const bool agrees = compared && ratio <= 1 + tolerance;
        // Without a comparison agrees is false, so the line and the verdict are outside. The text
        // then names the side that has no value: Lackenby's when the method's loss is finite,
        // otherwise the method's.
        if (compared)
            lines.line(lineVerdict(agrees),
                       "  Lackenby %7.4f  %-7s  (Lackenby's shallow-water loss; the method's factor (1 + x)^3 is %.3f times\n"
                       "                            his, reliable up to %.2f)\n",
                       lackenby, common::verdict(agrees), ratio, 1 + tolerance);
        else
            lines.line(lineVerdict(agrees),
                       "  Lackenby %s  %-7s  (Lackenby's shallow-water loss; %s has no value at this speed\n"
                       "                            to compare with %s)\n",
                       common::valueText(lackenby, 7, 4).text, common::verdict(agrees),
                       std::isfinite(shallow) ? "his" : "the method's", std::isfinite(shallow) ? "the method's" : "his");
        inside = inside && agrees;
    } else {
        lines.text(LineVerdict::Inside, "  no design speed given: the speed losses are not checked\n");
    }
    return outcomeOf(isPhysical, inside);
}

ExchangeCheck checkExtFactorRecord(std::string_view tmpkeBytes, const double* designSpeed) {
    ExtFactorRecord r;
    std::string error;
    if (!readExtFactorRecord(tmpkeBytes, r, error)) return inputError(error);
    CheckLines lines(true);
    const ExchangeCheck::Outcome outcome = checkExtFactorRecord(r, designSpeed, lines);
    return {outcome, lines.takeTable()};
}

namespace {

// Task 2 computed as a call would: the speeds it reads on the resistance
// curve against the curve's own speeds.
bool checkResistanceCurve(Task2Input in, const Task2Result* computed, CheckLines& lines) {
    // Working storage for computeTask2, not read afterwards. The input is a parameter by value for
    // the same purpose, so the caller's record is untouched by the computation.
    ActiveSet active{};
    OptimumPoint optimum{};
    // An empty text means that no speed left the curve. The task is computed here when the caller
    // hands over no result, which saves a second run for a caller that already has one.
    const std::string beyond =
        task2Extrapolation(computed ? *computed : computeTask2(in, seriesTable, active, optimum));
    if (beyond.empty()) {
        lines.text(LineVerdict::Inside, "  resistance curve: every speed of the iterations lies on it (inside)\n");
        return true;
    }
    lines.line(LineVerdict::Outside, "  resistance curve: outside: %s\n", beyond.c_str());
    return false;
}

// A task file's check after its heading: the values no propeller has, why the
// task refuses them, the propeller.
ExchangeCheck::Outcome checkTask(int task, const std::vector<common::PhysicalValue>& values,
                                 const std::string& refusal, const TaskPropeller& p, CheckLines& lines) {
    lines.line(LineVerdict::Inside, "%s (task %d)\n", taskFileName(task), task);
    const bool isPhysical = physicalSection(values, lines);
    if (!refusal.empty()) lines.line(LineVerdict::Outside, "  refused: %s; the task writes zeros\n", refusal.c_str());
    // checkPropeller comes first so that its lines are written for a refused input too; a refusal
    // then makes the task outside even with a propeller in range.
    const bool inside = checkPropeller(task, p, lines) && refusal.empty();
    return outcomeOf(isPhysical, inside);
}

}  // namespace

ExchangeCheck::Outcome checkTask1(const Task1Input& in, CheckLines& lines) {
    return checkTask(1, physicalValues(in), task1Refusal(in), {in.s, in.Z, in.AE, nullptr}, lines);
}

ExchangeCheck::Outcome checkTask2(const Task2Input& in, CheckLines& lines, const Task2Result* computed) {
    const std::string refusal = task2Refusal(in);
    const ExchangeCheck::Outcome o = checkTask(2, physicalValues(in), refusal, {in.s, in.Z, in.AE, nullptr}, lines);
    // The order matters: a refused input is not computed, as the task itself would write zeros for
    // it. Otherwise the curve is checked and its line written whatever the verdict so far.
    if (!refusal.empty() || checkResistanceCurve(in, computed, lines)) return o;
    // Lowers Inside to Outside and leaves the rest, so a NotPhysical from checkTask is not
    // weakened by a curve that is also left.
    return o == ExchangeCheck::Inside ? ExchangeCheck::Outside : o;
}

ExchangeCheck::Outcome checkTask3(const Task3Input& in, CheckLines& lines) {
    // The refusal is empty because task 3 has no refusal test here. The address of in.PD turns on
    // the pitch check for the B-series.
    const ExchangeCheck::Outcome o = checkTask(3, physicalValues(in), "", {in.s, in.Z, in.AE, &in.PD}, lines);
    // Runs whatever o is, so the advance ratios appear in the table even when the propeller is
    // already outside.
    if (checkAdvanceRatios(in, lines)) return o;
    return o == ExchangeCheck::Inside ? ExchangeCheck::Outside : o;
}

ExchangeCheck checkTaskFile(int task, const TaskFile& file) {
    const std::string name12 = fileName12(taskFileName(task));
    common::ConsoleScript console;
    // Starts as refused, so a task number other than 1 to 3, for which no reader runs, ends as an
    // input error and not as a check of empty input.
    int refused = 1;
    Task1Input in1{};
    Task2Input in2{};
    Task3Input in3{};
    if (task == 1) refused = PWNT1(name12, file, in1, console);
    if (task == 2) refused = PWNT2(name12, file, in2, console);
    if (task == 3) refused = PWNT3(name12, file, in3, console);
    // Every line a reader writes reports a fault, also task 3's partial read
    // (the task would run on the values of an earlier call).
    if (refused || !console.steps.empty()) return inputError(console.shown());
    CheckLines lines(true);
    // The check has to finish before takeTable below, since it fills the lines that the table is
    // made of.
    const ExchangeCheck::Outcome outcome =
        task == 1 ? checkTask1(in1, lines) : task == 2 ? checkTask2(in2, lines) : checkTask3(in3, lines);
    return {outcome, lines.takeTable()};
}

int checkWorkingDirectory(const double* designSpeed) {
    bool found = false, outside = false, failed = false, notPhysical = false;
    // Collects the flags for the exit status over the files. An input error goes to stderr and
    // ends there; a finished check goes to stdout, whatever its verdict.
    auto report = [&](const char* name, const ExchangeCheck& check) {
        found = true;
        if (check.outcome == ExchangeCheck::InputError) {
            failed = true;
            std::string text = check.text;
            // Drops one line end from the message, because the format below adds its own.
            if (!text.empty() && text.back() == '\n') text.pop_back();
            std::fprintf(stderr, "seacalc-call: %s: input error: %s\n", name, text.c_str());
            return;
        }
        outside = outside || check.outcome == ExchangeCheck::Outside;
        notPhysical = notPhysical || check.outcome == ExchangeCheck::NotPhysical;
        std::printf("%s\n", check.text.c_str());
    };
    // The type of checker picks the overload: checkHullRecord has several, and the one taking
    // bytes and a design speed fits this pointer.
    auto readAndCheck = [&](const char* name, ExchangeCheck (*checker)(std::string_view, const double*)) {
        std::error_code ec;
        // The form with an error code does not throw. It returns false when the query itself
        // fails, so such a file is listed as absent.
        if (!std::filesystem::exists(name, ec)) {
            std::printf("%s: absent, not checked\n\n", name);
            return;
        }
        std::string bytes, error;
        if (!common::readWholeFile(name, bytes, error))
            report(name, inputError(error));
        else
            report(name, checker(bytes, designSpeed));
    };
    readAndCheck("TMP.txt", checkHullRecord);
    readAndCheck("TMPke.txt", checkExtFactorRecord);
    // Task files come through findTaskFile and their own readers, not through readAndCheck, and
    // the design speed plays no part in them.
    for (int task = 1; task <= 3; ++task) {
        const TaskFile file = findTaskFile(taskFileName(task));
        if (file.present)
            report(taskFileName(task), checkTaskFile(task, file));
        else
            std::printf("%s: absent, not checked\n", taskFileName(task));
    }
    // Found is set by report, so a file that is there but cannot be read counts as found and gives
    // its own message instead of this one.
    if (!found) {
        std::fprintf(stderr, "seacalc-call: --check: no TMP.txt, TMPke.txt, TMP1.tsk, TMP2.tsk or TMP3.tsk here\n");
        return 2;
    }
    std::fflush(stdout);
    // The worst result wins, in the order input error, not physical, outside. A hull outside and a
    // task not physical give 3; with an unreadable TMPke.txt besides, the status is 2.
    return failed ? 2 : notPhysical ? 3 : outside ? 1 : 0;
}

}  // namespace seacalc
