/*
 * Reads the values in four groups, derives the hull quantities, then estimates a wetted surface or
 * entrance angle that was left near zero. The order matters: the estimates use T, CP, the volume
 * and LR, and work on these as already rounded to float.
 */
#include "dragwise/input.h"

#include <cmath>

#include "common/freeform.h"
#include "common/units.h"

namespace dragwise {

bool readPowerInput(std::string_view inBytes, PowerInput& in, std::string& error) {
    common::FreeFormReader reader("IN", inBytes, 28);
    // The && stops at the first group that fails, so nothing is derived from a partly filled
    // record.
    const bool ok =
        reader.read({in.L, in.B, in.DB, in.TF, in.TA, in.ADH, in.CB, in.CM, in.CWP, in.margin}) &&
        reader.read({in.XAPP, in.BTO, in.ABT, in.hB, in.AT, in.Cstern, in.propType}) &&
        reader.read({in.lcb, in.S, in.iE, in.D, in.AEA0, in.PD, in.waterType}) &&
        reader.read({in.V1, in.dV, in.rho, in.nu});
    if (!ok) {
        error = reader.error();
        return false;
    }
    completePowerInput(in);
    return true;
}

void completePowerInput(PowerInput& in) {
    in.g = common::units::gStandard;
    deriveHullQuantities(in);
    if (in.S < 0.1f) in.S = estimateWettedSurface(in);
    if (in.iE < 0.001f) in.iE = estimateEntranceAngle(in);
}

void deriveHullQuantities(PowerInput& in) {
    const double L = in.L, B = in.B, CB = in.CB, lcb = in.lcb;
    in.T = static_cast<float>((double(in.TF) + in.TA) * 0.5);
    in.CP = static_cast<float>(CB / in.CM);
    in.volume = static_cast<float>(B * L * in.T * CB);
    // Read back after rounding to float, so LR rests on the stored CP and not on the unrounded
    // quotient.
    const double CP = in.CP;
    in.LR = static_cast<float>(L * (1 - CP + 0.06f * CP * lcb / (4 * CP - 1)));
}

float estimateWettedSurface(const PowerInput& in) {
    const double L = in.L, B = in.B, T = in.T, CB = in.CB, CM = in.CM, CWP = in.CWP, ABT = in.ABT;
    return static_cast<float>(L * (2 * T + B) * std::sqrt(CM) *
                                  (0.453f + 0.4425f * CB - 0.2862f * CM - 0.003467f * B / T + 0.3696f * CWP) +
                              2.38f * ABT / CB);
}

float estimateEntranceAngle(const PowerInput& in) {
    const double L = in.L, B = in.B, CWP = in.CWP, CP = in.CP, lcb = in.lcb, LR = in.LR, V = in.volume;
    // The exponents are floats widened to double; plain double literals would change the last
    // digits.
    const float E = static_cast<float>(std::pow(L / B, double(0.80856f)) * std::pow(1 - CWP, double(0.30484f)) *
                                       std::pow(1 - CP - 0.0225f * lcb, double(0.6367f)) *
                                       std::pow(LR / B, double(0.34574f)) *
                                       std::pow(100 * V / (L * L * L), double(0.16302f)));
    // E = 0 gives 1 + 89 = 90 degrees, and a large E tends to 1 degree.
    return static_cast<float>(1 + 89 * std::exp(-double(E)));
}

}  // namespace dragwise
