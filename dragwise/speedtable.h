// The eight speeds of the table and the computations at each.
#pragma once

#include "dragwise/propulsion.h"
#include "dragwise/records.h"
#include "dragwise/resistance.h"

namespace dragwise {

// Vk, V, SLRATIO and Fn of speed i of the table.
void setSpeed(const PowerInput& in, int i, SpeedPoint& sp);

// The factors of a design that do not depend on speed, computed once for its
// eight speeds.
struct DesignFactors {
    ResistanceFactors resistance;
    PropulsionFactors propulsion;
};
DesignFactors designFactors(const PowerInput& in);

// Every component at one speed, in the order of the method; returns the
// check that stopped it, or nullptr. The checks of the factors stop the
// speed where the method makes them.
RootCheck computeSpeedPoint(const PowerInput& in, const DesignFactors& k, WaveEnds& ends, SpeedPoint& sp);
RootCheck computeSpeedPoint(const PowerInput& in, SpeedPoint& sp);

// Fills the eight speeds in table order; a stop at any speed ends the table
// (its index in stopSpeed, when given).
RootCheck computeSpeedTable(const PowerInput& in, SpeedPoint (&table)[speedCount], int* stopSpeed = nullptr);

}  // namespace dragwise
