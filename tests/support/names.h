// Readable names of parameterised cases, for the test log: the words and
// numbers of a case joined by "_", a minus sign as "minus", a decimal point
// as "p" (0.95 is "0p95"), every other character that gtest does not allow
// in a name dropped.
#pragma once

#include <initializer_list>
#include <string>

namespace testsupport {

std::string caseName(std::initializer_list<std::string> parts);

// A float or double as the shortest text that reads back to it ("0.4",
// "0.40000004"), for a case name or a parameter's printout.
std::string shortest(double v);
std::string shortest(float v);

}  // namespace testsupport
