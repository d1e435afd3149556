// One turnwise run without processes or files: the bytes of "INM" in, the
// console dialogue and the bytes of "OUT" (or an input error) out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "turnwise/report.h"

namespace turnwise {

struct TurnwiseResult {
    bool ok = false;
    std::string error;               // the input error when !ok
    common::ConsoleScript console;   // search warnings, completion message, pause
    std::string outBytes;            // "OUT", to be written after the pause
    // The values of "INM" no ship has, one warning each, for standard error
    // before the dialogue.
    std::vector<std::string> warnings;
    // The quantities of "OUT" that are not finite numbers, named; the
    // dialogue then says so instead of the completion message.
    std::string notFinite;
    // The values of "OUT" too wide for their fields (printed as asterisks),
    // each with its label and value; a failure as much as a value that is
    // not finite.
    std::string overflowed;

    // OUT holds a value that means nothing: status 3.
    bool failed() const { return !notFinite.empty() || !overflowed.empty(); }
};

// Computes the groups the option flags select, in their fixed order.
void runSelectedOptions(ManoeuvringRun& run, common::ConsoleScript& console);

TurnwiseResult runTurnwise(std::string_view inmBytes);

}  // namespace turnwise
