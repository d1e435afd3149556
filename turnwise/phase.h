// Closed-loop phase margin of the heading loop with a unit-gain autopilot and
// a first-order steering gear.
#pragma once

#include "common/console.h"
#include "common/f32.h"
#include "turnwise/derivatives.h"

namespace turnwise {

struct OpenLoopResponse {
    float Re, Im, M;
};

// Constants of the open-loop frequency response
// H(jw) = -K'(1 + T3' s) / (s (1 + T1' s)(1 + T2' s)(1 + TE' s)).
struct OpenLoop {
    float kN, kD, c3, c2, c1;
};

OpenLoop openLoop(float TEp, const NomotoConstants& n);
OpenLoopResponse openLoopResponse(const OpenLoop& h, common::f32 omega);

// Writes PM (0 when the search fails; the failure is written to the console).
void computePhaseMargin(float TEp, const NomotoConstants& n, StabilityMeasures& s,
                        common::ConsoleScript& console);

}  // namespace turnwise
