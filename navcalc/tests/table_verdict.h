// The verdict of a check's table read from its printed lines: the worst
// verdict of its lines (the IMO lines apart), the first line that gives it as
// the reason; the outcome decides where the lines do not say. The checks
// keep the same verdict as they write their lines; the tests hold the two
// equal.
#pragma once

#include <string>

#include "navcalc/navcalc_check.h"

namespace navcalc::detail {

Check judged(const Outcome& outcome, std::string table);

}  // namespace navcalc::detail
