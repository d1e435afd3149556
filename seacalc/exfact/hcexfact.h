// The external-factor entry: reads and deletes "TMPke.txt" and stores at
// result the ratio of the resistance with external factors to the calm-water
// resistance.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "seacalc/exfact/extfactor_record.h"

namespace seacalc {

// speed in m/s; resistance the calm-water value R0 at that speed; result
// receives the factor K widened from single precision. On an input error
// (missing, short or unreadable "TMPke.txt") a message goes to standard error,
// result is not written and no file is deleted. A ship type without a row
// gives a message and a quiet NaN.
void hcexfactEntry(double speed, double resistance, double* result);

struct ExtFactorOutcome {
    bool ok = false;
    std::string error;   // an input error: no factor, and the file stays
    std::string notice;  // a ship type without a row: the factor is a quiet NaN
    float K = 0;         // the factor (when ok)
    std::vector<std::string> notPhysical;  // the values no ship or sea has
};

// The computation behind the entry, on the bytes of "TMPke.txt".
ExtFactorOutcome externalFactor(std::string_view tmpke, double speed, double resistance);
// The same on a record read, with its named values and T, Am and rhowk.
ExtFactorOutcome externalFactor(const ExtFactorRecord& record, double speed, double resistance);

}  // namespace seacalc
