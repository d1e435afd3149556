#include "seacalc/check/exchange_check.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/applicability.h"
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

using common::append;

// The section of the values no ship has; true when there is none.
bool physicalSection(const std::vector<common::PhysicalValue>& values, std::string& text) {
    const std::vector<std::string> faults = common::notPhysical(values);
    if (faults.empty()) {
        text += "  physical validity: every value is physical\n";
        return true;
    }
    text += "  physical validity: not physical\n";
    for (const std::string& f : faults) text += "    " + f + "\n";
    return false;
}

ExchangeCheck::Outcome outcomeOf(bool physical, bool inside) {
    return !physical ? ExchangeCheck::NotPhysical : inside ? ExchangeCheck::Inside : ExchangeCheck::Outside;
}

// The series a task file selects, and the B-series checks when it is set 1.
struct TaskPropeller {
    float s, Z, AEA0;
    const float* PD;  // the pitch ratio of task 3
};

bool checkPropeller(int task, const TaskPropeller& p, std::string& text) {
    const int32_t m = seriesNumber(p.s);
    // Tasks 1 and 2 refuse a series number above 10 and write zeros.
    if ((task != 3 && p.s > 10.0f) || m == 0) {
        append(text, "  series %g: outside (%s; the task writes zeros)\n", double(p.s),
               m == 0 ? "no set of the 17" : "tasks 1 and 2 take sets 1 to 10");
        return false;
    }
    // Set 7 is the one set besides the B-series that was published; the
    // others are fitted to the B-series.
    if (m == 7) {
        text += "  series 7: published with this system, not fitted to the B-series; its own range as in "
                "docs/series.md\n";
        return true;
    }
    if (m != 1) {
        append(text, "  series %d: fitted to the B-series; its own range as in docs/series.md\n", m);
        return true;
    }
    text += "  series 1: Wageningen B-series, against the tested models\n";
    const common::RangeCheck propeller = common::checkBSeriesPropeller(p.Z, p.AEA0);
    text += propeller.text;
    bool inside = propeller.inside;
    if (p.PD) {
        const common::RangeCheck pitch = common::checkBSeriesPitch(*p.PD);
        text += pitch.text;
        inside = inside && pitch.inside;
    }
    return inside;
}

// The J at which KT of the given propeller falls to zero, by bisection
// between 0 and 3 P/D (KT falls with J); NaN when KT is not positive at 0 or
// does not fall to zero there.
float zeroThrustJ(const Task3Input& in, const SeriesSet& set) {
    float lo = 0, hi = common::single(3.0 * in.PD);
    if (!(FK1(set, in.PD, lo, in.Z, in.AE) > 0) || !(FK1(set, in.PD, hi, in.Z, in.AE) <= 0)) return NAN;
    for (int i = 0; i < 60; ++i) {
        const float mid = common::single(0.5 * (double(lo) + hi));
        (FK1(set, in.PD, mid, in.Z, in.AE) > 0 ? lo : hi) = mid;
    }
    return lo;
}

// The five advance ratios of task 3, 0.7 to 1.3 times J0, against 0 and the
// zero-thrust J; and J0 against P/D (the design slip ratio divides).
bool checkAdvanceRatios(const Task3Input& in, std::string& text) {
    if (seriesNumber(in.s) == 0 || !(in.PD > 0)) return true;
    ActiveSet active;
    BSM4(seriesNumber(in.s), active);
    ORDER(active);
    const float J0KT = zeroThrustJ(in, active.set);
    const float Jmin = common::single((1.0 - 2 * double(0.15f)) * in.J0);
    const float Jmax = common::single((1.0 + 2 * double(0.15f)) * in.J0);
    bool inside = true;
    if (!(Jmin > 0)) {
        append(text, "  J     %6.4f to %6.4f  not physical  (an advance ratio is above 0)\n", double(Jmin),
               double(Jmax));
        return false;
    }
    if (std::isnan(J0KT)) {
        append(text, "  J     %6.4f to %6.4f  outside  (KT of this propeller has no zero between J 0 and %g)\n",
               double(Jmin), double(Jmax), 3.0 * in.PD);
        inside = false;
    } else {
        inside = Jmax < J0KT;
        append(text, "  J     %6.4f to %6.4f  %-7s  (KT falls to zero at J = %.4f; beyond it KT < 0, t > 1 and the\n"
                     "        effective thrust is negative)\n",
               double(Jmin), double(Jmax), common::verdict(inside), double(J0KT));
    }
    if (in.J0 == in.PD) {
        text += "  J0 = P/D: the design slip ratio is 0 and the thrust deduction of every row is not a number\n";
        inside = false;
    }
    return inside;
}

const char* taskFileName(int task) {
    return task == 1 ? task1FileName : task == 2 ? task2FileName : task3FileName;
}

}  // namespace

ExchangeCheck checkHullRecord(std::string_view tmpBytes, const double* designSpeed) {
    HullRecord hull;
    std::string error;
    if (!readHullRecord("TMP.txt", tmpBytes, hull, error)) return inputError(error);
    std::string physical;
    const bool isPhysical = physicalSection(physicalValues(hull), physical);
    // The mean draught and the prismatic coefficient as the method forms them.
    HullRecord formed = hull;
    const ResistCoefficients c = COEF(formed);
    common::HullForm form = common::hullForm(hull.L, hull.B, c.T, formed.Cp);
    form.slenderness = common::slenderness(hull.L, formed.V);

    common::CheckedSpeed speeds[resistSpeedCount];
    int speedCount = 0;
    std::string heading = "TMP.txt against the ranges of application of the Holtrop and Mennen method\n"
                          "(docs/applicability.md; L the ship length, T the mean draught)\n";
    if (designSpeed) {
        const float speedKnots = common::single(*designSpeed);
        if (speedKnots > 0) {
            float v[resistSpeedCount];
            formSpeeds(speedKnots, v);
            for (int i = 0; i < resistSpeedCount; ++i) {
                char label[40];
                std::snprintf(label, sizeof label, "%.4f m/s", double(v[i]));
                speeds[speedCount++] = {label, froudeNumber(v[i], hull.L)};
            }
            append(heading, "design speed %g knots: the five speeds of hcresist\n", double(speedKnots));
        } else {
            append(heading, "design speed %g knots: not physical, hcresist computes no speed\n", *designSpeed);
        }
    } else {
        heading += "no design speed given: the speeds are not checked\n";
    }
    const common::RangeCheck range = common::checkHullForm(form, speeds, speedCount);
    const bool speedPhysical = !designSpeed || *designSpeed > 0;
    return {outcomeOf(isPhysical && speedPhysical && !range.notPhysical, range.inside),
            heading + physical + "\n" + range.text};
}

ExchangeCheck checkExtFactorRecord(std::string_view tmpkeBytes, const double* designSpeed) {
    ExtFactorRecord r;
    std::string error;
    if (!readExtFactorRecord(tmpkeBytes, r, error)) return inputError(error);
    std::string text = "TMPke.txt against the diagrams of the external factors (docs/applicability.md)\n";
    // The speed and R0 are the call's arguments, not the file's: not checked.
    const bool isPhysical = physicalSection(physicalValues(r, NAN, NAN), text);
    bool inside = true;
    for (const auto& [range, value] :
         {std::pair{&common::waveLengthRange, r.L}, {&common::seaStateRange, r.hw},
          {&common::blockCoefficientRange, r.Cb}, {&common::headingRange, std::fabs(r.mu)},
          {&common::windDirectionRange, r.psi}, {&common::windHeightRange, r.z2},
          {&common::depthRatioRange, common::single(double(r.h) / r.T)}}) {
        const common::RangeCheck check = common::checkDiagram(*range, value);
        text += check.text;
        inside = inside && check.inside;
    }
    int row;
    const bool typeKnown = shipTypeRow(r.type, row);
    append(text, "  type  %10g  %-7s  (wind ship types 1 to %d after rounding; another gives a factor of NaN)\n",
           double(r.type), common::verdict(typeKnown), common::windShipTypes);
    inside = inside && typeKnown;
    if (designSpeed && *designSpeed > 0) {
        // The speed losses as fractions of the speed: each increment is
        // R0 ((1 + dv/v)^3 - 1), so dv/v = cbrt(1 + increment / R0) - 1.
        const float vk = common::single(*designSpeed);
        const double wave = std::cbrt(1.0 + CWAWES(r, vk, 1.0f)) - 1, shallow = std::cbrt(1.0 + CMELKO(r, vk, 1.0f)) - 1;
        for (const auto& [name, loss] : {std::pair{"wave", wave}, {"shallow", shallow}}) {
            const bool moderate = loss >= 0 && loss < 0.5;
            append(text, "  %-7s %8.4f  %-7s  (%s speed loss over the speed at %g knots: 0 to below 0.5)\n", name, loss,
                   common::verdict(moderate), name, double(vk));
            inside = inside && moderate;
        }
        // Lackenby's loss at the same speed, both turned into a resistance
        // factor (1 + x)^3 as the method turns its own.
        const double v = double(vk) * double(common::units::knotEntry);
        const double lackenby = common::lackenbySpeedLoss(r.Am, r.h, v);
        const double ratio = std::pow(1 + shallow, 3) / std::pow(1 + lackenby, 3);
        const bool agrees = ratio <= 1 + double(common::shallowWaterFactorTolerance);
        append(text,
               "  Lackenby %7.4f  %-7s  (Lackenby's shallow-water loss; the method's factor (1 + x)^3 is %.3f times\n"
               "                            his, reliable up to %.2f)\n",
               lackenby, common::verdict(agrees), ratio, 1 + double(common::shallowWaterFactorTolerance));
        inside = inside && agrees;
    } else {
        text += "  no design speed given: the speed losses are not checked\n";
    }
    return {outcomeOf(isPhysical, inside), text};
}

// Task 2 computed as a call would: the speeds it reads on the resistance
// curve against the curve's own speeds.
bool checkResistanceCurve(Task2Input in, std::string& text) {
    ActiveSet active{};
    OptimumPoint optimum{};
    const std::string beyond = task2Extrapolation(computeTask2(in, seriesTable, active, optimum));
    if (beyond.empty()) {
        text += "  resistance curve: every speed of the iterations lies on it (inside)\n";
        return true;
    }
    text += "  resistance curve: outside: " + beyond + "\n";
    return false;
}

ExchangeCheck checkTaskFile(int task, const TaskFile& file) {
    const std::string name12 = fileName12(taskFileName(task));
    common::ConsoleScript console;
    int refused = 1;
    TaskPropeller p{};
    Task1Input in1{};
    Task2Input in2{};
    Task3Input in3{};
    std::vector<common::PhysicalValue> values;
    std::string refusal;
    if (task == 1 && (refused = PWNT1(name12, file, in1, console)) == 0) {
        p = {in1.s, in1.Z, in1.AE, nullptr};
        values = physicalValues(in1);
        refusal = task1Refusal(in1);
    }
    if (task == 2 && (refused = PWNT2(name12, file, in2, console)) == 0) {
        p = {in2.s, in2.Z, in2.AE, nullptr};
        values = physicalValues(in2);
        refusal = task2Refusal(in2);
    }
    if (task == 3 && (refused = PWNT3(name12, file, in3, console)) == 0) {
        p = {in3.s, in3.Z, in3.AE, &in3.PD};
        values = physicalValues(in3);
    }
    // Every line a reader writes reports a fault, also task 3's partial read
    // (the task would run on the values of an earlier call).
    if (refused || !console.steps.empty()) return inputError(console.shown());
    std::string text = std::string(taskFileName(task)) + " (task " + std::to_string(task) + ")\n";
    const bool isPhysical = physicalSection(values, text);
    if (!refusal.empty()) text += "  refused: " + refusal + "; the task writes zeros\n";
    bool inside = checkPropeller(task, p, text) && refusal.empty();
    if (task == 3) inside = checkAdvanceRatios(in3, text) && inside;
    if (task == 2 && refusal.empty()) inside = checkResistanceCurve(in2, text) && inside;
    return {outcomeOf(isPhysical, inside), text};
}

int checkWorkingDirectory(const double* designSpeed) {
    bool found = false, outside = false, failed = false, notPhysical = false;
    auto report = [&](const char* name, const ExchangeCheck& check) {
        found = true;
        if (check.outcome == ExchangeCheck::InputError) {
            failed = true;
            std::string text = check.text;
            if (!text.empty() && text.back() == '\n') text.pop_back();
            std::fprintf(stderr, "seacalc-call: %s: input error: %s\n", name, text.c_str());
            return;
        }
        outside = outside || check.outcome == ExchangeCheck::Outside;
        notPhysical = notPhysical || check.outcome == ExchangeCheck::NotPhysical;
        std::printf("%s\n", check.text.c_str());
    };
    auto readAndCheck = [&](const char* name, ExchangeCheck (*checker)(std::string_view, const double*)) {
        std::error_code ec;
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
    for (int task = 1; task <= 3; ++task) {
        const TaskFile file = findTaskFile(taskFileName(task));
        if (file.present)
            report(taskFileName(task), checkTaskFile(task, file));
        else
            std::printf("%s: absent, not checked\n", taskFileName(task));
    }
    if (!found) {
        std::fprintf(stderr, "seacalc-call: --check: no TMP.txt, TMPke.txt, TMP1.tsk, TMP2.tsk or TMP3.tsk here\n");
        return 2;
    }
    std::fflush(stdout);
    return failed ? 2 : notPhysical ? 3 : outside ? 1 : 0;
}

}  // namespace seacalc
