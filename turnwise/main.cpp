// turnwise: reads "INM" in the working directory, shows the completion
// dialogue, then writes the manoeuvring report "OUT".
#include <cstdio>
#include <string>

#include "common/console.h"
#include "common/textout.h"
#include "turnwise/run.h"

namespace {

// Error messages go to the console with the rest of the dialogue.
void consoleError(const char* kind, const std::string& error) {
    std::printf("turnwise: %s error: %s\n", kind, error.c_str());
    std::fflush(stdout);
}

}  // namespace

int main() {
    std::string inm, error;
    if (!common::readWholeFile("INM", inm, error)) {
        consoleError("input", error);
        return 1;
    }
    const turnwise::TurnwiseResult result = turnwise::runTurnwise(inm);
    if (!result.ok) {
        consoleError("input", result.error);
        return 1;
    }
    common::play(result.console);
    if (!common::replaceFile("OUT", result.outBytes, error)) {
        consoleError("output", error);
        return 2;
    }
    return 0;
}
