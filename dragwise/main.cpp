// dragwise: reads "IN" in the working directory, predicts resistance and
// propulsion at eight speeds, shows the completion dialogue, then writes the
// report "OUT". A run stopped on the square root of a negative number shows
// its message and leaves "OUT" alone (status 4); an "OUT" that holds values
// that are not numbers ends with status 3. The host starts it without arguments;
// --check, --help and --version are for a user at a terminal.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/cli.h"
#include "common/console.h"
#include "common/exchange.h"
#include "common/textout.h"
#include "dragwise/check.h"
#include "dragwise/run.h"

namespace {

const char* const usage =
    "usage: dragwise              resistance and propulsion in the working directory\n"
    "       dragwise --check      IN against the ranges of the method; writes nothing\n"
    "       dragwise --help | -h | --version\n"
    "\n"
    "Reads IN (four free-form groups of 10, 7, 7 and 4 values), computes eight\n"
    "speeds, shows the completion message and waits for Return (or the end of\n"
    "standard input), then writes the report OUT, replacing an earlier one. The\n"
    "layout of IN and OUT: docs/files.md; the ranges: docs/applicability.md.\n"
    "\n"
    "Exit status of a run:\n"
    "  0  OUT written, every value of it a number\n"
    "  1  IN missing or unreadable (the message names the line); OUT left as it was\n"
    "  2  OUT could not be written (left as it was), or an argument other than these\n"
    "  3  OUT written, but it holds values that are not numbers (NaN, Infinity): the\n"
    "     console names them instead of the completion message\n"
    "  4  the run stopped on the square root of a negative number (the console says\n"
    "     which data to check); OUT left as it was\n"
    "  5  as 0, but standard output could not be written (the console was lost)\n"
    "  A value of IN that no ship has is named on standard error before the run.\n"
    "Exit status of --check:\n"
    "  0  the hull fits a ship type and every speed is inside\n"
    "  1  something is outside the data\n"
    "  2  IN missing or unreadable\n"
    "  3  a value is not physical\n";

// Error messages go to the console with the rest of the dialogue.
void consoleError(const char* kind, const std::string& error) {
    std::printf("dragwise: %s error: %s\n", kind, error.c_str());
    std::fflush(stdout);
}

// IN against the ranges of application; no file is written.
int check() {
    std::string in, error;
    if (!common::readWholeFile("IN", in, error)) {
        std::fprintf(stderr, "dragwise: input error: %s\n", error.c_str());
        return 2;
    }
    const dragwise::InputCheck result = dragwise::checkPowerInput(in);
    if (result.outcome == dragwise::InputCheck::InputError) {
        std::fprintf(stderr, "dragwise: input error: %s\n", result.error.c_str());
        return 2;
    }
    std::fputs(result.table.c_str(), stdout);
    switch (result.outcome) {
        case dragwise::InputCheck::Inside: return 0;
        case dragwise::InputCheck::Outside: return 1;
        default: return 3;
    }
}

// A run of the host: "IN" in, "OUT" out. A set of files an earlier run
// or call left half replaced is completed first.
int run() {
    std::string in, error;
    if (!common::recoverReplacements(error)) consoleError("output", error);
    if (!common::readWholeFile("IN", in, error)) {
        consoleError("input", error);
        return 1;
    }
    const dragwise::DragwiseResult result = dragwise::runDragwise(in);
    if (result.outcome == dragwise::DragwiseResult::InputError) {
        consoleError("input", result.error);
        return 1;
    }
    for (const std::string& warning : result.warnings)
        std::fprintf(stderr, "dragwise: warning: not physical: %s\n", warning.c_str());
    std::fflush(stderr);
    common::play(result.console);
    if (result.outcome == dragwise::DragwiseResult::NegativeRootStop) return 4;
    // The report, the one file of the set "dragwise".
    constexpr auto report = common::exchange::setNames<1>("dragwise");
    if (!common::replaceFile(std::string(report[0]), result.outBytes, error)) {
        consoleError("output", error);
        return 2;
    }
    return result.notFinite.empty() ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--check") == 0) return check();
    if (argc > 1) return common::answerArguments("dragwise", usage, argc, argv);
    common::keepRunningWhenWritesFail();
    // Every input is a few hundred bytes: memory that runs out is an input error.
    int status = 1;
    try {
        status = run();
    } catch (const std::bad_alloc&) {
        consoleError("input", "IN: not enough memory for the run");
    }
    return common::statusAfterConsole("dragwise", status);
}
