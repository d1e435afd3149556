// Cavitation criteria of propeller design and the ITTC 1978 full-scale
// correction of the open-water characteristics.
#pragma once

#include <cstdint>

#include "common/f32.h"

namespace propdesign {

// Standard atmosphere at the water surface, Pa.
constexpr float atmosphericPressure = 101325.0f;

// Static pressure at the shaft centre line less the vapour pressure,
// p0 - pv = pa + rho g h - pv, Pa.
float cavitationPressure(common::f32 rho, common::f32 h, common::f32 pv);

// Keller's constant: 0.2 for a single screw, 0.1 for two or more (the upper
// end of Keller's 0 to 0.1 for twin screws).
float kellerConstant(float Zp);

// Keller's smallest blade-area ratio for the thrust T (N) of one propeller of
// Z blades and diameter D (m): (1.3 + 0.3 Z) T / ((p0 - pv) D^2) + k.
float kellerBladeArea(common::f32 Z, common::f32 T, common::f32 p0pv, common::f32 D, common::f32 k);

// Burrill's diagram at the blade section 0.7 R.
struct Loading {
    float sigma;  // (p0 - pv) / (rho VR^2 / 2), VR^2 = Va^2 + (0.7 pi n D)^2
    float tauc;   // T / (rho VR^2 / 2 Ap), Ap = AE/A0 (pi D^2 / 4) (1.067 - 0.229 P/D)
};
Loading burrillLoading(common::f32 T, common::f32 rho, common::f32 Va, common::f32 n, common::f32 D, common::f32 AE,
                       common::f32 PD, common::f32 p0pv);

// Burrill's 5 % back-cavitation line at sigma, interpolated linearly in
// log sigma and log tauc between the points of burrillLine; beyond the last
// point its value there; 0 below the first (the diagram does not go there).
float burrillLimit(common::f32 sigma);

struct BurrillPoint {
    float sigma;
    float tauc;
};
constexpr int burrillPoints = 11;
extern const BurrillPoint burrillLine[burrillPoints];

// The ITTC 1978 correction for the difference in blade-section drag at
// 0.75 R between the model (Reynolds number Rnco) and the ship (blade
// roughness kp = 30 micrometres):
// dCD = CDM - CDS, CDM = 2 (1 + 2 t/c) (0.044 / Rnco^(1/6) - 5 / Rnco^(2/3)),
// CDS = 2 (1 + 2 t/c) (1.89 + 1.62 log10(c / kp))^-2.5,
// KTs = KT - dKT, dKT = -dCD 0.3 (P/D) (c Z / D); KQs = KQ - dKQ,
// dKQ = dCD 0.25 (c Z / D).
constexpr float seriesReynolds = 2.0e6f;    // Rnco of the B-series polynomials
constexpr float bladeRoughness = 30.0e-6f;  // kp, m
struct FullScale {
    float dCD, KTs, KQs;
};
FullScale ittc1978(common::f32 KT, common::f32 KQ, common::f32 PD, common::f32 Z, common::f32 cD, common::f32 tc,
                   common::f32 D);

}  // namespace propdesign
