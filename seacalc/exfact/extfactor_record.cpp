/*
 * Turns the bytes of the external-factor file into a record and lists which of its values need a
 * physical test. Reading runs in three steps that build on each other: the lines fill two raw
 * arrays, named values are copied out of them, and the mean draught, midship area and water
 * density in kg/m3 are formed from those. Code that changes the arrays or the named values
 * afterwards must repeat the later steps.
 */
#include "seacalc/exfact/extfactor_record.h"

#include "common/freeform.h"
#include "common/single.h"

namespace seacalc {

using common::single;

// One reader runs through both groups, so its position carries over from the hull lines to the
// conditions. On failure the record is partly filled and nothing is derived, so callers must not
// use it.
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
    // T comes first because Am uses its rounded value. Draughts of 8.0 and 8.6 m give 8.3 m.
    r.T = single((double(r.Tf) + r.Ta) / 2);
    r.Am = single(double(r.Cm) * r.B * r.T);
    r.rhowk = single(1000.0 * r.Ro);
}

std::vector<common::PhysicalValue> physicalValues(const ExtFactorRecord& r, float v, float R0) {
    using common::Physical;
    auto hull = [](const char* name, int line) {
        return std::string(name) + " (TMPke.txt hull line " + std::to_string(line) + ")";
    };
    auto cond = [](const char* name, int line) {
        return std::string(name) + " (TMPke.txt conditions line " + std::to_string(line) + ")";
    };
    // The sea state, heading, wind direction and ship type have no entry; checkExtFactorRecord
    // compares them with its ranges instead.
    return {
        {"speed (argument)", v, "m/s", Physical::Positive},
        {"R0 (argument)", R0, "", Physical::Positive},
        {hull("L", 2), r.L, "m", Physical::Positive},
        {hull("B", 3), r.B, "m", Physical::Positive},
        {hull("Tf", 4), r.Tf, "m", Physical::Positive},
        {hull("Ta", 5), r.Ta, "m", Physical::Positive},
        {hull("S", 7), r.S, "m2", Physical::Positive},
        {hull("Cb", 9), r.Cb, "", Physical::Coefficient},
        {hull("Cm", 12), r.Cm, "", Physical::Coefficient},
        {hull("Ro", 17), r.Ro, "t/m3", Physical::WaterDensityTonnes},
        {cond("Uw", 4), r.Uw, "m/s", Physical::NonNegative},
        {cond("z1", 6), r.z1, "m", Physical::NonNegative},
        {cond("z2", 8), r.z2, "m", Physical::NonNegative},
        {cond("h", 9), r.h, "m", Physical::Positive},
        {"h/T (T the mean draught)", common::single(double(r.h) / r.T), "", Physical::DepthRatio},
    };
}

}  // namespace seacalc
