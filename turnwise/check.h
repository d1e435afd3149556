// turnwise --check: the values of "INM" no ship has, the hull form and speed
// against the data of the two regressions, the water depth against the
// shallow-water corrections, the reliability of the stability verdict, and
// the turning circle against its deep-water data and the IMO standards
// (turning ability; initial turning and the zig-zag overshoots as linear
// estimates); nothing is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/applicability.h"
#include "turnwise/input.h"

namespace turnwise {

// The IMO criteria judged, each "meets", "fails", or empty when not judged
// (a ship under 100 m, or an estimate that could not be made).
struct ImoVerdicts {
    bool applicable = false;        // a ship of 100 m or more
    const char* advance = "";       // turning ability, by the turning prediction
    const char* tacticalDiameter = "";
    // Linear estimates on the state-variable equations.
    const char* initialTurning = "";
    const char* firstOvershoot10 = "";
    const char* secondOvershoot10 = "";
    const char* firstOvershoot20 = "";
};

struct InputCheck {
    enum Outcome { InputError, Inside, Outside, NotPhysical };
    Outcome outcome = InputError;
    std::string error;  // the input error, as a run reports it
    std::string table;  // the check for the terminal
    ImoVerdicts imo;
};

// Reads "INM" as a run does and checks it.
InputCheck checkManoeuvringInput(std::string_view inmBytes);

// The same check of an input as read and completed, its lines into lines
// (the verdict without the table when lines keep none).
InputCheck::Outcome checkManoeuvringValues(const ManoeuvringInput& in, common::CheckLines& lines, ImoVerdicts& imo);

// Every value of "INM" with the rule of its kind (after the defaults), in
// the order of the file.
std::vector<common::PhysicalValue> physicalValues(const ManoeuvringInput& in);

}  // namespace turnwise
