// Turning circle by the regression equations of Lyster and Knights, for
// single-screw and twin-screw ships.
#pragma once

#include "turnwise/input.h"

namespace turnwise {

using navcalc::turnwise::TurningPrediction;

// Lpp = L / 1.02, the length between perpendiculars of the regressions.
float lengthBetweenPerpendiculars(const ManoeuvringInput& in);

void predictTurningCircle(const ManoeuvringInput& in, TurningPrediction& t);

}  // namespace turnwise
