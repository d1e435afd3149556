// Propeller design on the open-water series of navcalc/openwater.h, beside
// the library's propeller tasks and without their limits: the propeller of
// highest efficiency for a ship's thrust at a given rate of revolution
// (diameter free up to a largest one) or at a given diameter (rate free),
// with a cavitation criterion (Keller's blade-area ratio or Burrill's 5 %
// back-cavitation line), the ITTC 1978 full-scale correction of KT and KQ,
// and the speed a given delivered power reaches on a resistance curve.
// docs/propellers.md gives the method, docs/files.md the input file of the
// command propdesign.
//
// Safe to call from many threads at once: no state is kept between calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "navcalc/check.h"
#include "navcalc/export.h"

namespace navcalc::propdesign {

enum class Given : int32_t {
    Rate = 1,      // the rate of revolution N; the diameter free up to D
    Diameter = 2,  // the diameter D; the rate free
};

enum class Criterion : int32_t {
    None = 0,
    Keller = 1,   // AE/A0 at least Keller's
    Burrill = 2,  // the loading tauc at most Burrill's 5 % back-cavitation line
};

struct DesignInput {
    float V = 0;         // ship speed, knots
    float R = 0;         // resistance, kN (all propellers)
    float T = 0;         // required thrust, kN (all propellers); 0: R / (1 - t)
    float t = 0;         // thrust deduction fraction
    float w = 0;         // wake fraction
    float etaR = 1;      // relative rotative efficiency
    float Zp = 1;        // number of propellers
    float rho = 1025;    // water density, kg/m3
    int32_t series = 1;  // 1 to navcalc::openwater::seriesCount (1: the Wageningen B-series)
    float Z = 4;         // blade count (a set fitted for one blade count uses its own)
    float AE = 0;        // blade-area ratio AE/A0; 0: free where the set carries it (sets 1 to 3)
    Given given = Given::Rate;
    float N = 0;  // rate of revolution, rpm (Given::Rate)
    float D = 0;  // m: the largest diameter (Given::Rate) or the diameter (Given::Diameter)
    Criterion criterion = Criterion::None;
    float h = 0;      // immersion of the shaft centre line, m
    float pv = 1700;  // vapour pressure of the water, Pa
    float cD = 0;     // chord over diameter c0.75/D for the full-scale correction; 0: no correction
    float tc = 0;     // thickness over chord t0.75/c0.75
};

struct Design {
    std::string error;  // why there is no design (the other values are then 0), else empty
    // Of a design: Inside, or Outside the series' data (a Z, AE/A0 or P/D
    // the tested models or the fit do not hold) with the first reason;
    // NotPhysical, with the error as its reason, for an input no ship or
    // propeller has (or not a finite number).
    Check check;
    float D = 0;   // diameter, m
    float N = 0;   // rate of revolution, rpm
    float PD = 0;  // pitch ratio P/D
    float AE = 0;  // blade-area ratio AE/A0
    float Z = 0;   // blade count
    float J = 0;   // advance ratio
    float KT = 0, KQ = 0;
    float eta0 = 0;    // open-water efficiency
    float etaD = 0;    // propulsive efficiency eta0 etaR (1 - t) / (1 - w)
    float PDel = 0;    // delivered power of all propellers, kW
    float thrust = 0;  // thrust of all propellers, kN
    float Va = 0;      // advance speed, m/s
    // Cavitation at the design point (whatever the criterion).
    float AEKeller = 0;  // Keller's smallest blade-area ratio
    float sigma = 0;     // cavitation number at 0.7 R
    float tauc = 0;      // thrust loading coefficient
    float tauLine = 0;   // Burrill's 5 % line at sigma (0: sigma outside the line's points)
    float margin = 0;    // how far inside the criterion: AE / AEKeller - 1 or 1 - tauc / tauLine (0: none)
    // The ITTC 1978 full-scale correction (0 when cD is 0).
    float dCD = 0;  // blade-section drag difference, model minus ship
    float KTs = 0, KQs = 0, eta0s = 0;
    float PDels = 0;  // delivered power at eta0s for the same thrust, kW
};

// The optimum propeller of the input's series for its thrust.
NAVCALC_API Design optimum(const DesignInput& in);

// A resistance curve: speeds ascending, knots, and resistances, kN.
struct Curve {
    std::vector<float> V;
    std::vector<float> R;
};

struct SpeedResult {
    std::string error;  // why there is no speed (P beyond the curve, say), else empty
    float V = 0;        // attainable speed, knots
    float R = 0;        // resistance there, kN (interpolated in the curve)
    Design design;      // the optimum propeller at the rate of revolution in.N there
};

// The speed at which the optimum propeller at in.N (diameter free up to
// in.D) needs the delivered power P (kW, all propellers), on the curve
// interpolated linearly between its points; in.V and in.R are not used, in.T
// must be 0. A power outside what the curve's first and last points need is
// an error: the curve is not extended.
NAVCALC_API SpeedResult attainableSpeed(const DesignInput& in, const Curve& curve, float P);

}  // namespace navcalc::propdesign
