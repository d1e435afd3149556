// The records of one dragwise run (the values of "IN" with the hull
// quantities derived from them, and the results at one speed, in the public
// navcalc/dragwise.h) and the checks that stop a run.
#pragma once

#include "navcalc/dragwise.h"

namespace dragwise {

using navcalc::dragwise::negativeRootMessage;
using navcalc::dragwise::PowerInput;
using navcalc::dragwise::SpeedPoint;
using navcalc::dragwise::speedCount;

// A check that stopped the run because a square root of a negative number
// would be taken: the text shown to the user, or nullptr when all went well.
using RootCheck = const char*;

using navcalc::dragwise::bulbFactorCheck;
using navcalc::dragwise::bulbImmersionCheck;
using navcalc::dragwise::sternPrismaticCheck;

}  // namespace dragwise
