#include "seacalc/exfact/sfinex.h"

#include <limits>

#include "common/f32.h"
#include "common/single.h"

namespace seacalc {

using common::f32;
using common::single;

namespace {

const float quietNaN = std::numeric_limits<float>::quiet_NaN();

// Straight line through points a and b (0-based), at x.
double line(const float* Y, const float* X, int a, int b, double x) {
    const f32 Ya = Y[a], Yb = Y[b], Xa = X[a], Xb = X[b];
    return Ya + (x - Xa) * (Yb - Ya) / (Xb - Xa);
}

// Three-point Lagrange parabola through points a, b, c (0-based), at x.
double parabola(const float* Y, const float* X, int a, int b, int c, double x) {
    const f32 Ya = Y[a], Yb = Y[b], Yc = Y[c], Xa = X[a], Xb = X[b], Xc = X[c];
    return Ya * (x - Xb) * (x - Xc) / ((Xa - Xb) * (Xa - Xc)) + Yb * (x - Xa) * (x - Xc) / ((Xb - Xa) * (Xb - Xc)) +
           Yc * (x - Xa) * (x - Xb) / ((Xc - Xa) * (Xc - Xb));
}

// The rules in the order they are tried; the first that applies decides.
double curveValue(int n, const float* Y, const float* X, double x) {
    if (n == 1) return Y[0];
    if (n == 2 || x < X[0]) return line(Y, X, 0, 1, x);
    if (x > X[n - 1]) {
        const f32 Yn = Y[n - 1], Ym = Y[n - 2], Xn = X[n - 1], Xm = X[n - 2];
        return Yn + (x - Xn) * (Yn - Ym) / (Xn - Xm);
    }
    if (n == 3 || x <= X[1]) return parabola(Y, X, 0, 1, 2, x);
    if (x > X[n - 2]) return parabola(Y, X, n - 3, n - 2, n - 1, x);
    // Interior: mean of the parabolas on either side of the interval (j 0-based).
    for (int j = 2; j <= n - 2; ++j)
        if (X[j - 1] < x && x <= X[j])
            return (parabola(Y, X, j - 2, j - 1, j, x) + parabola(Y, X, j - 1, j, j + 1, x)) / 2;
    // Only a NaN argument gets here: for any other x some interval holds it.
    return quietNaN;
}

// Splits a family into curves of rising parameter P and interpolates along
// each curve at x, then across the curves at p. False when refused.
bool familyValue(int n, const float* Z, const float* P, const float* X, float p, float x,
                 float& result) {
    float curveX[sfinexMaxCurvePoints], curveZ[sfinexMaxCurvePoints];
    float W[sfinexMaxCurves], curveP[sfinexMaxCurves];
    if (n < 1) return false;
    int curves = 0;
    int points = 0;
    for (int k = 0; k < n; ++k) {
        if (k == 0 || P[k] > P[k - 1]) {
            if (curves == sfinexMaxCurves) return false;
            curveP[curves++] = P[k];
            points = 0;
        }
        if (points == sfinexMaxCurvePoints) return false;
        curveX[points] = X[k];
        curveZ[points] = Z[k];
        ++points;
        if (k == n - 1 || P[k + 1] > P[k]) W[curves - 1] = SFINEX1(points, curveZ, curveX, x);
    }
    result = SFINEX1(curves, W, curveP, p);
    return true;
}

}  // namespace

float SFINEX1(int n, const float* Y, const float* X, float x) {
    if (n < 1) return quietNaN;
    return single(curveValue(n, Y, X, x));
}

float SFINEX2(int n, const float* Z, const float* P, const float* X, float p, float x) {
    float result;
    return familyValue(n, Z, P, X, p, x, result) ? result : quietNaN;
}

float SFINEX3(int n, const float* Z, const float* Q, const float* P, const float* X, float q, float p, float x) {
    float familyZ[sfinexMaxFamilyPoints], familyP[sfinexMaxFamilyPoints], familyX[sfinexMaxFamilyPoints];
    float value[sfinexMaxFamilies], familyQ[sfinexMaxFamilies];
    if (n < 1) return quietNaN;
    int families = 0;
    int points = 0;
    for (int k = 0; k < n; ++k) {
        if (k == 0 || Q[k] > Q[k - 1]) {
            if (families == sfinexMaxFamilies) return quietNaN;
            familyQ[families++] = Q[k];
            points = 0;
        }
        if (points == sfinexMaxFamilyPoints) return quietNaN;
        familyZ[points] = Z[k];
        familyP[points] = P[k];
        familyX[points] = X[k];
        ++points;
        if ((k == n - 1 || Q[k + 1] > Q[k]) &&
            !familyValue(points, familyZ, familyP, familyX, p, x, value[families - 1]))
            return quietNaN;
    }
    return SFINEX1(families, value, familyQ, q);
}

}  // namespace seacalc
