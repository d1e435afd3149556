// "INM", the input file of turnwise: three free-form reads of 8, 8 and 6
// values. The one list of its values (common/input_list.h); docs/files.md
// describes each.
#pragma once

#include "common/input_list.h"
#include "navcalc/turnwise.h"

namespace turnwise {

using navcalc::turnwise::ManoeuvringInput;

// Supplies the struct type to each row, so a row names just its member; the macro is undefined
// after the table to keep it from files that include this one. The first column is the read a
// value belongs to, and the row order is the order of the file. The rules of K33, TE and AR are
// judged after the defaults: a K33 of 0 in the file has become 0.25 by then and passes as
// positive.
#define INM_VALUE(...) INPUT_VALUE(ManoeuvringInput, __VA_ARGS__)
// read, kind, member, name, unit, symbol, unit shown, rule
inline constexpr common::InputValue<ManoeuvringInput> inmValues[] = {
    INM_VALUE(1, Float, L, "L", "m", "L", "m", Positive),
    INM_VALUE(1, Float, B, "B", "m", "B", "m", Positive),
    INM_VALUE(1, Float, TF, "TF", "m", "TF", "m", Positive),
    INM_VALUE(1, Float, TA, "TA", "m", "TA", "m", Positive),
    INM_VALUE(1, Float, CB, "CB", "-", "CB", "", Coefficient),
    INM_VALUE(1, Float, LCG, "LCG", "% of L", "LCG", "%", LengthPosition),
    INM_VALUE(1, Float, AR, "AR", "fraction of L T", "AR", "", Positive),
    INM_VALUE(1, Integer, waterType, "waterType", "code", "waterType", "", Any),
    INM_VALUE(2, Float, XR, "XR", "% of L", "XR", "%", LengthPosition),
    INM_VALUE(2, Float, Vk, "Vk", "knots", "Vk", "kn", Positive),
    INM_VALUE(2, Float, K33, "K33", "fraction of L", "K33", "", Positive),
    INM_VALUE(2, Float, HT, "HT", "-", "H/T", "", DepthRatio),
    INM_VALUE(2, Float, TE, "TE", "s", "TE", "s", Positive),
    INM_VALUE(2, Float, ABOW, "ABOW", "fraction of L T", "ABOW", "", NonNegative),
    INM_VALUE(2, Integer, propellerCount, "propellerCount", "code", "propellers", "", PropellerCount),
    INM_VALUE(2, Integer, sternOrRudders, "sternOrRudders", "code", "sternOrRudders", "", Any),
    INM_VALUE(3, Float, delta, "delta", "degrees", "rudder angle", "deg", RudderAngle),
    INM_VALUE(3, Float, rho, "rho", "kg/m3", "rho", "kg/m3", WaterDensity),
    INM_VALUE(3, Float, nu, "nu", "m2/s", "nu", "m2/s", WaterViscosity),
    INM_VALUE(3, Integer, criteriaOption, "criteriaOption", "code", "criteriaOption", "", Any),
    INM_VALUE(3, Integer, turningOption, "turningOption", "code", "turningOption", "", Any),
    INM_VALUE(3, Integer, stateOption, "stateOption", "code", "stateOption", "", Any),
};
#undef INM_VALUE
static_assert(common::readsFit(inmValues), "a read of at most common::maxValuesPerRead values");
// T is the first derived member, so its offset marks where the values read from the file end. A
// new value needs its member before T and its row at the same place in the table, or the build
// stops here.
static_assert(common::coversInOrder(inmValues, offsetof(ManoeuvringInput, T)),
              "every member of ManoeuvringInput from L to stateOption, in the order of the file, once");

// The row count is taken from the table, so a new row also raises the number of values
// readManoeuvringInput demands.
inline constexpr common::InputList<ManoeuvringInput> inmList{"INM", inmValues, int(std::size(inmValues)),
                                                             common::groupValue};

}  // namespace turnwise
