#include "dragwise/check.h"

#include <algorithm>
#include <cstdio>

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

// The values no ship has, under their heading; whether every value is physical.
bool checkPhysical(const PowerInput& in, CheckLines& lines) {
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
    std::vector<common::PhysicalValue> v = {
        {position("L", 1, 1), in.L, "m", Physical::Positive},
        {position("B", 1, 2), in.B, "m", Physical::Positive},
        {position("DB", 1, 3), in.DB, "m", Physical::NonNegative},
        {position("TF", 1, 4), in.TF, "m", Physical::Positive},
        {position("TA", 1, 5), in.TA, "m", Physical::Positive},
        {position("ADH", 1, 6), in.ADH, "m2", Physical::NonNegative},
        {position("CB", 1, 7), in.CB, "", Physical::Coefficient},
        {position("CM", 1, 8), in.CM, "", Physical::Coefficient},
        {position("CWP", 1, 9), in.CWP, "", Physical::Coefficient},
        {"CP = CB / CM", in.CP, "", Physical::Coefficient},
        {position("XAPP", 2, 1), in.XAPP, "", Physical::NonNegative},
        {position("BTO", 2, 2), in.BTO, "m2", Physical::NonNegative},
        {position("ABT", 2, 3), in.ABT, "m2", Physical::NonNegative},
        {position("hB", 2, 4), in.hB, "m", Physical::NonNegative},
        {position("AT", 2, 5), in.AT, "m2", Physical::NonNegative},
        {position("S", 3, 2), in.S, "m2", Physical::NonNegative},
        {position("iE", 3, 3), in.iE, "deg", Physical::NonNegative},
        {position("D", 3, 4), in.D, "m", Physical::Positive},
        {position("AE/A0", 3, 5), in.AEA0, "", Physical::BladeAreaRatio},
        {position("P/D", 3, 6), in.PD, "", Physical::Positive},
    };
    for (int i = 0; i < speedCount; ++i) {
        SpeedPoint sp;
        setSpeed(in, i, sp);
        v.push_back({"speed " + std::to_string(i + 1) + " of the table (V1 + " + std::to_string(i) + " dV)", sp.Vk,
                     "kn", Physical::Positive});
    }
    v.push_back({position("rho", 4, 3), in.rho, "kg/m3", Physical::WaterDensity});
    v.push_back({position("nu", 4, 4), in.nu, "m2/s", Physical::WaterViscosity});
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
        speeds[i].Fn = sp.Fn, speeds[i].value = double(sp.Vk), speeds[i].unit = "kn";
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
