// The library's external factor without files: the factor by which waves,
// wind, shallow water and fouling raise the calm-water resistance, for the
// record of "TMPke.txt" (docs/files.md gives its lines and units).
//
// Safe to call from many threads at once: no state is kept between calls.
#pragma once

#include <string>

#include "navcalc/check.h"
#include "navcalc/export.h"

namespace navcalc::exfactor {

// The external-factor record: the 45 lines of "TMPke.txt" as read, the
// values the calculation takes from them, and the quantities derived.
constexpr int hullGroupLines = 30;
constexpr int conditionsLines = 15;

struct ExtFactorRecord {
    float hullGroup[hullGroupLines] = {};    // hull-group line n at [n - 1]
    float conditions[conditionsLines] = {};  // conditions line n at [n - 1]

    // Hull group.
    float L = 0;   // line 2: ship length, m
    float B = 0;   // line 3: moulded breadth, m
    float Tf = 0;  // line 4: draught forward, m
    float Ta = 0;  // line 5: draught aft, m
    float S = 0;   // line 7: wetted surface, m2
    float Cb = 0;  // line 9: block coefficient
    float Cm = 0;  // line 12: midship section coefficient
    float Ro = 0;  // line 17: water density, t/m3
    float Nu = 0;  // line 18: kinematic viscosity, 1e-6 m2/s
    float Ks = 0;  // line 22: hull roughness

    // Conditions group.
    float fouling = 0;  // line 1: fouling argument
    float hw = 0;       // line 2: sea-state value of the wave diagram
    float mu = 0;       // line 3: wave heading, degrees (sign ignored)
    float Uw = 0;       // line 4: wind speed, m/s
    float psi = 0;      // line 5: wind direction off the bow, degrees
    float z1 = 0;       // line 6: first height of the wind profile, m
    float rhoa = 0;     // line 7: air density, kg/m3
    float z2 = 0;       // line 8: second height of the wind profile, m
    float h = 0;        // line 9: water depth, m
    float type = 0;     // line 11: ship type 1 to 11 after rounding

    // Derived.
    float T = 0;      // mean draught, m
    float Am = 0;     // midship section area, m2
    float rhowk = 0;  // water density, kg/m3
};

// A record from the 45 lines of "TMPke.txt" (the 30 lines of the hull group,
// then the 15 of the conditions) as hcexfact reads it.
NAVCALC_API ExtFactorRecord recordFromLines(const float (&lines)[hullGroupLines + conditionsLines]);

struct ExtFactorResult {
    float K = 0;         // (dRf + R0 + dRwv + dRwd + dRsh) / R0
    std::string notice;  // a ship type without a row: K is a quiet NaN; else empty
    // The verdict of seacalc-call --check for the record at the speed; error
    // when K is not a finite number.
    Check check;
};

// The factor at speed (m/s) and calm-water resistance R0 as hcexfact takes
// them (both rounded to single precision), for the record's named values
// (the lines are not used; T, Am and rhowk are formed from the named values).
NAVCALC_API ExtFactorResult factor(const ExtFactorRecord& record, double speed, double resistance);

// The verdict of seacalc-call --check for the record's named values at the
// speed (m/s): the values no ship or sea has, each diagram's range and the
// wave and shallow-water speed losses. error names a speed or named value
// that is not a finite number (the resistance R0 is not judged).
NAVCALC_API Check check(const ExtFactorRecord& record, double speed);

}  // namespace navcalc::exfactor
