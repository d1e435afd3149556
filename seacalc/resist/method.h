// Calm-water resistance by the Holtrop and Mennen statistical method with the
// 1984 re-analysis of its coefficients, for the hull record of "TMP.txt".
// Every named quantity but the Reynolds number and CP1 is a single-precision
// value; each formula is evaluated in double from the stored values and
// rounded once where the quantity is stored. Nothing is kept between calls:
// RESIST recomputes the coefficients at every speed, and HullCoefficients
// keeps them for the speeds of one design.
//
// The order of each formula and its rounding points are part of the results:
// a change here must leave every result file of the test data as it was.
// docs/methods.md lists where dragwise's pipeline differs and why it stays so.
#pragma once

#include "common/console.h"
#include "common/f32.h"
#include "seacalc/resist/hull_record.h"

namespace seacalc {

// The speed-independent coefficients of one hull.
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

// COEF: the speed-independent coefficients from the hull's main dimensions
// and form coefficients. Replaces in the record V by L B T Cb, Cp by Cb / Cm,
// and S, when 0 or less, by its estimate.
ResistCoefficients COEF(HullRecord& hull);

// m4 of the wave resistance at Froude number Fn: 0.4 c15 exp(-0.034 Fn^-3.29).
float waveM4(const ResistCoefficients& c, common::f32 Fn);

// RWA, RWB: wave resistance (kN) at Froude number F, low-speed and
// high-speed forms, from the coefficients, the volume V and the m4 of the
// current speed.
float RWA(const ResistCoefficients& c, const HullRecord& hull, common::f32 m4, common::f32 F);
float RWB(const ResistCoefficients& c, const HullRecord& hull, common::f32 m4, common::f32 F);

// The values RESIST shows at one speed: the bulb's PB with the bulb area, its
// height and the fore draught; Fni with Rb and Rtr as they stand then (Rtr
// still 0); with an immersed transom, CV and the wake fraction w.
struct ResistEcho {
    float PB, Abt, hb, Tf;
    float Fni, Rb, Rtr;
    bool transom;
    float CV, w;
};

// RESIST: the components at speed v (m/s) for the hull; runs COEF first and
// replaces a bulb area of 0 by 0.01 m2 (later speeds see both replacements).
// Writes its echo lines to console.
ResistComponents RESIST(float v, HullRecord& hull, common::ConsoleScript& console);
// RESIST with the coefficients COEF gives for the hull as it is.
ResistComponents RESIST(float v, HullRecord& hull, const ResistCoefficients& c, common::ConsoleScript& console);
// The calculation itself, which allocates nothing: the values of the echo
// lines go to echo, and echoResist writes the lines.
ResistComponents RESIST(float v, HullRecord& hull, const ResistCoefficients& c, ResistEcho& echo);
void echoResist(const ResistEcho& echo, common::ConsoleScript& console);

// The coefficients of a hull for its speeds: COEF is run again only when a
// speed has changed the record since (the bulb area of 0 replaced by 0.01 m2
// after the first speed); on a record it has formed COEF gives the same
// coefficients and changes nothing.
class HullCoefficients {
public:
    const ResistCoefficients& of(HullRecord& hull);

private:
    bool known_ = false;
    HullRecord formed_{};
    ResistCoefficients c_{};
};

}  // namespace seacalc
