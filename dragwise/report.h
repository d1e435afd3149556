// The console dialogue and the two-page report "OUT".
#pragma once

#include <string>

#include "common/console.h"
#include "dragwise/records.h"

namespace dragwise {

// The completion message and the pause after which "OUT" is written.
void completionDialogue(common::ConsoleScript& console);

// The two pauses and the message of a run stopped on the square root of a
// negative number.
void negativeRootDialogue(common::ConsoleScript& console, RootCheck check);

// The bytes of "OUT": page 1 echoes the input, page 2 holds the three tables.
std::string writePowerReport(const PowerInput& in, const SpeedPoint (&table)[speedCount]);

}  // namespace dragwise
