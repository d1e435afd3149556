// dragwise: reads "IN" in the working directory, predicts resistance and
// propulsion at eight speeds, shows the completion dialogue, then writes the
// report "OUT". A run stopped on the square root of a negative number shows
// its message and leaves "OUT" alone.
#include <cstdio>
#include <string>

#include "common/console.h"
#include "common/textout.h"
#include "dragwise/run.h"

namespace {

// Error messages go to the console with the rest of the dialogue.
void consoleError(const char* kind, const std::string& error) {
    std::printf("dragwise: %s error: %s\n", kind, error.c_str());
    std::fflush(stdout);
}

}  // namespace

int main() {
    std::string in, error;
    if (!common::readWholeFile("IN", in, error)) {
        consoleError("input", error);
        return 1;
    }
    const dragwise::DragwiseResult result = dragwise::runDragwise(in);
    if (result.outcome == dragwise::DragwiseResult::InputError) {
        consoleError("input", result.error);
        return 1;
    }
    common::play(result.console);
    if (result.outcome == dragwise::DragwiseResult::NegativeRootStop) return 0;
    if (!common::replaceFile("OUT", result.outBytes, error)) {
        consoleError("output", error);
        return 2;
    }
    return 0;
}
