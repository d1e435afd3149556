// Linear manoeuvring derivatives (Clarke, Gedling and Hine), Nomoto's steering
// time constants and gains, and the linear stability measures, all in the
// prime system (forces by 1/2 rho L^2 V^2, moments by 1/2 rho L^3 V^2, time by
// L/V).
#pragma once

#include "turnwise/input.h"

namespace turnwise {

struct LinearDerivatives {
    float mp = 0;   // m'
    float Izp = 0;  // I'z
    float Yv = 0, Yvdot = 0;
    float Nv = 0, Nvdot = 0;
    float Yr = 0, Yrdot = 0;
    float Nr = 0, Nrdot = 0;
    float Ydelta = 0, Ndelta = 0;
};

struct NomotoConstants {
    float T1 = 0, T2 = 0, T3 = 0, T4 = 0;
    float T = 0;   // first-order time constant T1' + T2' - T3'
    float K = 0;   // yaw-rate rudder gain K'
    float Kv = 0;  // sway-velocity rudder gain K'v
    float T1T2 = 0;
    float T1plusT2 = 0;
};

struct StabilityMeasures {
    float C = 0;     // linear dynamic stability criterion
    float invT = 0;  // 1/|T'|
    float invK = 0;  // 1/|K'|
    float P = 0;     // Clarke's turning index
    float PM = 0;    // closed-loop phase margin with steering engine, degrees
};

// x'G = LCG / 100.
float xG(const ManoeuvringInput& in);

void computeDeepWaterDerivatives(const ManoeuvringInput& in, LinearDerivatives& d);
void applyShallowWaterCorrections(const ManoeuvringInput& in, LinearDerivatives& d);
// The added-mass depth factor of N'vdot, read from its table by H/T.
double NvdotDepthFactor(float HT);
// The smallest H/T of that table; below it the table's end value is used.
float NvdotDepthTableStart();
void computeNomotoConstants(const ManoeuvringInput& in, const LinearDerivatives& d,
                            NomotoConstants& n);
void computeStabilityMeasures(const ManoeuvringInput& in, const LinearDerivatives& d,
                              const NomotoConstants& n, StabilityMeasures& s);

}  // namespace turnwise
