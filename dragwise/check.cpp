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

std::string speedLabel(const SpeedPoint& sp) {
    char label[64];
    std::snprintf(label, sizeof label, "%.3f kn", double(sp.Vk));
    return label;
}

// w, t, etaH and etaR over the eight speeds against the values ships have;
// the run computes them with the resistance, so the table is computed here.
bool checkPropulsionFactors(const PowerInput& in, std::string& text) {
    text += "\nPropulsion factors over the eight speeds (Holtrop and Mennen) against the values ships have\n";
    SpeedPoint table[speedCount];
    if (computeSpeedTable(in, table)) {
        text += "  not computed: the run stops on the square root of a negative number (see a run's message)\n";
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
        for (const SpeedPoint& sp : table) {
            lo = std::min(lo, sp.*member);
            hi = std::max(hi, sp.*member);
        }
        const common::RangeCheck check = common::checkFactor(*range, lo, hi);
        text += check.text;
        inside = inside && check.inside;
    }
    return inside;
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
    common::CheckedSpeed speeds[speedCount];
    for (int i = 0; i < speedCount; ++i) {
        SpeedPoint sp;
        setSpeed(in, i, sp);
        speeds[i] = {speedLabel(sp), sp.Fn};
    }
    const std::vector<std::string> faults = common::notPhysical(physicalValues(in));
    std::string physical = "Physical validity: ";
    if (faults.empty()) physical += "every value is physical\n";
    else {
        physical += "not physical\n";
        for (const std::string& f : faults) physical += "  " + f + "\n";
    }
    common::HullForm form = common::hullForm(in.L, in.B, in.T, in.CP);
    form.slenderness = common::slenderness(in.L, in.volume);
    const common::RangeCheck range = common::checkHullForm(form, speeds, speedCount);
    check.table = "IN against the ranges of application of the Holtrop and Mennen method\n"
                  "(docs/applicability.md; L the waterline length, T the mean draught)\n\n" +
                  physical + "\n" + range.text;
    const bool factorsInside = checkPropulsionFactors(in, check.table);
    check.outcome = !faults.empty() || range.notPhysical ? InputCheck::NotPhysical
                    : range.inside && factorsInside      ? InputCheck::Inside
                                                         : InputCheck::Outside;
    return check;
}

}  // namespace dragwise
