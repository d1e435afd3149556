// turnwise: reads "INM" in the working directory, shows the completion
// dialogue, then writes the manoeuvring report "OUT" (status 3 when it holds
// values that are not numbers). The host starts it without arguments;
// --check, --help and --version are for a user at a terminal.
#include <string>
#include <utility>

#include "common/exchange.h"
#include "common/program.h"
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

common::ProgramCheck check(const std::string& inm) {
    return common::programCheck(turnwise::checkManoeuvringInput(inm));
}

common::ProgramRun run(const std::string& inm) {
    turnwise::TurnwiseResult result = turnwise::runTurnwise(inm);
    common::ProgramRun shown;
    shown.inputError = !result.ok;
    shown.error = std::move(result.error);
    shown.warnings = std::move(result.warnings);
    shown.console = std::move(result.console);
    shown.report = std::move(result.outBytes);
    shown.failed = result.failed();
    return shown;
}

// The report, the one file of the set "turnwise".
constexpr auto report = common::exchange::setNames<1>("turnwise");

}  // namespace

int main(int argc, char** argv) {
    const common::Program program = {"turnwise", "INM", report[0], usage, check, run};
    return common::programMain(program, argc, argv);
}
