// "TMPke.txt", the record of hcexfact: 45 values one a line, a hull group of
// 30 lines (lines 2 to 23 the 22 values of the hull record, nothing
// rescaled) and a conditions group of 15 lines, kept line by line; the
// values the factor uses are copied from their lines to the named members.
// The one list of its values (common/input_list.h): reads 1 to 30 are the
// hull lines, 31 to 45 the conditions lines 1 to 15; docs/files.md describes
// each.
#pragma once

#include "common/input_list.h"
#include "navcalc/exfactor.h"

namespace seacalc {

using navcalc::exfactor::ExtFactorRecord;

// read, kind, line, named member, name, unit, symbol, unit shown, rule
inline constexpr common::InputValue<ExtFactorRecord> extFactorValues[] = {
    INPUT_VALUE(ExtFactorRecord, 1, Float, hullGroup[0], "hull1", "unused", "hull1", "", Any),
    INPUT_NAMED(ExtFactorRecord, 2, Float, hullGroup[1], L, "L", "m", "L", "m", Positive),
    INPUT_NAMED(ExtFactorRecord, 3, Float, hullGroup[2], B, "B", "m", "B", "m", Positive),
    INPUT_NAMED(ExtFactorRecord, 4, Float, hullGroup[3], Tf, "Tf", "m", "Tf", "m", Positive),
    INPUT_NAMED(ExtFactorRecord, 5, Float, hullGroup[4], Ta, "Ta", "m", "Ta", "m", Positive),
    INPUT_VALUE(ExtFactorRecord, 6, Float, hullGroup[5], "V", "m3", "V", "m3", Any),
    INPUT_NAMED(ExtFactorRecord, 7, Float, hullGroup[6], S, "S", "m2", "S", "m2", Positive),
    INPUT_VALUE(ExtFactorRecord, 8, Float, hullGroup[7], "lcb", "% of L", "lcb", "% of L", Any),
    INPUT_NAMED(ExtFactorRecord, 9, Float, hullGroup[8], Cb, "Cb", "-", "Cb", "", Coefficient),
    INPUT_VALUE(ExtFactorRecord, 10, Float, hullGroup[9], "Cp", "-", "Cp", "", Any),
    INPUT_VALUE(ExtFactorRecord, 11, Float, hullGroup[10], "Cwp", "-", "Cwp", "", Any),
    INPUT_NAMED(ExtFactorRecord, 12, Float, hullGroup[11], Cm, "Cm", "-", "Cm", "", Coefficient),
    INPUT_VALUE(ExtFactorRecord, 13, Float, hullGroup[12], "Abt", "m2", "Abt", "m2", Any),
    INPUT_VALUE(ExtFactorRecord, 14, Float, hullGroup[13], "At", "m2", "At", "m2", Any),
    INPUT_VALUE(ExtFactorRecord, 15, Float, hullGroup[14], "hb", "m", "hb", "m", Any),
    INPUT_VALUE(ExtFactorRecord, 16, Float, hullGroup[15], "hull16", "unused", "hull16", "", Any),
    INPUT_NAMED(ExtFactorRecord, 17, Float, hullGroup[16], Ro, "Ro", "t/m3", "Ro", "t/m3", WaterDensityTonnes),
    INPUT_NAMED(ExtFactorRecord, 18, Float, hullGroup[17], Nu, "Nu", "1e-6 m2/s", "Nu", "1e-6 m2/s", Finite),
    INPUT_VALUE(ExtFactorRecord, 19, Float, hullGroup[18], "Cstrn", "-", "Cstrn", "", Any),
    INPUT_VALUE(ExtFactorRecord, 20, Float, hullGroup[19], "Np", "-", "Np", "", Any),
    INPUT_VALUE(ExtFactorRecord, 21, Float, hullGroup[20], "Ke", "-", "Ke", "", Any),
    INPUT_NAMED(ExtFactorRecord, 22, Float, hullGroup[21], Ks, "Ks", "micrometres", "Ks", "micrometres", Finite),
    INPUT_VALUE(ExtFactorRecord, 23, Float, hullGroup[22], "hull23", "unused", "hull23", "", Any),
    INPUT_VALUE(ExtFactorRecord, 24, Float, hullGroup[23], "hull24", "unused", "hull24", "", Any),
    INPUT_VALUE(ExtFactorRecord, 25, Float, hullGroup[24], "hull25", "unused", "hull25", "", Any),
    INPUT_VALUE(ExtFactorRecord, 26, Float, hullGroup[25], "hull26", "unused", "hull26", "", Any),
    INPUT_VALUE(ExtFactorRecord, 27, Float, hullGroup[26], "hull27", "unused", "hull27", "", Any),
    INPUT_VALUE(ExtFactorRecord, 28, Float, hullGroup[27], "hull28", "unused", "hull28", "", Any),
    INPUT_VALUE(ExtFactorRecord, 29, Float, hullGroup[28], "hull29", "unused", "hull29", "", Any),
    INPUT_VALUE(ExtFactorRecord, 30, Float, hullGroup[29], "hull30", "unused", "hull30", "", Any),
    INPUT_NAMED(ExtFactorRecord, 31, Float, conditions[0], fouling, "fouling", "-", "fouling", "", Finite),
    INPUT_NAMED(ExtFactorRecord, 32, Float, conditions[1], hw, "hw", "-", "hw", "", Finite),
    INPUT_NAMED(ExtFactorRecord, 33, Float, conditions[2], mu, "mu", "degrees", "mu", "deg", Finite),
    INPUT_NAMED(ExtFactorRecord, 34, Float, conditions[3], Uw, "Uw", "m/s", "Uw", "m/s", NonNegative),
    INPUT_NAMED(ExtFactorRecord, 35, Float, conditions[4], psi, "psi", "degrees", "psi", "deg", Finite),
    INPUT_NAMED(ExtFactorRecord, 36, Float, conditions[5], z1, "z1", "m", "z1", "m", NonNegative),
    INPUT_NAMED(ExtFactorRecord, 37, Float, conditions[6], rhoa, "rhoa", "kg/m3", "rhoa", "kg/m3", NonNegative),
    INPUT_NAMED(ExtFactorRecord, 38, Float, conditions[7], z2, "z2", "m", "z2", "m", NonNegative),
    INPUT_NAMED(ExtFactorRecord, 39, Float, conditions[8], h, "h", "m", "h", "m", Positive),
    INPUT_VALUE(ExtFactorRecord, 40, Float, conditions[9], "cond10", "unused", "cond10", "", Any),
    INPUT_NAMED(ExtFactorRecord, 41, Float, conditions[10], type, "type", "-", "type", "", Finite),
    INPUT_VALUE(ExtFactorRecord, 42, Float, conditions[11], "cond12", "unused", "cond12", "", Any),
    INPUT_VALUE(ExtFactorRecord, 43, Float, conditions[12], "cond13", "unused", "cond13", "", Any),
    INPUT_VALUE(ExtFactorRecord, 44, Float, conditions[13], "cond14", "unused", "cond14", "", Any),
    INPUT_VALUE(ExtFactorRecord, 45, Float, conditions[14], "cond15", "unused", "cond15", "", Any),
};
// Holds at compile time for the whole table. Each entry above has a read number of its own, 1 to
// 45, and is one Float, so a read here takes a single value. An entry given the number of its
// neighbour would join that read and count towards the limit, and its line text would change too,
// since the number is also what the line is worked out from.
static_assert(common::readsFit(extFactorValues), "a read of at most common::maxValuesPerRead values");
// Ties the table to the layout of the record: the entries must fill the two line arrays,
// hullGroup[0] to hullGroup[29] and then conditions[0] to conditions[14], up to the offset of L,
// the first member behind them. With four-byte floats that is 45 * 4 = 180 bytes. An entry
// dropped, doubled or moved, or a member put between the arrays and L, stops the build here
// instead of shifting values to wrong lines at run time. The unused lines need their entries for
// the same reason: without them the later values would move up.
static_assert(common::coversInOrder(extFactorValues, offsetof(ExtFactorRecord, L)),
              "every line of the hull group and the conditions group, in order, once");

inline std::string extFactorLine(const char* symbol, int read, int) {
    const int hullLines = navcalc::exfactor::hullGroupLines;
    return std::string(symbol) + (read <= hullLines ? " (TMPke.txt hull line " + std::to_string(read)
                                                    : " (TMPke.txt conditions line " + std::to_string(read - hullLines)) +
           ")";
}
// Binds the file name, the table, its length and the line text into the one object that reading,
// copying to the named members and the physical check all take, so the three cannot disagree on
// which line holds which value. The length, 45, follows the table by itself; the file name does
// not, as extFactorLine spells it out again and must change with it.
inline constexpr common::InputList<ExtFactorRecord> extFactorList{"TMPke.txt", extFactorValues,
                                                                  int(std::size(extFactorValues)), extFactorLine};

}  // namespace seacalc
