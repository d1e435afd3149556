// turnwise: reads "INM" in the working directory, shows the completion
// dialogue, then writes the manoeuvring report "OUT". The host starts it
// without arguments; --help and --version are for a user at a terminal.
#include <cstdio>
#include <new>
#include <string>

#include "common/cli.h"
#include "common/console.h"
#include "common/textout.h"
#include "turnwise/run.h"

namespace {

const char* const usage =
    "usage: turnwise              manoeuvring prediction in the working directory\n"
    "       turnwise --help | -h | --version\n"
    "\n"
    "Reads INM (three free-form groups of 8, 8 and 6 values), shows the completion\n"
    "message and waits for Return (or the end of standard input), then writes the\n"
    "report OUT, replacing an earlier one. The layout of INM and OUT: docs/files.md.\n"
    "\n"
    "Exit status:\n"
    "  0  OUT written\n"
    "  1  INM missing or unreadable (the message names the line); OUT left as it was\n"
    "  2  OUT could not be written (left as it was), or an argument other than these\n"
    "  4  as 0, but standard output could not be written (the console was lost)\n";

// Error messages go to the console with the rest of the dialogue.
void consoleError(const char* kind, const std::string& error) {
    std::printf("turnwise: %s error: %s\n", kind, error.c_str());
    std::fflush(stdout);
}

// A run of the host: "INM" in, "OUT" out. A set of files an earlier run
// or call left half replaced is completed first.
int run() {
    std::string inm, error;
    if (!common::recoverReplacements(error)) consoleError("output", error);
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

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) return common::answerArguments("turnwise", usage, argc, argv);
    common::keepRunningWhenWritesFail();
    // Every input is a few hundred bytes: memory that runs out is an input error.
    int status = 1;
    try {
        status = run();
    } catch (const std::bad_alloc&) {
        consoleError("input", "INM: not enough memory for the run");
    }
    return common::statusAfterConsole("turnwise", status);
}
