// One dragwise run without processes or files: the bytes of "IN" in; an input
// error, a stop on the square root of a negative number, or the console
// dialogue and the bytes of "OUT" out.
#pragma once

#include <string>
#include <string_view>

#include "common/console.h"

namespace dragwise {

struct DragwiseResult {
    enum Outcome { InputError, NegativeRootStop, Completed };
    Outcome outcome = InputError;
    std::string error;              // the input error message
    common::ConsoleScript console;  // the dialogue of a stop or of a completed run
    std::string outBytes;           // "OUT" of a completed run, written after the dialogue
};

DragwiseResult runDragwise(std::string_view inBytes);

}  // namespace dragwise
