#include "propdesign/cavitation.h"

#include <cmath>

#include "common/single.h"
#include "common/units.h"

namespace propdesign {

using common::single;
using common::units::pi;

// Burrill's "suggested upper limit for merchant ship propellers" (about 5 %
// back cavitation) as this project reads the diagram (docs/propellers.md).
const BurrillPoint burrillLine[burrillPoints] = {{0.05f, 0.055f}, {0.1f, 0.085f}, {0.2f, 0.125f}, {0.3f, 0.155f},
                                                 {0.4f, 0.178f},  {0.5f, 0.197f}, {0.6f, 0.213f}, {0.8f, 0.240f},
                                                 {1.0f, 0.262f},  {1.5f, 0.303f}, {2.0f, 0.335f}};

float cavitationPressure(float rho, float h, float pv) {
    return single(double(atmosphericPressure) + double(rho) * common::units::gStandard * h - pv);
}

float kellerConstant(float Zp) { return Zp > 1.0f ? 0.1f : 0.2f; }

float kellerBladeArea(float Z, float T, float p0pv, float D, float k) {
    return single((1.3 + 0.3 * double(Z)) * T / (double(p0pv) * D * D) + k);
}

Loading burrillLoading(float T, float rho, float Va, float n, float D, float AE, float PD, float p0pv) {
    const double u = 0.7 * double(pi) * n * D;
    const double q = 0.5 * rho * (double(Va) * Va + u * u);
    const double Ap = double(AE) * (double(pi) * D * D / 4.0) * (1.067 - 0.229 * double(PD));
    return {single(p0pv / q), single(T / (q * Ap))};
}

float burrillLimit(float sigma) {
    if (!(sigma >= burrillLine[0].sigma)) return 0.0f;
    for (int i = 1; i < burrillPoints; ++i) {
        const BurrillPoint& a = burrillLine[i - 1];
        const BurrillPoint& b = burrillLine[i];
        if (sigma <= b.sigma) {
            const double f = std::log(double(sigma) / a.sigma) / std::log(double(b.sigma) / a.sigma);
            return single(a.tauc * std::exp(f * std::log(double(b.tauc) / a.tauc)));
        }
    }
    return burrillLine[burrillPoints - 1].tauc;
}

FullScale ittc1978(float KT, float KQ, float PD, float Z, float cD, float tc, float D) {
    const double thickness = 2.0 * (1.0 + 2.0 * double(tc));
    const double Rn = seriesReynolds;
    const double CDM = thickness * (0.044 / std::pow(Rn, 1.0 / 6.0) - 5.0 / std::pow(Rn, 2.0 / 3.0));
    const double c = double(cD) * D;
    const double CDS = thickness * std::pow(1.89 + 1.62 * std::log10(c / bladeRoughness), -2.5);
    const float dCD = single(CDM - CDS);
    const double cZD = double(cD) * Z;
    const float dKT = single(-double(dCD) * 0.3 * PD * cZD);
    const float dKQ = single(double(dCD) * 0.25 * cZD);
    return {dCD, single(double(KT) - dKT), single(double(KQ) - dKQ)};
}

}  // namespace propdesign
