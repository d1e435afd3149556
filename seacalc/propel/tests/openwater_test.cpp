/*
 * Checks the open-water propeller polynomials, from the coefficient table up to the evaluated
 * thrust and torque coefficients. Data takes one path: BSM4 loads a numbered set into the raw
 * lists of an ActiveSet, ORDER sorts those lists into the KT and KQ polynomials, and FK1, FK2 and
 * EXTFK1 evaluate them. The tests share one global ActiveSet, so a test has to select its set
 * before evaluating and must not count on what an earlier test left there. Many comparisons are
 * exact, because rounding to single precision at fixed points is part of the checked behaviour.
 */
#include "seacalc/propel/openwater.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "seacalc/propel/series_table.h"

using namespace seacalc;

namespace {

// The set the tests select and evaluate.
ActiveSet active;

// Loads set m and unpacks it; ORDER works on what BSM4 has put into the raw lists, so the order
// matters. A failing ASSERT_TRUE returns from this helper only: the calling test is marked as
// failed but runs on with the polynomials selected before.
void select(int32_t m) {
    ASSERT_TRUE(BSM4(m, active));
    ORDER(active);
}

// Published B4-55 open-water values (B-series polynomial, P/D 1.0).
TEST(OpenWater, BSeriesReproducesB4_55) {
    select(1);
    struct Case {
        float J, KT, KQ;
    } cases[] = {{0.0f, 0.42425f, 0.061290f}, {0.5f, 0.26525f, 0.041784f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(FK1(active.set, 1.0f, c.J, 4.0f, 0.55f), c.KT, 2e-5) << c.J;
        EXPECT_NEAR(FK2(active.set, 1.0f, c.J, 4.0f, 0.55f), c.KQ, 2e-6) << c.J;
    }
    // Open-water efficiency is J * KT / (2 * pi * KQ). With the values above: 0.5 * 0.26525 /
    // (6.28319 * 0.041784) = 0.505.
    const double eta0 = double(FK1(active.set, 1.0f, 0.5f, 4.0f, 0.55f)) * 0.5 / (2 * 3.1415927 * FK2(active.set, 1.0f, 0.5f, 4.0f, 0.55f));
    EXPECT_NEAR(eta0, 0.505, 0.001);
}

// At J = 0 only the terms without J count; their sum in single precision.
TEST(OpenWater, Set7AtZeroAdvanceIsTheSinglePrecisionSum) {
    select(7);
    // With J = 0 and P/D = 1 the surviving terms are the constant, P/D and (P/D)^2, each equal to
    // its coefficient. They are added in table order, one float statement at a time, because
    // another order or a wider sum could change the last bit and break the exact comparison.
    float kt = -0.15479428f;
    kt = kt + 0.81541836f;
    kt = kt - 0.17311932f;
    float kq = -0.009023072f;
    kq = kq + 0.029819269f;
    kq = kq + 0.047197882f;
    EXPECT_EQ(FK1(active.set, 1.0f, 0.0f, 4.0f, 0.65f), kt);
    EXPECT_NEAR(kt, 0.488, 0.0005);
    EXPECT_EQ(FK2(active.set, 1.0f, 0.0f, 4.0f, 0.65f), kq);
    EXPECT_NEAR(kq, 0.068, 0.0005);
}

// Every coefficient (as the nearest float) and every exponent of set 1 in the
// published order of the B-series table.
TEST(OpenWater, Set1IsThePublishedBSeries) {
    struct Term {
        double c;
        int32_t e[4];
    };
    // Index 0 holds the KT terms and index 1 the KQ terms, the same order as the polys array
    // further down.
    std::vector<Term> published[2];
    std::ifstream in(std::string(SEACALC_TESTDATA) + "/bseries-1975.tsv");
    ASSERT_TRUE(in) << "bseries-1975.tsv";
    std::string line;
    while (std::getline(in, line)) {
        // Skips blank lines, # comments and the column heading, which starts with "poly".
        if (line.empty() || line[0] == '#' || line.rfind("poly", 0) == 0) continue;
        std::istringstream f(line);
        std::string poly;
        int index;
        Term t;
        ASSERT_TRUE(f >> poly >> index >> t.c >> t.e[0] >> t.e[1] >> t.e[2] >> t.e[3]) << line;
        // The comparison serves as the index: "KQ" gives 1, any other name gives 0.
        std::vector<Term>& list = published[poly == "KQ"];
        list.push_back(t);
        // The index column counts from 1 separately for each polynomial, so a missing, doubled or
        // swapped row stops the test here instead of shifting the later comparisons.
        ASSERT_EQ(index, static_cast<int>(list.size())) << line;
    }
    ASSERT_EQ(published[0].size(), 39u);
    ASSERT_EQ(published[1].size(), 47u);
    select(1);
    const OpenWaterPolynomial* polys[2] = {&active.set.KT, &active.set.KQ};
    for (int k = 0; k < 2; ++k) {
        const OpenWaterPolynomial& p = *polys[k];
        ASSERT_EQ(p.exponents[0], 4);
        ASSERT_EQ(p.exponents[1], static_cast<int32_t>(published[k].size()));
        for (size_t i = 0; i < published[k].size(); ++i) {
            // Six header values come before the coefficients, so term i (from 0) is at 6 + i.
            EXPECT_EQ(p.coefficients[6 + i], static_cast<float>(published[k][i].c)) << k << " term " << i + 1;
            // Four header integers come first, then four exponents per term: those of the third
            // term (i = 2) are at 12 to 15.
            for (int v = 0; v < 4; ++v) EXPECT_EQ(p.exponents[4 + 4 * i + v], published[k][i].e[v]) << k << " term " << i + 1;
        }
    }
}

TEST(OpenWater, Set7HoldsItsPublishedPolynomials) {
    const float KT[9] = {-0.15479428f, 0.06947872f, -0.41659552f, 0.81541836f, -0.873275f,
                         0.66804194f,  -0.17311932f, 0.41293338f, -0.30059743f};
    const float KQ[9] = {-0.009023072f, 0.02814747f, -0.028533986f, 0.029819269f, -0.085226424f,
                         0.026204715f,  0.047197882f, 0.014364172f, -0.009603993f};
    // Each pair is the exponent of J, then that of P/D. The fourth pair {0, 1} therefore makes
    // 0.81541836 the factor of P/D alone.
    const int32_t e[9][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    select(7);
    const OpenWaterPolynomial* polys[2] = {&active.set.KT, &active.set.KQ};
    const float* coefficients[2] = {KT, KQ};
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(polys[k]->exponents[0], 2);
        ASSERT_EQ(polys[k]->exponents[1], 9);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(polys[k]->coefficients[6 + i], coefficients[k][i]) << k << " term " << i + 1;
            EXPECT_EQ(polys[k]->exponents[4 + 2 * i], e[i][0]) << k << " term " << i + 1;
            EXPECT_EQ(polys[k]->exponents[5 + 2 * i], e[i][1]) << k << " term " << i + 1;
        }
    }
}

// x^n by repeated multiplication in double, rounded to single precision.
float power(float x, int32_t n) {
    // For n = 0 the loop does not run and the result is 1, also for x = 0, so constant terms
    // survive at J = 0.
    double p = 1.0;
    for (int32_t i = 0; i < n; ++i) p = p * x;
    return static_cast<float>(p);
}

// The polynomial term by term as the method states it: POL1 (c * J^s *
// (P/D)^t, each power and the product rounded to single precision), times the
// single-precision powers of AE/A0 and Z in double, added to a sum stored in
// single precision after each term.
float termByTerm(const OpenWaterPolynomial& p, float PD, float J, float Z, float AE) {
    // The first two header integers are the number of variables per term and the number of terms.
    const int32_t NV = p.exponents[0], NT = p.exponents[1];
    float sum = 0.0f;
    for (int32_t k = 0; k < NT; ++k) {
        // The step from term to term is NV, not a fixed four: with two variables the fourth term
        // (k = 3) starts at 4 + 2 * 3 = 10.
        const int32_t* e = p.exponents + 4 + NV * k;
        double t = POL1(p.coefficients[6 + k], J, e[0], PD, e[1]);
        // The guards are needed for reading as well as for the formula: in a two-variable set e[2]
        // is already the J exponent of the next term.
        if (NV >= 3) t = t * power(AE, e[2]);
        if (NV == 4) t = t * power(Z, e[3]);
        // Rounding after each term is deliberate. A sum kept in double would differ in the last
        // bits from FK1 and FK2, which are compared exactly.
        sum = static_cast<float>(double(sum) + t);
    }
    return sum;
}

TEST(OpenWater, EvaluationIsTheTermByTermSum) {
    for (int32_t m = 1; m <= 17; ++m) {
        select(m);
        // 576 points per set, some of them outside the P/D limits in the set's header or with
        // negative J: FK1 and FK2 must give the plain polynomial there too, without clamping.
        for (float J : {0.0f, 0.013f, 0.37f, 0.8123f, 1.37f, -0.2f})
            for (float PD : {0.0f, 0.5f, 0.77f, 1.0f, 1.3333f, 1.8f})
                for (float AE : {0.0f, 0.4f, 0.55f, 1.05f})
                    for (float Z : {0.0f, 3.0f, 4.0f, 7.0f}) {
                        EXPECT_EQ(FK1(active.set, PD, J, Z, AE), termByTerm(active.set.KT, PD, J, Z, AE)) << m;
                        EXPECT_EQ(FK2(active.set, PD, J, Z, AE), termByTerm(active.set.KQ, PD, J, Z, AE)) << m;
                    }
    }
    // With P/D = 1 and t = 0 the second power is 1, which leaves the rounding of the J power and
    // of the product to be checked.
    for (float x : {0.0f, 0.3f, 0.8123f, 1.3333f, -1.7f})
        for (int32_t s = 0; s <= 6; ++s)
            EXPECT_EQ(POL1(-0.0123f, x, s, 1.0f, 0), static_cast<float>(-0.0123f * double(power(x, s))));
}

TEST(OpenWater, PowersOfZeroAndOne) {
    EXPECT_EQ(POL1(0.25f, 0.0f, 0, 0.0f, 0), 0.25f);  // 0^0 = 1
    EXPECT_EQ(POL1(0.25f, 0.0f, 3, 1.0f, 2), 0.0f);
    // 0.25 * 2^3 * 0.5^2 = 0.25 * 8 * 0.25 = 0.5, exact in binary.
    EXPECT_EQ(POL1(0.25f, 2.0f, 3, 0.5f, 2), 0.5f);
    // Each power rounded to single precision, then the product.
    const float J = 0.7f, PD = 1.3f, c = -0.0123f;
    // The cast on the first factor makes the whole chain double, so rounding happens once, at the
    // end.
    const float pJ = static_cast<float>(double(J) * J * J);
    const float pP = static_cast<float>(double(PD) * PD * PD * PD * PD * PD);
    EXPECT_EQ(POL1(c, J, 3, PD, 6), static_cast<float>(double(c) * pJ * pP));
}

// Straight line through the KT values at H2 - 0.1 and H2 (above) or at H1
// and H1 + 0.1 (below); the polynomial itself inside.
TEST(OpenWater, ExtrapolatedKTLiesOnItsLine) {
    struct Case {
        int32_t set;
        float Z, AE, J;
    } cases[] = {{1, 4.0f, 0.55f, 0.4f}, {7, 4.0f, 0.65f, 0.3f}, {14, 4.0f, 0.57f, 0.6f}};
    for (const Case& c : cases) {
        select(c.set);
        // Header values 1 and 2 are the lower and upper P/D limits of the set, 0.6 and 1.4 for set
        // 1.
        const float H1 = header(active.set.KT, 1), H2 = header(active.set.KT, 2);
        const double hiA = FK1(active.set, H2 - 0.1f, c.J, c.Z, c.AE), hiB = FK1(active.set, H2, c.J, c.Z, c.AE);
        const double loA = FK1(active.set, H1, c.J, c.Z, c.AE), loB = FK1(active.set, H1 + 0.1f, c.J, c.Z, c.AE);
        for (float d : {0.05f, 0.2f, 0.5f}) {
            // For set 1 and d = 0.2, P/D is 1.6 and the expected value is hiB + 2 * (hiB - hiA). A
            // tolerance is used since the line is worked out here in double from rounded KT
            // values.
            EXPECT_NEAR(EXTFK1(active.set, H2 + d, c.J, c.Z, c.AE), hiB + (hiB - hiA) / 0.1 * d, 2e-6) << c.set << " " << d;
            EXPECT_NEAR(EXTFK1(active.set, H1 - d, c.J, c.Z, c.AE), loA - (loB - loA) / 0.1 * d, 2e-6) << c.set << " " << d;
        }
        // The limits themselves belong to the polynomial, hence exact equality at H2 and H1; 0.9
        // lies inside the range of all three sets.
        EXPECT_EQ(EXTFK1(active.set, H2, c.J, c.Z, c.AE), FK1(active.set, H2, c.J, c.Z, c.AE));
        EXPECT_EQ(EXTFK1(active.set, H1, c.J, c.Z, c.AE), FK1(active.set, H1, c.J, c.Z, c.AE));
        EXPECT_EQ(EXTFK1(active.set, 0.9f, c.J, c.Z, c.AE), FK1(active.set, 0.9f, c.J, c.Z, c.AE));
    }
}

TEST(OpenWater, TwoVariableSetsIgnoreBladeCountAndAreaRatio) {
    for (int32_t set : {4, 7, 12}) {
        select(set);
        // Values at an ordinary Z and AE/A0 serve as reference; the loops then try others,
        // including 0, which would wipe out terms if either variable were used.
        const float kt = FK1(active.set, 1.1f, 0.55f, 4.0f, 0.55f), kq = FK2(active.set, 1.1f, 0.55f, 4.0f, 0.55f);
        for (float Z : {2.0f, 7.0f, 0.0f})
            for (float AE : {0.3f, 1.2f, 0.0f}) {
                EXPECT_EQ(FK1(active.set, 1.1f, 0.55f, Z, AE), kt) << set;
                EXPECT_EQ(FK2(active.set, 1.1f, 0.55f, Z, AE), kq) << set;
            }
    }
}

TEST(OpenWater, ThreeVariableSetsIgnoreBladeCountOnly) {
    select(2);
    const float kt = FK1(active.set, 1.1f, 0.55f, 4.0f, 0.55f);
    EXPECT_EQ(FK1(active.set, 1.1f, 0.55f, 7.0f, 0.55f), kt);
    // Without this check a set that ignored the area ratio as well would pass.
    EXPECT_NE(FK1(active.set, 1.1f, 0.55f, 4.0f, 0.85f), kt);
}

// Headers and sizes of every set, in the order of the table.
TEST(OpenWater, TableHoldsTheSets) {
    struct Row {
        int NV, KT, KQ;
        float H[6];
    } rows[] = {
        {4, 39, 47, {0.6f, 1.4f, 0.0f, 100.0f, 0.0f, 0.0f}},  {3, 20, 26, {0.6f, 1.4f, 0.0f, 100.0f, 0.0f, 4.0f}},
        {3, 18, 19, {0.6f, 1.4f, 0.0f, 100.0f, 0.0f, 5.0f}},  {2, 15, 18, {0.5f, 1.4f, 0.0f, 100.0f, 0.0f, 6.0f}},
        {2, 15, 15, {0.6f, 1.5f, 0.0f, 1.0f, 0.58f, 4.0f}},   {2, 15, 15, {0.6f, 1.5f, 0.3f, 1.0f, 0.75f, 4.0f}},
        {2, 9, 9, {0.6f, 1.4f, 0.0f, 100.0f, 0.65f, 4.0f}},   {2, 9, 9, {0.9f, 1.4f, 0.3f, 1.0f, 0.85f, 4.0f}},
        {2, 9, 9, {0.9f, 1.4f, 0.25f, 1.0f, 1.0f, 4.0f}},     {2, 15, 15, {0.6f, 1.5f, 0.0f, 1.0f, 0.35f, 4.0f}},
        {2, 15, 15, {0.7f, 1.5f, 0.0f, 100.0f, 0.35f, 4.0f}}, {2, 15, 15, {0.7f, 1.5f, 0.0f, 100.0f, 0.58f, 4.0f}},
        {2, 15, 15, {0.7f, 1.5f, 0.0f, 100.0f, 0.75f, 4.0f}}, {2, 15, 15, {0.5f, 1.8f, 0.0f, 100.0f, 0.57f, 4.0f}},
        {2, 15, 15, {0.5f, 1.5f, 0.0f, 100.0f, 0.57f, 4.0f}}, {2, 15, 15, {0.5f, 1.5f, 0.0f, 100.0f, 0.57f, 4.0f}},
        {2, 15, 15, {0.8f, 1.5f, 0.0f, 100.0f, 0.545f, 4.0f}},
    };
    static_assert(sizeof rows / sizeof rows[0] == seriesCount,
                  "a row of headers and sizes for every set of the table (seriesCount)");
    int reals = 0, integers = 0;
    for (int32_t m = 1; m <= seriesCount; ++m) {
        const Row& r = rows[m - 1];
        select(m);
        const SeriesSet& s = active.set;
        for (const OpenWaterPolynomial* p : {&s.KT, &s.KQ}) {
            EXPECT_EQ(p->exponents[0], r.NV) << m;
            // The third header integer repeats the set number, so a set stored at the wrong place
            // in the table is caught.
            EXPECT_EQ(p->exponents[2], m);
            EXPECT_EQ(p->exponents[3], 9);
            for (int k = 1; k <= 6; ++k) EXPECT_EQ(header(*p, k), r.H[k - 1]) << m << " H" << k;
            const int NT = p->exponents[1];
            for (int i = 4; i < 4 + NT * r.NV; ++i) {
                EXPECT_GE(p->exponents[i], 0) << m;
                EXPECT_LE(p->exponents[i], 6) << m;
            }
        }
        EXPECT_EQ(s.KT.exponents[1], r.KT) << m;
        EXPECT_EQ(s.KQ.exponents[1], r.KQ) << m;
        // Both sums follow the table layout: set 1 takes 16 + 39 + 47 = 102 reals and 12 + 4 * (39
        // + 47) = 356 integers. The 16 and 12 include the two headers, of six reals and four
        // integers each.
        reals += 16 + r.KT + r.KQ;
        integers += 12 + r.NV * (r.KT + r.KQ);
    }
    // The sets fill the table to its last end marker; after it only zeros
    // (a set past seriesCount would be out of every task's reach).
    EXPECT_EQ(seriesTable.reals[reals - 1], -9000.0f);
    EXPECT_EQ(seriesTable.integers[integers - 1], -9000);
    for (int i = reals; i < seriesTableReals; ++i)
        ASSERT_EQ(seriesTable.reals[i], 0.0f) << "reals[" << i << "]: a set past seriesCount " << seriesCount;
    for (int i = integers; i < seriesTableIntegers; ++i)
        ASSERT_EQ(seriesTable.integers[i], 0) << "integers[" << i << "]: a set past seriesCount " << seriesCount;
    // The largest set fills 102 reals and 356 integers of the buffers.
    select(1);
    EXPECT_EQ(active.reals[101], -9000.0f);
    EXPECT_EQ(active.integers[355], -9000);
}

// A list longer than its polynomial's array is left empty; nothing is written
// past the array into the next member of the set (here the header of KQ, just
// behind the KT exponents).
TEST(OpenWater, OverLongListIsLeftEmpty) {
    select(7);
    const float KQheader = header(active.set.KQ, 1);
    int32_t* e = active.integers;
    // In the raw lists 9000 separates one list from the next and -9000 ends the data. ORDER is
    // then called without BSM4, so that it unpacks this edited list.
    e[0] = 9000;
    for (int i = 1; i <= polynomialExponents + 1; ++i) e[i] = 1;  // one too many
    e[polynomialExponents + 2] = 9000;
    e[polynomialExponents + 3] = -9000;
    ORDER(active);
    EXPECT_EQ(header(active.set.KQ, 1), KQheader);
    // The long list is dropped whole, not cut to fit. Its term count is then 0 as well, which is
    // why FK1 returns 0 below.
    for (int32_t n : active.set.KT.exponents) ASSERT_EQ(n, 0);
    EXPECT_EQ(FK1(active.set, 1.0f, 0.5f, 4.0f, 0.55f), 0.0f);

    // Selecting again reloads the raw lists overwritten above. This second half checks the other
    // side of the limit: a list that exactly fills the array is accepted to its last value.
    select(7);
    float* r = active.reals;
    r[0] = 9000.0f;
    for (int i = 1; i <= polynomialCoefficients; ++i) r[i] = 0.5f;  // fits exactly
    r[polynomialCoefficients + 1] = 9000.0f;
    ORDER(active);
    EXPECT_EQ(active.set.KT.coefficients[polynomialCoefficients - 1], 0.5f);
}

TEST(OpenWater, NumberOutsideTheTableSelectsNoSet) {
    for (int32_t m : {0, -1, unknownSeries, 1000, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        // A valid set is loaded first, so that polynomials left over from it would show up as
        // results other than 0.
        select(1);
        EXPECT_FALSE(BSM4(m, active)) << m;
        // ORDER may follow a failed BSM4; it then leaves polynomials that evaluate to 0.
        ORDER(active);
        EXPECT_EQ(FK1(active.set, 1.0f, 0.5f, 4.0f, 0.55f), 0.0f) << m;
        EXPECT_EQ(FK2(active.set, 1.0f, 0.5f, 4.0f, 0.55f), 0.0f) << m;
        EXPECT_EQ(EXTFK1(active.set, 2.0f, 0.5f, 4.0f, 0.55f), 0.0f) << m;
    }
}

TEST(OpenWater, SeriesNumberOfATaskFile) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Halves round up (0.5 gives 1, 9.5 gives 10) and the range is judged after rounding: with 17
    // sets, 17.4 gives 17, but 17.5 would be 18 and gives 0, the answer for no set. NaN,
    // infinities and values too large for int32_t also give 0.
    struct Case {
        float s;
        int32_t m;
    } cases[] = {{1.0f, 1},  {9.5f, 10}, {9.6f, 10}, {10.2f, 10}, {0.5f, 1}, {0.4f, 0},  {-3.0f, 0},
                 {seriesCount + 0.4f, seriesCount}, {seriesCount + 0.5f, 0}, {1e30f, 0}, {-1e30f, 0}, {nan, 0},  {inf, 0}, {-inf, 0}};
    for (const Case& c : cases) EXPECT_EQ(seriesNumber(c.s), c.m) << c.s;
}

}  // namespace
