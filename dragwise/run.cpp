/*
 * Carries one run from the bytes of the input to a result held in memory. Reading comes first,
 * then the warnings, the speed table, and either the dialogue of a stop or the completion dialogue
 * with the report. The finished values are then searched for numbers that are not finite, and if
 * there are some the completion message is replaced.
 */
#include "dragwise/run.h"

#include <cstdio>

#include "common/applicability.h"
#include "dragwise/check.h"
#include "dragwise/input.h"
#include "dragwise/report.h"
#include "dragwise/speedtable.h"

namespace dragwise {

namespace {

// Every quantity "OUT" prints, by the name of its column.
std::string notFiniteInReport(const PowerInput& in, const SpeedPoint (&table)[speedCount]) {
    // These five do not change with speed and have no label; the values of the table follow,
    // labelled by speed.
    std::vector<common::NamedResult> r = {
        {"Mean Draft", "", in.T},         {"CP", "", in.CP}, {"Molded Volume", "", in.volume},
        {"Wetted Surface", "", in.S},     {"Half Angle of Entrance", "", in.iE},
    };
    for (const SpeedPoint& sp : table) {
        char label[40];
        std::snprintf(label, sizeof label, "%.3f kn", sp.Vk);
        // k1RF is covered by its factors 1+k1 and RF.
        const std::pair<const char*, float> columns[] = {
            {"V(m/s)", sp.V},   {"FN", sp.Fn},     {"SLRATIO", sp.SLRATIO}, {"CF", sp.CF},   {"CR", sp.CR},
            {"CA", sp.CA},      {"RF", sp.RF},     {"1+k1", sp.onePlusK1},  {"RAPP", sp.RAPP}, {"RW", sp.RW},
            {"RB", sp.RB},      {"RTR", sp.RTR},   {"RA", sp.RA},           {"RAIR", sp.RAIR}, {"RT", sp.RT},
            {"PE", sp.PE},      {"w", sp.w},       {"t", sp.t},             {"REQ.THR", sp.REQTHR},
            {"etaH", sp.etaH},  {"etaRR", sp.etaRR}};
        for (const auto& [name, value] : columns) r.push_back({name, label, value});
    }
    return common::notFinite(r);
}

// The completion message gives way to what is not finite and the first value
// of "IN" that is not physical; the lines around it and the pause stay.
void failureInsteadOfCompletion(common::ConsoleScript& console, const std::string& notFinite,
                                const std::vector<std::string>& warnings) {
    // Works by matching text, so completionDialogue must have written its lines already.
    console.replaceLine("Calculation Completed Successfully!",
                        {"           Calculation Failed: OUT holds values that are not numbers    ",
                         "  Not finite: " + notFinite,
                         warnings.empty() ? "  Every value of IN is physical; see dragwise --check"
                                          : "  First value of IN that is not physical: " + warnings.front()});
}

}  // namespace

DragwiseResult runDragwise(std::string_view inBytes) {
    DragwiseResult result;
    PowerInput in;
    // On failure the outcome keeps its initial value InputError.
    if (!readPowerInput(inBytes, in, result.error)) return result;
    // Done before the table so that a stopped run carries its warnings too.
    result.warnings = common::notPhysical(physicalValues(in));
    SpeedPoint table[speedCount];
    if (RootCheck stop = computeSpeedTable(in, table)) {
        result.outcome = DragwiseResult::NegativeRootStop;
        negativeRootDialogue(result.console, stop);
        return result;
    }
    result.outcome = DragwiseResult::Completed;
    completionDialogue(result.console);
    result.outBytes = writePowerReport(in, table);
    result.notFinite = notFiniteInReport(in, table);
    // The report bytes are kept even then; only the dialogue changes.
    if (!result.notFinite.empty()) failureInsteadOfCompletion(result.console, result.notFinite, result.warnings);
    return result;
}

}  // namespace dragwise
