/*
 * Steps through the speeds of the table and runs the resistance and propulsion calculations on
 * each in turn. Each row is filled from its own speed and the shared input, so no row depends on
 * another.
 */
#include "dragwise/speedtable.h"

#include <cmath>

#include "common/units.h"
#include "dragwise/propulsion.h"
#include "dragwise/resistance.h"

namespace dragwise {

void setSpeed(const PowerInput& in, int i, SpeedPoint& sp) {
    const double L = in.L;
    // Multiplying by i rather than adding dV repeatedly keeps rounding from building up: V1 = 10
    // and dV = 2 give 16 at i = 3.
    sp.Vk = static_cast<float>(in.V1 + double(i) * in.dV);
    sp.V = static_cast<float>(double(sp.Vk) * common::units::knot);
    sp.SLRATIO = static_cast<float>(sp.Vk / std::sqrt(L * common::units::feetPerMetreDragwise));
    sp.Fn = static_cast<float>(sp.V / std::sqrt(L * in.g));
}

RootCheck computeSpeedPoint(const PowerInput& in, SpeedPoint& sp) {
    frictionAndFormFactor(in, sp);
    if (RootCheck stop = waveResistance(in, sp)) return stop;
    if (RootCheck stop = bulbResistance(in, sp)) return stop;
    transomResistance(in, sp);
    correlationAllowance(in, sp);
    airResistance(in, sp);
    // Needs every component above, and its RT feeds the power and thrust below.
    resistanceTotals(in, sp);
    effectivePower(sp);
    if (RootCheck stop = propulsionFactors(in, sp)) return stop;
    hullEfficiencyAndThrust(sp);
    return nullptr;
}

RootCheck computeSpeedTable(const PowerInput& in, SpeedPoint (&table)[speedCount], int* stopSpeed) {
    for (int i = 0; i < speedCount; ++i) {
        // Clears whatever the caller's array held; after a stop, later rows remain untouched.
        table[i] = SpeedPoint{};
        setSpeed(in, i, table[i]);
        if (RootCheck stop = computeSpeedPoint(in, table[i])) {
            if (stopSpeed) *stopSpeed = i;
            return stop;
        }
    }
    return nullptr;
}

}  // namespace dragwise
