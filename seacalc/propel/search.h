// The optimum propeller of a series set along a thrust load line
// KT = (J / C)^p, the pitch ratio that gives a stated KT, and the
// interpolation of a sampled maximum.
#pragma once

#include <cstdint>

#include "common/f32.h"
#include "seacalc/propel/openwater.h"

namespace seacalc {

// The optimum SSJOPT found.
struct OptimumPoint {
    float J;
    float KT;
    float PD;
    float eta0;
};

// Open-water efficiency eta0 = KT / KQ * J / (2 pi).
float openWaterEfficiency(common::f32 KT, common::f32 KQ, common::f32 J);

// The factor (1 - t) a / ((1 - w) b) of tasks 1 and 2 that turns eta0 into
// the propulsive efficiency etaD, from the thrust deduction t, the wake
// fraction w and the task's multiplier a and divisor b.
float propulsiveFactor(float t, float a, float w, float b);

// SSJOPT: the optimum open-water efficiency of the set on the load line
// KT = (J / C)^p, p = 2 (diameter given) or 4 (rate of revolution given), for
// blade count Z and blade area ratio AE.
// 0: optimum set.
// 1: no optimum (the load line does not meet the highest-pitch KT curve, or
//    a pitch or load-line search did not converge); optimum unchanged.
int32_t SSJOPT(const SeriesSet& set, int32_t p, float C, float Z, float AE, OptimumPoint& optimum);

// SERCHD: the pitch ratio PD at which EXTFK1 gives KT at J (within 0.001 on
// KT). 0: found, PD set. 1: no pitch ratio found within the step bounds of
// the bracket widening and the bisection (KT not rising with P/D, NaN
// input); PD is then NaN. A task treats 1 as a failure of the optimisation.
int32_t SERCHD(const SeriesSet& set, float J, float KT, float Z, float AE, float& PD);
// SERCHD at n points (J[i], KT[i]) of one Z and AE, up to searchBatch
// searches stepping side by side: PD[i] and status[i] as n calls give them.
constexpr int searchBatch = 20;
void SERCHDs(const SeriesSet& set, int n, const float* J, const float* KT, float Z, float AE, float* PD,
             int32_t* status);

// USQIN: abscissa and value of the maximum of the interpolant through the n
// samples (x[i], y[i]), x ascending, n >= 1. The interpolant needs
// 4 <= n <= 66; for other n the largest sample itself is returned.
void USQIN(int32_t n, const float* x, const float* y, float& xmax, float& ymax);

// SQINT1: value at v of the interpolant through (X[i], Y[i]), i = 0..n-1,
// n >= 4, X ascending: the diagram interpolation SFINEX1 (straight lines
// beyond the ends, Lagrange parabolas inside, the mean of two in the
// interior). NaN for n < 4 or NaN v.
float SQINT1(int32_t n, const float* X, const float* Y, float v);

// MAXIM: 1-based index of the largest of A[0..n-1]; of equal largest values
// the first. n < 1 gives 1.
int32_t MAXIM(int32_t n, const float* A);

}  // namespace seacalc
