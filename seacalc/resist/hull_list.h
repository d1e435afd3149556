// "TMP.txt", the hull record of hcresist: 22 values, one a line, each read
// in 64 bits and narrowed; the kinematic viscosity, given in 1e-6 m2/s, is
// divided by 1 000 000 before it is narrowed. The one list of its values
// (common/input_list.h); docs/files.md describes each.
#pragma once

#include "common/input_list.h"
#include "navcalc/resistance.h"

namespace seacalc {

using navcalc::resistance::HullRecord;

#define TMP_VALUE(...) INPUT_VALUE(HullRecord, __VA_ARGS__)
// line, kind, member, name, unit, symbol, unit shown, rule
inline constexpr common::InputValue<HullRecord> hullValues[] = {
    TMP_VALUE(1, Real64, L, "L", "m", "L", "m", Positive),
    TMP_VALUE(2, Real64, B, "B", "m", "B", "m", Positive),
    TMP_VALUE(3, Real64, Tf, "Tf", "m", "Tf", "m", Positive),
    TMP_VALUE(4, Real64, Ta, "Ta", "m", "Ta", "m", Positive),
    TMP_VALUE(5, Real64, V, "V", "m3", "V", "m3", Finite),
    TMP_VALUE(6, Real64, S, "S", "m2", "S", "m2", Finite),
    TMP_VALUE(7, Real64, lcb, "lcb", "% of L", "lcb", "%", LengthPosition),
    TMP_VALUE(8, Real64, Cb, "Cb", "-", "Cb", "", Coefficient),
    TMP_VALUE(9, Real64, Cp, "Cp", "-", "Cp", "", Finite),
    TMP_VALUE(10, Real64, Cwp, "Cwp", "-", "Cwp", "", Coefficient),
    TMP_VALUE(11, Real64, Cm, "Cm", "-", "Cm", "", Coefficient),
    TMP_VALUE(12, Real64, Abt, "Abt", "m2", "Abt", "m2", NonNegative),
    TMP_VALUE(13, Real64, At, "At", "m2", "At", "m2", NonNegative),
    TMP_VALUE(14, Real64, hb, "hb", "m", "hb", "m", NonNegative),
    TMP_VALUE(15, Real64, line15, "line15", "unused", "line15", "", Any),
    TMP_VALUE(16, Real64, Ro, "Ro", "t/m3", "Ro", "t/m3", WaterDensityTonnes),
    INPUT_SCALED(HullRecord, 17, Real64, Nu, "Nu", "1e-6 m2/s", "Nu", "m2/s", WaterViscosity, 1000000.0),
    TMP_VALUE(18, Real64, Cstrn, "Cstrn", "-", "Cstrn", "", SternShape),
    TMP_VALUE(19, Real64, Np, "Np", "-", "Np", "", PropellerCount),
    TMP_VALUE(20, Real64, Ke, "Ke", "-", "Ke", "", Positive),
    TMP_VALUE(21, Real64, Ks, "Ks", "micrometres", "Ks", "micrometres", Finite),
    TMP_VALUE(22, Real64, line22, "line22", "unused", "line22", "", Any),
};
#undef TMP_VALUE
static_assert(common::readsFit(hullValues), "a read of at most common::maxValuesPerRead values");
static_assert(common::coversInOrder(hullValues, sizeof(HullRecord)),
              "every member of HullRecord, in the order of the file, once");
static_assert(std::size(hullValues) == navcalc::resistance::hullRecordValues);

inline std::string hullLine(const char* symbol, int line, int) {
    return std::string(symbol) + " (TMP.txt line " + std::to_string(line) + ")";
}
inline constexpr common::InputList<HullRecord> hullList{"TMP.txt", hullValues, int(std::size(hullValues)), hullLine};

}  // namespace seacalc
