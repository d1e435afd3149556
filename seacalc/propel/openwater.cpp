#include "seacalc/propel/openwater.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "common/f32.h"
#include "common/single.h"

namespace seacalc {

using common::f32;
using common::single;

namespace {

constexpr float endMarker = -9000.0f;
constexpr int32_t endMarkerInt = -9000;

constexpr int32_t maxExponent = 6;

// Integer power in double by repeated multiplication, rounded to single
// precision; x^0 = 1 also for x = 0.
float integerPower(float x, int32_t n) {
    double p = 1.0;
    for (int32_t i = 0; i < n; ++i) p *= x;
    return single(p);
}

// x^0 .. x^6 as integerPower gives them.
struct Powers {
    float p[maxExponent + 1];
    explicit Powers(float x) {
        double q = 1.0;
        for (int32_t i = 0; i <= maxExponent; ++i, q *= x) p[i] = single(q);
    }
};

// c * pJ * pP in double, rounded to single precision.
float term(f32 c, f32 pJ, f32 pP) { return single(c * pJ * pP); }

// Copies entries of a flat table to buf until the m-th end marker (copied
// too); every end marker before it restarts the copy at buf[0].
template <typename T>
bool copySet(const T* table, int tableSize, T endMark, int32_t m, T* buf, int bufSize) {
    int count = 0;
    int pos = 0;
    for (int i = 0; i < tableSize; ++i) {
        if (pos >= bufSize) return false;
        buf[pos++] = table[i];
        if (table[i] == endMark) {
            ++count;
            if (count == m) return true;
            pos = 0;
        }
    }
    return false;
}

// Splits buf at the entries equal to buf[0]: first list from buf[1] to the
// next marker, second list up to the marker after it. A list that does not
// fit stays empty (zeros).
template <typename T>
void splitLists(const T* buf, int bufSize, T* first, T* second, int listSize) {
    for (int i = 0; i < listSize; ++i) first[i] = second[i] = T(0);
    const T mark = buf[0];
    int i = 1;
    T* lists[2] = {first, second};
    for (T* list : lists) {
        const int start = i;
        while (i < bufSize && buf[i] != mark) ++i;
        if (i - start <= listSize) std::copy(buf + start, buf + i, list);
        ++i;
    }
}


// The sum of a polynomial's terms in table order (0 for an empty one).
float polynomialValue(const OpenWaterPolynomial& p, float PD, float J, float Z, float AE) {
    const int32_t NV = p.exponents[0];
    const int32_t NT = p.exponents[1];
    const Powers pJ(J), pP(PD), pA(AE), pZ(Z);
    float sum = 0.0f;
    const int32_t* e = p.exponents + 4;
    for (int32_t k = 0; k < NT; ++k, e += NV) {
        double t = term(p.coefficients[6 + k], pJ.p[e[0]], pP.p[e[1]]);  // POL1
        if (NV >= 3) t *= pA.p[e[2]];
        if (NV == 4) t *= pZ.p[e[3]];
        sum = single(sum + t);
    }
    return sum;
}

// The same sums at n points of one blade count and area ratio, n <= pointBatch:
// each point's running sum is rounded after each term as above, and the
// points are summed side by side so that their roundings overlap in time.
void polynomialValues(const OpenWaterPolynomial& p, int n, const float* PD, const float* J, float Z, float AE,
                      float* sum) {
    const int32_t NV = p.exponents[0];
    const int32_t NT = p.exponents[1];
    const Powers pA(AE), pZ(Z);
    // The powers of each point's J and PD, the floats of Powers held as doubles.
    double pJ[pointBatch][maxExponent + 1], pP[pointBatch][maxExponent + 1];
    for (int i = 0; i < n; ++i) {
        const Powers j(J[i]), d(PD[i]);
        for (int32_t k = 0; k <= maxExponent; ++k) {
            pJ[i][k] = j.p[k];
            pP[i][k] = d.p[k];
        }
        sum[i] = 0.0f;
    }
    const int32_t* e = p.exponents + 4;
    for (int32_t k = 0; k < NT; ++k, e += NV) {
        const double c = p.coefficients[6 + k];
        const double A = NV >= 3 ? pA.p[e[2]] : 1.0f, Zp = NV == 4 ? pZ.p[e[3]] : 1.0f;
        for (int i = 0; i < n; ++i) {
            double t = single(c * pJ[i][e[0]] * pP[i][e[1]]);  // POL1
            if (NV >= 3) t *= A;
            if (NV == 4) t *= Zp;
            sum[i] = single(sum[i] + t);
        }
    }
}

}  // namespace

bool usable(const OpenWaterPolynomial& p) {
    const int32_t NV = p.exponents[0];
    const int32_t NT = p.exponents[1];
    if (NV < 2 || NV > 4 || NT < 0 || NT > polynomialCoefficients - 6 || NT * NV > polynomialExponents - 4)
        return false;
    for (int32_t i = 4; i < 4 + NT * NV; ++i)
        if (p.exponents[i] < 0 || p.exponents[i] > maxExponent) return false;
    return true;
}

bool BSM4(int32_t m, ActiveSet& active, const SeriesTable& table) {
    const bool found =
        m >= 1 && m <= seriesCount &&
        copySet(table.reals, seriesTableReals, endMarker, m, active.reals, activeSetReals) &&
        copySet(table.integers, seriesTableIntegers, endMarkerInt, m, active.integers, activeSetIntegers);
    if (!found) {
        for (float& r : active.reals) r = 0.0f;
        for (int32_t& n : active.integers) n = 0;
    }
    return found;
}

void ORDER(ActiveSet& active) {
    SeriesSet& s = active.set;
    splitLists(active.reals, activeSetReals, s.KT.coefficients, s.KQ.coefficients, polynomialCoefficients);
    splitLists(active.integers, activeSetIntegers, s.KT.exponents, s.KQ.exponents, polynomialExponents);
    for (OpenWaterPolynomial* p : {&s.KT, &s.KQ})
        if (!usable(*p))
            for (int32_t& n : p->exponents) n = 0;
}

float POL1(float c, float J, int32_t s, float PD, int32_t t) {
    return term(c, integerPower(J, s), integerPower(PD, t));
}

float FK1(const SeriesSet& set, float PD, float J, float Z, float AE) {
    return polynomialValue(set.KT, PD, J, Z, AE);
}

float FK2(const SeriesSet& set, float PD, float J, float Z, float AE) {
    return polynomialValue(set.KQ, PD, J, Z, AE);
}

void FK1s(const SeriesSet& set, int n, const float* PD, const float* J, float Z, float AE, float* KT) {
    for (int i = 0; i < n; i += pointBatch)
        polynomialValues(set.KT, std::min(pointBatch, n - i), PD + i, J + i, Z, AE, KT + i);
}

void FK2s(const SeriesSet& set, int n, const float* PD, const float* J, float Z, float AE, float* KQ) {
    for (int i = 0; i < n; i += pointBatch)
        polynomialValues(set.KQ, std::min(pointBatch, n - i), PD + i, J + i, Z, AE, KQ + i);
}

namespace {

// Where EXTFK1 takes KT: at PD itself within H1..H2, else at the ends a and
// b of the straight line through which it extrapolates.
struct ExtrapolationEnds {
    bool within;
    f32 a, b;
};

ExtrapolationEnds extrapolationEnds(const SeriesSet& set, float PD) {
    const f32 P1 = header(set.KT, 1);
    const f32 P2 = header(set.KT, 2);
    if (P1 <= PD && PD <= P2) return {true, PD, PD};
    if (PD > P2) return {false, P2 - 0.1f, P2};
    return {false, P1, P1 + 0.1f};
}

float extrapolated(const ExtrapolationEnds& ends, double KTa, double KTb, float PD) {
    const f32 x = PD, a = ends.a, b = ends.b;
    return single(KTa + (x - a) * (KTb - KTa) / (b - a));
}

}  // namespace

float EXTFK1(const SeriesSet& set, float PD, float J, float Z, float AE) {
    const ExtrapolationEnds ends = extrapolationEnds(set, PD);
    if (ends.within) return FK1(set, PD, J, Z, AE);
    const double KTa = FK1(set, ends.a.stored(), J, Z, AE);
    const double KTb = FK1(set, ends.b.stored(), J, Z, AE);
    return extrapolated(ends, KTa, KTb, PD);
}

void EXTFK1s(const SeriesSet& set, int n, const float* PD, const float* J, float Z, float AE, float* KT) {
    for (; n > pointBatch / 2; n -= pointBatch / 2, PD += pointBatch / 2, J += pointBatch / 2, KT += pointBatch / 2)
        EXTFK1s(set, pointBatch / 2, PD, J, Z, AE, KT);
    ExtrapolationEnds ends[pointBatch / 2];
    float P[pointBatch], Jp[pointBatch], values[pointBatch];
    int m = 0;
    for (int i = 0; i < n; ++i) {
        ends[i] = extrapolationEnds(set, PD[i]);
        P[m] = ends[i].a.stored();
        Jp[m++] = J[i];
        if (ends[i].within) continue;
        P[m] = ends[i].b.stored();
        Jp[m++] = J[i];
    }
    if (m == 0) return;
    FK1s(set, m, P, Jp, Z, AE, values);
    for (int i = 0, k = 0; i < n; ++i) {
        if (ends[i].within) {
            KT[i] = values[k++];
            continue;
        }
        KT[i] = extrapolated(ends[i], values[k], values[k + 1], PD[i]);
        k += 2;
    }
}

bool selectSeries(float s, ActiveSet& active, float& Z, float& AE, const SeriesTable& table) {
    const int32_t m = seriesNumber(s);
    if (m == 0) return false;
    BSM4(m, active, table);
    ORDER(active);
    const float H5 = header(active.set.KT, 5);
    const float H6 = header(active.set.KT, 6);
    if (H5 > 0.001f) AE = H5;
    if (H6 > 1.0f) Z = H6;
    return true;
}

}  // namespace seacalc
