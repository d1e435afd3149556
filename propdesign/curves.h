// The curves behind a design, for its pictures: the efficiency along the
// thrust load line, the open-water diagram of the optimum propeller and
// Burrill's line.
#pragma once

#include <string>

#include "propdesign/optimum.h"

namespace propdesign {

// Three tables of blank-separated columns, each after a line "# name:
// columns": "load line" (D N J PD eta0 meets, 41 points of the pitch range at
// the design's AE/A0), "open water" (J KT KQ eta0 at the design's P/D, from
// J 0 to where KT reaches 0) and "burrill" (sigma tauc, the line's points).
std::string curvesReport(const DesignInput& in, const Design& d);

}  // namespace propdesign
