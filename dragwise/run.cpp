#include "dragwise/run.h"

#include "dragwise/input.h"
#include "dragwise/report.h"
#include "dragwise/speedtable.h"

namespace dragwise {

DragwiseResult runDragwise(std::string_view inBytes) {
    DragwiseResult result;
    PowerInput in;
    if (!readPowerInput(inBytes, in, result.error)) return result;
    SpeedPoint table[speedCount];
    if (RootCheck stop = computeSpeedTable(in, table)) {
        result.outcome = DragwiseResult::NegativeRootStop;
        negativeRootDialogue(result.console, stop);
        return result;
    }
    result.outcome = DragwiseResult::Completed;
    completionDialogue(result.console);
    result.outBytes = writePowerReport(in, table);
    return result;
}

}  // namespace dragwise
