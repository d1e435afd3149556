// Effective power, Holtrop and Mennen propulsion factors and required thrust.
#pragma once

#include "dragwise/records.h"

namespace dragwise {

void effectivePower(SpeedPoint& sp);

float c8Factor(const PowerInput& in);
float c9Factor(float c8);
float c11Factor(const PowerInput& in);
float c19Factor(const PowerInput& in);
float prismaticOfAfterbody(const PowerInput& in);  // CP1

// w, t and etaRR by propulsion type; the conventional stern stops with
// sternPrismaticCheck when CP1 exceeds 1.
RootCheck propulsionFactors(const PowerInput& in, SpeedPoint& sp);

// etaH and REQTHR.
void hullEfficiencyAndThrust(SpeedPoint& sp);

}  // namespace dragwise
