// "IN", the input file of dragwise: four free-form reads of 10, 7, 7 and 4
// values. The one list of its values (common/input_list.h); docs/files.md
// describes each.
#pragma once

#include "common/input_list.h"
#include "dragwise/records.h"

namespace dragwise {

// Supplies PowerInput to each row, and is undefined after the table so that the short name does
// not reach including files. The rules follow how the values are used later: S and iE may be zero
// because completePowerInput() then estimates them, and V1 and dV need only be finite because the
// speeds formed from them are checked one by one.
#define IN_VALUE(...) INPUT_VALUE(PowerInput, __VA_ARGS__)
// read, kind, member, name, unit, symbol, unit shown, rule
inline constexpr common::InputValue<PowerInput> inValues[] = {
    IN_VALUE(1, Float, L, "L", "m", "L", "m", Positive),
    IN_VALUE(1, Float, B, "B", "m", "B", "m", Positive),
    IN_VALUE(1, Float, DB, "DB", "m", "DB", "m", NonNegative),
    IN_VALUE(1, Float, TF, "TF", "m", "TF", "m", Positive),
    IN_VALUE(1, Float, TA, "TA", "m", "TA", "m", Positive),
    IN_VALUE(1, Float, ADH, "ADH", "m2", "ADH", "m2", NonNegative),
    IN_VALUE(1, Float, CB, "CB", "-", "CB", "", Coefficient),
    IN_VALUE(1, Float, CM, "CM", "-", "CM", "", Coefficient),
    IN_VALUE(1, Float, CWP, "CWP", "-", "CWP", "", Coefficient),
    IN_VALUE(1, Float, margin, "margin", "fraction", "margin", "", DesignMargin),
    IN_VALUE(2, Float, XAPP, "XAPP", "fraction or m2", "XAPP", "", NonNegative),
    IN_VALUE(2, Float, BTO, "BTO", "m2", "BTO", "m2", NonNegative),
    IN_VALUE(2, Float, ABT, "ABT", "m2", "ABT", "m2", NonNegative),
    IN_VALUE(2, Float, hB, "hB", "m", "hB", "m", NonNegative),
    IN_VALUE(2, Float, AT, "AT", "m2", "AT", "m2", NonNegative),
    IN_VALUE(2, Float, Cstern, "Cstern", "-", "Cstern", "", SternShape),
    IN_VALUE(2, Integer, propType, "propType", "code", "propType", "", Any),
    IN_VALUE(3, Float, lcb, "lcb", "% of L", "lcb", "%", LengthPosition),
    IN_VALUE(3, Float, S, "S", "m2", "S", "m2", NonNegative),
    IN_VALUE(3, Float, iE, "iE", "degrees", "iE", "deg", NonNegative),
    IN_VALUE(3, Float, D, "D", "m", "D", "m", Positive),
    IN_VALUE(3, Float, AEA0, "AEA0", "-", "AE/A0", "", BladeAreaRatio),
    IN_VALUE(3, Float, PD, "PD", "-", "P/D", "", Positive),
    IN_VALUE(3, Integer, waterType, "waterType", "code", "waterType", "", Any),
    IN_VALUE(4, Float, V1, "V1", "knots", "V1", "kn", Finite),
    IN_VALUE(4, Float, dV, "dV", "knots", "dV", "kn", Finite),
    IN_VALUE(4, Float, rho, "rho", "kg/m3", "rho", "kg/m3", WaterDensity),
    IN_VALUE(4, Float, nu, "nu", "m2/s", "nu", "m2/s", WaterViscosity),
};
#undef IN_VALUE
// A row added to a read counts against this limit when compiling, not when a file is read.
static_assert(common::readsFit(inValues), "a read of at most common::maxValuesPerRead values");
// The offset of g marks the end of the members that are read; completePowerInput() sets g itself.
// A new input member goes before g, with its row at the matching place in the table, or the build
// stops here.
static_assert(common::coversInOrder(inValues, offsetof(PowerInput, g)),
              "every member of PowerInput from L to nu, in the order of the file, once");

// Reading and checking both work from this one object, so a new row reaches both, and the count
// follows the table through std::size.
inline constexpr common::InputList<PowerInput> inList{"IN", inValues, int(std::size(inValues)),
                                                      common::groupValue};

}  // namespace dragwise
