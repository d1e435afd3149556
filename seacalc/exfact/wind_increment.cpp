/*
 * Computes the added resistance coefficient due to wind: the force coefficient in the actual wind,
 * scaled by the squared ratio of relative wind speed to ship speed, less the still-air
 * coefficient. CBETER first rounds the ship type to a table row, because both coefficient
 * functions index the shape table with that row unchecked. Both then feed the same Isherwood sum,
 * one with the column for psi = 0, the other with coefficients interpolated at psi.
 */
#include <cmath>
#include <limits>

#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"
#include "seacalc/exfact/increments.h"
#include "seacalc/exfact/sfinex.h"

namespace seacalc {

using common::f32;
using common::single;

namespace {

constexpr int directions = 19;
const float windPsi[directions] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180};

// Isherwood's longitudinal wind-force coefficients A0 to A6 against the wind
// direction psi, one column each.
const float windA[7][directions] = {
    {2.152f, 1.714f, 1.818f, 1.965f, 2.333f, 1.726f, 0.913f, 0.457f, 0.341f, 0.355f, 0.601f, 0.651f, 0.564f,
     -0.142f, -0.677f, -0.723f, -2.148f, -2.707f, -2.529f},
    {-5, -3.33f, -3.97f, -4.81f, -5.99f, -6.54f, -4.68f, -2.88f, -0.91f, 0, 0, 1.29f, 2.54f, 3.58f, 3.64f, 3.14f,
     2.56f, 3.97f, 3.76f},
    {0.243f, 0.145f, 0.211f, 0.243f, 0.247f, 0.189f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.175f, -0.174f},
    {-0.164f, -0.121f, -0.143f, -0.154f, -0.19f, -0.173f, -0.107f, -0.068f, -0.031f, 0, 0, 0, 0, 0.047f, 0.069f,
     0.064f, 0.081f, 0.126f, 0.128f},
    {0, 0, 0, 0, 0, 0.348f, 0.482f, 0.346f, 0, -0.247f, -0.372f, -0.582f, -0.748f, -0.7f, -0.529f, -0.475f, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.27f, 1.81f, 1.55f},
    {0, 0, 0.033f, 0.041f, 0.042f, 0.048f, 0.052f, 0.043f, 0.032f, 0.018f, -0.02f, -0.031f, -0.024f, -0.028f,
     -0.032f, -0.032f, -0.027f, 0, 0},
};

// Shape parameters p1 to p6 of the eleven ship types: 2AL/L^2, 2AT/B^2, L/B,
// S/L, C/L and M.
constexpr int shipTypes = 11;
const float shape[shipTypes][6] = {
    {0.192f, 1.95f, 7.66f, 1.44f, 0.492f, 2}, {0.111f, 1.67f, 7.8f, 1.51f, 0.49f, 4},
    {0.149f, 2.04f, 7.8f, 1.58f, 0.489f, 4},  {0.122f, 1.75f, 7.8f, 1.51f, 0.55f, 5},
    {0.151f, 2.06f, 7.8f, 1.58f, 0.526f, 5},  {0.076f, 1.03f, 7.46f, 1.33f, 0.547f, 3},
    {0.117f, 1.43f, 7.46f, 1.4f, 0.522f, 3},  {0.1f, 1.59f, 7.46f, 1.33f, 0.568f, 3},
    {0.121f, 1.68f, 7.46f, 1.4f, 0.537f, 3},  {0.166f, 1.8f, 6.47f, 1.45f, 0.476f, 2},
    {0.236f, 1.43f, 4.05f, 1.86f, 0.405f, 1},
};

const float profileZ[14] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26};
const float profileFactor[14] = {0,     0.692f, 0.777f, 0.828f, 0.864f, 0.892f, 0.918f,
                                 0.939f, 0.954f, 0.971f, 0.985f, 0.992f, 1,      1};

// Isherwood's sum A0 + A1 p1 + ... + A6 p6 for the shape parameters p.
float isherwoodSum(const float A[7], const float p[6]) {
    double sum = A[0];
    for (int i = 1; i <= 6; ++i) {
        // Held as f32 so that product and sum run in double and only the finished sum is rounded;
        // two plain floats would already round each product.
        const f32 Ai = A[i];
        sum += Ai * p[i - 1];
    }
    return single(sum);
}

}  // namespace

bool shipTypeRow(float type, int& k) {
    // Halves go up: 2.4 gives 2.9 and row 2, 2.5 gives 3.0 and row 3, while 11.5 gives 12.0 and is
    // refused.
    const double rounded = type + 0.5;
    // Written as a negated range test so that NaN is refused too. It must precede the cast, which
    // is undefined for values an int cannot hold; on refusal k keeps its old value.
    if (!(rounded >= 1 && rounded < shipTypes + 1)) return false;
    k = static_cast<int>(rounded);
    return true;
}

// Between points the parabola can overshoot: zc = 25 gives 1.001. Above 26 the last two points,
// both 1, keep the factor at 1.
float windProfileFactor(float zc) { return SFINEX1(14, profileFactor, profileZ, zc); }

// k counts from 1 and must lie in 1 to 11, as shipTypeRow delivers it.
float stillAirCoefficient(int k) {
    const float A[7] = {windA[0][0], windA[1][0], windA[2][0], windA[3][0], windA[4][0], windA[5][0], windA[6][0]};
    return isherwoodSum(A, shape[k - 1]);
}

// psi is used as given: outside 0 to 180 degrees the end rows are extrapolated.
float windCoefficient(int k, float psi) {
    float A[7];
    // Each coefficient is interpolated on its own before the sum. For psi = -20 the line through
    // 2.152 and 1.714 gives A0 = 3.028.
    for (int i = 0; i < 7; ++i) A[i] = SFINEX1(directions, windA[i], windPsi, psi);
    return isherwoodSum(A, shape[k - 1]);
}

float CBETER(const ExtFactorRecord& rec, float vk) {
    int k;
    if (!shipTypeRow(rec.type, k)) return std::numeric_limits<float>::quiet_NaN();
    const f32 vkd = vk, z1 = rec.z1, z2 = rec.z2, Uw = rec.Uw, psi = rec.psi, B = rec.B, rhoa = rec.rhoa,
              rhowk = rec.rhowk, S = rec.S, shapeAT = shape[k - 1][1];
    const f32 Vs = vkd * common::units::knot;
    // Heights z1 = z2 = 10 give zc = 9; z1 = 20 with z2 = 0 gives 10, hence a factor of 0.892.
    const f32 zc = 0.4f * z2 + 0.5f * z1;
    const f32 U = Uw * windProfileFactor(zc.stored());
    const double cosPsi = std::cos(psi * common::units::pi / 180);
    // Vector sum of ship speed and wind: Vs + U at psi = 0, the absolute difference at 180. The
    // sign is lost here, so the direction of the force comes from Cxpsi alone.
    const f32 Va = std::sqrt(Vs * Vs + U * U + 2 * Vs * U * cosPsi);
    const f32 Cx0 = stillAirCoefficient(k);
    const f32 Cxpsi = windCoefficient(k, rec.psi);
    // Undoes the ratio 2AT/B^2 of the shape table: type 1 with B = 16 gives 1.95 x 256 / 2 =
    // 249.6.
    const f32 AT = B * shapeAT * B / 2;
    // The squares stay in double, unlike the f32 values above; rounding them would change the
    // stored result.
    const double Va2 = Va * Va, Vs2 = Vs * Vs;
    return single((Cxpsi * Va2 / Vs2 - Cx0) * rhoa * AT / rhowk / S);
}

}  // namespace seacalc
