// turnwise: reads "INM" in the working directory, shows the completion
// dialogue, then writes the manoeuvring report "OUT" (status 3 when it holds
// values that are not numbers). The host starts it without arguments;
// --check, --help and --version are for a user at a terminal.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/cli.h"
#include "common/console.h"
#include "common/exchange.h"
#include "common/textout.h"
#include "turnwise/check.h"
#include "turnwise/run.h"

namespace {

const char* const usage =
    "usage: turnwise              manoeuvring prediction in the working directory\n"
    "       turnwise --check      INM against the ranges of the methods; writes nothing\n"
    "       turnwise --help | -h | --version\n"
    "\n"
    "Reads INM (three free-form groups of 8, 8 and 6 values), shows the completion\n"
    "message and waits for Return (or the end of standard input), then writes the\n"
    "report OUT, replacing an earlier one. The layout of INM and OUT: docs/files.md;\n"
    "the ranges: docs/applicability.md.\n"
    "\n"
    "Exit status of a run:\n"
    "  0  OUT written, every value of it a number\n"
    "  1  INM missing or unreadable (the message names the line); OUT left as it was\n"
    "  2  OUT could not be written (left as it was), or an argument other than these\n"
    "  3  OUT written, but it holds values that are not numbers (NaN, Infinity, or a\n"
    "     field of asterisks, too narrow for its value): the console names them\n"
    "     instead of the completion message\n"
    "  5  as 0, but standard output could not be written (the console was lost)\n"
    "  A value of INM that no ship has is named on standard error before the run.\n"
    "Exit status of --check:\n"
    "  0  everything inside, and every IMO criterion judged met or not applicable:\n"
    "     turning ability, with initial turning and the zig-zag overshoots as linear\n"
    "     estimates; stopping ability is not judged (INM has no astern thrust)\n"
    "  1  something outside, the stability verdict unreliable, or a criterion failed\n"
    "  2  INM missing or unreadable\n"
    "  3  a value is not physical\n";

// Error messages go to the console with the rest of the dialogue.
void consoleError(const char* kind, const std::string& error) {
    std::printf("turnwise: %s error: %s\n", kind, error.c_str());
    std::fflush(stdout);
}

// INM against the ranges of application; no file is written.
int check() {
    std::string inm, error;
    if (!common::readWholeFile("INM", inm, error)) {
        std::fprintf(stderr, "turnwise: input error: %s\n", error.c_str());
        return 2;
    }
    const turnwise::InputCheck result = turnwise::checkManoeuvringInput(inm);
    if (result.outcome == turnwise::InputCheck::InputError) {
        std::fprintf(stderr, "turnwise: input error: %s\n", result.error.c_str());
        return 2;
    }
    std::fputs(result.table.c_str(), stdout);
    switch (result.outcome) {
        case turnwise::InputCheck::Inside: return 0;
        case turnwise::InputCheck::Outside: return 1;
        default: return 3;
    }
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
    for (const std::string& warning : result.warnings)
        std::fprintf(stderr, "turnwise: warning: not physical: %s\n", warning.c_str());
    std::fflush(stderr);
    common::play(result.console);
    // The report, the one file of the set "turnwise".
    constexpr auto report = common::exchange::setNames<1>("turnwise");
    if (!common::replaceFile(std::string(report[0]), result.outBytes, error)) {
        consoleError("output", error);
        return 2;
    }
    return result.failed() ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--check") == 0) return check();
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
