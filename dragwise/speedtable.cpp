/*
 * Fills the speed table of one design. The factors of the hull are computed once, then each speed
 * gets its own point, from the speed itself through the resistance components to the thrust. The
 * first check that fails ends the work.
 */
#include "dragwise/speedtable.h"

#include <cmath>

#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"
#include "dragwise/propulsion.h"
#include "dragwise/resistance.h"

namespace dragwise {

using common::f32;
using common::single;

// Speed i is V1 + i * dV, so 18 and 2 give 32 knots at i = 7. SLRATIO keeps knots and feet, while
// Fn uses V in m/s.
void setSpeed(const PowerInput& in, int i, SpeedPoint& sp) {
    const f32 L = in.L, V1 = in.V1, dV = in.dV, g = in.g;
    sp.Vk = single(V1 + i * dV);
    const f32 Vk = sp.Vk;
    sp.V = single(Vk * common::units::knot);
    const f32 V = sp.V;
    sp.SLRATIO = single(Vk / std::sqrt(L * common::units::feetPerMetreDragwise));
    sp.Fn = single(V / std::sqrt(L * g));
}

DesignFactors designFactors(const PowerInput& in) { return {resistanceFactors(in), propulsionFactors(in)}; }

// The order matters: resistanceTotals reads the components stored above it, and the power and
// thrust steps follow RT.
RootCheck computeSpeedPoint(const PowerInput& in, const DesignFactors& k, WaveEnds& ends, SpeedPoint& sp) {
    frictionAndFormFactor(in, k.resistance.onePlusK1, sp);
    if (RootCheck stop = waveResistance(in, k.resistance, ends, sp)) return stop;
    if (RootCheck stop = bulbResistance(in, k.resistance, sp)) return stop;
    transomResistance(in, sp);
    correlationAllowance(in, k.resistance.CA, sp);
    airResistance(in, sp);
    resistanceTotals(in, sp);
    effectivePower(sp);
    if (RootCheck stop = propulsionFactors(in, k.propulsion, sp)) return stop;
    hullEfficiencyAndThrust(sp);
    return nullptr;
}

RootCheck computeSpeedPoint(const PowerInput& in, SpeedPoint& sp) {
    WaveEnds ends;
    return computeSpeedPoint(in, designFactors(in), ends, sp);
}

RootCheck computeSpeedTable(const PowerInput& in, SpeedPoint (&table)[speedCount], int* stopSpeed) {
    // A failed check in these factors does not stop here but at the first speed.
    const DesignFactors k = designFactors(in);
    WaveEnds ends;
    for (int i = 0; i < speedCount; ++i) {
        // Cleared first, so fields a stop leaves unreached are zero.
        table[i] = SpeedPoint{};
        setSpeed(in, i, table[i]);
        if (RootCheck stop = computeSpeedPoint(in, k, ends, table[i])) {
            if (stopSpeed) *stopSpeed = i;
            return stop;
        }
    }
    return nullptr;
}

}  // namespace dragwise
