// The same formula stored through the rounding helper: it builds.
#include "common/f32.h"
#include "navcalc/dragwise.h"

void frictionCoefficient(navcalc::dragwise::SpeedPoint& sp, double logTerm) {
    const common::f32 CF = 0.075f / (logTerm * logTerm);
    sp.CF = CF.stored();
    sp.RF = common::single(CF * 0.5f);
}
