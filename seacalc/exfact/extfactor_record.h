// The external-factor record: "TMPke.txt", 45 values one per line, a hull
// group of 30 lines (lines 2 to 23 the 22 values of the hull record, nothing
// rescaled) followed by a conditions group of 15 lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/applicability.h"

namespace seacalc {

constexpr int hullGroupLines = 30;
constexpr int conditionsLines = 15;

struct ExtFactorRecord {
    float hullGroup[hullGroupLines];     // hull-group line n at [n - 1]
    float conditions[conditionsLines];   // conditions line n at [n - 1]

    // Hull group.
    float L;    // line 2: ship length, m
    float B;    // line 3: moulded breadth, m
    float Tf;   // line 4: draught forward, m
    float Ta;   // line 5: draught aft, m
    float S;    // line 7: wetted surface, m2
    float Cb;   // line 9: block coefficient
    float Cm;   // line 12: midship section coefficient
    float Ro;   // line 17: water density, t/m3
    float Nu;   // line 18: kinematic viscosity, 1e-6 m2/s
    float Ks;   // line 22: hull roughness

    // Conditions group.
    float fouling;  // line 1: fouling argument
    float hw;       // line 2: sea-state value of the wave diagram
    float mu;       // line 3: wave heading, degrees (sign ignored)
    float Uw;       // line 4: wind speed, m/s
    float psi;      // line 5: wind direction off the bow, degrees
    float z1;       // line 6: first height of the wind profile, m
    float rhoa;     // line 7: air density, kg/m3
    float z2;       // line 8: second height of the wind profile, m
    float h;        // line 9: water depth, m
    float type;     // line 11: ship type 1 to 11 after rounding

    // Derived.
    float T;       // mean draught, m
    float Am;      // midship section area, m2
    float rhowk;   // water density, kg/m3
};

// Reads the 45 values from the file's bytes and forms T, Am and rhowk.
// False on an input error, with error naming the file, line and fault.
bool readExtFactorRecord(std::string_view bytes, ExtFactorRecord& record, std::string& error);

// The values of the record no ship or sea has, with the rule of each (h/T
// with T the mean draught), in the order of the file; the speed (m/s) and
// R0 of the call first.
std::vector<common::PhysicalValue> physicalValues(const ExtFactorRecord& r, float v, float R0);

}  // namespace seacalc
