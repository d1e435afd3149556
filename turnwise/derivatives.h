// Linear manoeuvring derivatives (Clarke, Gedling and Hine), Nomoto's steering
// time constants and gains, and the linear stability measures, all in the
// prime system (forces by 1/2 rho L^2 V^2, moments by 1/2 rho L^3 V^2, time by
// L/V).
#pragma once

#include "turnwise/input.h"

namespace turnwise {

using navcalc::turnwise::LinearDerivatives;
using navcalc::turnwise::NomotoConstants;
using navcalc::turnwise::StabilityMeasures;

// x'G = LCG / 100.
float xG(const ManoeuvringInput& in);

void computeDeepWaterDerivatives(const ManoeuvringInput& in, LinearDerivatives& d);
void applyShallowWaterCorrections(const ManoeuvringInput& in, LinearDerivatives& d);
// The added-mass depth factor of N'vdot, read from its table by H/T.
double NvdotDepthFactor(float HT);
// The smallest H/T of that table; below it the table's end value is used.
float NvdotDepthTableStart();
void computeNomotoConstants(const ManoeuvringInput& in, const LinearDerivatives& d,
                            NomotoConstants& n);
void computeStabilityMeasures(const ManoeuvringInput& in, const LinearDerivatives& d,
                              const NomotoConstants& n, StabilityMeasures& s);

}  // namespace turnwise
