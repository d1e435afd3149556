// dragwise: reads "IN" in the working directory, predicts resistance and
// propulsion at eight speeds, shows the completion dialogue, then writes the
// report "OUT". A run stopped on the square root of a negative number shows
// its message and leaves "OUT" alone (status 4); an "OUT" that holds values
// that are not numbers ends with status 3. The host starts it without arguments;
// --check, --help and --version are for a user at a terminal.
#include <string>
#include <utility>

#include "common/exchange.h"
#include "common/program.h"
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

common::ProgramCheck check(const std::string& in) {
    return common::programCheck(dragwise::checkPowerInput(in));
}

common::ProgramRun run(const std::string& in) {
    dragwise::DragwiseResult result = dragwise::runDragwise(in);
    common::ProgramRun shown;
    shown.inputError = result.outcome == dragwise::DragwiseResult::InputError;
    shown.error = std::move(result.error);
    shown.warnings = std::move(result.warnings);
    shown.console = std::move(result.console);
    shown.stopped = result.outcome == dragwise::DragwiseResult::NegativeRootStop;
    shown.report = std::move(result.outBytes);
    shown.failed = !result.notFinite.empty();
    return shown;
}

// The report, the one file of the set "dragwise".
constexpr auto report = common::exchange::setNames<1>("dragwise");

}  // namespace

int main(int argc, char** argv) {
    const common::Program program = {"dragwise", "IN", report[0], usage, check, run};
    return common::programMain(program, argc, argv);
}
