#include "seacalc/propel/hcpropel.h"

#include <cstdint>

#include "seacalc/propel/drivers.h"

namespace seacalc {

namespace {

// The library's working records of the propeller tasks, kept between calls.
PropellerRecords working;

}  // namespace

void hcpropelEntry(double mode) {
    // Truncated toward zero; a NaN or a mode beyond the 32-bit range selects
    // no task.
    if (!(mode > -2147483649.0 && mode < 2147483648.0)) return;
    switch (static_cast<int32_t>(mode)) {
        case 1: CALW01(working); break;
        case 2: CALW02(working); break;
        case 3: CALW03(working); break;
        default: break;
    }
}

}  // namespace seacalc
