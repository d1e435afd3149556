// The library's calm-water resistance without files: Holtrop and Mennen with
// the 1984 re-analysis of its coefficients, for the hull record of
// "TMP.txt", at any list of speeds, with every number the result files of
// hcresist print. docs/files.md describes the record and the columns.
//
// Safe to call from many threads at once: no state is kept between calls.
#pragma once

#include <string>
#include <vector>

#include "navcalc/check.h"
#include "navcalc/export.h"

namespace navcalc::resistance {

// The hull record: the 22 values of "TMP.txt" in the order of its lines, in
// the units of the method (Nu in m2/s, not the file's 1e-6 m2/s).
struct HullRecord {
    float L = 0;       // ship length, m
    float B = 0;       // moulded breadth, m
    float Tf = 0;      // draught forward, m
    float Ta = 0;      // draught aft, m
    float V = 0;       // displacement volume, m3 (replaced by L B T Cb)
    float S = 0;       // wetted surface, m2 (0 or less: estimated)
    float lcb = 0;     // centre of buoyancy forward of midlength, % L
    float Cb = 0;      // block coefficient
    float Cp = 0;      // prismatic coefficient (replaced by Cb / Cm)
    float Cwp = 0;     // waterplane coefficient
    float Cm = 0;      // midship section coefficient
    float Abt = 0;     // transverse bulb area, m2
    float At = 0;      // immersed transom area, m2
    float hb = 0;      // centre of Abt above keel, m
    float line15 = 0;  // read and not used
    float Ro = 0;      // water density, t/m3
    float Nu = 0;      // kinematic viscosity, m2/s
    float Cstrn = 0;   // stern shape coefficient
    float Np = 0;      // number of propellers
    float Ke = 0;      // factor on the total resistance for the second curves
    float Ks = 0;      // hull roughness, micrometres
    float line22 = 0;  // read and not used
};

constexpr int hullRecordValues = 22;

// The results at one speed: the components, resist.dat and res_Pro.dat.
struct ResistancePoint {
    float v = 0;                                          // speed, m/s
    float Rf = 0, Rapp = 0, Rw = 0, Rb = 0, Rtr = 0, Ra = 0;  // components, kN
    float BR = 0;    // Rf + Rapp + Rw + Rb + Rtr + Ra, kN
    float BRK = 0;   // BR Ke, kN
    float PE = 0;    // v BR / 10, tens of kW
    float PEK = 0;   // v BR Ke / 10, tens of kW
    float Vk = 0;    // speed, knots (v / 0.51444)
    float Fn = 0;    // v / sqrt(9.81 L)
    float Re = 0;    // v L / Nu
    // Coefficients on q = 1/2 Ro v^2 S.
    float CW = 0;     // Rw / q
    float CBulb = 0;  // Rb / q, of the bulb (not the block coefficient Cb)
    float CTR = 0;    // Rtr / q
    float CR = 0;     // (Rapp + Rw + Rb + Rtr + Ra) / q
    float CF = 0;     // Rf / q
    float CA = 0;     // Ra / q
    float CAPP = 0;   // Rapp / q
    // CR + CF + CA + CAPP, column 13 of "res_Pro.dat": CA and CAPP count
    // twice, CR holds them already. Not the total coefficient; that is CT.
    float CSUM = 0;
    float CT = 0;     // BR / q, the total resistance coefficient
};

struct ResistanceResult {
    // The record as the method leaves it: V replaced by L B T Cb, Cp by
    // Cb / Cm, S when 0 or less by its estimate, Abt when 0 by 0.01 m2.
    HullRecord hull;
    std::vector<ResistancePoint> points;  // one per speed, in the order given
    std::string notice;  // at a design speed: why no speed was computed, else empty
    // The verdict of seacalc-call --check for the record and the speeds;
    // error names the results that are not finite numbers.
    Check check;
};

// The components at each speed (m/s), in the order given. The speeds see the
// record as the earlier ones left it, as in hcresist: a bulb area of 0 counts
// as 0 at the first speed and as 0.01 m2 at the later ones.
NAVCALC_API ResistanceResult atSpeeds(const HullRecord& hull, const std::vector<float>& speeds);

// hcresist's five speeds around a design speed in knots: 0.7 to 1.1 times
// speed x 0.514444 m/s. A design speed that is not positive (or not a finite
// single-precision value) computes no speed and gives a notice.
NAVCALC_API ResistanceResult atDesignSpeed(const HullRecord& hull, double speedKnots);

// The verdict of seacalc-call --check for the record "TMP.txt" and the
// speeds: the values no hull has, CP, L/B and B/T, and the Froude number of
// each speed (m/s, or hcresist's five around a design speed in knots).
NAVCALC_API Check check(const HullRecord& hull, const std::vector<float>& speeds);
NAVCALC_API Check check(const HullRecord& hull, double speedKnots);

}  // namespace navcalc::resistance
