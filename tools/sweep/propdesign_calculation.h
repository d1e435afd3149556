// The propeller design of navcalc/propdesign.h as a sweep calculation: the
// optimum propeller of one design, one row.
#pragma once

#include "tools/sweep/calculations.h"

namespace sweep {

Calculation propdesignCalculation();

}  // namespace sweep
