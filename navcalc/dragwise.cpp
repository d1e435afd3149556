/*
 * Completes a copy of the given input and computes the speed table from it, so the caller's values
 * stay untouched and the result carries the input used.
 */
#include "navcalc/dragwise.h"

#include "dragwise/input.h"
#include "dragwise/speedtable.h"

namespace navcalc::dragwise {

PowerInput completeInput(const PowerInput& values) {
    PowerInput in = values;
    ::dragwise::completePowerInput(in);
    return in;
}

PowerResult power(const PowerInput& values) {
    PowerResult result;
    result.input = completeInput(values);
    result.stop = ::dragwise::computeSpeedTable(result.input, result.table, &result.stopSpeed);
    return result;
}

}  // namespace navcalc::dragwise
