#include "turnwise/run.h"

#include "turnwise/phase.h"

namespace turnwise {

void runSelectedOptions(ManoeuvringRun& run, common::ConsoleScript& console) {
    const ManoeuvringInput& in = run.in;
    if (in.criteriaOption == 1) {
        run.criteriaDone = true;
        computeDeepWaterDerivatives(in, run.derivatives);
        if (in.HT < 1000.0f) applyShallowWaterCorrections(in, run.derivatives);
        computeNomotoConstants(in, run.derivatives, run.nomoto);
        computeStabilityMeasures(in, run.derivatives, run.nomoto, run.stability);
        computePhaseMargin(in.TEp, run.nomoto, run.stability, console);
    }
    if (in.turningOption == 1) {
        run.turningDone = true;
        predictTurningCircle(in, run.turning);
    }
    if (in.stateOption == 1) {
        run.stateDone = true;
        computeStateMatrices(in, run.derivatives, run.state);
    }
}

TurnwiseResult runTurnwise(std::string_view inmBytes) {
    TurnwiseResult result;
    ManoeuvringRun run;
    if (!readManoeuvringInput(inmBytes, run.in, result.error)) return result;
    runSelectedOptions(run, result.console);
    result.outBytes = writeManoeuvringReport(run, result.console);
    result.ok = true;
    return result;
}

}  // namespace turnwise
