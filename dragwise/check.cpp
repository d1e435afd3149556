#include "dragwise/check.h"

#include <algorithm>

#include "dragwise/input.h"
#include "dragwise/speedtable.h"

namespace dragwise {

namespace {

using common::Physical;

std::string position(const char* symbol, int group, int value) {
    return std::string(symbol) + " (group " + std::to_string(group) + ", value " + std::to_string(value) + ")";
}

using common::CheckLines;
using common::LineVerdict;

// w, t, etaH and etaR over the eight speeds against the values ships have.
bool checkPropulsionFactors(const SpeedPoint* table, bool stopped, CheckLines& lines) {
    lines.text(LineVerdict::Inside,
               "\nPropulsion factors over the eight speeds (Holtrop and Mennen) against the values ships have\n");
    if (stopped) {
        lines.text(LineVerdict::Inside,
                   "  not computed: the run stops on the square root of a negative number (see a run's message)\n");
        return true;
    }
    bool inside = true;
    const std::pair<const common::FactorRange*, float SpeedPoint::*> factors[] = {
        {&common::wakeFractionRange, &SpeedPoint::w},
        {&common::thrustDeductionRange, &SpeedPoint::t},
        {&common::hullEfficiencyRange, &SpeedPoint::etaH},
        {&common::rotativeEfficiencyRange, &SpeedPoint::etaRR}};
    for (const auto& [range, member] : factors) {
        float lo = table[0].*member, hi = lo;
        for (int i = 0; i < speedCount; ++i) {
            lo = std::min(lo, table[i].*member);
            hi = std::max(hi, table[i].*member);
        }
        inside = common::checkFactor(*range, lo, hi, lines).inside && inside;
    }
    return inside;
}

// The values of IN with the rule of their kind, in the order of the file:
// the symbol and its place (group 0: CP, named by its formula); the eight
// speeds come between the two lists.
struct RuledField {
    const char* symbol;
    int group, value;
    float PowerInput::*field;
    const char* unit;
    Physical rule;
};
constexpr RuledField hullFields[] = {
    {"L", 1, 1, &PowerInput::L, "m", Physical::Positive},
    {"B", 1, 2, &PowerInput::B, "m", Physical::Positive},
    {"DB", 1, 3, &PowerInput::DB, "m", Physical::NonNegative},
    {"TF", 1, 4, &PowerInput::TF, "m", Physical::Positive},
    {"TA", 1, 5, &PowerInput::TA, "m", Physical::Positive},
    {"ADH", 1, 6, &PowerInput::ADH, "m2", Physical::NonNegative},
    {"CB", 1, 7, &PowerInput::CB, "", Physical::Coefficient},
    {"CM", 1, 8, &PowerInput::CM, "", Physical::Coefficient},
    {"CWP", 1, 9, &PowerInput::CWP, "", Physical::Coefficient},
    {"CP = CB / CM", 0, 0, &PowerInput::CP, "", Physical::Coefficient},
    {"XAPP", 2, 1, &PowerInput::XAPP, "", Physical::NonNegative},
    {"BTO", 2, 2, &PowerInput::BTO, "m2", Physical::NonNegative},
    {"ABT", 2, 3, &PowerInput::ABT, "m2", Physical::NonNegative},
    {"hB", 2, 4, &PowerInput::hB, "m", Physical::NonNegative},
    {"AT", 2, 5, &PowerInput::AT, "m2", Physical::NonNegative},
    {"S", 3, 2, &PowerInput::S, "m2", Physical::NonNegative},
    {"iE", 3, 3, &PowerInput::iE, "deg", Physical::NonNegative},
    {"D", 3, 4, &PowerInput::D, "m", Physical::Positive},
    {"AE/A0", 3, 5, &PowerInput::AEA0, "", Physical::BladeAreaRatio},
    {"P/D", 3, 6, &PowerInput::PD, "", Physical::Positive},
};
constexpr RuledField waterFields[] = {
    {"rho", 4, 3, &PowerInput::rho, "kg/m3", Physical::WaterDensity},
    {"nu", 4, 4, &PowerInput::nu, "m2/s", Physical::WaterViscosity},
};

// Whether every value keeps its rule, without naming any.
bool everyValuePhysical(const PowerInput& in) {
    for (const RuledField& f : hullFields)
        if (common::isNotPhysical(in.*f.field, f.rule)) return false;
    for (int i = 0; i < speedCount; ++i) {
        SpeedPoint sp;
        setSpeed(in, i, sp);
        if (common::isNotPhysical(sp.Vk, Physical::Positive)) return false;
    }
    for (const RuledField& f : waterFields)
        if (common::isNotPhysical(in.*f.field, f.rule)) return false;
    return true;
}

// The values no ship has, under their heading; whether every value is physical.
bool checkPhysical(const PowerInput& in, CheckLines& lines) {
    if (!lines.wanted(LineVerdict::Inside) && everyValuePhysical(in)) return true;
    const std::vector<std::string> faults = common::notPhysical(physicalValues(in));
    if (faults.empty()) {
        lines.text(LineVerdict::Inside, "Physical validity: every value is physical\n");
        return true;
    }
    lines.text(LineVerdict::Inside, "Physical validity: not physical\n");
    for (const std::string& f : faults) lines.line(LineVerdict::NotPhysical, "  %s\n", f.c_str());
    return false;
}

}  // namespace

std::vector<common::PhysicalValue> physicalValues(const PowerInput& in) {
    std::vector<common::PhysicalValue> v;
    auto named = [&](const RuledField& f) {
        v.push_back({f.group ? position(f.symbol, f.group, f.value) : f.symbol, in.*f.field, f.unit, f.rule});
    };
    for (const RuledField& f : hullFields) named(f);
    for (int i = 0; i < speedCount; ++i) {
        SpeedPoint sp;
        setSpeed(in, i, sp);
        v.push_back({"speed " + std::to_string(i + 1) + " of the table (V1 + " + std::to_string(i) + " dV)", sp.Vk,
                     "kn", Physical::Positive});
    }
    for (const RuledField& f : waterFields) named(f);
    return v;
}

InputCheck checkPowerInput(std::string_view inBytes) {
    InputCheck check;
    PowerInput in;
    if (!readPowerInput(inBytes, in, check.error)) return check;
    common::CheckLines lines(true);
    check.outcome = checkPowerValues(in, lines);
    check.table = lines.takeTable();
    return check;
}

InputCheck::Outcome checkPowerValues(const PowerInput& in, common::CheckLines& lines, const SpeedPoint* table,
                                     bool stopped) {
    common::CheckedSpeed speeds[speedCount];
    for (int i = 0; i < speedCount; ++i) {
        SpeedPoint sp;
        setSpeed(in, i, sp);
        speeds[i].Fn = sp.Fn, speeds[i].value = sp.Vk, speeds[i].unit = "kn";
    }
    lines.text(LineVerdict::Inside,
               "IN against the ranges of application of the Holtrop and Mennen method\n"
               "(docs/applicability.md; L the waterline length, T the mean draught)\n\n");
    const bool physical = checkPhysical(in, lines);
    lines.text(LineVerdict::Inside, "\n");
    common::HullForm form = common::hullForm(in.L, in.B, in.T, in.CP);
    form.slenderness = common::slenderness(in.L, in.volume);
    const common::RangeCheck range = common::checkHullForm(form, speeds, speedCount, lines);
    SpeedPoint computed[speedCount];
    if (!table) {
        stopped = bool(computeSpeedTable(in, computed));
        table = computed;
    }
    const bool factorsInside = checkPropulsionFactors(table, stopped, lines);
    return !physical || range.notPhysical    ? InputCheck::NotPhysical
           : range.inside && factorsInside ? InputCheck::Inside
                                           : InputCheck::Outside;
}

}  // namespace dragwise
