// Open-water propeller model: KT and KQ of 17 propeller series as polynomials
// in J, P/D and (for some sets) AE/A0 and Z.
//
// Usage: a task selects a set once into an ActiveSet (BSM4, then ORDER) and
// then evaluates its polynomials any number of times (FK1, FK2, EXTFK1).
// The term order and the single-precision running sum are part of the
// results; the table itself is written by tools/fit_series.cpp.
#pragma once

#include <cstdint>

#include "navcalc/openwater.h"

namespace seacalc {

using navcalc::openwater::OpenWaterPolynomial;
using navcalc::openwater::polynomialCoefficients;
using navcalc::openwater::polynomialExponents;
using navcalc::openwater::SeriesSet;
using navcalc::openwater::SeriesTable;
using navcalc::openwater::seriesCount;
using navcalc::openwater::seriesTableIntegers;
using navcalc::openwater::seriesTableReals;

// Set 1: the Wageningen B-series; set 7 as published with this system; the
// other sets are least-squares fits to the B-series (see docs/series.md).
extern const SeriesTable seriesTable;

constexpr int activeSetReals = 200;
constexpr int activeSetIntegers = 400;

// The selected set: the buffers as copied from the table by BSM4 and the two
// polynomials split from them by ORDER.
struct ActiveSet {
    float reals[activeSetReals];
    int32_t integers[activeSetIntegers];
    SeriesSet set;
};

// Header value H1..H6 (k = 1..6) of a polynomial.
inline float header(const OpenWaterPolynomial& p, int k) { return p.coefficients[k - 1]; }

// The series number a task file selects: s + 0.5 truncated to an integer, or
// 0 when that is not a set number 1..17 (also for NaN and huge s).
inline int32_t seriesNumber(float s) {
    const double m = s + 0.5;
    if (!(m >= 1.0 && m < seriesCount + 1.0)) return 0;
    return static_cast<int32_t>(m);
}

// BSM4: copies set m from the table into the buffers of active. A number
// outside 1..17 selects no set: the buffers are cleared (every KT and KQ is
// then 0) and the result is false; the caller refuses the task.
// A table of the same layout can be given in place of the built-in one.
bool BSM4(int32_t m, ActiveSet& active, const SeriesTable& table = seriesTable);

// ORDER: splits the buffers of active into its KT and KQ polynomials.
void ORDER(ActiveSet& active);

// A polynomial that ORDER can leave for evaluation: NV 2..4, its terms
// within the lists, every exponent 0..6. FK1, FK2 and EXTFK1 take only such.
bool usable(const OpenWaterPolynomial& p);

// POL1: one term c * J^s * PD^t, each integer power rounded to single
// precision, the product rounded to single precision (J^0 = 1 also for
// J = 0). FK1 and FK2 sum these terms.
float POL1(float c, float J, int32_t s, float PD, int32_t t);

// FK1, FK2: KT and KQ of the set at pitch ratio PD, advance ratio J, blade
// count Z and blade area ratio AE. Terms are summed in table order; the
// running sum is stored in single precision after each term.
float FK1(const SeriesSet& set, float PD, float J, float Z, float AE);
float FK2(const SeriesSet& set, float PD, float J, float Z, float AE);

// FK1 and FK2 at n points (PD[i], J[i]) of one Z and AE: the values of n
// calls, each point's terms summed as there, up to pointBatch points side by
// side.
constexpr int pointBatch = 80;
void FK1s(const SeriesSet& set, int n, const float* PD, const float* J, float Z, float AE, float* KT);
void FK2s(const SeriesSet& set, int n, const float* PD, const float* J, float Z, float AE, float* KQ);

// EXTFK1: KT of the set with linear extrapolation in P/D beyond H1..H2
// (through the KT values at H1 and H1 + 0.1, or at H2 - 0.1 and H2).
float EXTFK1(const SeriesSet& set, float PD, float J, float Z, float AE);
// EXTFK1 at n points of one Z and AE.
void EXTFK1s(const SeriesSet& set, int n, const float* PD, const float* J, float Z, float AE, float* KT);

// The set of series number s for task 1 or 2, selected into active and its fixed
// blade area ratio H5 (when above 0.001) and blade count H6 (when above 1)
// put in place of AE and Z. False when s selects no set.
bool selectSeries(float s, ActiveSet& active, float& Z, float& AE, const SeriesTable& table = seriesTable);

}  // namespace seacalc
