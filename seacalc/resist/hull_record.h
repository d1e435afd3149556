// The hull record: the 22 values of "TMP.txt", one per line, each stored as a
// single-precision value. Line 17 (kinematic viscosity in 1e-6 m2/s) is read
// in 64 bits and divided by 1 000 000 before it is narrowed.
#pragma once

#include <string>
#include <string_view>

#include <vector>

#include "common/applicability.h"
#include "common/console.h"
#include "navcalc/resistance.h"

namespace seacalc {

using navcalc::resistance::HullRecord;
using navcalc::resistance::hullRecordValues;

// Reads the record from the bytes of the file named fileName. On an input
// error returns false with a message naming the file, the line and the fault.
bool readHullRecord(const std::string& fileName, std::string_view bytes, HullRecord& hull, std::string& error);

// The values of the record no hull has, with the rule of each (Cp as the
// method forms it, Cb / Cm), in the order of the file.
std::vector<common::PhysicalValue> physicalValues(const HullRecord& hull);

// The six echo lines of the record.
void echoHullRecord(const HullRecord& hull, common::ConsoleScript& console);

// A console line in free numeric form: the label, then each value.
std::string echoLine(std::string_view label, std::initializer_list<float> values);

}  // namespace seacalc
