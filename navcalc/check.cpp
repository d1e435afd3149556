// The checks of the calculations. dragwise's record is checked on its values
// by the program's check, which keeps the verdict of each line as it goes
// and writes the table only when it is asked for; the other records are
// written as the host file the program's --check reads, checked by that very
// check, and its table read for the verdict and the line that gives it
// (table_verdict.cpp).
#include "navcalc/check.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/applicability.h"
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
#include "input_text.h"
#include "seacalc/check/exchange_check.h"
#include "seacalc/exfact/extfactor_list.h"
#include "seacalc/propel/task_lists.h"
#include "seacalc/resist/hcresist.h"
#include "seacalc/resist/hull_list.h"
#include "seacalc/resist/method.h"
#include "turnwise/check.h"
#include "turnwise/inm_list.h"

namespace navcalc {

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

std::string firstNotFinite(std::initializer_list<std::pair<const char*, double>> values) {
    for (const auto& [name, value] : values)
        if (!std::isfinite(value)) return notFinite(name, value);
    return {};
}

std::string printedValue(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string notFinite(std::string_view name, double value) {
    return std::string(name) + ": " + printedValue(value) + " is not a finite number";
}


void FileText::real(const char* name, double value) {
    if (error.empty() && !std::isfinite(value)) error = notFinite(name, value);
    separate();
    // Nine digits, as %.9g writes them: read back, the same float.
    char text[32];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, std::isfinite(value) ? value : 0.0, std::chars_format::general, 9);
    bytes.append(text, end.ptr);
}

void FileText::precise(const char* name, double value) {
    if (error.empty() && !std::isfinite(value)) error = notFinite(name, value);
    separate();
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", std::isfinite(value) ? value : 0.0);
    bytes += text;
}

void FileText::code(int32_t value) {
    separate();
    bytes += std::to_string(value);
}

void FileText::endLine() {
    bytes += '\n';
    lineStarted = false;
}

void FileText::separate() {
    if (lineStarted) bytes += ' ';
    lineStarted = true;
}

Check inputError(const std::string& error) {
    Outcome o;
    o.inputError = true;
    o.error = error;
    return judged(o, "");
}

void noteNotFinite(Check& check, const std::vector<common::NamedResult>& results) {
    const std::string which = common::notFinite(results);
    if (!which.empty() && check.error.empty()) check.error = "not a finite number: " + which;
}

std::string speedLabel(double value, const char* unit) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3f %s", value, unit);
    return text;
}

}  // namespace detail

using detail::FileText;
using detail::judged;

Check detail::powerVerdict(const dragwise::PowerInput& values, const dragwise::PowerResult* computed, bool keepTable) {
    if (const std::string error = firstNotFinite(::dragwise::inList, values); !error.empty())
        return inputError(error);
    common::CheckLines lines(keepTable);
    using Outcome = ::dragwise::InputCheck::Outcome;
    const Outcome o = computed ? ::dragwise::checkPowerValues(computed->input, lines, computed->table,
                                                               computed->stop != nullptr)
                               : ::dragwise::checkPowerValues(dragwise::completeInput(values), lines);
    return judged({false, "", o == ::dragwise::InputCheck::NotPhysical, o == ::dragwise::InputCheck::Inside}, lines);
}

namespace dragwise {

Check check(const PowerInput& in) { return detail::powerVerdict(in, nullptr, true); }

}  // namespace dragwise

namespace turnwise {

Check check(const ManoeuvringInput& in) {
    const FileText f = detail::inputText(::turnwise::inmList, in);
    if (!f.error.empty()) return detail::inputError(f.error);
    const ::turnwise::InputCheck c = ::turnwise::checkManoeuvringInput(f.bytes);
    return judged({c.outcome == ::turnwise::InputCheck::InputError, c.error,
                   c.outcome == ::turnwise::InputCheck::NotPhysical, c.outcome == ::turnwise::InputCheck::Inside},
                  std::move(c.table));
}

}  // namespace turnwise

namespace {

Check exchangeVerdict(seacalc::ExchangeCheck&& c) {
    const bool error = c.outcome == seacalc::ExchangeCheck::InputError;
    return judged({error, error ? c.text : std::string(), c.outcome == seacalc::ExchangeCheck::NotPhysical,
                   c.outcome == seacalc::ExchangeCheck::Inside},
                  error ? std::string() : std::move(c.text));
}

}  // namespace

namespace resistance {

namespace {

// "TMP.txt", one value a line, the viscosity in 1e-6 m2/s.
FileText hullRecordText(const HullRecord& h) { return detail::inputText(seacalc::hullList, h); }

}  // namespace

Check check(const HullRecord& hull, double speedKnots) {
    const FileText f = hullRecordText(hull);
    if (!f.error.empty()) return detail::inputError(f.error);
    if (!std::isfinite(speedKnots)) return detail::inputError(detail::notFinite("design speed", speedKnots));
    return exchangeVerdict(seacalc::checkHullRecord(f.bytes, &speedKnots));
}

Check check(const HullRecord& hull, const std::vector<float>& speeds) {
    const FileText f = hullRecordText(hull);
    if (!f.error.empty()) return detail::inputError(f.error);
    for (float v : speeds)
        if (!std::isfinite(v)) return detail::inputError(detail::notFinite("speed", v));
    seacalc::ExchangeCheck c = seacalc::checkHullRecord(f.bytes, nullptr);
    if (c.outcome == seacalc::ExchangeCheck::InputError || speeds.empty()) return exchangeVerdict(std::move(c));
    // The speeds of the list against the hull's form, as the method forms it.
    HullRecord formed = hull;
    const seacalc::ResistCoefficients coefficients = seacalc::COEF(formed);
    const common::HullForm form = common::hullForm(hull.L, hull.B, coefficients.T, formed.Cp);
    std::vector<common::CheckedSpeed> checked;
    for (float v : speeds) checked.push_back({detail::speedLabel(v, "m/s"), seacalc::froudeNumber(v, hull.L)});
    const common::RangeCheck range = common::checkHullForm(form, checked.data(), int(checked.size()));
    const bool notPhysical = c.outcome == seacalc::ExchangeCheck::NotPhysical || range.notPhysical;
    c.outcome = notPhysical ? seacalc::ExchangeCheck::NotPhysical
                : range.inside && c.outcome == seacalc::ExchangeCheck::Inside ? seacalc::ExchangeCheck::Inside
                                                                                : seacalc::ExchangeCheck::Outside;
    // The hull as checked above, then the speeds of the list.
    constexpr std::string_view unchecked = "no design speed given: the speeds are not checked\n";
    if (const size_t at = c.text.find(unchecked); at != std::string::npos)
        c.text.replace(at, unchecked.size(), "the speeds of the list, in m/s\n");
    const size_t speedsAt = range.text.find("\nSpeeds");
    c.text += speedsAt == std::string::npos ? range.text : range.text.substr(speedsAt);
    return exchangeVerdict(std::move(c));
}

}  // namespace resistance

namespace exfactor {

namespace {

std::string lineName(int read) {
    return read <= hullGroupLines ? "hull group line " + std::to_string(read)
                                  : "conditions line " + std::to_string(read - hullGroupLines);
}

}  // namespace

Check check(const ExtFactorRecord& record, double speed) {
    // The named values, which the factor takes, in their lines.
    const FileText f = detail::inputText(seacalc::extFactorList, record, lineName);
    if (!f.error.empty()) return detail::inputError(f.error);
    if (!std::isfinite(speed)) return detail::inputError(detail::notFinite("speed", speed));
    // The design speed in knots, as hcexfact turns its speed into knots.
    const double knots = common::single(speed / double(common::units::knotEntry));
    return exchangeVerdict(seacalc::checkExtFactorRecord(f.bytes, &knots));
}

}  // namespace exfactor

namespace propeller {

namespace {

template <class Task>
Check taskVerdict(int task, const common::InputList<Task>& list, const Task& in) {
    const FileText f = detail::inputText(list, in);
    if (!f.error.empty()) return detail::inputError(f.error);
    seacalc::TaskFile file;
    file.present = file.readable = true;
    file.bytes = f.bytes;
    return exchangeVerdict(seacalc::checkTaskFile(task, file));
}

}  // namespace

Check check(const Task1Input& in) { return taskVerdict(1, seacalc::task1List, in); }
Check check(const Task2Input& in) { return taskVerdict(2, seacalc::task2List, in); }
Check check(const Task3Input& in) { return taskVerdict(3, seacalc::task3List, in); }

}  // namespace propeller

namespace openwater {

Check check(int32_t series, float J, float PD, float AE, float Z) {
    for (const auto& [name, value] : {std::pair{"J", J}, {"PD", PD}, {"AE", AE}, {"Z", Z}})
        if (!std::isfinite(value))
            return detail::inputError(detail::notFinite(name, value));
    SeriesSet set;
    if (!selectSet(series, set))
        return detail::inputError("series " + std::to_string(series) + ": no such propeller series (1 to 17)");
    const OpenWaterPoint p = characteristics(set, J, PD, AE, Z);
    std::string table;
    common::append(table, "Propeller series %d at J %.4f, P/D %.4f\n", int(series), double(J), double(PD));
    bool notPhysical = false, inside = true;
    if (J < 0) {
        common::append(table, "  J     %10.4f  not physical  (an advance ratio is 0 or more; no efficiency)\n",
                       double(J));
        notPhysical = true;
    } else if (!(p.KT > 0)) {
        common::append(table,
                       "  KT    %10.4f  outside  (no thrust at this J: beyond the J at which KT falls to zero; "
                       "no efficiency)\n",
                       double(p.KT));
        inside = false;
    }
    if (series == 1) {
        const std::vector<std::string> faults = common::notPhysical(
            {{"Z", Z, "", common::Physical::BladeCount}, {"AE/A0", AE, "", common::Physical::BladeAreaRatio},
             {"P/D", PD, "", common::Physical::Positive}});
        if (!faults.empty()) {
            table += "Physical validity: not physical\n";
            for (const std::string& fault : faults) table += "  " + fault + "\n";
            notPhysical = true;
        }
        const common::RangeCheck blades = common::checkBSeriesPropeller(Z, AE), pitch = common::checkBSeriesPitch(PD);
        table += "Wageningen B-series, against the tested models\n" + blades.text + pitch.text;
        inside = inside && blades.inside && pitch.inside;
    }
    Check c = judged({false, "", notPhysical, inside && !notPhysical}, table);
    detail::noteNotFinite(c, {{"KT", "", p.KT}, {"KQ", "", p.KQ}});
    return c;
}

}  // namespace openwater

}  // namespace navcalc
