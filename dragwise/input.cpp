/*
 * Turns the bytes of the input into a complete PowerInput, reading the listed values and then
 * filling in the rest in place. The order of completion matters: the estimates of S and iE use T,
 * CP, volume and LR, so deriveHullQuantities() must run before them.
 */
#include "dragwise/input.h"

#include <cmath>

#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"
#include "dragwise/in_list.h"

namespace dragwise {

using common::f32;
using common::single;

bool readPowerInput(std::string_view inBytes, PowerInput& in, std::string& error) {
    // A count short of the full list is a failed read, and nothing is derived from it.
    if (common::readInputValues(inList, inList.file, inBytes, in, error) < common::valueCount(inList)) return false;
    completePowerInput(in);
    return true;
}

void completePowerInput(PowerInput& in) {
    in.g = common::units::gStandard;
    deriveHullQuantities(in);
    // The comparison is strict: 0.1 is kept, while 0 or 0.05 is replaced by the estimate.
    if (in.S < 0.1f) in.S = estimateWettedSurface(in);
    if (in.iE < 0.001f) in.iE = estimateEntranceAngle(in);
}

void deriveHullQuantities(PowerInput& in) {
    const f32 L = in.L, B = in.B, CB = in.CB, CM = in.CM, lcb = in.lcb, TF = in.TF, TA = in.TA;
    in.T = single((TF + TA) * 0.5);
    in.CP = single(CB / CM);
    const f32 T = in.T;
    in.volume = single(B * L * T * CB);
    const f32 CP = in.CP;
    // With lcb = 0 the last term vanishes, so CP = 0.6 gives LR = 0.4 L.
    in.LR = single(L * (1 - CP + 0.06f * CP * lcb / (4 * CP - 1)));
}

float estimateWettedSurface(const PowerInput& in) {
    const f32 L = in.L, B = in.B, T = in.T, CB = in.CB, CM = in.CM, CWP = in.CWP, ABT = in.ABT;
    return single(L * (2 * T + B) * std::sqrt(CM) *
                       (0.453f + 0.4425f * CB - 0.2862f * CM - 0.003467f * B / T + 0.3696f * CWP) +
                  2.38f * ABT / CB);
}

float estimateEntranceAngle(const PowerInput& in) {
    const f32 L = in.L, B = in.B, CWP = in.CWP, CP = in.CP, lcb = in.lcb, LR = in.LR, V = in.volume;
    const f32 E = common::pow(L / B, 0.80856f) * common::pow(1 - CWP, 0.30484f) *
                  common::pow(1 - CP - 0.0225f * lcb, 0.6367f) * common::pow(LR / B, 0.34574f) *
                  common::pow(100 * V / (L * L * L), 0.16302f);
    // E = 0 gives 90 degrees; a growing E brings the angle down towards 1.
    return single(1 + 89 * std::exp(-E));
}

}  // namespace dragwise
