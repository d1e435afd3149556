// Coefficients of the linear sway-yaw equations as first-order state
// equations in heading, yaw rate and sway velocity.
#pragma once

#include "turnwise/derivatives.h"

namespace turnwise {

using navcalc::turnwise::StateCoefficients;

void computeStateMatrices(const ManoeuvringInput& in, const LinearDerivatives& d,
                          StateCoefficients& c);

}  // namespace turnwise
