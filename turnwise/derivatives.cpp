/*
 * Turns hull and rudder data into linear derivatives, then into steering constants and stability
 * measures. The deep-water step fills the derivatives, the depth step multiplies them in place,
 * the Nomoto step combines them, and the measures need both the derivatives and the Nomoto
 * constants, so the steps must run in that order. Sums are formed in double and rounded to single
 * at chosen points; moving a rounding can change the last digits of the results.
 */
#include "turnwise/derivatives.h"

#include <cmath>

#include "common/single.h"
#include "common/units.h"

namespace turnwise {

namespace {

using common::single;

// Depth factor (1 + a1 x + a2 x^2 + a3 x^3) + CB (b1 x + b2 x^2 + b3 x^3).
struct DepthCoefficients {
    // The a terms act for every hull and the b terms in proportion to CB. At x = 0, the limit of
    // deep water, both vanish and the factor is 1.
    float a1, a2, a3, b1, b2, b3;
};

double depthFactor(const DepthCoefficients& k, float x, float CB) {
    // The powers are rounded one after the other, so x3 is built on the rounded x2.
    const float x2 = single(double(x) * x);
    const float x3 = single(double(x) * x2);
    return (1.0 + double(k.a1) * x + double(k.a2) * x2 + double(k.a3) * x3) +
           double(CB) * (double(k.b1) * x + double(k.b2) * x2 + double(k.b3) * x3);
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
// The ratios must rise and pair one to one with the factors below, as the search stops at the
// first larger entry.
constexpr float depthHT[depthTableSize] = {1.3f, 1.5f, 1.6f, 1.75f, 1.9f, 2.0f,
                                           2.25f, 2.5f, 3.0f, 3.5f, 4.5f};
// The negative factors turn the sign of N'vdot in very shallow water; the interpolated factor
// passes zero at H/T 1.65.
constexpr float depthNvdot[depthTableSize] = {-11.0f, -4.0f, -1.0f, 2.0f, 3.0f, 3.0f,
                                              2.5f, 2.0f, 1.5f, 1.2f, 1.0f};

}  // namespace

float xG(const ManoeuvringInput& in) { return single(double(in.LCG) / 100.0); }

// Clarke, Gedling and Hine regressions with rudder and trim terms.
void computeDeepWaterDerivatives(const ManoeuvringInput& in, LinearDerivatives& d) {
    const double L = in.L, B = in.B, T = in.T, CB = in.CB, XR = in.XR;
    // Trim over mean draught, positive by the stern: TA 5.5 and TF 4.5 give 0.2. T must already
    // have been derived from the two draughts.
    const double tau = single((double(in.TA) - in.TF) / T);
    // The common scale of the regressions is negative, which gives the damping terms their usual
    // sign. T/L = 0.05 makes it -0.00785.
    const double Q = -((T / L) * (T / L) * double(common::units::pi));
    const double BL = B / L, BT = B / T;

    // Displaced mass over half rho L^3: B 16, T 5, CB 0.6 and L 100 give 0.0096.
    d.mp = single(B * (2.0 * CB) * T / (L * L));
    d.Izp = single(double(in.K33) * in.K33 * d.mp);
    d.Yvdot = single((1.0 + double(0.16f) * CB * B / T - double(5.1f) * (BL * BL)) * Q);
    d.Yrdot = single((double(0.67f) * B / L - double(0.0033f) * (BT * BT)) * Q);
    d.Nvdot = single((double(1.1f) * B / L - double(0.041f) * B / T) * Q);
    d.Nrdot = single((double(0.0833333358f) + double(0.017f) * CB * B / T - double(0.33f) * B / L) * Q);

    // The unrounded value is kept for the rudder terms below; the stored derivative is rounded
    // separately. AR is a fraction of L x T, and XR a percentage, hence the division by 100 in
    // N'delta.
    const double Ydelta = 3.0 * double(in.AR) * T / L;
    d.Ydelta = single(Ydelta);
    d.Ndelta = single(-(Ydelta * XR) / 100.0);

    // Sway and yaw derivatives before the trim correction.
    const double YvU = (1.0 + double(0.4f) * CB * B / T) * Q - double(0.3f) * Ydelta;
    // The rudder shares here follow one pattern: 0.3 Y'delta in Y'v, then times the lever XR/100
    // once (0.003 XR) or twice (3e-5 XR^2).
    const double NvU = double(single((0.5 + double(2.4f) * T / L) * Q)) + double(0.003f) * XR * Ydelta;

    d.Yv = single((1.0 + double(0.666667f) * tau) * YvU);
    // Multiplied out, the trim moves N'v by -0.27 tau times the uncorrected Y'v, so YvU must be
    // used here and not the d.Yv just stored. It must not be zero.
    d.Nv = single((1.0 - double(0.27f) * tau / (NvU / YvU)) * NvU);
    d.Yr = single((1.0 + double(0.8f) * tau) *
               ((double(2.2f) * B / L - 0.5 - double(0.08f) * B / T) * Q + double(0.003f) * XR * Ydelta));
    d.Nr = single((1.0 + double(0.3f) * tau) *
               ((0.25 + double(0.039f) * B / T - double(0.56f) * B / L) * Q -
                double(3e-5f) * XR * XR * Ydelta));
}

float NvdotDepthTableStart() { return depthHT[0]; }

double NvdotDepthFactor(float HT) {
    if (HT < depthHT[0]) return depthNvdot[0];
    // The negated test also catches NaN, which would otherwise drive the search below past the end
    // of the table.
    if (!(HT < depthHT[depthTableSize - 1])) return depthNvdot[depthTableSize - 1];
    int i = 0;
    while (!(HT < depthHT[i + 1])) ++i;
    // Linear between neighbours: H/T 2.75 lies halfway from 2.5 to 3.0, so the factor is halfway
    // from 2.0 to 1.5, which is 1.75.
    return double(depthNvdot[i]) + (double(depthNvdot[i + 1]) - depthNvdot[i]) *
                                       (double(HT) - depthHT[i]) /
                                       (double(depthHT[i + 1]) - depthHT[i]);
}

// Depth corrections of the derivatives for H/T below 1000. Most factors are
// held in single precision; those of Y'vdot and N'v and the table factor of
// N'vdot are applied unrounded.
void applyShallowWaterCorrections(const ManoeuvringInput& in, LinearDerivatives& d) {
    // H/T must be above 1, where x would be infinite; 1.5 gives x = 2. The derivatives are
    // overwritten, so a second call would correct them twice.
    const float x = single(1.0 / (double(in.HT) - 1.0));
    const float CB = in.CB;
    auto rounded = [&](const DepthCoefficients& k) { return double(single(depthFactor(k, x, CB))); };

    d.Yv = single(double(d.Yv) * rounded(kYv));
    d.Yvdot = single(double(d.Yvdot) * depthFactor(kYvdot, x, CB));
    d.Nv = single(double(d.Nv) * depthFactor(kNv, x, CB));
    d.Nvdot = single(double(d.Nvdot) * NvdotDepthFactor(in.HT));
    d.Yr = single(double(d.Yr) * rounded(kYr));
    d.Yrdot = single(double(d.Yrdot) * rounded(kYrdot));
    d.Nr = single(double(d.Nr) * rounded(kNr));
    d.Nrdot = single(double(d.Nrdot) * rounded(kNrdot));
    d.Ydelta = single(double(d.Ydelta) * rounded(kYdelta));
    d.Ndelta = single(double(d.Ndelta) * rounded(kNdelta));
}

// Nomoto's second-order steering equations from the sway-yaw equations; the
// yaw-rate coefficient of the yaw equation is N'r - m' x'G.
void computeNomotoConstants(const ManoeuvringInput& in, const LinearDerivatives& d,
                            NomotoConstants& n) {
    const double xg = xG(in);
    const double A = single(double(d.Nr) - double(d.mp) * xg);
    const double E = single(double(d.Yr) - d.mp);
    const float C0 = single(double(d.Yv) * A - double(d.Nv) * E);
    // Nearly neutral stability would make the divisions by C0 meaningless. n is left untouched, so
    // the caller's initial values stand.
    if (std::fabs(C0) < 1e-8f) return;

    const double a = single(double(d.Yvdot) - d.mp);
    const double b = single(double(d.Nrdot) - d.Izp);
    const double c = single(double(d.Yrdot) - double(d.mp) * xg);
    const double dd = single(double(d.Nvdot) - double(d.mp) * xg);

    n.T1T2 = single((a * b - c * dd) / C0);
    n.T1plusT2 = single((a * A + double(d.Yv) * b - double(d.Nv) * c - dd * E) / C0);

    const double S = n.T1plusT2;
    const float D = single(S * S - 4.0 * double(n.T1T2));
    // T1 and T2 are the roots of z^2 - S z + T1T2. S = 3 and T1T2 = 2 give D = 1 and the roots 1
    // and 2. Without two distinct real roots both become S/2.
    const float r1 = D > 0 ? single((S - std::sqrt(double(D))) * 0.5) : single(S * 0.5);
    const float r2 = single(S - r1);
    // The root of larger magnitude is the dominant time constant.
    if (std::fabs(r1) > std::fabs(r2)) {
        n.T1 = r1;
        n.T2 = r2;
    } else {
        n.T1 = r2;
        n.T2 = r1;
    }

    const double Yd = d.Ydelta, Nd = d.Ndelta;
    // T3 and K share the bracket Yd N'v - Nd Y'v, and T4 and Kv share the other, so a sign changed
    // in one must be changed in its partner.
    n.T3 = single((Yd * dd - Nd * a) / (Yd * d.Nv - Nd * d.Yv));
    n.T4 = single((Yd * b - Nd * c) / (Yd * A - Nd * E));
    n.K = single((Yd * d.Nv - Nd * d.Yv) / C0);
    n.Kv = single(-(Yd * A - Nd * E) / C0);
    n.T = single(S - n.T3);
}

void computeStabilityMeasures(const ManoeuvringInput& in, const LinearDerivatives& d,
                              const NomotoConstants& n, StabilityMeasures& s) {
    const double xg = xG(in);
    s.C = single((double(d.Nr) - xg * d.mp) * d.Yv - (double(d.Yr) - d.mp) * d.Nv);
    // The absolute value drops the sign of T, so instability shows in C alone.
    s.invT = single(std::fabs(1.0 / n.T));
    s.invK = single(std::fabs(1.0 / n.K));

    // Clarke's turning index: heading change after one ship length of a unit
    // rudder step, from Nomoto's equations.
    const double K = n.K, T = n.T, T1 = n.T1, T2 = n.T2, T3 = n.T3;
    // The general form divides by T1 - T2, so equal roots, including the S/2 pair, take the
    // first-order response: K = 1 and T = 1 give 1/e = 0.368.
    if (std::fabs(single(T1 - T2)) <= 1e-6f) {
        s.P = single(std::fabs(K * (1.0 - T + T / std::exp(1.0 / T))));
    } else {
        s.P = single(std::fabs(K * (1.0 - T + (T1 - T3) * T1 / (std::exp(1.0 / T1) * (T1 - T2)) -
                                 (T2 - T3) * T2 / (std::exp(1.0 / T2) * (T1 - T2)))));
    }
}

}  // namespace turnwise
