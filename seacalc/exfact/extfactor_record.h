// The external-factor record: "TMPke.txt", 45 values one per line, a hull
// group of 30 lines (lines 2 to 23 the 22 values of the hull record, nothing
// rescaled) followed by a conditions group of 15 lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/applicability.h"

#include "navcalc/exfactor.h"

namespace seacalc {

using navcalc::exfactor::conditionsLines;
using navcalc::exfactor::ExtFactorRecord;
using navcalc::exfactor::hullGroupLines;

// Reads the 45 values from the file's bytes, takes the named values from
// their lines and forms T, Am and rhowk. False on an input error, with error
// naming the file, line and fault.
bool readExtFactorRecord(std::string_view bytes, ExtFactorRecord& record, std::string& error);

// The named values from the lines of hullGroup and conditions.
void takeNamedValues(ExtFactorRecord& record);
// T, Am and rhowk from the named values.
void deriveExtFactorQuantities(ExtFactorRecord& record);

// The values of the record no ship or sea has, with the rule of each (h/T
// with T the mean draught), in the order of the file; the speed (m/s) and
// R0 of the call first.
std::vector<common::PhysicalValue> physicalValues(const ExtFactorRecord& r, float v, float R0);

}  // namespace seacalc
