/*
 * Computes the resistance factor in layers: the entry handles the file and the messages, one
 * overload parses the bytes, the other works on a finished record. Only an input error withholds a
 * factor; values that are not physical and an unknown ship type are reported beside it.
 */
#include "seacalc/exfact/hcexfact.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "common/f32.h"
#include "common/textout.h"
#include "common/units.h"
#include "seacalc/exfact/extfactor_record.h"
#include "seacalc/exfact/increments.h"

namespace seacalc {

using common::f32;

ExtFactorOutcome externalFactor(std::string_view tmpke, double speed, double resistance) {
    ExtFactorOutcome outcome;
    ExtFactorRecord record;
    if (!readExtFactorRecord(tmpke, record, outcome.error)) return outcome;
    return externalFactor(record, speed, resistance);
}

ExtFactorOutcome externalFactor(const ExtFactorRecord& record, double speed, double resistance) {
    ExtFactorOutcome outcome;
    outcome.ok = true;
    // The 64-bit arguments are rounded to single precision where they enter.
    const f32 v = speed, R0 = resistance;
    // The increments take knots, while the physical check below takes the speed in m/s.
    const f32 vk = v / common::units::knotEntry;
    outcome.notPhysical = common::notPhysical(physicalValues(record, v.stored(), R0.stored()));
    outcome.K = CEXRES(record, vk.stored(), R0.stored());
    int k;
    // Only the verdict counts here, k is not used further. Type 11.4 truncates from 11.9 to 11 and
    // passes; 11.5 gives 12 and the factor becomes NaN, with ok still true, so the entry stores
    // it.
    if (!shipTypeRow(record.type, k)) {
        outcome.K = std::numeric_limits<float>::quiet_NaN();
        char value[32];
        std::snprintf(value, sizeof value, "%.9g", record.type);
        outcome.notice = std::string("TMPke.txt conditions line 11: ship type ") + value +
                          " does not round to a type from 1 to 11; the factor is NaN";
    }
    return outcome;
}

// Both early returns come before the deletion and the store, so the file and result stay
// untouched. A failed deletion is only reported, and the factor is still stored.
void hcexfactEntry(double speed, double resistance, double* result) {
    std::string bytes, error;
    if (!common::readWholeFile("TMPke.txt", bytes, error)) {
        std::fprintf(stderr, "hcexfact: %s\n", error.c_str());
        return;
    }
    const ExtFactorOutcome outcome = externalFactor(bytes, speed, resistance);
    if (!outcome.ok) {
        std::fprintf(stderr, "hcexfact: %s\n", outcome.error.c_str());
        return;
    }
    // Read in full: each call needs a freshly written file.
    if (!common::deleteFile("TMPke.txt", error)) std::fprintf(stderr, "hcexfact: %s\n", error.c_str());
    for (const std::string& why : outcome.notPhysical)
        std::fprintf(stderr, "hcexfact: warning: not physical: %s\n", why.c_str());
    // The notice already explains its NaN, so the general message is left to other factors that
    // are not finite.
    if (!outcome.notice.empty()) std::fprintf(stderr, "hcexfact: %s\n", outcome.notice.c_str());
    else if (!std::isfinite(outcome.K))
        std::fprintf(stderr, "hcexfact: not finite: the factor is %s; %s\n", std::isnan(outcome.K) ? "NaN" : "infinite",
                     outcome.notPhysical.empty() ? "every value is physical"
                                                 : ("first value that is not physical: " + outcome.notPhysical.front()).c_str());
    *result = outcome.K;
}

}  // namespace seacalc
