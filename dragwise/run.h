// One dragwise run without processes or files: the bytes of "IN" in; an input
// error, a stop on the square root of a negative number, or the console
// dialogue and the bytes of "OUT" out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"

namespace dragwise {

struct DragwiseResult {
    enum Outcome { InputError, NegativeRootStop, Completed };
    Outcome outcome = InputError;
    std::string error;              // the input error message
    common::ConsoleScript console;  // the dialogue of a stop or of a completed run
    std::string outBytes;           // "OUT" of a completed run, written after the dialogue
    // The values of "IN" no ship has, one warning each, for standard error
    // before the dialogue.
    std::vector<std::string> warnings;
    // The quantities of "OUT" that are not finite numbers, named; the
    // dialogue then says so instead of the completion message.
    std::string notFinite;
};

DragwiseResult runDragwise(std::string_view inBytes);

}  // namespace dragwise
