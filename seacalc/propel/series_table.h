// The built-in series table (series_table.cpp, written by tools/fit_series.cpp
// from the Wageningen B-series coefficients): set 1 the B-series, set 7 as
// published with this system, the others least-squares fits to set 1.
#pragma once

#include <cstdint>

#include "seacalc/propel/openwater.h"

namespace seacalc {

// The first series number past the sets of the table: no set, a task that
// selects it is refused.
constexpr int32_t unknownSeries = seriesCount + 1;

// A set fitted to the B-series and the blade area ratios of its fit: AE/A0
// from AE1 to AE2 for a set with an AE/A0 term, else the one ratio AE1 = AE2.
struct FittedSet {
    int32_t set;
    float AE1, AE2;
};

// In the order of the table.
extern const FittedSet fittedSets[];
extern const int fittedSetCount;

}  // namespace seacalc
