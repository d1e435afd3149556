// The optimum propeller against a fine brute-force grid on the same
// polynomials, the cavitation criteria at the optimum, the verdicts and the
// errors of inputs no propeller can meet.
#include "propdesign/optimum.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/units.h"
#include "navcalc/openwater.h"
#include "navcalc/propeller.h"
#include "propdesign/cavitation.h"
#include "seacalc/propel/openwater.h"
#include "seacalc/propel/series_table.h"

namespace {

using namespace propdesign;

struct Ship {
    const char* name;
    DesignInput in;
};

DesignInput ship(float V, float R, float t, float w, float Zp, int series, float Z, float AE, Given given, float N,
                 float D) {
    DesignInput in;
    in.V = V, in.R = R, in.t = t, in.w = w, in.etaR = 1.0f, in.Zp = Zp, in.rho = 1025.0f;
    in.series = series, in.Z = Z, in.AE = AE, in.given = given, in.N = N, in.D = D;
    return in;
}

// Merchant ships, a tug and fast twin-screw craft, at the rate and at the
// diameter, on sets that carry AE/A0 and sets that fix it.
const Ship ships[] = {
    {"KCS_rate", ship(24.0f, 2281.08f, 0.1954f, 0.3093f, 1, 1, 5, 0, Given::Rate, 104.0f, 7.9f)},
    {"KCS_rate_large_D", ship(24.0f, 2281.08f, 0.1954f, 0.3093f, 1, 1, 5, 0, Given::Rate, 104.0f, 12.0f)},
    {"bulk_carrier_rate", ship(14.5f, 1150.0f, 0.21f, 0.38f, 1, 1, 4, 0.55f, Given::Rate, 90.0f, 9.0f)},
    {"task1_ship_diameter", ship(14.0f, 300.0f, 0.2f, 0.3f, 1, 1, 4, 0.55f, Given::Diameter, 0, 4.5f)},
    {"tug_rate", ship(12.0f, 160.0f, 0.2f, 0.25f, 2, 4, 6, 0.8f, Given::Rate, 220.0f, 2.6f)},
    {"fast_craft_diameter", ship(32.0f, 180.0f, 0.08f, 0.05f, 2, 3, 5, 0, Given::Diameter, 0, 1.4f)},
    {"coaster_series2", ship(12.0f, 180.0f, 0.18f, 0.28f, 1, 2, 4, 0, Given::Diameter, 0, 3.2f)},
    {"ferry_series10", ship(18.0f, 420.0f, 0.15f, 0.2f, 2, 10, 4, 0, Given::Rate, 160.0f, 3.5f)},
};

// The grid's own search: the pitch ratio that puts KT on the load line at J
// (bisection in double), eta0 there, or -1 when no pitch of the set's range
// does; the diameter must not exceed the largest.
struct Grid {
    const Problem& pr;
    double eta0(double AE, double J) const {
        const double KT = pr.c * std::pow(J, pr.p);
        const float Af = float(AE), Jf = float(J);
        auto KTat = [&](double PD) { return seacalc::FK1(pr.set, float(PD), Jf, pr.Z, Af); };
        double lo = pr.PDlo, hi = pr.PDhi;
        if (KTat(lo) > KT || KTat(hi) < KT) return -1;
        for (int i = 0; i < 40; ++i) (KTat(0.5 * (lo + hi)) < KT ? lo : hi) = 0.5 * (lo + hi);
        const float PD = float(0.5 * (lo + hi));
        const double KQ = seacalc::FK2(pr.set, PD, Jf, pr.Z, Af);
        return KTat(PD) / KQ * J / (2 * M_PI);
    }
    // The best of a grid of nJ advance ratios from the diameter limit (or
    // the set's lowest J) to 1.6, at nA blade-area ratios over the range.
    double best(int nJ, int nA) const {
        double J0 = std::max(double(pr.Jlo), 0.02);
        if (pr.in.given == Given::Rate) J0 = std::max(J0, double(pr.Va) / (double(pr.n) * pr.in.D));
        double top = -1;
        for (int a = 0; a < nA; ++a) {
            const double AE = nA == 1 ? pr.AElo : pr.AElo + (double(pr.AEhi) - pr.AElo) * a / (nA - 1);
            for (int j = 0; j < nJ; ++j) top = std::max(top, eta0(AE, J0 + (1.6 - J0) * j / (nJ - 1)));
        }
        return top;
    }
};

class OptimumAgainstGrid : public ::testing::TestWithParam<Ship> {};
void PrintTo(const Ship& c, std::ostream* os) { *os << c.name; }

TEST_P(OptimumAgainstGrid, WithinOneHundredthOfAPerCentOfEta0) {
    const DesignInput& in = GetParam().in;
    Problem pr;
    std::string error;
    ASSERT_TRUE(prepare(in, pr, error)) << error;
    const Design d = findOptimum(pr);
    ASSERT_EQ(d.error, "");
    const Grid grid{pr};
    const double best = grid.best(3000, pr.AElo < pr.AEhi ? 25 : 1);
    ASSERT_GT(best, 0);
    EXPECT_NEAR(d.eta0, best, 1e-4 * best) << "optimum eta0 " << d.eta0 << ", grid " << best;
    // Measured: never below the grid, the golden section reaching the top
    // of the flat curve that the grid's spacing straddles.
    EXPECT_GE(d.eta0, best * (1 - 1e-6)) << "optimum eta0 " << d.eta0 << ", grid " << best;
    // It is a propeller of the series: the thrust is the ship's, within the
    // diameter, on the set's data.
    const double T = in.R / (1.0 - in.t);
    EXPECT_NEAR(d.thrust, T, 2e-4 * T);
    if (in.given == Given::Rate) {
        EXPECT_LE(d.D, in.D);
        EXPECT_EQ(d.N, in.N);
    } else {
        EXPECT_EQ(d.D, in.D);
    }
    EXPECT_GE(d.PD, pr.PDlo);
    EXPECT_LE(d.PD, pr.PDhi);
    EXPECT_EQ(d.check.verdict, navcalc::Verdict::Inside) << d.check.reason;
    const double etaD = double(d.eta0) * in.etaR * (1 - in.t) / (1 - in.w);
    EXPECT_NEAR(d.etaD, etaD, 1e-6);
    // Delivered power is effective power over etaD.
    const double PE = in.R * in.V * common::units::knotEntry;
    EXPECT_NEAR(d.PDel, PE / d.etaD, 2e-4 * d.PDel);
}

INSTANTIATE_TEST_SUITE_P(Ships, OptimumAgainstGrid, ::testing::ValuesIn(ships),
                         [](const auto& info) { return std::string(info.param.name); });

// Task 1 on its bundled TMP1.tsk: at each of its five diameters the
// propeller it reports (its J and P/D through the polynomials) is no better
// than the optimum, but for the thrust its pitch tolerance leaves out; the
// efficiency it prints lies above it.
TEST(AgainstTask1, TheOptimumIsAtLeastTask1sPropeller) {
    const navcalc::propeller::Task1Input t1{14, 300, 1, 5.0f, 0.25f, 1025, 0.3f, 0.2f, 1, 1, 1, 1, 1, 4, 0.55f};
    const navcalc::propeller::Task1Result r = navcalc::propeller::task1(t1);
    ASSERT_EQ(r.status, navcalc::propeller::TaskStatus::Completed);
    for (const navcalc::propeller::Task1Row& row : r.rows) {
        DesignInput in = ship(14, 300, 0.2f, 0.3f, 1, 1, 4, 0.55f, Given::Diameter, 0, row.D);
        const Design d = findOptimum(in);
        ASSERT_EQ(d.error, "");
        const navcalc::openwater::OpenWaterPoint own = navcalc::openwater::characteristics(1, row.J, row.PD, 0.55f, 4);
        const double thrustShort = 1 - own.KT / ((row.J / row.C) * (row.J / row.C));
        EXPECT_GE(d.eta0, own.eta0 * (1 - std::max(0.0, thrustShort) - 1e-5)) << row.D;
        EXPECT_LT(d.eta0, own.eta0 * 1.002) << row.D;
        EXPECT_GT(row.eta0, d.eta0) << "task 1 prints an interpolated efficiency above it, at " << row.D;
    }
}

// With a cavitation criterion the optimum meets it, and no point of the grid
// that meets it is better.
TEST(Cavitation, KellerOptimumMeetsTheCriterionAndBeatsTheGrid) {
    DesignInput in = ships[1].in;
    in.criterion = Criterion::Keller;
    in.h = 6.0f;
    in.pv = 1700.0f;
    Problem pr;
    std::string error;
    ASSERT_TRUE(prepare(in, pr, error)) << error;
    const Design d = findOptimum(pr);
    ASSERT_EQ(d.error, "");
    const double p0pv = 101325.0 + 1025.0 * 9.80665 * 6.0 - 1700.0;
    const double T = 1000.0 * in.R / (1.0 - in.t);
    const double AEK = (1.3 + 0.3 * 5) * T / (p0pv * d.D * d.D) + 0.2;  // single screw
    EXPECT_GE(d.AE, AEK * (1 - 1e-6));
    EXPECT_NEAR(d.AEKeller, AEK, 1e-6);
    EXPECT_GE(d.margin, 0.0f);
    EXPECT_LT(d.margin, 1e-4) << "the criterion binds: the efficiency falls with the blade area";
    const Grid grid{pr};
    double best = -1;
    for (int a = 0; a < 40; ++a) {
        const double AE = pr.AElo + (double(pr.AEhi) - pr.AElo) * a / 39;
        for (int j = 0; j < 400; ++j) {
            const double J = 0.3 + 0.9 * j / 399, D = pr.Va / (pr.n * J);
            if (D > in.D || AE < (1.3 + 0.3 * 5) * T / (p0pv * D * D) + 0.2) continue;
            best = std::max(best, grid.eta0(AE, J));
        }
    }
    ASSERT_GT(best, 0);
    EXPECT_GE(d.eta0, best * (1 - 1e-4));
}

TEST(Cavitation, BurrillOptimumLiesOnOrBelowTheLine) {
    DesignInput in = ships[5].in;  // the fast craft
    in.criterion = Criterion::Burrill;
    in.h = 1.2f;
    const Design free = findOptimum(ships[5].in);
    const Design d = findOptimum(in);
    ASSERT_EQ(d.error, "");
    const double VR2 = double(d.Va) * d.Va + std::pow(0.7 * M_PI * d.N / 60 * d.D, 2);
    const double q = 0.5 * 1025 * VR2;
    const double sigma = (101325.0 + 1025 * 9.80665 * 1.2 - 1700) / q;
    const double Ap = d.AE * M_PI * d.D * d.D / 4 * (1.067 - 0.229 * d.PD);
    const double tauc = 1000.0 * in.R / (1 - in.t) / in.Zp / (q * Ap);
    EXPECT_NEAR(d.sigma, sigma, 1e-5 * sigma);
    EXPECT_NEAR(d.tauc, tauc, 1e-5 * tauc);
    EXPECT_LE(d.tauc, d.tauLine);
    EXPECT_NEAR(d.margin, 1 - tauc / d.tauLine, 1e-5);
    EXPECT_GE(free.eta0, d.eta0) << "a criterion cannot raise the efficiency";
    EXPECT_GT(d.AE, free.AE) << "the fast craft needs more blade area than its unconstrained optimum";
}

// At a given diameter Keller's ratio is fixed: the blade area is searched
// from it up, and it binds where the free optimum has less.
TEST(Cavitation, KellerAtAGivenDiameterBoundsTheBladeArea) {
    DesignInput in = ships[6].in;  // the coaster on set 2
    const Design free = findOptimum(in);
    in.criterion = Criterion::Keller;
    in.h = 2.0f;
    const Design d = findOptimum(in);
    ASSERT_EQ(d.error, "");
    ASSERT_LT(free.AE, d.AEKeller) << "the case must bind";
    EXPECT_GE(d.AE, d.AEKeller);
    EXPECT_NEAR(d.AE, d.AEKeller, 1e-5);
    EXPECT_GE(d.margin, 0.0f);
    EXPECT_LT(d.eta0, free.eta0);
}

TEST(Cavitation, BurrillLineThroughItsPoints) {
    for (const BurrillPoint& p : burrillLine) EXPECT_FLOAT_EQ(burrillLimit(p.sigma), p.tauc);
    // Straight between neighbours in log-log, the end value beyond the last.
    EXPECT_NEAR(burrillLimit(std::sqrt(0.1f * 0.2f)), std::sqrt(0.085 * 0.125), 1e-6);
    EXPECT_EQ(burrillLimit(5.0f), burrillLine[burrillPoints - 1].tauc);
    EXPECT_EQ(burrillLimit(0.01f), 0.0f);
}

TEST(Cavitation, StaticPressureAtTheShaftLessVapourPressure) {
    EXPECT_EQ(cavitationPressure(1025.0f, 6.0f, 1700.0f), float(101325.0 + 1025.0 * 9.80665f * 6.0 - 1700.0));
    EXPECT_EQ(atmosphericPressure, 101325.0f);
}

// The points of the line as docs/propellers.md gives them.
TEST(Cavitation, BurrillLineAsThePageGivesIt) {
    const float sigma[] = {0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.8f, 1.0f, 1.5f, 2.0f};
    const float tauc[] = {0.055f, 0.085f, 0.125f, 0.155f, 0.178f, 0.197f, 0.213f, 0.240f, 0.262f, 0.303f, 0.335f};
    for (int i = 0; i < burrillPoints; ++i) {
        EXPECT_EQ(burrillLine[i].sigma, sigma[i]) << i;
        EXPECT_EQ(burrillLine[i].tauc, tauc[i]) << i;
    }
}

TEST(Cavitation, KellerConstantByNumberOfScrews) {
    EXPECT_EQ(kellerConstant(1), 0.2f);
    EXPECT_EQ(kellerConstant(2), 0.1f);
    EXPECT_EQ(kellerConstant(4), 0.1f);
}

// The ITTC 1978 correction against the formulas evaluated here.
// A set whose polynomials run to P/D 1.5 is searched up to the B-series'
// 1.4 only: a ferry on set 10 at a low rate wants more pitch than that.
TEST(Verdict, NoPitchBeyondTheSeriesModels) {
    DesignInput in = ships[7].in;
    in.N = 95.0f;
    in.D = 6.0f;
    Problem pr;
    std::string error;
    ASSERT_TRUE(prepare(in, pr, error)) << error;
    EXPECT_EQ(pr.PDhi, 1.4f);
    const Design d = findOptimum(pr);
    ASSERT_EQ(d.error, "");
    EXPECT_LE(d.PD, 1.4f);
    EXPECT_GT(d.PD, 1.39f) << "the pitch limit binds";
    EXPECT_EQ(d.check.verdict, navcalc::Verdict::Inside);
}

TEST(FullScale, Ittc1978CorrectionOfKTAndKQ) {
    const float KT = 0.2f, KQ = 0.03f, PD = 1.0f, Z = 4, cD = 0.35f, tc = 0.05f, D = 6.0f;
    const FullScale s = ittc1978(KT, KQ, PD, Z, cD, tc, D);
    const double Rn = 2e6, c = cD * D;
    const double CDM = 2 * (1 + 2 * 0.05) * (0.044 / std::pow(Rn, 1 / 6.0) - 5 / std::pow(Rn, 2 / 3.0));
    const double CDS = 2 * (1 + 2 * 0.05) * std::pow(1.89 + 1.62 * std::log10(c / 30e-6), -2.5);
    const double dCD = CDM - CDS;
    EXPECT_NEAR(s.dCD, dCD, 1e-9);
    EXPECT_GT(s.dCD, 0) << "a model blade section has more drag than the ship's";
    EXPECT_NEAR(s.KTs, KT + dCD * 0.3 * PD * (c * Z / D), 1e-7);
    EXPECT_NEAR(s.KQs, KQ - dCD * 0.25 * (c * Z / D), 1e-8);
}

TEST(FullScale, RaisesTheEfficiencyAndLowersThePower) {
    DesignInput in = ships[0].in;
    in.cD = 0.3f;
    in.tc = 0.04f;
    const Design d = findOptimum(in);
    ASSERT_EQ(d.error, "");
    EXPECT_GT(d.eta0s, d.eta0);
    EXPECT_LT(d.PDels, d.PDel);
    EXPECT_EQ(findOptimum(ships[0].in).dCD, 0.0f) << "no chord, no correction";
}

TEST(Verdict, ABladeAreaRatioOutsideTheModelsIsOutside) {
    DesignInput in = ships[2].in;
    in.AE = 1.2f;
    const Design d = findOptimum(in);
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.check.verdict, navcalc::Verdict::Outside);
    EXPECT_NE(d.check.reason.find("AE/A0 = 1.2: outside 0.40 to 1.00"), std::string::npos) << d.check.reason;
    in.AE = 0.55f;
    in.Z = 8;
    EXPECT_NE(findOptimum(in).check.reason.find("Z = 8: no tested B-series model"), std::string::npos);
    in = ships[4].in;  // the tug on set 4
    EXPECT_EQ(findOptimum(in).check.verdict, navcalc::Verdict::Inside);
    in.AE = 0.6f;
    EXPECT_NE(findOptimum(in).check.reason.find("AE/A0 = 0.6: set 4 is fitted at 0.80 only"), std::string::npos);
    in = ships[6].in;  // set 2
    in.AE = 0.3f;
    EXPECT_NE(findOptimum(in).check.reason.find("AE/A0 = 0.3: outside 0.40 to 1.05"), std::string::npos);
}

TEST(Errors, AThrustNoPropellerOfTheLimitsGivesIsAnError) {
    DesignInput in = ships[2].in;
    in.D = 2.0f;  // far too small for a bulk carrier at 90 rpm
    EXPECT_NE(findOptimum(in).error.find("no propeller of the series at 90 rpm with a diameter of at most 2 m"),
              std::string::npos)
        << findOptimum(in).error;
    in = ships[1].in;
    in.criterion = Criterion::Keller;
    in.h = 0.0f;
    in.pv = 90000.0f;
    EXPECT_NE(findOptimum(in).error.find("and the cavitation criterion gives the thrust"), std::string::npos)
        << findOptimum(in).error;
}

struct BadInput {
    const char* name;
    void (*change)(DesignInput&);
    const char* error;
    bool physical = false;  // a value some propeller has, that the calculation cannot take
};

// The refusal of a series number past the sets of the table.
const std::string noSuchSeries = "series " + std::to_string(seacalc::unknownSeries) + ": no such propeller series (1 to " +
                                 std::to_string(seacalc::seriesCount) + ")";

const BadInput badInputs[] = {
    {"wake_one", [](DesignInput& in) { in.w = 1.0f; }, "w = 1: 1 or more"},
    {"speed_nan", [](DesignInput& in) { in.V = NAN; }, "V is not a finite number"},
    {"no_series", [](DesignInput& in) { in.series = seacalc::unknownSeries; }, noSuchSeries.c_str(), true},
    {"blades", [](DesignInput& in) { in.Z = 4.5f; }, "Z = 4.5: not a whole number"},
    {"density", [](DesignInput& in) { in.rho = 1.025f; }, "rho = 1.025 kg/m3: far outside water"},
    {"no_rate", [](DesignInput& in) { in.N = 0; }, "N = 0 rpm: not above 0"},
    {"fixed_set_without_area", [](DesignInput& in) { in.series = 4, in.AE = 0; },
     "AE = 0: series 4 does not carry the blade-area ratio", true},
    {"vapour_above_static", [](DesignInput& in) { in.criterion = Criterion::Keller, in.pv = 200000.0f; },
     "pv = 200000 Pa: at or above the static pressure", true},
};

class Errors : public ::testing::TestWithParam<BadInput> {};
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

TEST_P(Errors, NameTheValue) {
    DesignInput in = ships[2].in;
    GetParam().change(in);
    const Design d = findOptimum(in);
    EXPECT_NE(d.error.find(GetParam().error), std::string::npos) << d.error;
    if (!GetParam().physical) {
        EXPECT_EQ(d.check.verdict, navcalc::Verdict::NotPhysical);
        EXPECT_EQ(d.check.reason, d.error);
    }
    EXPECT_EQ(d.eta0, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Inputs, Errors, ::testing::ValuesIn(badInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// A record left at its defaults but for the ship, the rate and the largest
// diameter designs a four-blade B-series propeller at that rate, as the
// header documents: the bulk carrier's design.
TEST(Defaults, AreAFourBladeBSeriesPropellerAtTheRate) {
    DesignInput in;
    in.V = 14.5f, in.R = 1150.0f, in.t = 0.21f, in.w = 0.38f, in.AE = 0.55f, in.N = 90.0f, in.D = 9.0f;
    const Design d = findOptimum(in), bulk = findOptimum(ships[2].in);
    ASSERT_EQ(bulk.error, "");
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.D, bulk.D);
    EXPECT_EQ(d.N, bulk.N);
    EXPECT_EQ(d.PD, bulk.PD);
    EXPECT_EQ(d.eta0, bulk.eta0);
}

}  // namespace
