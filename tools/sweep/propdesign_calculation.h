// The propeller design of navcalc/propdesign.h as sweep calculations, one
// row each: the optimum propeller of a design, and the attainable speed.
#pragma once

#include "tools/sweep/calculations.h"

namespace sweep {

Calculation propdesignCalculation();
Calculation propdesignSpeedCalculation();

}  // namespace sweep
