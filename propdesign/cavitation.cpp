/*
 * Computes cavitation limits for a propeller and the drag correction from model to ship. The
 * pressure from cavitationPressure feeds both the Keller area and the Burrill loading; the sigma
 * of that loading goes into burrillLimit, and the caller compares the limit with tauc. The
 * functions keep no state.
 */
#include "propdesign/cavitation.h"

#include <cmath>

#include "common/single.h"
#include "common/units.h"

namespace propdesign {

using common::f32;
using common::single;
using common::units::pi;

// Burrill's "suggested upper limit for merchant ship propellers" (about 5 %
// back cavitation) as this project reads the diagram (docs/propellers.md).
const BurrillPoint burrillLine[burrillPoints] = {{0.05f, 0.055f}, {0.1f, 0.085f}, {0.2f, 0.125f}, {0.3f, 0.155f},
                                                 {0.4f, 0.178f},  {0.5f, 0.197f}, {0.6f, 0.213f}, {0.8f, 0.240f},
                                                 {1.0f, 0.262f},  {1.5f, 0.303f}, {2.0f, 0.335f}};

float cavitationPressure(f32 rho, f32 h, f32 pv) {
    return single(atmosphericPressure + rho * common::units::gStandard * h - pv);
}

float kellerConstant(float Zp) { return Zp > 1.0f ? 0.1f : 0.2f; }

float kellerBladeArea(f32 Z, f32 T, f32 p0pv, f32 D, f32 k) {
    // With Z = 4, T = 500000 N, p0pv = 150000 Pa, D = 5 m and k = 0.2 this is 2.5 * 500000 /
    // 3750000 + 0.2 = 0.533.
    return single((1.3 + 0.3 * Z) * T / (p0pv * D * D) + k);
}

Loading burrillLoading(f32 T, f32 rho, f32 Va, f32 n, f32 D, f32 AE, f32 PD, f32 p0pv) {
    const double u = 0.7 * pi * n * D;
    const double q = 0.5 * rho * (Va * Va + u * u);
    const double Ap = AE * (pi * D * D / 4.0) * (1.067 - 0.229 * PD);
    return {single(p0pv / q), single(T / (q * Ap))};
}

float burrillLimit(f32 sigma) {
    // The negated test also catches a NaN sigma.
    if (!(sigma >= burrillLine[0].sigma)) return 0.0f;
    for (int i = 1; i < burrillPoints; ++i) {
        const f32 sigma0 = burrillLine[i - 1].sigma, tauc0 = burrillLine[i - 1].tauc;
        const f32 sigma1 = burrillLine[i].sigma, tauc1 = burrillLine[i].tauc;
        if (sigma <= sigma1) {
            // For sigma 0.15, between 0.1 and 0.2, f = ln 1.5 / ln 2 = 0.585 and the result is
            // 0.085 * (0.125 / 0.085)^0.585 = 0.1065.
            const double f = std::log(sigma / sigma0) / std::log(sigma1 / sigma0);
            return single(tauc0 * std::exp(f * std::log(tauc1 / tauc0)));
        }
    }
    return burrillLine[burrillPoints - 1].tauc;
}

FullScale ittc1978(f32 KT, f32 KQ, f32 PD, f32 Z, f32 cD, f32 tc, f32 D) {
    const double thickness = 2.0 * (1.0 + 2.0 * tc);
    const double Rn = seriesReynolds;
    const double CDM = thickness * (0.044 / std::pow(Rn, 1.0 / 6.0) - 5.0 / std::pow(Rn, 2.0 / 3.0));
    const double c = cD * D;
    // The logarithm needs a positive chord; designAt calls this only for cD > 0.
    const double CDS = thickness * std::pow(1.89 + 1.62 * std::log10(c / bladeRoughness), -2.5);
    const f32 dCD = CDM - CDS;
    const double cZD = cD * Z;
    // A positive dCD makes dKT negative and dKQ positive, so KTs rises and KQs falls.
    const f32 dKT = -dCD * 0.3 * PD * cZD;
    const f32 dKQ = dCD * 0.25 * cZD;
    return {dCD.stored(), single(KT - dKT), single(KQ - dKQ)};
}

}  // namespace propdesign
