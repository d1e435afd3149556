// The report file "OUT" of turnwise and the completion dialogue before it.
#pragma once

#include <string>
#include <vector>

#include "common/console.h"
#include "turnwise/derivatives.h"
#include "turnwise/input.h"
#include "turnwise/state.h"
#include "turnwise/turning.h"

namespace turnwise {

using navcalc::turnwise::ManoeuvringRun;

// Records the completion message and the pause, and returns the bytes of
// "OUT" (written by the caller after the pause). The values too wide for
// their fields, printed as asterisks, are named in overflowed when given
// ("Clarke"s Turning Index P = 5.24e+11").
std::string writeManoeuvringReport(const ManoeuvringRun& run, common::ConsoleScript& console,
                                   std::vector<std::string>* overflowed = nullptr);

}  // namespace turnwise
