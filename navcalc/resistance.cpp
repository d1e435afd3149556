/*
 * Computes resistance on the result's own copy of the hull record, which the calculation may
 * alter, so the caller gets back the record as it was left.
 */
#include "navcalc/resistance.h"

#include "common/console.h"
#include "seacalc/resist/hcresist.h"

namespace navcalc::resistance {

ResistanceResult atSpeeds(const HullRecord& hull, const std::vector<float>& speeds) {
    ResistanceResult result;
    result.hull = hull;
    result.points.reserve(speeds.size());
    common::ConsoleScript echo;  // the entry's console lines, not wanted here
    // Each speed sees the changes earlier ones made to result.hull, so order matters.
    for (float v : speeds) result.points.push_back(seacalc::resistancePoint(result.hull, v, echo));
    return result;
}

ResistanceResult atDesignSpeed(const HullRecord& hull, double speedKnots) {
    ResistanceResult result;
    result.hull = hull;
    common::ConsoleScript echo;
    seacalc::resistanceAtDesignSpeed(result.hull, speedKnots, result.points, result.notice, echo);
    return result;
}

}  // namespace navcalc::resistance
