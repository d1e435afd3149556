/*
 * Runs the dragwise power calculation on a copy of the caller's values and returns table, verdict
 * and errors in one result. power completes the input, computes the table from it, has the values
 * judged as the caller gave them, and last searches the table for numbers that are not finite.
 * That search adds to the check, so the verdict must be stored before it.
 */
#include "navcalc/dragwise.h"

#include <cmath>

#include "dragwise/input.h"
#include "dragwise/speedtable.h"
#include "navcalc_check.h"

namespace navcalc::dragwise {

namespace {

// The quantities of a speed, as the results name them.
constexpr std::pair<const char*, float SpeedPoint::*> speedQuantities[] = {
    {"Vk", &SpeedPoint::Vk},     {"V", &SpeedPoint::V},       {"Fn", &SpeedPoint::Fn},
    {"SLRATIO", &SpeedPoint::SLRATIO}, {"CF", &SpeedPoint::CF}, {"onePlusK1", &SpeedPoint::onePlusK1},
    {"RF", &SpeedPoint::RF},     {"k1RF", &SpeedPoint::k1RF}, {"RW", &SpeedPoint::RW},
    {"RB", &SpeedPoint::RB},     {"RTR", &SpeedPoint::RTR},   {"CA", &SpeedPoint::CA},
    {"RA", &SpeedPoint::RA},     {"RAIR", &SpeedPoint::RAIR}, {"CR", &SpeedPoint::CR},
    {"RAPP", &SpeedPoint::RAPP}, {"RT", &SpeedPoint::RT},     {"PE", &SpeedPoint::PE},
    {"w", &SpeedPoint::w},       {"t", &SpeedPoint::t},       {"etaRR", &SpeedPoint::etaRR},
    {"etaH", &SpeedPoint::etaH}, {"REQTHR", &SpeedPoint::REQTHR}};

}  // namespace

PowerInput completeInput(const PowerInput& values) {
    // completePowerInput works in place; the copy keeps the caller's values as given.
    PowerInput in = values;
    ::dragwise::completePowerInput(in);
    return in;
}

PowerResult power(const PowerInput& values) {
    PowerResult result;
    result.input = completeInput(values);
    result.stop = ::dragwise::computeSpeedTable(result.input, result.table, &result.stopSpeed);
    // The verdict alone: the table is the check function's.
    result.check = detail::powerVerdict(values, &result, false);
    std::vector<common::NamedResult> named;
    // One entry for each bad quantity at each speed: a NaN PE at 12 knots becomes PE, "12.000 kn",
    // nan.
    for (const SpeedPoint& p : result.table)
        for (const auto& [name, field] : speedQuantities)
            if (!std::isfinite(p.*field)) named.push_back({name, detail::speedLabel(p.Vk, "kn"), p.*field});
    detail::noteNotFinite(result.check, named);
    return result;
}

}  // namespace navcalc::dragwise
