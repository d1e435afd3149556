/*
 * Evaluates KT, KQ and eta0 of a propeller series at one working point. A set is first selected by
 * its series number, then evaluated; where no usable set is found the point is NaN throughout, so
 * callers must test the numbers and not expect an error.
 */
#include "navcalc/openwater.h"

#include <limits>

#include "seacalc/propel/openwater.h"
#include "seacalc/propel/search.h"

namespace navcalc::openwater {

const SeriesTable& builtinSeries() { return seacalc::seriesTable; }

bool selectSet(int32_t series, SeriesSet& set, const SeriesTable& table) {
    // A new ActiveSet for each call, so no selection carries over.
    seacalc::ActiveSet active{};
    const bool found = seacalc::BSM4(series, active, table);
    seacalc::ORDER(active);
    // set is written even when the series is not found: look at the returned value first.
    set = active.set;
    return found;
}

OpenWaterPoint characteristics(const SeriesSet& set, float J, float PD, float AE, float Z) {
    if (!seacalc::usable(set.KT) || !seacalc::usable(set.KQ)) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan};
    }
    OpenWaterPoint p;
    p.KT = seacalc::FK1(set, PD, J, Z, AE);
    p.KQ = seacalc::FK2(set, PD, J, Z, AE);
    // Without thrust, or going astern, KT / KQ J / (2 pi) is no efficiency.
    p.eta0 = p.KT > 0 && J >= 0 ? seacalc::openWaterEfficiency(p.KT, p.KQ, J) : std::numeric_limits<float>::quiet_NaN();
    return p;
}

OpenWaterPoint characteristics(int32_t series, float J, float PD, float AE, float Z) {
    SeriesSet set;
    if (!selectSet(series, set)) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan};
    }
    return characteristics(set, J, PD, AE, Z);
}

}  // namespace navcalc::openwater
