// Reading "IN" and the hull quantities derived from it.
#pragma once

#include <string>
#include <string_view>

#include "dragwise/records.h"

namespace dragwise {

// Reads the four groups of "IN" (10, 7, 7 and 4 values) and derives g, T, CP,
// the volume and LR; estimates S below 0.1 and iE below 0.001. On an input
// error returns false with a message naming the file, line and problem.
bool readPowerInput(std::string_view inBytes, PowerInput& in, std::string& error);

// g, the hull quantities and the estimates of S and iE, from the values read.
void completePowerInput(PowerInput& in);

// T, CP, volume and LR from the values read.
void deriveHullQuantities(PowerInput& in);

// Holtrop and Mennen estimates for a wetted surface or entrance angle left open.
float estimateWettedSurface(const PowerInput& in);
float estimateEntranceAngle(const PowerInput& in);

}  // namespace dragwise
