// Where a formula's result is stored: every named quantity is a 32-bit
// float, the formula evaluated in double and rounded once, here.
#pragma once

namespace common {

inline float single(double x) { return static_cast<float>(x); }

}  // namespace common
