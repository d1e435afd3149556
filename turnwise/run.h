// One turnwise run without processes or files: the bytes of "INM" in, the
// console dialogue and the bytes of "OUT" (or an input error) out.
#pragma once

#include <string>
#include <string_view>

#include "common/console.h"
#include "turnwise/report.h"

namespace turnwise {

struct TurnwiseResult {
    bool ok = false;
    std::string error;               // the input error when !ok
    common::ConsoleScript console;   // search warnings, completion message, pause
    std::string outBytes;            // "OUT", to be written after the pause
};

// Computes the groups the option flags select, in their fixed order.
void runSelectedOptions(ManoeuvringRun& run, common::ConsoleScript& console);

TurnwiseResult runTurnwise(std::string_view inmBytes);

}  // namespace turnwise
