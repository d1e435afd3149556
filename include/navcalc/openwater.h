// The open-water propeller model of the library without files: KT, KQ and
// eta0 of its 17 propeller series, polynomials in J, P/D and (for some sets)
// AE/A0 and Z. The term order and the single-precision running sum are part
// of the results, as in the propeller tasks; docs/series.md describes the
// sets and their ranges.
//
// Safe to call from many threads at once: no state is kept between calls.
#pragma once

#include <cstdint>

#include "navcalc/check.h"
#include "navcalc/export.h"

namespace navcalc::openwater {

// The built-in table, two flat arrays laid out set after set:
// reals:    9000, KT header H1..H6 and coefficients, 9000, KQ header and
//           coefficients, 9000, -9000; followed by zeros;
// integers: 9000, NV, NT, set number, 9, KT exponents, 9000, NV, NT, set
//           number, 9, KQ exponents, 9000, -9000; followed by zeros.
// An exponent group is (J, P/D[, AE/A0[, Z]]).
constexpr int seriesCount = 17;
constexpr int seriesTableReals = 1000;
constexpr int seriesTableIntegers = 2000;

struct SeriesTable {
    float reals[seriesTableReals];
    int32_t integers[seriesTableIntegers];
};

constexpr int polynomialCoefficients = 100;  // header H1..H6 included
constexpr int polynomialExponents = 200;     // NV, NT, set number, 9 included

// One polynomial as ORDER leaves it:
// coefficients: H1..H6, then c_1..c_NT;
// exponents:    NV, NT, set number, 9, then NT groups of NV exponents.
// KT header: H1 lowest P/D, H2 highest P/D, H3 lowest J, H4 unused,
// H5 fixed AE/A0 (0: none), H6 fixed Z (0: none). The KQ header is unused.
struct OpenWaterPolynomial {
    float coefficients[polynomialCoefficients];
    int32_t exponents[polynomialExponents];
};

struct SeriesSet {
    OpenWaterPolynomial KT;
    OpenWaterPolynomial KQ;
};

// The built-in table of the library. Set 1: the Wageningen B-series; set 7
// as published with this system; the other sets are least-squares fits to
// the B-series.
NAVCALC_API const SeriesTable& builtinSeries();

// The set with series number series (1 to 17) of the table, as the propeller
// tasks select it. False, with every polynomial empty (KT and KQ 0), when the
// table has no such set.
NAVCALC_API bool selectSet(int32_t series, SeriesSet& set, const SeriesTable& table = builtinSeries());

struct OpenWaterPoint {
    float KT = 0;    // thrust coefficient
    float KQ = 0;    // torque coefficient
    float eta0 = 0;  // open-water efficiency KT / KQ J / (2 pi)
};

// KT, KQ and eta0 of the set at advance ratio J, pitch ratio PD, blade area
// ratio AE (AE/A0) and blade count Z. A set fitted for one blade area ratio
// or blade count does not carry it as a variable: its KT header H5 and H6
// (set.KT.coefficients[4] and [5], 0 for none) give the value it holds.
// KT, KQ and eta0 are NaN for a set whose polynomials are not usable (a
// variable count other than 2 to 4, more terms than the lists hold, an
// exponent outside 0 to 6). eta0 is NaN where the propeller gives no thrust
// (KT 0 or less) or J is below 0: KT / KQ J / (2 pi) is then no efficiency
// (check() says which).
NAVCALC_API OpenWaterPoint characteristics(const SeriesSet& set, float J, float PD, float AE, float Z);

// The same for series number series of the built-in table; KT, KQ and eta0
// are NaN when it has no such set.
NAVCALC_API OpenWaterPoint characteristics(int32_t series, float J, float PD, float AE, float Z);

// The verdict of a point of series series: J not below 0 and KT above 0
// (else eta0 is NaN), and for the Wageningen B-series (series 1) the blade
// number, blade-area ratio and pitch ratio against the tested models, as
// seacalc-call --check judges them; error names an argument or KT, KQ that
// is not a finite number.
NAVCALC_API Check check(int32_t series, float J, float PD, float AE, float Z);

}  // namespace navcalc::openwater
