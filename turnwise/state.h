// Coefficients of the linear sway-yaw equations as first-order state
// equations in heading, yaw rate and sway velocity.
#pragma once

#include "turnwise/derivatives.h"

namespace turnwise {

struct StateCoefficients {
    float a22 = 0, a23 = 0, a32 = 0, a33 = 0;              // open-loop dynamics
    float b2 = 0, b3 = 0;                                  // control distribution
    float g21 = 0, g22 = 0, g31 = 0, g32 = 0;              // external force distribution
};

void computeStateMatrices(const ManoeuvringInput& in, const LinearDerivatives& d,
                          StateCoefficients& c);

}  // namespace turnwise
