// dragwise without files: calm-water resistance components, effective power,
// propulsion factors and required thrust at eight speeds by Holtrop and
// Mennen, the numbers the report "OUT" prints. docs/files.md describes every
// value of "IN" and of the report.
//
// Safe to call from many threads at once: no state is kept between calls.
#pragma once

#include <cstdint>

#include "navcalc/check.h"
#include "navcalc/export.h"

namespace navcalc::dragwise {

// The values of "IN" in the order they are read, then the derived quantities.
struct PowerInput {
    // Group 1
    float L = 0;       // length of waterline (m)
    float B = 0;       // maximum beam on LWL (m)
    float DB = 0;      // depth at the bow, for the frontal area of the air drag (m)
    float TF = 0;      // draught forward (m)
    float TA = 0;      // draught aft (m)
    float ADH = 0;     // deck house and cargo frontal area (m^2)
    float CB = 0;      // block coefficient on LWL
    float CM = 0;      // midship section coefficient
    float CWP = 0;     // waterplane coefficient on LWL
    float margin = 0;  // design margin on RT, PE and thrust, as a fraction
    // Group 2
    float XAPP = 0;    // below 1: appendage drag / bare-hull drag; else SAPP(1+k2) (m^2)
    float BTO = 0;     // bow-thruster tunnel term CBTO*dT^2 (m^2)
    float ABT = 0;     // transverse bulb area at the forward perpendicular (m^2)
    float hB = 0;      // height of the centre of ABT above the keel (m)
    float AT = 0;      // immersed transom area at rest (m^2)
    float Cstern = 0;  // stern shape coefficient
    int32_t propType = 0;  // 1 single screw conventional stern, 2 open stern, 3 twin screw
    // Group 3
    float lcb = 0;     // LCB in % of L from 0.5 L, forward positive
    float S = 0;       // wetted surface of the bare hull (m^2); below 0.1: estimated
    float iE = 0;      // half angle of entrance (deg); below 0.001: estimated
    float D = 0;       // propeller diameter (m)
    float AEA0 = 0;    // expanded blade-area ratio
    float PD = 0;      // pitch-diameter ratio
    int32_t waterType = 0;  // 1 salt, 2 fresh, 3 user's values (report label only)
    // Group 4
    float V1 = 0;      // first speed (knots)
    float dV = 0;      // speed step (knots)
    float rho = 0;     // water density (kg/m^3)
    float nu = 0;      // kinematic viscosity (m^2/s)
    // Derived
    float g = 0;       // acceleration of gravity (m/s^2)
    float T = 0;       // mean draught (m)
    float CP = 0;      // prismatic coefficient
    float volume = 0;  // moulded displacement volume (m^3)
    float LR = 0;      // length of run (m)
};

// The results at one speed of the table.
struct SpeedPoint {
    float Vk = 0;       // speed (knots)
    float V = 0;        // speed (m/s)
    float Fn = 0;       // Froude number on L
    float SLRATIO = 0;  // knots over the square root of L in feet
    float CF = 0;
    float onePlusK1 = 0;
    float RF = 0;
    float k1RF = 0;     // form part (1+k1 - 1) RF (N), the report's RF*K1
    float RW = 0;
    float RB = 0;
    float RTR = 0;
    float CA = 0;
    float RA = 0;
    float RAIR = 0;
    float CR = 0;
    float RAPP = 0;
    float RT = 0;       // total resistance with the margin (N)
    float PE = 0;       // effective power (kW)
    float w = 0;
    float t = 0;
    float etaRR = 0;
    float etaH = 0;
    float REQTHR = 0;   // required thrust (N)
};

constexpr int speedCount = 8;

// What the program shows before the check of a design that stopped, and the
// checks: c3 of the bulb negative, the bulb's immersion negative at a speed,
// the prismatic coefficient of the afterbody CP1 above 1.
inline constexpr char negativeRootMessage[] = "  Error of taking sqare root of a negative number. ";
inline constexpr char bulbFactorCheck[] = "  Check data for HB, TF and ABT.";
inline constexpr char bulbImmersionCheck[] = "  Check data for HB, TF, ABT and V.";
inline constexpr char sternPrismaticCheck[] = "  Check data for CB, CM and LCB.";

// The eight speeds of a design, or the check that stopped it.
struct PowerResult {
    PowerInput input;              // as given, with g, T, CP, volume, LR and the estimates of S and iE
    // In table order; the speed that stopped holds what was computed before
    // the check, the speeds after it are zero.
    SpeedPoint table[speedCount];
    // The check that stopped the design because a square root of a negative
    // number would be taken, as the program shows it (one of the checks
    // above), or nullptr when all eight speeds were computed.
    const char* stop = nullptr;
    int stopSpeed = -1;            // index of the speed that stopped, -1 when none did
    // The verdict of dragwise --check for the values; error names the
    // results of the speeds computed that are not finite numbers.
    Check check;
};

// The derived quantities of the input as the program forms them after reading
// "IN": g, T, CP, volume and LR; S estimated when below 0.1 m^2, iE when below
// 0.001 deg. Every field from L to nu is used as given; g to LR are replaced.
NAVCALC_API PowerInput completeInput(const PowerInput& values);

// The eight speeds V1, V1 + dV, ... of the values of "IN" (fields L to nu).
NAVCALC_API PowerResult power(const PowerInput& values);

// The verdict of dragwise --check for the values of "IN" (fields L to nu):
// the values no ship has, CP, L/B, B/T and the Froude number of each of the
// eight speeds. error names the first value that is not a finite number.
NAVCALC_API Check check(const PowerInput& values);

}  // namespace navcalc::dragwise
