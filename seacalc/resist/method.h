// Calm-water resistance by the Holtrop and Mennen statistical method with the
// 1984 re-analysis of its coefficients. Every named quantity but the
// Reynolds number and CP1 is a single-precision value; each formula is
// evaluated in double from the stored values and rounded once where the
// quantity is stored. The coefficients live in static storage and are
// recomputed at every RESIST.
#pragma once

#include "common/console.h"
#include "seacalc/resist/hull_record.h"

namespace seacalc {

// The speed-independent coefficients of the last COEF.
struct ResistCoefficients {
    float T, D, LR, iE, lambda;
    float c1, c2, c3, c4, c5, c7, c8, c9, c11, c14, c15, c16, c17, c19, c20;
    float m1, m3;
    float N;      // L^3 / V
    float k1;     // form factor 1+k1
    float CA;     // correlation allowance, with the roughness increment
    float Sapp;   // appendage wetted area
    float k2eq;   // equivalent appendage form factor (1+k2)eq
};

// The six components at one speed, kN.
struct ResistComponents {
    float Rf, Rapp, Rw, Rb, Rtr, Ra;
};

// Speed-independent coefficients. Replaces in the record V by L B T Cb, Cp by
// Cb / Cm, and S, when 0 or less, by its estimate.
void COEF(HullRecord& hull);

// Wave resistance (kN) at Froude number F, low-speed and high-speed forms,
// with the coefficients of the last COEF and the m4 of the current speed.
float RWA(const HullRecord& hull, float F);
float RWB(const HullRecord& hull, float F);

// The components at speed v (m/s); runs COEF first and replaces a bulb area of
// 0 by 0.01 m2. Writes its echo lines to console.
void RESIST(float v, HullRecord& hull, ResistComponents& r, common::ConsoleScript& console);

// The coefficients of the last COEF (for inspection).
const ResistCoefficients& resistCoefficients();

}  // namespace seacalc
