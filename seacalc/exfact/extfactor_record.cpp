#include "seacalc/exfact/extfactor_record.h"

#include "common/freeform.h"

namespace seacalc {

bool readExtFactorRecord(std::string_view bytes, ExtFactorRecord& r, std::string& error) {
    common::FreeFormReader reader("TMPke.txt", bytes, hullGroupLines + conditionsLines);
    for (float* value = r.hullGroup; value != r.hullGroup + hullGroupLines; ++value)
        if (!reader.readOne(*value)) {
            error = reader.error();
            return false;
        }
    for (float* value = r.conditions; value != r.conditions + conditionsLines; ++value)
        if (!reader.readOne(*value)) {
            error = reader.error();
            return false;
        }
    takeNamedValues(r);
    deriveExtFactorQuantities(r);
    return true;
}

void takeNamedValues(ExtFactorRecord& r) {
    auto hull = [&r](int line) { return r.hullGroup[line - 1]; };
    auto cond = [&r](int line) { return r.conditions[line - 1]; };
    r.L = hull(2);
    r.B = hull(3);
    r.Tf = hull(4);
    r.Ta = hull(5);
    r.S = hull(7);
    r.Cb = hull(9);
    r.Cm = hull(12);
    r.Ro = hull(17);
    r.Nu = hull(18);
    r.Ks = hull(22);

    r.fouling = cond(1);
    r.hw = cond(2);
    r.mu = cond(3);
    r.Uw = cond(4);
    r.psi = cond(5);
    r.z1 = cond(6);
    r.rhoa = cond(7);
    r.z2 = cond(8);
    r.h = cond(9);
    r.type = cond(11);
}

void deriveExtFactorQuantities(ExtFactorRecord& r) {
    r.T = static_cast<float>((double(r.Tf) + r.Ta) / 2);
    r.Am = static_cast<float>(double(r.Cm) * r.B * r.T);
    r.rhowk = static_cast<float>(1000.0 * r.Ro);
}

}  // namespace seacalc
