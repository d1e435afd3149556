// Turning circle by the regression equations of Lyster and Knights, for
// single-screw and twin-screw ships.
#pragma once

#include "turnwise/input.h"

namespace turnwise {

using navcalc::turnwise::TurningPrediction;

void predictTurningCircle(const ManoeuvringInput& in, TurningPrediction& t);

}  // namespace turnwise
