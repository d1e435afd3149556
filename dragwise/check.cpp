/*
 * Judges one PowerInput by three tests and folds them into one outcome: the physical validity of
 * its values, the hull form and speeds against the ranges, and the propulsion factors over the
 * speed table. checkPowerInput() parses the bytes and hands the result to checkPowerValues(),
 * which also accepts a table computed earlier. The tests write to one shared CheckLines as they
 * go, so the order of the calls is the order of the text.
 */
#include "dragwise/check.h"

#include <algorithm>

#include "dragwise/in_list.h"
#include "dragwise/input.h"
#include "dragwise/speedtable.h"

namespace dragwise {

namespace {

using common::Physical;

using common::CheckLines;
using common::LineVerdict;

// w, t, etaH and etaR over the eight speeds against the values ships have.
bool checkPropulsionFactors(const SpeedPoint* table, bool stopped, CheckLines& lines) {
    lines.text(LineVerdict::Inside,
               "\nPropulsion factors over the eight speeds (Holtrop and Mennen) against the values ships have\n");
    // Returning true here leaves the outcome to the other two tests, as there are no factors to
    // judge.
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
        // checkFactor() stands to the left of && so that it runs for each factor; with the
        // operands swapped, the first factor outside would suppress the lines of those after it.
        inside = common::checkFactor(*range, lo, hi, lines).inside && inside;
    }
    return inside;
}

// The speed of the table at index i with the rule of a speed.
common::PhysicalValue tableSpeed(const PowerInput& in, int i) {
    SpeedPoint sp;
    setSpeed(in, i, sp);
    // V1 and dV need only be finite in inValues, so the sign is judged here, on the resulting
    // speed. The name counts speeds from 1 and increments from 0: i = 2 gives "speed 3 of the
    // table (V1 + 2 dV)".
    return {"speed " + std::to_string(i + 1) + " of the table (V1 + " + std::to_string(i) + " dV)", sp.Vk, "kn",
            Physical::Positive};
}

common::PhysicalValue prismatic(const PowerInput& in) {
    return {"CP = CB / CM", in.CP, "", Physical::Coefficient};
}

// Whether every value keeps its rule, without naming any.
bool everyValuePhysical(const PowerInput& in) {
    // Covers the same values as physicalValues(): the list, CP and the eight speeds. A value added
    // there must be added here too, or the quiet check and the listed one could disagree.
    if (!common::everyInputValuePhysical(inList, in) || common::isNotPhysical(in.CP, Physical::Coefficient))
        return false;
    for (int i = 0; i < speedCount; ++i) {
        SpeedPoint sp;
        setSpeed(in, i, sp);
        if (common::isNotPhysical(sp.Vk, Physical::Positive)) return false;
    }
    return true;
}

// The values no ship has, under their heading; whether every value is physical.
bool checkPhysical(const PowerInput& in, CheckLines& lines) {
    // The shortcut needs both conditions: with one bad value the section is still produced, even
    // when Inside lines are not wanted.
    if (!lines.wanted(LineVerdict::Inside) && everyValuePhysical(in)) return true;
    return common::physicalSection(physicalValues(in), lines, "Physical validity", "");
}

}  // namespace

std::vector<common::PhysicalValue> physicalValues(const PowerInput& in) {
    // CP, formed from CB and CM, after the form coefficients; the eight
    // speeds after the values that make them.
    constexpr size_t afterCWP = common::indexOf(inValues, "CWP"), afterDV = common::indexOf(inValues, "dV");
    common::PhysicalValues<PowerInput> v(inList, in);
    // CP lands between CWP and margin, the speeds between dV and rho, and rest() ends the list.
    v.through(afterCWP).add(prismatic(in)).through(afterDV);
    for (int i = 0; i < speedCount; ++i) v.add(tableSpeed(in, i));
    return v.rest();
}

InputCheck checkPowerInput(std::string_view inBytes) {
    InputCheck check;
    PowerInput in;
    // On a read error the outcome keeps its default, InputError, and the table stays empty.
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
    // Declared outside the if because table may point to it until the factors are checked. When
    // the caller gives no table, the stopped argument is replaced by the result of
    // computeSpeedTable().
    SpeedPoint computed[speedCount];
    if (!table) {
        stopped = bool(computeSpeedTable(in, computed));
        table = computed;
    }
    const bool factorsInside = checkPropulsionFactors(table, stopped, lines);
    // NotPhysical outranks the rest, whichever of the two tests found it; Inside needs both the
    // ranges and the factors to hold.
    return !physical || range.notPhysical    ? InputCheck::NotPhysical
           : range.inside && factorsInside ? InputCheck::Inside
                                           : InputCheck::Outside;
}

}  // namespace dragwise
