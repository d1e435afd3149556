// The report file "OUT" of turnwise and the completion dialogue before it.
#pragma once

#include <string>

#include "common/console.h"
#include "turnwise/derivatives.h"
#include "turnwise/input.h"
#include "turnwise/state.h"
#include "turnwise/turning.h"

namespace turnwise {

// Everything one run computes; a group's section is reported when its flag
// is set.
struct ManoeuvringRun {
    ManoeuvringInput in;
    LinearDerivatives derivatives;
    NomotoConstants nomoto;
    StabilityMeasures stability;
    TurningPrediction turning;
    StateCoefficients state;
    bool criteriaDone = false;
    bool turningDone = false;
    bool stateDone = false;
};

// Records the completion message and the pause, and returns the bytes of
// "OUT" (written by the caller after the pause).
std::string writeManoeuvringReport(const ManoeuvringRun& run, common::ConsoleScript& console);

}  // namespace turnwise
