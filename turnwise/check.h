// turnwise --check: the values of "INM" no ship has, the water depth against
// the shallow-water corrections, the reliability of the stability verdict,
// and the turning circle against its deep-water data and the IMO turning
// ability standards; nothing is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/applicability.h"
#include "turnwise/input.h"

namespace turnwise {

struct InputCheck {
    enum Outcome { InputError, Inside, Outside, NotPhysical };
    Outcome outcome = InputError;
    std::string error;  // the input error, as a run reports it
    std::string table;  // the check for the terminal
};

// Reads "INM" as a run does and checks it.
InputCheck checkManoeuvringInput(std::string_view inmBytes);

// Every value of "INM" with the rule of its kind (after the defaults), in
// the order of the file.
std::vector<common::PhysicalValue> physicalValues(const ManoeuvringInput& in);

}  // namespace turnwise
