/*
 * Completes a copy of the caller's manoeuvring input, runs the selected options on it and returns
 * that run with its console lines as warnings, leaving the caller's values unchanged.
 */
#include "navcalc/turnwise.h"

#include "turnwise/input.h"
#include "turnwise/run.h"

namespace navcalc::turnwise {

ManoeuvringInput completeInput(const ManoeuvringInput& values) {
    ManoeuvringInput in = values;
    ::turnwise::completeManoeuvringInput(in);
    return in;
}

ManoeuvringResult manoeuvring(const ManoeuvringInput& values) {
    ManoeuvringResult result;
    // The completed input has to be in place before the options run.
    result.run.in = completeInput(values);
    common::ConsoleScript console;
    ::turnwise::runSelectedOptions(result.run, console);
    // The carriage-control blank that begins each console line is not shown.
    for (const common::ConsoleScript::Step& step : console.steps)
        result.warnings.push_back(step.text.empty() ? step.text : step.text.substr(1));
    return result;
}

}  // namespace navcalc::turnwise
