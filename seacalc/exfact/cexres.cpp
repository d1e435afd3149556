#include "seacalc/exfact/increments.h"

#include "common/single.h"

namespace seacalc {

using common::single;

// The increments are summed in this order and rounded once.
float CEXRES(const ExtFactorRecord& r, float vk, float R0) {
    const float dRf = OBRAST();
    const float dRwv = CWAWES(r, vk, R0);
    const float dRwd = CBETER(r, vk);
    const float dRsh = CMELKO(r, vk, R0);
    return single((double(dRf) + R0 + dRwv + dRwd + dRsh) / R0);
}

}  // namespace seacalc
