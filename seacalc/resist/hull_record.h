// The hull record: the 22 values of "TMP.txt", one per line, each stored as a
// single-precision value. Line 17 (kinematic viscosity in 1e-6 m2/s) is read
// in 64 bits and divided by 1 000 000 before it is narrowed.
#pragma once

#include <string>
#include <string_view>

#include <vector>

#include "common/applicability.h"
#include "common/console.h"

namespace seacalc {

struct HullRecord {
    float L;      // ship length, m
    float B;      // moulded breadth, m
    float Tf;     // draught forward, m
    float Ta;     // draught aft, m
    float V;      // displacement volume, m3 (replaced by L B T Cb)
    float S;      // wetted surface, m2 (0 or less: estimated)
    float lcb;    // centre of buoyancy forward of midlength, % L
    float Cb;     // block coefficient
    float Cp;     // prismatic coefficient (replaced by Cb / Cm)
    float Cwp;    // waterplane coefficient
    float Cm;     // midship section coefficient
    float Abt;    // transverse bulb area, m2
    float At;     // immersed transom area, m2
    float hb;     // centre of Abt above keel, m
    float line15; // read and not used
    float Ro;     // water density, t/m3
    float Nu;     // kinematic viscosity, m2/s
    float Cstrn;  // stern shape coefficient
    float Np;     // number of propellers
    float Ke;     // factor on the total resistance for the second curves
    float Ks;     // hull roughness, micrometres
    float line22; // read and not used
};

constexpr int hullRecordValues = 22;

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
