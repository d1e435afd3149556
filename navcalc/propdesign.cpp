/*
 * Hands propeller design and attainable speed straight to the propdesign library, adding no check
 * of its own.
 */
#include "navcalc/propdesign.h"

#include "propdesign/optimum.h"

namespace navcalc::propdesign {

Design optimum(const DesignInput& in) { return ::propdesign::findOptimum(in); }

SpeedResult attainableSpeed(const DesignInput& in, const Curve& curve, float P) {
    return ::propdesign::findAttainableSpeed(in, curve, P);
}

}  // namespace navcalc::propdesign
