// The propeller entry: runs propeller task 1, 2 or 3 by its mode number on
// the library's working records of the tasks, which it keeps between calls.
#pragma once

namespace seacalc {

void hcpropelEntry(double mode);

}  // namespace seacalc
