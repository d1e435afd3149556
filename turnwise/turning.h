// Turning circle by the regression equations of Lyster and Knights, for
// single-screw and twin-screw ships.
#pragma once

#include "turnwise/input.h"

namespace turnwise {

struct TurningPrediction {
    float STD = 0;  // steady turning diameter, m
    float TD = 0;   // tactical diameter, m
    float ADV = 0;  // advance, m
    float TR = 0;   // transfer, m
    float VT = 0;   // steady speed in the turn, knots
};

void predictTurningCircle(const ManoeuvringInput& in, TurningPrediction& t);

}  // namespace turnwise
