// The eight speeds of the table and the computations at each.
#pragma once

#include "dragwise/records.h"

namespace dragwise {

// Vk, V, SLRATIO and Fn of speed i of the table.
void setSpeed(const PowerInput& in, int i, SpeedPoint& sp);

// Every component at one speed, in the order of the method; returns the
// check that stopped it, or nullptr.
RootCheck computeSpeedPoint(const PowerInput& in, SpeedPoint& sp);

// Fills the eight speeds in table order; a stop at any speed ends the table
// (its index in stopSpeed, when given).
RootCheck computeSpeedTable(const PowerInput& in, SpeedPoint (&table)[speedCount], int* stopSpeed = nullptr);

}  // namespace dragwise
