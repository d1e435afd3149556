// The propeller entry: runs propeller task 1, 2 or 3 by its mode number.
#pragma once

namespace seacalc {

void hcpropelEntry(double mode);

}  // namespace seacalc
