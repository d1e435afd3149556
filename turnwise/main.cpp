// turnwise: reads "INM" in the working directory, shows the completion
// dialogue, then writes the manoeuvring report "OUT".
#include <cstdio>
#include <string>

#include "common/console.h"
#include "common/textout.h"
#include "turnwise/run.h"

int main() {
    std::string inm, error;
    if (!common::readWholeFile("INM", inm, error)) {
        std::fprintf(stderr, "turnwise: input error: %s\n", error.c_str());
        return 1;
    }
    const turnwise::TurnwiseResult result = turnwise::runTurnwise(inm);
    if (!result.ok) {
        std::fprintf(stderr, "turnwise: input error: %s\n", result.error.c_str());
        return 1;
    }
    common::play(result.console);
    if (!common::replaceFile("OUT", result.outBytes, error)) {
        std::fprintf(stderr, "turnwise: output error: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
