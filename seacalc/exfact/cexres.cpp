#include "seacalc/exfact/increments.h"

#include "common/f32.h"
#include "common/single.h"

namespace seacalc {

using common::f32;
using common::single;

// The increments are summed in this order and rounded once.
float CEXRES(const ExtFactorRecord& r, float vk, float R0) {
    const f32 dRf = OBRAST();
    const f32 dRwv = CWAWES(r, vk, R0);
    const f32 dRwd = CBETER(r, vk);
    const f32 dRsh = CMELKO(r, vk, R0);
    return single((dRf + R0 + dRwv + dRwd + dRsh) / R0);
}

}  // namespace seacalc
