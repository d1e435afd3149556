// The manoeuvres of the IMO standards (Resolution MSC.137(76)) estimated on
// the linear state-variable equations: the 10/10 and 20/20 zig-zag tests and
// the initial turning ability. Linear estimates: the equations hold for
// small motions and say nothing of the ship's nonlinear behaviour in a turn.
#pragma once

#include "turnwise/input.h"
#include "turnwise/state.h"

namespace turnwise {

struct ZigZag {
    bool executed = false;         // the heading reached the check angle, both ways
    double firstOvershoot = 0;     // degrees beyond the check angle after the first reversal
    double secondOvershoot = 0;    // after the second
};

struct LinearManoeuvres {
    bool valid = false;            // finite coefficients and a speed
    double initialTurning = 0;     // ship lengths L run until the heading changed by 10 degrees
    bool initialTurningReached = false;
    ZigZag zigZag10, zigZag20;
};

// The rudder moves at rateDegPerS; time is made nondimensional by L / V,
// the length and speed the derivatives are formed on. A manoeuvre not
// completed within 400 L / V is reported as not executed (not reached).
// The events, the initial turning and the overshoots to the hundredth of a
// degree (and on the same side of their IMO limits) are those of the
// fourth-order Runge-Kutta method in steps of 0.005 L / V, stage by stage;
// how the steps are taken faster: docs/manoeuvring.md.
LinearManoeuvres estimateManoeuvres(const ManoeuvringInput& in, const StateCoefficients& c, double rateDegPerS);

}  // namespace turnwise
