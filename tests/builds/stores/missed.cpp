// A formula whose result is stored into a record's float field without the
// rounding helper: the calculations' warnings make it an error.
#include "navcalc/dragwise.h"

void frictionCoefficient(navcalc::dragwise::SpeedPoint& sp, double logTerm) {
    sp.CF = 0.075f / (logTerm * logTerm);
}
