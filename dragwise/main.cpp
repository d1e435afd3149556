// dragwise: reads "IN" in the working directory, predicts resistance and
// propulsion at eight speeds, shows the completion dialogue, then writes the
// report "OUT". A run stopped on the square root of a negative number shows
// its message and leaves "OUT" alone.
#include <cstdio>
#include <string>

#include "common/console.h"
#include "common/textout.h"
#include "dragwise/run.h"

int main() {
    std::string in, error;
    if (!common::readWholeFile("IN", in, error)) {
        std::fprintf(stderr, "dragwise: input error: %s\n", error.c_str());
        return 1;
    }
    const dragwise::DragwiseResult result = dragwise::runDragwise(in);
    if (result.outcome == dragwise::DragwiseResult::InputError) {
        std::fprintf(stderr, "dragwise: input error: %s\n", result.error.c_str());
        return 1;
    }
    common::play(result.console);
    if (result.outcome == dragwise::DragwiseResult::NegativeRootStop) return 0;
    if (!common::replaceFile("OUT", result.outBytes, error)) {
        std::fprintf(stderr, "dragwise: output error: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
