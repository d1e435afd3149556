// The exceptions of the module, carrying the programs' messages: a file or a
// value that cannot be read (navcalc.InputError, a ValueError) and a run the
// method stops (navcalc.CalculationStop, such as dragwise's negative root).
#pragma once

#include <stdexcept>
#include <string>

namespace navcalc_python {

struct InputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CalculationStop : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace navcalc_python
