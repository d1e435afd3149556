// Effective power, Holtrop and Mennen propulsion factors and required thrust.
#pragma once

#include "common/f32.h"
#include "dragwise/records.h"

namespace dragwise {

void effectivePower(SpeedPoint& sp);

float c8Factor(const PowerInput& in);
float c9Factor(common::f32 c8);
float c11Factor(const PowerInput& in);
float c19Factor(const PowerInput& in);
float prismaticOfAfterbody(const PowerInput& in);  // CP1

// What does not depend on speed, computed once for the speeds of a design:
// t and etaRR by propulsion type and, for the conventional stern, the factors
// of w, or sternPrismaticCheck when CP1 exceeds 1.
struct PropulsionFactors {
    RootCheck check;
    float t, etaRR;
    float c9, c11, c19, c20;
    double oneMinusCP1;  // 1 - CP1
    double wakeRun;      // 0.27915 sqrt(B / (L (1 - CP1)))
};
PropulsionFactors propulsionFactors(const PowerInput& in);

// w, t and etaRR by propulsion type; the conventional stern stops with
// sternPrismaticCheck when CP1 exceeds 1.
RootCheck propulsionFactors(const PowerInput& in, const PropulsionFactors& k, SpeedPoint& sp);
RootCheck propulsionFactors(const PowerInput& in, SpeedPoint& sp);

// etaH and REQTHR.
void hullEfficiencyAndThrust(SpeedPoint& sp);

}  // namespace dragwise
