// dragwise --check: the hull and the eight speeds of "IN" against the ranges
// of the Holtrop and Mennen data, without computing the resistance; and the
// physical validity of the values of "IN", which a run reports as warnings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/applicability.h"
#include "dragwise/records.h"
#include "dragwise/speedtable.h"

namespace dragwise {

struct InputCheck {
    enum Outcome { InputError, Inside, Outside, NotPhysical };
    Outcome outcome = InputError;
    std::string error;  // the input error, as a run reports it
    std::string table;  // the check for the terminal
};

// Reads "IN" as a run does and checks the values no ship has, then CP, L/B,
// B/T (T the mean draught) and the Froude number of each speed of the table.
InputCheck checkPowerInput(std::string_view inBytes);

// The same check of an input as read and completed, its lines into lines:
// the verdict without the table when lines keep none. table holds the eight
// speeds as a run computes them (stopped: the run stopped on a negative
// root), or is nullptr to compute them here.
InputCheck::Outcome checkPowerValues(const PowerInput& in, common::CheckLines& lines,
                                     const SpeedPoint* table = nullptr, bool stopped = false);

// Every value of "IN" with the rule of its kind, the eight speeds and CP =
// CB / CM among them, in the order of the file.
std::vector<common::PhysicalValue> physicalValues(const PowerInput& in);

}  // namespace dragwise
