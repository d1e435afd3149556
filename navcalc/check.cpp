// The checks of the calculations: each checks its record on its values by
// the program's own check, which keeps the verdict of each line as it goes
// and writes the table only when it is asked for.
#include "navcalc/check.h"

#include <cmath>
#include <cstdio>

#include "common/applicability.h"
#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"
#include "dragwise/check.h"
#include "dragwise/in_list.h"
#include "navcalc/dragwise.h"
#include "navcalc/exfactor.h"
#include "navcalc/openwater.h"
#include "navcalc/propeller.h"
#include "navcalc/resistance.h"
#include "navcalc/turnwise.h"
#include "navcalc_check.h"
#include "not_finite.h"
#include "seacalc/check/exchange_check.h"
#include "seacalc/exfact/extfactor_list.h"
#include "seacalc/propel/task_lists.h"
#include "seacalc/resist/hcresist.h"
#include "seacalc/resist/hull_list.h"
#include "seacalc/resist/method.h"
#include "turnwise/check.h"
#include "turnwise/inm_list.h"

namespace navcalc {

// The switch has no default, so a compiler can warn when a new Verdict has no text here. An
// integer cast to Verdict that matches no enumerator reaches the last return and reads as "not
// physical" rather than as a pass.
const char* verdictText(Verdict v) {
    switch (v) {
        case Verdict::Inside: return "inside";
        case Verdict::Unreliable: return "unreliable";
        case Verdict::AboveSample: return "above the sample";
        case Verdict::Outside: return "outside";
        case Verdict::NotPhysical: return "not physical";
    }
    return "not physical";
}

// None gives an empty text, as does a value outside the enumeration, so a caller can print the
// result without testing for "no verdict" first.
const char* imoVerdictText(ImoVerdict v) {
    switch (v) {
        case ImoVerdict::None: return "";
        case ImoVerdict::Meets: return "meets";
        case ImoVerdict::Fails: return "fails";
        case ImoVerdict::NotApplicable: return "not applicable";
    }
    return "";
}

namespace detail {

// Nine significant digits are enough to tell any two single-precision values apart: the float
// nearest 0.1 prints as 0.100000001. A NaN or an infinity prints as the C library's word for it,
// which notFinite() relies on.
std::string printedValue(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// An infinite J, for example, gives "J: inf is not a finite number". The value is part of the text
// so that NaN and infinity can be told apart.
std::string notFinite(std::string_view name, double value) {
    return std::string(name) + ": " + printedValue(value) + " is not a finite number";
}


// judged() converts between these enumerations by their integer values. Renumbering one of the
// listed values on one side only stops the build here, instead of silently turning one verdict
// into another.
static_assert(int(Verdict::NotPhysical) == int(common::LineVerdict::NotPhysical) &&
              int(Verdict::Outside) == int(common::LineVerdict::Outside) &&
              int(Verdict::AboveSample) == int(common::LineVerdict::AboveSample) &&
              int(Verdict::Unreliable) == int(common::LineVerdict::Unreliable));
static_assert(int(ImoVerdict::None) == int(common::ImoLineVerdict::None) &&
              int(ImoVerdict::Meets) == int(common::ImoLineVerdict::Meets) &&
              int(ImoVerdict::Fails) == int(common::ImoLineVerdict::Fails) &&
              int(ImoVerdict::NotApplicable) == int(common::ImoLineVerdict::NotApplicable));

// The verdict, the reason and their IMO counterparts are filled in from the lines first, because
// settle() then works on that check together with the outcome's flags. The table is added last and
// plays no part in settling.
Check judged(const Outcome& outcome, const common::CheckLines& lines) {
    Check c;
    c.verdict = Verdict(int(lines.worst()));
    c.reason = lines.reason();
    c.imo = ImoVerdict(int(lines.imo()));
    c.imoReason = lines.imoReason();
    settle(c, outcome);
    c.table = lines.table();
    return c;
}

// For input that cannot be judged at all. The same text serves as error and as reason, and the
// table stays empty because callers return this before they have written a line.
Check inputError(const std::string& error) {
    Check c;
    c.error = error;
    c.verdict = Verdict::NotPhysical;
    c.reason = error;
    return c;
}

// An error already in the check is kept, so the earlier cause is the one reported. The verdict and
// its reason are not touched here.
void noteNotFinite(Check& check, const std::vector<common::NamedResult>& results) {
    const std::string which = common::notFinite(results);
    if (!which.empty() && check.error.empty()) check.error = "not a finite number: " + which;
}

// Three decimals and the unit: 7.2 with "m/s" gives "7.200 m/s". A text longer than the buffer is
// cut off by snprintf, not written past its end.
std::string speedLabel(double value, const char* unit) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3f %s", value, unit);
    return text;
}

}  // namespace detail

using detail::Outcome;
using detail::judged;

// Serves both a check on its own (computed null) and the verdict that goes with a finished run.
// With a run, its completed input, its table and whether it stopped are judged, so the values are
// not completed a second time.
Check detail::powerVerdict(const dragwise::PowerInput& values, const dragwise::PowerResult* computed, bool keepTable) {
    // Tested on the values as given, before they are completed, so that the error names an input
    // and not a quantity derived from it.
    if (const std::string error = firstNotFinite(::dragwise::inList, values); !error.empty())
        return inputError(error);
    common::CheckLines lines(keepTable);
    using Outcome = ::dragwise::InputCheck::Outcome;
    const Outcome o = computed ? ::dragwise::checkPowerValues(computed->input, lines, computed->table,
                                                               computed->stop != nullptr)
                               : ::dragwise::checkPowerValues(dragwise::completeInput(values), lines);
    // An outcome that is neither NotPhysical nor Inside leaves both flags false; the verdict taken
    // from the lines then says what kind it is.
    return judged({false, "", o == ::dragwise::InputCheck::NotPhysical, o == ::dragwise::InputCheck::Inside}, lines);
}

namespace dragwise {

Check check(const PowerInput& in) { return detail::powerVerdict(in, nullptr, true); }

}  // namespace dragwise

namespace {

// The first value of INM that is not a finite number, named.
std::string notFiniteInput(const turnwise::ManoeuvringInput& in) {
    return detail::firstNotFinite(::turnwise::inmList, in);
}

// Brings the outcome of the seacalc checks into the form judged() takes. The first two members,
// false and an empty text, are the same for all of them.
Outcome outcomeOf(seacalc::ExchangeCheck::Outcome o) {
    return {false, "", o == seacalc::ExchangeCheck::NotPhysical, o == seacalc::ExchangeCheck::Inside};
}

}  // namespace

Check detail::manoeuvringVerdict(const turnwise::ManoeuvringInput& values, bool keepTable) {
    if (const std::string error = notFiniteInput(values); !error.empty()) return inputError(error);
    // The fields of INM as a run reads them, completed.
    turnwise::ManoeuvringInput in;
    // Copied field by field so that the derived members (T, nabla, V, TEp, sternType, rudderCount)
    // start at zero whatever the caller left in them. A field added to INM must be added here too,
    // or it is judged at its default.
    in.L = values.L, in.B = values.B, in.TF = values.TF, in.TA = values.TA, in.CB = values.CB;
    in.LCG = values.LCG, in.AR = values.AR, in.waterType = values.waterType;
    in.XR = values.XR, in.Vk = values.Vk, in.K33 = values.K33, in.HT = values.HT, in.TE = values.TE;
    in.ABOW = values.ABOW, in.propellerCount = values.propellerCount, in.sternOrRudders = values.sternOrRudders;
    in.delta = values.delta, in.rho = values.rho, in.nu = values.nu, in.criteriaOption = values.criteriaOption;
    in.turningOption = values.turningOption, in.stateOption = values.stateOption;
    ::turnwise::completeManoeuvringInput(in);
    common::CheckLines lines(keepTable);
    ::turnwise::ImoVerdicts imo;
    const ::turnwise::InputCheck::Outcome o = ::turnwise::checkManoeuvringValues(in, lines, imo);
    // The IMO verdict in the result is the one kept by lines, which judged() reads; imo itself is
    // not passed on.
    return judged({false, "", o == ::turnwise::InputCheck::NotPhysical, o == ::turnwise::InputCheck::Inside}, lines);
}

namespace turnwise {

Check check(const ManoeuvringInput& in) { return detail::manoeuvringVerdict(in, true); }

}  // namespace turnwise

namespace {

// The first value of "TMP.txt" that is not a finite number, named.
std::string notFiniteInput(const resistance::HullRecord& h) { return detail::firstNotFinite(seacalc::hullList, h); }

}  // namespace

// The speed here is in knots, whereas the overload below takes a list in m/s. It goes on by
// address because a null pointer stands for "no speed" in the same check.
Check detail::resistanceVerdict(const resistance::HullRecord& hull, double speedKnots, bool keepTable) {
    if (const std::string error = notFiniteInput(hull); !error.empty()) return inputError(error);
    if (!std::isfinite(speedKnots)) return inputError(notFinite("design speed", speedKnots));
    common::CheckLines lines(keepTable);
    return judged(outcomeOf(seacalc::checkHullRecord(hull, &speedKnots, lines)), lines);
}

Check detail::resistanceVerdict(const resistance::HullRecord& hull, const std::vector<float>& speeds,
                                bool keepTable) {
    if (const std::string error = notFiniteInput(hull); !error.empty()) return inputError(error);
    for (float v : speeds)
        if (!std::isfinite(v)) return inputError(notFinite("speed", v));
    common::CheckLines lines(keepTable);
    // An empty list is no error: the record is judged by itself, with a null design speed.
    if (speeds.empty()) return judged(outcomeOf(seacalc::checkHullRecord(hull, nullptr, lines)), lines);
    std::vector<common::CheckedSpeed> checked;
    checked.reserve(speeds.size());
    // Each speed is judged by its Froude number, v / sqrt(9.81 L): 10 m/s on a length of 100 m
    // gives about 0.319. The speed and its unit go along for the printed line.
    for (float v : speeds) checked.push_back({"", seacalc::froudeNumber(v, hull.L), v, "m/s"});
    return judged(outcomeOf(seacalc::checkHullRecord(hull, checked.data(), int(checked.size()), lines)), lines);
}

namespace resistance {

Check check(const HullRecord& hull, double speedKnots) { return detail::resistanceVerdict(hull, speedKnots, true); }

Check check(const HullRecord& hull, const std::vector<float>& speeds) {
    return detail::resistanceVerdict(hull, speeds, true);
}

}  // namespace resistance

Check detail::extFactorVerdict(const exfactor::ExtFactorRecord& record, double speed, bool keepTable) {
    // The lines of the file, the named values, which the factor takes, in theirs.
    exfactor::ExtFactorRecord r{};
    // The arrays are copied whole first, then the named values overwrite their own lines. In the
    // other order the array entries would win over the names. Lines without a named value, such as
    // hull[5] or conditions[9], keep what the array holds.
    std::copy(std::begin(record.hullGroup), std::end(record.hullGroup), r.hullGroup);
    std::copy(std::begin(record.conditions), std::end(record.conditions), r.conditions);
    float* hull = r.hullGroup;
    float* conditions = r.conditions;
    hull[1] = record.L, hull[2] = record.B, hull[3] = record.Tf, hull[4] = record.Ta, hull[6] = record.S;
    hull[8] = record.Cb, hull[11] = record.Cm, hull[16] = record.Ro, hull[17] = record.Nu, hull[21] = record.Ks;
    conditions[0] = record.fouling, conditions[1] = record.hw, conditions[2] = record.mu, conditions[3] = record.Uw;
    conditions[4] = record.psi, conditions[5] = record.z1, conditions[6] = record.rhoa, conditions[7] = record.z2;
    conditions[8] = record.h, conditions[10] = record.type;
    // Runs after the named values are in place, so only what is really judged can fail: a NaN in
    // an array entry that a named value replaced is not reported.
    for (int i = 0; i < exfactor::hullGroupLines; ++i)
        if (!std::isfinite(hull[i])) return inputError(notFinite("hull group line " + std::to_string(i + 1), hull[i]));
    for (int i = 0; i < exfactor::conditionsLines; ++i)
        if (!std::isfinite(conditions[i]))
            return inputError(notFinite("conditions line " + std::to_string(i + 1), conditions[i]));
    if (!std::isfinite(speed)) return inputError(notFinite("speed", speed));
    // Up to here only the two arrays of r have been filled, so its named members are taken before
    // the derived quantities are formed.
    seacalc::takeNamedValues(r);
    seacalc::deriveExtFactorQuantities(r);
    // The design speed in knots, as hcexfact turns its speed into knots.
    const common::f32 knot = common::units::knotEntry;
    // The quotient goes through single() before it is held as a double; without that step, a speed
    // close to a limit could be judged differently from the program's.
    const double knots = common::single(speed / knot);
    common::CheckLines lines(keepTable);
    return judged(outcomeOf(seacalc::checkExtFactorRecord(r, &knots, lines)), lines);
}

namespace exfactor {

Check check(const ExtFactorRecord& record, double speed) { return detail::extFactorVerdict(record, speed, true); }

}  // namespace exfactor

namespace {

// The task's record checked on its values, the first that is not a finite
// number named as its file's list names it.
template <typename Input, typename CheckTask>
Check taskVerdict(const Input& in, const common::InputList<Input>& list, bool keepTable, CheckTask checkTask) {
    // The list supplies both the fields to test and the names used in the error. The task's own
    // check runs only once all of them are finite.
    if (const std::string error = detail::firstNotFinite(list, in); !error.empty()) return detail::inputError(error);
    common::CheckLines lines(keepTable);
    return judged(outcomeOf(checkTask(in, lines)), lines);
}

}  // namespace

// The qualification is needed: inside a function of detail, the plain name would find detail's own
// overloads first and hide the template above. The lambda gives each task's check the common form
// (input, lines).
Check detail::taskVerdict(const propeller::Task1Input& in, bool keepTable) {
    return ::navcalc::taskVerdict(in, seacalc::task1List, keepTable,
                                  [](const propeller::Task1Input& task, common::CheckLines& lines) {
                                      return seacalc::checkTask1(task, lines);
                                  });
}

// computed may be null, when no run has been made. The lambda captures the pointer, not the
// result, and is used up before this function returns.
Check detail::taskVerdict(const propeller::Task2Input& in, bool keepTable, const propeller::Task2Result* computed) {
    return ::navcalc::taskVerdict(in, seacalc::task2List, keepTable,
                                  [computed](const propeller::Task2Input& task, common::CheckLines& lines) {
                                      return seacalc::checkTask2(task, lines, computed);
                                  });
}

Check detail::taskVerdict(const propeller::Task3Input& in, bool keepTable) {
    return ::navcalc::taskVerdict(in, seacalc::task3List, keepTable,
                                  [](const propeller::Task3Input& task, common::CheckLines& lines) {
                                      return seacalc::checkTask3(task, lines);
                                  });
}

namespace propeller {

Check check(const Task1Input& in) { return detail::taskVerdict(in, true); }
Check check(const Task2Input& in) { return detail::taskVerdict(in, true, nullptr); }
Check check(const Task3Input& in) { return detail::taskVerdict(in, true); }

}  // namespace propeller

namespace openwater {

Check check(int32_t series, float J, float PD, float AE, float Z) {
    // The order of the list decides which argument is named when several are not finite. The first
    // element is spelled out as a pair to fix the type for the braced ones.
    for (const auto& [name, value] : {std::pair{"J", J}, {"PD", PD}, {"AE", AE}, {"Z", Z}})
        if (!std::isfinite(value))
            return detail::inputError(detail::notFinite(name, value));
    SeriesSet set;
    if (!selectSet(series, set))
        return detail::inputError("series " + std::to_string(series) + ": no such propeller series (1 to " +
                                  std::to_string(seriesCount) + ")");
    // KT at this point is needed for the verdict itself, so the polynomials are evaluated here
    // even though the caller gets only a Check.
    const OpenWaterPoint p = characteristics(set, J, PD, AE, Z);
    using common::LineVerdict;
    common::CheckLines lines(true);
    lines.line(LineVerdict::Inside, "Propeller series %d at J %.4f, P/D %.4f\n", int(series), J, PD);
    bool notPhysical = false, inside = true;
    // A negative J excludes the thrust test, so a point gets one of these two lines, not both.
    // Written as !(KT > 0), the second test also catches a NaN, which KT <= 0 would let through.
    if (J < 0) {
        lines.line(LineVerdict::NotPhysical,
                   "  J     %10.4f  not physical  (an advance ratio is 0 or more; no efficiency)\n", J);
        notPhysical = true;
    } else if (!(p.KT > 0)) {
        lines.line(LineVerdict::Outside,
                   "  KT    %10.4f  outside  (no thrust at this J: beyond the J at which KT falls to zero; "
                   "no efficiency)\n",
                   p.KT);
        inside = false;
    }
    // The tested-model limits belong to the B-series; for another series number the verdict rests
    // on J and KT alone.
    if (series == 1) {
        const std::vector<std::string> faults = common::notPhysical(
            {{"Z", Z, "", common::Physical::BladeCount}, {"AE/A0", AE, "", common::Physical::BladeAreaRatio},
             {"P/D", PD, "", common::Physical::Positive}});
        if (!faults.empty()) {
            // Headings are entered as Inside so that they do not worsen the verdict; the fault
            // lines below carry NotPhysical.
            lines.text(LineVerdict::Inside, "Physical validity: not physical\n");
            for (const std::string& fault : faults) lines.line(LineVerdict::NotPhysical, "  %s\n", fault.c_str());
            notPhysical = true;
        }
        lines.text(LineVerdict::Inside, "Wageningen B-series, against the tested models\n");
        // Both checks are stored before they are combined. Called directly within the && chain,
        // the pitch check would be skipped, and its lines lost, whenever the blades were outside.
        const bool blades = common::checkBSeriesPropeller(Z, AE, lines).inside;
        const bool pitch = common::checkBSeriesPitch(PD, lines).inside;
        inside = inside && blades && pitch;
    }
    // inside can still be true when J is negative, since that branch sets only notPhysical; J =
    // -0.1 would otherwise be passed on as both not physical and inside.
    Check c = judged({false, "", notPhysical, inside && !notPhysical}, lines);
    // eta0 is left out because it is NaN by design for a negative J or a point without thrust,
    // which the lines above already report.
    detail::noteNotFinite(c, {{"KT", "", p.KT}, {"KQ", "", p.KQ}});
    return c;
}

}  // namespace openwater

}  // namespace navcalc
