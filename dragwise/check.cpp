#include "dragwise/check.h"

#include <cstdio>

#include "common/applicability.h"
#include "dragwise/input.h"
#include "dragwise/speedtable.h"

namespace dragwise {

InputCheck checkPowerInput(std::string_view inBytes) {
    InputCheck check;
    PowerInput in;
    if (!readPowerInput(inBytes, in, check.error)) return check;
    common::CheckedSpeed speeds[speedCount];
    for (int i = 0; i < speedCount; ++i) {
        SpeedPoint sp;
        setSpeed(in, i, sp);
        char label[64];
        std::snprintf(label, sizeof label, "%.3f kn", double(sp.Vk));
        speeds[i] = {label, sp.Fn};
    }
    const common::RangeCheck range =
        common::checkHullForm(common::hullForm(in.L, in.B, in.T, in.CP), speeds, speedCount);
    check.table = "IN against the ranges of application of the Holtrop and Mennen method\n"
                  "(docs/applicability.md; L the waterline length, T the mean draught)\n\n" +
                  range.text;
    check.outcome = range.inside ? InputCheck::Inside : InputCheck::Outside;
    return check;
}

}  // namespace dragwise
