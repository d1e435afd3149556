// The derived sets against the B-series (set 1) of the same table, over each
// set's fitted domain: P/D from H1 to min(H2, 1.4), J from H3 to the
// B-series zero-thrust J, at the set's blade count and the area ratios of its
// fit, every fitted set of the table.
#include "seacalc/propel/openwater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "seacalc/propel/series_table.h"
#include "tests/support/names.h"

using namespace seacalc;

// A case's printout, found beside the set's type.
namespace seacalc {
void PrintTo(const FittedSet& d, std::ostream* os) {
    *os << "set " << d.set << ", AE/A0 " << testsupport::shortest(d.AE1);
    if (d.AE2 != d.AE1) *os << " to " << testsupport::shortest(d.AE2);
}
}  // namespace seacalc

namespace {

// The set the tests select and evaluate.
ActiveSet active;


void select(int32_t m) {
    ASSERT_TRUE(BSM4(m, active));
    ORDER(active);
}

std::vector<float> steps(float a, float b, float step) {
    std::vector<float> v;
    if (!(b - a > step / 2)) return {a};
    const int n = static_cast<int>(std::lround((double(b) - a) / step));
    for (int i = 0; i <= n; ++i) v.push_back(static_cast<float>(a + (double(b) - a) * i / n));
    return v;
}

// First J >= J0 where the KT of the ActiveSet at PD reaches zero.
float zeroThrustJ(float PD, float J0, float Z, float AE) {
    float lo = J0, hi = J0;
    while (hi < 3.0f && FK1(active.set, PD, hi, Z, AE) > 0.0f) hi += 0.01f;
    lo = std::max(J0, hi - 0.01f);
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        (FK1(active.set, PD, mid, Z, AE) > 0.0f ? lo : hi) = mid;
    }
    return lo;
}

struct Sample {
    float J, PD, AE, KT, KQ;
};

// The B-series over the fitted domain of the set (ActiveSet must be set 1).
std::vector<Sample> bSeriesDomain(float H1, float H2, float H3, float Z, const std::vector<float>& AEs) {
    std::vector<Sample> v;
    for (float AE : AEs)
        for (float PD : steps(H1, std::min(H2, 1.4f), 0.02f)) {
            const float Jz = zeroThrustJ(PD, H3, Z, AE);
            for (float J : steps(H3, Jz, (Jz - H3) / 40.0f))
                v.push_back({J, PD, AE, FK1(active.set, PD, J, Z, AE), FK2(active.set, PD, J, Z, AE)});
        }
    return v;
}

class SeriesQuality : public testing::TestWithParam<FittedSet> {};

TEST_P(SeriesQuality, FollowsTheBSeriesAndRisesWithPitch) {
    const FittedSet d = GetParam();
    select(d.set);
    const float H1 = header(active.set.KT, 1), H2 = header(active.set.KT, 2), H3 = header(active.set.KT, 3);
    const float Z = header(active.set.KT, 6);
    const bool areaVariable = active.set.KT.exponents[0] == 3;
    ASSERT_EQ(areaVariable, d.AE2 != d.AE1) << "set " << d.set;
    const std::vector<float> AEs = steps(d.AE1, d.AE2, 0.025f);
    // A fit over a range of area ratios follows the B-series less closely.
    const float boundKT = areaVariable ? 0.01f : 0.005f, bound10KQ = areaVariable ? 0.03f : 0.01f;

    select(1);
    const std::vector<Sample> b = bSeriesDomain(H1, H2, H3, Z, AEs);
    select(d.set);
    double maxKT = 0.0, max10KQ = 0.0;
    for (const Sample& s : b) {
        maxKT = std::max(maxKT, std::fabs(double(FK1(active.set, s.PD, s.J, Z, s.AE)) - s.KT));
        max10KQ = std::max(max10KQ, 10.0 * std::fabs(double(FK2(active.set, s.PD, s.J, Z, s.AE)) - s.KQ));
    }
    EXPECT_LE(maxKT, boundKT) << "set " << d.set;
    EXPECT_LE(max10KQ, bound10KQ) << "set " << d.set;

    // KT rises with P/D over the whole range H1..H2 at every J up to the
    // zero-thrust J of the highest pitch; KQ is positive wherever KT is.
    const std::vector<float> PDs = steps(H1, H2, 0.01f);
    for (float AE : AEs) {
        const float Jtop = zeroThrustJ(H2, H3, Z, AE);
        for (float J : steps(H3, Jtop, 0.01f))
            for (size_t i = 1; i < PDs.size(); ++i)
                ASSERT_GT(FK1(active.set, PDs[i], J, Z, AE), FK1(active.set, PDs[i - 1], J, Z, AE))
                    << "set " << d.set << " J " << J << " P/D " << PDs[i] << " AE/A0 " << AE;
        for (float PD : PDs) {
            const float Jz = zeroThrustJ(PD, H3, Z, AE);
            for (float J : steps(H3, Jz, 0.01f))
                ASSERT_GT(FK2(active.set, PD, J, Z, AE), 0.0f) << "set " << d.set << " J " << J << " P/D " << PD << " AE/A0 " << AE;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DerivedSets, SeriesQuality, testing::ValuesIn(fittedSets, fittedSets + fittedSetCount),
                         [](const testing::TestParamInfo<FittedSet>& i) { return "Set" + std::to_string(i.param.set); });

}  // namespace
