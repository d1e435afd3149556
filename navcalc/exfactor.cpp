/*
 * Builds an external factor record from the lines of its file and computes the factor at a speed
 * and resistance. factor derives the quantities again on its own copy, while the verdict is taken
 * on the record as given.
 */
#include "navcalc/exfactor.h"

#include <cmath>

#include "navcalc_check.h"
#include "seacalc/exfact/extfactor_record.h"
#include "seacalc/exfact/hcexfact.h"

namespace navcalc::exfactor {

ExtFactorRecord recordFromLines(const float (&lines)[hullGroupLines + conditionsLines]) {
    ExtFactorRecord r{};
    for (int i = 0; i < hullGroupLines; ++i) r.hullGroup[i] = lines[i];
    for (int i = 0; i < conditionsLines; ++i) r.conditions[i] = lines[hullGroupLines + i];
    // Needs both line arrays filled; the derived quantities come last.
    seacalc::takeNamedValues(r);
    seacalc::deriveExtFactorQuantities(r);
    return r;
}

ExtFactorResult factor(const ExtFactorRecord& record, double speed, double resistance) {
    ExtFactorRecord r = record;
    seacalc::deriveExtFactorQuantities(r);
    const seacalc::ExtFactorOutcome outcome = seacalc::externalFactor(r, speed, resistance);
    ExtFactorResult result{outcome.K, outcome.notice, detail::extFactorVerdict(record, speed, false)};
    // An error already found is kept; the verdict does not receive the resistance, so it is tested
    // here.
    if (result.check.error.empty() && !std::isfinite(resistance))
        result.check = detail::inputError(detail::notFinite("R0", resistance));
    detail::noteNotFinite(result.check, {{"K", "", result.K}});
    return result;
}

}  // namespace navcalc::exfactor
