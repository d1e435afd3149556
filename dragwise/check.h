// dragwise --check: the hull and the eight speeds of "IN" against the ranges
// of the Holtrop and Mennen data, without computing the resistance.
#pragma once

#include <string>
#include <string_view>

namespace dragwise {

struct InputCheck {
    enum Outcome { InputError, Inside, Outside };
    Outcome outcome = InputError;
    std::string error;  // the input error, as a run reports it
    std::string table;  // the check for the terminal
};

// Reads "IN" as a run does and checks CP, L/B, B/T (T the mean draught) and
// the Froude number of each speed of the table.
InputCheck checkPowerInput(std::string_view inBytes);

}  // namespace dragwise
