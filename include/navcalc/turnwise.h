// turnwise without files: the linear manoeuvring derivatives (Clarke,
// Gedling and Hine, with trim and shallow-water corrections), Nomoto's
// steering constants, the stability measures, the phase margin with the
// steering engine, the turning circle (Lyster and Knights) and the
// coefficients of the state-variable equations, the numbers the report "OUT"
// prints. docs/files.md describes every value of "INM" and of the report.
// Derivatives and time constants are in the prime system (forces by
// 1/2 rho L^2 V^2, moments by 1/2 rho L^3 V^2, time by L/V).
//
// Safe to call from many threads at once: no state is kept between calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "navcalc/check.h"
#include "navcalc/export.h"

namespace navcalc::turnwise {

// The values of "INM" in the order they are read, then the quantities
// derived from them.
struct ManoeuvringInput {
    // group 1
    float L = 0;    // length of waterline, m
    float B = 0;    // maximum beam on LWL, m
    float TF = 0;   // draught forward, m
    float TA = 0;   // draught aft, m
    float CB = 0;   // block coefficient on LWL
    float LCG = 0;  // centre of gravity, % of L from amidships, forward positive
    float AR = 0;   // total rudder area as a fraction of L x T
    int32_t waterType = 0;
    // group 2
    float XR = 0;   // rudder centre of effort, % of L aft of amidships
    float Vk = 0;   // ship speed, knots
    float K33 = 0;  // yaw radius of gyration / L
    float HT = 0;   // water depth / mean draught
    float TE = 0;   // steering-gear time constant, s
    float ABOW = 0; // submerged bow area as a fraction of L x T
    int32_t propellerCount = 0;
    int32_t sternOrRudders = 0;
    // group 3
    float delta = 0;  // rudder angle of the turn, degrees
    float rho = 0;    // water density, kg/m^3 (echoed only)
    float nu = 0;     // kinematic viscosity, m^2/s (echoed only)
    int32_t criteriaOption = 0;
    int32_t turningOption = 0;
    int32_t stateOption = 0;

    // derived
    float T = 0;      // mean draught, m
    float nabla = 0;  // moulded volume, m^3
    float V = 0;      // speed, m/s
    float TEp = 0;    // TE' = V TE / L
    int32_t sternType = 0;
    int32_t rudderCount = 0;
};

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

struct TurningPrediction {
    float STD = 0;  // steady turning diameter, m
    float TD = 0;   // tactical diameter, m
    float ADV = 0;  // advance, m
    float TR = 0;   // transfer, m
    float VT = 0;   // steady speed in the turn, knots
};

struct StateCoefficients {
    float a22 = 0, a23 = 0, a32 = 0, a33 = 0;              // open-loop dynamics
    float b2 = 0, b3 = 0;                                  // control distribution
    float g21 = 0, g22 = 0, g31 = 0, g32 = 0;              // external force distribution
};

// Everything one run computes; a group's section is reported when its flag
// is set.
struct ManoeuvringRun {
    ManoeuvringInput in;
    LinearDerivatives derivatives;
    NomotoConstants nomoto;
    StabilityMeasures stability;
    TurningPrediction turning;
    StateCoefficients state;
    bool criteriaDone = false;
    bool turningDone = false;
    bool stateDone = false;
};

// One design: what its option flags select, and the console warnings of the
// phase-margin search (PM stays 0 when the search fails), as the program
// shows them, e.g. "FAILURE TO CROSS 1.0 IN 10 STEPS IN PHASE".
struct ManoeuvringResult {
    ManoeuvringRun run;  // run.in: the input as given, with its derived quantities and defaults
    std::vector<std::string> warnings;
    // The verdicts of turnwise --check for the values (also of the IMO
    // turning ability); error names the results that are not finite numbers.
    Check check;
};

// The derived quantities and defaults as the program forms them after
// reading "INM": T, nabla, V, TEp, sternType, rudderCount; K33, TE and AR
// when left at zero. Every field from L to stateOption is used as given.
NAVCALC_API ManoeuvringInput completeInput(const ManoeuvringInput& values);

// The groups that criteriaOption, turningOption and stateOption (1: computed)
// select, from the values of "INM" (fields L to stateOption).
NAVCALC_API ManoeuvringResult manoeuvring(const ManoeuvringInput& values);

// The verdicts of turnwise --check for the values of "INM" (fields L to
// stateOption): the values no ship has, the water depth, the stability
// criterion's reliability, the turning circle and the IMO turning ability.
NAVCALC_API Check check(const ManoeuvringInput& values);

}  // namespace navcalc::turnwise
