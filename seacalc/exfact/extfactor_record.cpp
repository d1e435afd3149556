/*
 * Turns the bytes of the input into a record in three steps, lines, named members, derived
 * quantities, and lists the values to be judged as physical. Each step reads what the one before
 * wrote, so their order is fixed.
 */
#include "seacalc/exfact/extfactor_record.h"

#include "common/f32.h"
#include "common/single.h"
#include "seacalc/exfact/extfactor_list.h"

namespace seacalc {

using common::f32;
using common::single;

bool readExtFactorRecord(std::string_view bytes, ExtFactorRecord& r, std::string& error) {
    if (common::readInputValues(extFactorList, extFactorList.file, bytes, r, error) < common::valueCount(extFactorList))
        return false;
    takeNamedValues(r);
    deriveExtFactorQuantities(r);
    return true;
}

void takeNamedValues(ExtFactorRecord& r) { common::takeNamedInputValues(extFactorList, r); }

// T comes first because Am needs it: Tf 8.0, Ta 8.6, Cm 0.98 and B 20 give T 8.3 and Am 162.68. Ro
// 1.025 t/m3 gives rhowk 1025.
void deriveExtFactorQuantities(ExtFactorRecord& r) {
    const f32 Tf = r.Tf, Ta = r.Ta, Cm = r.Cm, B = r.B, Ro = r.Ro;
    r.T = single((Tf + Ta) / 2);
    const f32 T = r.T;
    r.Am = single(Cm * B * T);
    r.rhowk = single(1000.0 * Ro);
}

std::vector<common::PhysicalValue> physicalValues(const ExtFactorRecord& r, float v, float R0) {
    using common::Physical;
    return common::PhysicalValues<ExtFactorRecord>(extFactorList, r)
        .add({"speed (argument)", v, "m/s", Physical::Positive})
        .add({"R0 (argument)", R0, "", Physical::Positive})
        .through(extFactorList.size)
        .add({"h/T (T the mean draught)", single(f32(r.h) / f32(r.T)), "", Physical::DepthRatio})
        .rest();
}

}  // namespace seacalc
