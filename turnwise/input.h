// The input file "INM" of turnwise: three free-form groups of 8, 8 and 6
// values, and the quantities derived from them at input.
#pragma once

#include <string>
#include <string_view>

#include "navcalc/turnwise.h"

namespace turnwise {

using navcalc::turnwise::ManoeuvringInput;

// Reads the three groups from the bytes of "INM" and applies the defaults.
// Returns false with a message naming the file, line and fault.
bool readManoeuvringInput(std::string_view inmBytes, ManoeuvringInput& in, std::string& error);

// The derived quantities and the defaults of the values read.
void completeManoeuvringInput(ManoeuvringInput& in);

}  // namespace turnwise
