#include "turnwise/derivatives.h"

#include <cmath>

#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"

namespace turnwise {

namespace {

using common::f32;
using common::single;

// Depth factor (1 + a1 x + a2 x^2 + a3 x^3) + CB (b1 x + b2 x^2 + b3 x^3).
struct DepthCoefficients {
    f32 a1, a2, a3, b1, b2, b3;
};

double depthFactor(const DepthCoefficients& k, f32 x, f32 CB) {
    const f32 x2 = x * x;
    const f32 x3 = x * x2;
    return (1.0 + k.a1 * x + k.a2 * x2 + k.a3 * x3) + CB * (k.b1 * x + k.b2 * x2 + k.b3 * x3);
}

// At H/T 3, x is 0.5; with CB 0.6 the first bracket gives 1.1025 and the second -0.1202, so the
// factor is 1.1025 - 0.0721 = 1.030.
constexpr DepthCoefficients kYv{-0.66767f, 1.8781f, -0.26566f, 0.51524f, -1.6249f, 0.2275f};
constexpr DepthCoefficients kYvdot{-0.68012f, 1.1973f, -0.21268f, 1.6199f, -1.4349f, 0.24966f};
constexpr DepthCoefficients kNv{-0.87769f, 1.2111f, -0.24026f, 2.1931f, -1.2561f, 0.24953f};
constexpr DepthCoefficients kYr{0.64267f, -0.40747f, 0.031461f, -0.85006f, 0.73251f, -0.065251f};
constexpr DepthCoefficients kYrdot{8.2385f, 1.3195f, -0.16092f, -8.6448f, -2.2483f, 0.28336f};
constexpr DepthCoefficients kNr{-0.36964f, 0.56112f, -0.062542f, 0.65348f, -0.72426f, 0.085177f};
constexpr DepthCoefficients kNrdot{0.36772f, -0.84346f, 0.15675f, -0.4091f, 1.5694f, -0.29552f};
constexpr DepthCoefficients kYdelta{-0.11032f, 0.22361f, -0.02772f, 0.47711f, -0.43574f, 0.058595f};
constexpr DepthCoefficients kNdelta{0.29364f, -0.19908f, 0.056785f, -0.46391f, 0.40234f, -0.1116f};

constexpr int depthTableSize = 11;
constexpr f32 depthHT[depthTableSize] = {1.3f, 1.5f, 1.6f, 1.75f, 1.9f, 2.0f,
                                           2.25f, 2.5f, 3.0f, 3.5f, 4.5f};
constexpr f32 depthNvdot[depthTableSize] = {-11.0f, -4.0f, -1.0f, 2.0f, 3.0f, 3.0f,
                                              2.5f, 2.0f, 1.5f, 1.2f, 1.0f};

}  // namespace

float xG(const ManoeuvringInput& in) {
    const f32 LCG = in.LCG;
    return single(LCG / 100.0);
}

// Clarke, Gedling and Hine regressions with rudder and trim terms.
void computeDeepWaterDerivatives(const ManoeuvringInput& in, LinearDerivatives& d) {
    const f32 L = in.L, B = in.B, T = in.T, CB = in.CB, XR = in.XR, TA = in.TA, TF = in.TF, K33 = in.K33, AR = in.AR;
    const f32 tau = (TA - TF) / T;
    const double Q = -((T / L) * (T / L) * common::units::pi);
    const double BL = B / L, BT = B / T;

    d.mp = single(B * (2.0 * CB) * T / (L * L));
    const f32 mp = d.mp;
    d.Izp = single(K33 * K33 * mp);
    d.Yvdot = single((1.0 + 0.16f * CB * B / T - 5.1f * (BL * BL)) * Q);
    d.Yrdot = single((0.67f * B / L - 0.0033f * (BT * BT)) * Q);
    d.Nvdot = single((1.1f * B / L - 0.041f * B / T) * Q);
    d.Nrdot = single((0.0833333358f + 0.017f * CB * B / T - 0.33f * B / L) * Q);

    const double Ydelta = 3.0 * AR * T / L;
    d.Ydelta = single(Ydelta);
    d.Ndelta = single(-(Ydelta * XR) / 100.0);

    // Sway and yaw derivatives before the trim correction; the first term of
    // N'v is rounded to single precision on its own.
    const double YvU = (1.0 + 0.4f * CB * B / T) * Q - 0.3f * Ydelta;
    const double NvU = single((0.5 + 2.4f * T / L) * Q) + 0.003f * XR * Ydelta;

    d.Yv = single((1.0 + 0.666667f * tau) * YvU);
    d.Nv = single((1.0 - 0.27f * tau / (NvU / YvU)) * NvU);
    d.Yr = single((1.0 + 0.8f * tau) * ((2.2f * B / L - 0.5 - 0.08f * B / T) * Q + 0.003f * XR * Ydelta));
    d.Nr = single((1.0 + 0.3f * tau) *
                  ((0.25 + 0.039f * B / T - 0.56f * B / L) * Q - 3e-5f * XR * XR * Ydelta));
}

float NvdotDepthTableStart() { return depthHT[0].stored(); }

double NvdotDepthFactor(float HT) {
    if (HT < depthHT[0]) return depthNvdot[0];
    if (!(HT < depthHT[depthTableSize - 1])) return depthNvdot[depthTableSize - 1];
    int i = 0;
    while (!(HT < depthHT[i + 1])) ++i;
    return depthNvdot[i] + (depthNvdot[i + 1] - depthNvdot[i]) * (HT - depthHT[i]) / (depthHT[i + 1] - depthHT[i]);
}

// Depth corrections of the derivatives for H/T below 1000. Most factors are
// held in single precision; those of Y'vdot and N'v and the table factor of
// N'vdot are applied unrounded.
void applyShallowWaterCorrections(const ManoeuvringInput& in, LinearDerivatives& d) {
    const f32 HT = in.HT, CB = in.CB;
    const f32 x = 1.0 / (HT - 1.0);
    auto rounded = [&](const DepthCoefficients& k) -> f32 { return depthFactor(k, x, CB); };

    d.Yv = single(d.Yv * rounded(kYv));
    d.Yvdot = single(d.Yvdot * depthFactor(kYvdot, x, CB));
    d.Nv = single(d.Nv * depthFactor(kNv, x, CB));
    d.Nvdot = single(d.Nvdot * NvdotDepthFactor(in.HT));
    d.Yr = single(d.Yr * rounded(kYr));
    d.Yrdot = single(d.Yrdot * rounded(kYrdot));
    d.Nr = single(d.Nr * rounded(kNr));
    d.Nrdot = single(d.Nrdot * rounded(kNrdot));
    d.Ydelta = single(d.Ydelta * rounded(kYdelta));
    d.Ndelta = single(d.Ndelta * rounded(kNdelta));
}

// Nomoto's second-order steering equations from the sway-yaw equations; the
// yaw-rate coefficient of the yaw equation is N'r - m' x'G.
void computeNomotoConstants(const ManoeuvringInput& in, const LinearDerivatives& d,
                            NomotoConstants& n) {
    const f32 xg = xG(in);
    const f32 Yv = d.Yv, Nv = d.Nv, Yr = d.Yr, Nr = d.Nr, Yvdot = d.Yvdot, Nvdot = d.Nvdot, Yrdot = d.Yrdot,
              Nrdot = d.Nrdot, mp = d.mp, Izp = d.Izp, Yd = d.Ydelta, Nd = d.Ndelta;
    const f32 A = Nr - mp * xg;
    const f32 E = Yr - mp;
    const f32 C0 = Yv * A - Nv * E;
    if (std::fabs(C0) < 1e-8f) return;

    const f32 a = Yvdot - mp;
    const f32 b = Nrdot - Izp;
    const f32 c = Yrdot - mp * xg;
    const f32 dd = Nvdot - mp * xg;

    n.T1T2 = single((a * b - c * dd) / C0);
    n.T1plusT2 = single((a * A + Yv * b - Nv * c - dd * E) / C0);
    const f32 T1T2 = n.T1T2, S = n.T1plusT2;

    const f32 D = S * S - 4.0 * T1T2;
    const f32 r1 = D > 0 ? (S - std::sqrt(D)) * 0.5 : S * 0.5;
    const f32 r2 = S - r1;
    // The root of larger magnitude is the dominant time constant.
    if (std::fabs(r1) > std::fabs(r2)) {
        n.T1 = r1.stored();
        n.T2 = r2.stored();
    } else {
        n.T1 = r2.stored();
        n.T2 = r1.stored();
    }

    n.T3 = single((Yd * dd - Nd * a) / (Yd * Nv - Nd * Yv));
    const f32 T3 = n.T3;
    n.T4 = single((Yd * b - Nd * c) / (Yd * A - Nd * E));
    n.K = single((Yd * Nv - Nd * Yv) / C0);
    n.Kv = single(-(Yd * A - Nd * E) / C0);
    n.T = single(S - T3);
}

void computeStabilityMeasures(const ManoeuvringInput& in, const LinearDerivatives& d,
                              const NomotoConstants& n, StabilityMeasures& s) {
    const f32 xg = xG(in);
    const f32 Yv = d.Yv, Nv = d.Nv, Yr = d.Yr, Nr = d.Nr, mp = d.mp;
    const f32 K = n.K, T = n.T, T1 = n.T1, T2 = n.T2, T3 = n.T3;
    s.C = single((Nr - xg * mp) * Yv - (Yr - mp) * Nv);
    s.invT = single(std::fabs(1.0 / T));
    s.invK = single(std::fabs(1.0 / K));

    // Clarke's turning index: heading change after one ship length of a unit
    // rudder step, from Nomoto's equations. The two time constants are equal
    // when their difference rounds to single precision within 1e-6.
    if (std::fabs(single(T1 - T2)) <= 1e-6f) {
        s.P = single(std::fabs(K * (1.0 - T + T / std::exp(1.0 / T))));
    } else {
        s.P = single(std::fabs(K * (1.0 - T + (T1 - T3) * T1 / (std::exp(1.0 / T1) * (T1 - T2)) -
                                 (T2 - T3) * T2 / (std::exp(1.0 / T2) * (T1 - T2)))));
    }
}

}  // namespace turnwise
