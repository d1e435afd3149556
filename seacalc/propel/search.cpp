#include "seacalc/propel/search.h"

#include <cmath>

#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"
#include "seacalc/exfact/sfinex.h"

namespace seacalc {

using common::f32;
using common::pow;
using common::single;

namespace {

constexpr int32_t sampleCount = 20;
constexpr int32_t fineGridSize = 70;
// Bounds of the searches that would otherwise run on for ever on a KT curve
// that does not rise with pitch or on NaN input. A bisection in single
// precision reaches its resolution well within 100 halvings; the widening
// steps of 0.1 reach P/D 10 beyond the set's range.
constexpr int bisectionLimit = 100;
constexpr int wideningLimit = 100;

// (x / C)^p: the quotient in double, the integer power by repeated
// multiplication, rounded to single precision.
float loadLine(f32 x, f32 C, int32_t p) {
    const double q = x / C;
    double y = 1.0;
    for (int32_t i = 0; i < p; ++i) y *= q;
    return single(y);
}

struct Crossing {
    float J;
    float KT;
    bool found;
};

// Bisection on KT between lo and hi for the point where the load line meets
// the KT curve of pitch ratio PD: J = C * y^(1/p), d = KT(J) - y. Stops when
// |d| < 0.0001 (found) or after maxSteps evaluations (not found; J and KT of
// the last step).
Crossing meetKTCurve(const SeriesSet& set, float PD, f32 lo, f32 hi, int32_t p, f32 C, float Z, float AE,
                     int maxSteps) {
    Crossing last{0.0f, 0.0f, false};
    for (int step = 0; step < maxSteps; ++step) {
        const f32 y = lo + (hi - lo) * 0.5;
        const f32 J = C * pow(y, 1.0 / p);
        const f32 KT = FK1(set, PD, J.stored(), Z, AE);
        const f32 d = KT - y;
        last = {J.stored(), y.stored(), false};
        if (std::fabs(d) < 0.0001f) {
            last.found = true;
            return last;
        }
        if (d < 0) hi = y;
        if (d > 0) lo = y;
    }
    return last;
}

}  // namespace

float openWaterEfficiency(f32 KT, f32 KQ, f32 J) {
    return single(KT / KQ * J / (2.0 * common::units::pi));
}

float propulsiveFactor(float t, float a, float w, float b) {
    return single((1.0 - t) * a / ((1.0 - w) * b));
}

namespace {

// One SERCHD in progress: the bracket widened until it holds KT, then
// bisected.
struct PitchSearch {
    float J, KT;
    f32 hi, lo, mid;
    int widenings = 0, steps = 0;
    enum State { Bracketing, Bisecting, Found, Failed } state = Bracketing;

    bool running() const { return state == Bracketing || state == Bisecting; }

    // The pitch ratios whose KT the next step needs: the two ends, or the middle.
    int pitches(float* PD) {
        if (state == Bracketing) {
            PD[0] = hi.stored();
            PD[1] = lo.stored();
            return 2;
        }
        mid = (hi + lo) / 2.0;
        PD[0] = mid.stored();
        return 1;
    }

    void take(const float* KTs, float& PD) {
        if (state == Bracketing) {
            const float KThi = KTs[0], KTlo = KTs[1];
            if (KTlo <= KT && KT <= KThi) {
                state = Bisecting;
                return;
            }
            if (++widenings > wideningLimit) return fail(PD);
            if (KThi < KT) hi = hi + 0.1f;
            if (KTlo > KT) lo = lo - 0.1f;
            return;
        }
        const f32 k = KTs[0];
        PD = mid.stored();
        if (std::fabs(k - KT) <= 0.001f) {
            state = Found;
            return;
        }
        if (k > KT) hi = mid;
        if (k < KT) lo = mid;
        if (++steps == bisectionLimit) fail(PD);
    }

    void fail(float& PD) {
        PD = std::nanf("");
        state = Failed;
    }
};

}  // namespace

// A load line's samples are searched together, and a round's KT values are
// evaluated in one pass.
static_assert(sampleCount <= searchBatch && 2 * searchBatch <= pointBatch / 2);

void SERCHDs(const SeriesSet& set, int n, const float* J, const float* KT, float Z, float AE, float* PD,
             int32_t* status) {
    for (; n > searchBatch; n -= searchBatch, J += searchBatch, KT += searchBatch, PD += searchBatch, status += searchBatch)
        SERCHDs(set, searchBatch, J, KT, Z, AE, PD, status);
    PitchSearch searches[searchBatch];
    for (int i = 0; i < n; ++i) {
        searches[i].J = J[i];
        searches[i].KT = KT[i];
        searches[i].hi = header(set.KT, 2);
        searches[i].lo = header(set.KT, 1);
    }
    // Each round every running search takes one step; the KT values its
    // steps need are evaluated together.
    for (;;) {
        float P[2 * searchBatch], Js[2 * searchBatch], KTs[2 * searchBatch];
        int first[searchBatch], m = 0;
        for (int i = 0; i < n; ++i) {
            first[i] = m;
            if (!searches[i].running()) continue;
            const int count = searches[i].pitches(P + m);
            for (int k = 0; k < count; ++k) Js[m + k] = J[i];
            m += count;
        }
        if (m == 0) break;
        EXTFK1s(set, m, P, Js, Z, AE, KTs);
        for (int i = 0; i < n; ++i)
            if (searches[i].running()) searches[i].take(KTs + first[i], PD[i]);
    }
    for (int i = 0; i < n; ++i) status[i] = searches[i].state == PitchSearch::Found ? 0 : 1;
}

int32_t SERCHD(const SeriesSet& set, float J, float KT, float Z, float AE, float& PD) {
    int32_t status;
    SERCHDs(set, 1, &J, &KT, Z, AE, &PD, &status);
    return status;
}

int32_t SSJOPT(const SeriesSet& set, int32_t p, float C, float Z, float AE, OptimumPoint& optimum) {
    const float H1 = header(set.KT, 1);
    const float H2 = header(set.KT, 2);
    const f32 H3 = header(set.KT, 3);
    const float J0 = single(H3 + 0.005f);
    const float y0 = loadLine(J0, C, p);
    const float k1 = FK1(set, H1, J0, Z, AE);
    const float k2 = FK1(set, H2, J0, Z, AE);
    if (!(y0 < k2)) return 1;

    // Where the load line meets the lowest-pitch curve.
    Crossing low{J0, y0, true};
    if (!(y0 >= k1)) {
        low = meetKTCurve(set, H1, y0, k1, p, C, Z, AE, bisectionLimit);
        if (!low.found) return 1;
    }
    // ... and the highest-pitch curve, in at most 20 evaluations.
    const Crossing high = meetKTCurve(set, H2, loadLine(J0, C, p), k2, p, C, Z, AE, 20);

    // The samples along the load line, their pitch ratios searched side by side.
    float Js[sampleCount], KT[sampleCount], PD[sampleCount], KQ[sampleCount], eta[sampleCount];
    int32_t found[sampleCount];
    const f32 highJ = high.J, lowJ = low.J;
    const f32 step = (highJ - lowJ) / 19.0;
    f32 J = lowJ;
    for (int32_t i = 0; i < sampleCount; ++i) {
        if (i > 0) J = J + step;
        Js[i] = J.stored();
        KT[i] = i > 0 ? loadLine(J, C, p) : low.KT;
    }
    SERCHDs(set, sampleCount, Js, KT, Z, AE, PD, found);
    for (int32_t i = 0; i < sampleCount; ++i)
        if (found[i] != 0) return 1;
    FK2s(set, sampleCount, PD, Js, Z, AE, KQ);
    for (int32_t i = 0; i < sampleCount; ++i) eta[i] = openWaterEfficiency(KT[i], KQ[i], Js[i]);

    float Jopt, etaOpt;
    USQIN(sampleCount, Js, eta, Jopt, etaOpt);
    const float KTopt = loadLine(Jopt, C, p);
    float PDopt;
    if (SERCHD(set, Jopt, KTopt, Z, AE, PDopt) != 0) return 1;
    optimum = {Jopt, KTopt, PDopt, etaOpt};
    return 0;
}

void USQIN(int32_t n, const float* x, const float* y, float& xmax, float& ymax) {
    const int32_t m = MAXIM(n, y);
    if (n < 4 || n + 4 > fineGridSize) {
        xmax = x[m - 1];
        ymax = y[m - 1];
        return;
    }
    int32_t a = m - 1, b = m + 1;
    if (m == 1) a = 1, b = 3;
    if (m == n) a = n - 2, b = n;
    float xf[fineGridSize];
    float yf[fineGridSize];
    xf[0] = x[a - 1];
    yf[0] = y[a - 1];
    const f32 xa = x[a - 1], xb = x[b - 1];
    const f32 h = (xb - xa) / (n + 3);
    for (int32_t k = 1; k < n + 4; ++k) {
        xf[k] = single(xf[k - 1] + h);
        yf[k] = SQINT1(n, x, y, xf[k]);
    }
    const int32_t i = MAXIM(n + 4, yf);
    xmax = xf[i - 1];
    ymax = yf[i - 1];
}

float SQINT1(int32_t n, const float* X, const float* Y, float v) {
    if (n < 4) return std::nanf("");
    return SFINEX1(n, Y, X, v);
}

int32_t MAXIM(int32_t n, const float* A) {
    int32_t best = 1;
    for (int32_t i = 2; i <= n; ++i)
        if (A[i - 1] > A[best - 1]) best = i;
    return best;
}

}  // namespace seacalc
