// The public interface's own values, not only its agreement with the programs:
// the open-water efficiency of the published B-series check point, the
// external factor of a record whose draughts were changed after it was made,
// the row at which task 1 runs out of diameters, and the advance ratios of
// task 3 as rounded from J0; the input records zero by default.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "navcalc/exfactor.h"
#include "navcalc/openwater.h"
#include "navcalc/propeller.h"
#include "navcalc/resistance.h"
#include "seacalc/propel/series_table.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// An input record default-constructed over bytes that are not zero: every
// value is 0, and the record is floats only, values of them.
template <class Record>
void expectZeroFloatRecord(size_t values) {
    static_assert(std::is_standard_layout_v<Record> && std::is_trivially_copyable_v<Record>);
    EXPECT_EQ(sizeof(Record), values * sizeof(float));
    alignas(Record) unsigned char storage[sizeof(Record)];
    std::memset(storage, 0xFF, sizeof storage);
    const Record* record = new (storage) Record;
    std::vector<float> floats(values);
    std::memcpy(floats.data(), record, sizeof(Record));
    for (size_t i = 0; i < values; ++i) EXPECT_EQ(floats[i], 0.0f) << "value " << i;
}

TEST(InputRecords, ZeroByDefaultAndFloatSized) {
    expectZeroFloatRecord<navcalc::resistance::HullRecord>(navcalc::resistance::hullRecordValues);
    expectZeroFloatRecord<navcalc::exfactor::ExtFactorRecord>(navcalc::exfactor::hullGroupLines +
                                                               navcalc::exfactor::conditionsLines + 23);
    expectZeroFloatRecord<navcalc::propeller::Task1Input>(15);
    expectZeroFloatRecord<navcalc::propeller::Task2Input>(25);
    expectZeroFloatRecord<navcalc::propeller::Task3Input>(15);
}

// Oosterveld and van Oossanen (1975), B4-55 at P/D 1.0, as the published
// table's own check gives KT and KQ.
struct PublishedPoint {
    float J;
    double KT, KQ;
};

TEST(OpenWaterValues, EfficiencyOfThePublishedCheckPoints) {
    for (const PublishedPoint p : {PublishedPoint{0.0f, 0.42425, 0.061290}, PublishedPoint{0.5f, 0.26525, 0.041784}}) {
        const navcalc::openwater::OpenWaterPoint w = navcalc::openwater::characteristics(1, p.J, 1.0f, 0.55f, 4);
        EXPECT_NEAR(w.KT, p.KT, 5e-5) << p.J;
        EXPECT_NEAR(w.KQ, p.KQ, 5e-6) << p.J;
        // eta0 = KT J / (2 pi KQ): 0 at J 0, 0.5052 at J 0.5.
        EXPECT_NEAR(w.eta0, p.KT * p.J / (2 * pi * p.KQ), 2e-4) << p.J;
    }
}

// The efficiency of every set at a few points is KT J / (2 pi KQ) of the KT
// and KQ it gives, to single precision.
TEST(OpenWaterValues, EfficiencyIsThrustOverTorque) {
    for (int series = 1; series <= navcalc::openwater::seriesCount; ++series)
        for (float J : {0.2f, 0.45f, 0.7f}) {
            const navcalc::openwater::OpenWaterPoint w = navcalc::openwater::characteristics(series, J, 1.0f, 0.55f, 4);
            ASSERT_GT(w.KQ, 0) << series << " " << J;
            EXPECT_NEAR(w.eta0, double(w.KT) * J / (2 * pi * w.KQ), 1e-6) << series << " " << J;
        }
}

// The record of the example TMPke.txt, lines as the file gives them.
const float exampleLines[navcalc::exfactor::hullGroupLines + navcalc::exfactor::conditionsLines] = {
    0, 140, 22, 8.0f, 8.6f, 17500, 4200, -0.5f, 0.7f, 0.71f, 0.8f, 0.985f, 12, 5, 3.5f,
    0, 1.025f, 1.188f, 0, 1, 1.1f, 150, 0, 0, 0, 0, 0, 0, 0, 0,
    3, 1.5f, 30, 12, 20, 10, 1.226f, 15, 40, 0, 3, 0, 0, 0, 0};

navcalc::exfactor::ExtFactorRecord recordWithDraughts(float Tf, float Ta) {
    float lines[std::size(exampleLines)];
    std::copy(std::begin(exampleLines), std::end(exampleLines), lines);
    lines[3] = Tf;
    lines[4] = Ta;
    return navcalc::exfactor::recordFromLines(lines);
}

// factor() forms T, Am and rhowk from the named values it is given: a record
// whose draughts were changed after it was made gives the factor of a record
// made with those draughts, not that of its old mean draught.
TEST(ExternalFactorValues, DerivedQuantitiesFollowTheNamedValues) {
    const double v = 15 * 0.514444, R0 = 300;
    const float K = navcalc::exfactor::factor(recordWithDraughts(8.0f, 8.6f), v, R0).K;
    for (const auto& [Tf, Ta] : {std::pair{6.0f, 6.4f}, {9.5f, 10.5f}}) {
        navcalc::exfactor::ExtFactorRecord changed = recordWithDraughts(8.0f, 8.6f);
        changed.Tf = Tf;
        changed.Ta = Ta;
        const float expected = navcalc::exfactor::factor(recordWithDraughts(Tf, Ta), v, R0).K;
        EXPECT_EQ(navcalc::exfactor::factor(changed, v, R0).K, expected) << Tf << " " << Ta;
        EXPECT_GT(std::fabs(expected - K), 1e-3) << "the draught must matter here";
    }
    navcalc::exfactor::ExtFactorRecord denser = recordWithDraughts(8.0f, 8.6f);
    denser.Ro = 1.1f;
    denser.Cm = 0.9f;
    float lines[std::size(exampleLines)];
    std::copy(std::begin(exampleLines), std::end(exampleLines), lines);
    lines[16] = 1.1f;
    lines[11] = 0.9f;
    EXPECT_EQ(navcalc::exfactor::factor(denser, v, R0).K,
              navcalc::exfactor::factor(navcalc::exfactor::recordFromLines(lines), v, R0).K);
}

// The task 1 example (TMP1.tsk) with its diameters given.
navcalc::propeller::Task1Input task1(float D1, float dD) {
    navcalc::propeller::Task1Input in{};
    in.V = 15;
    in.R = 200;
    in.Zp = 1;
    in.D1 = D1;
    in.dD = dD;
    in.rho = 1025;
    in.w = 0.25f;
    in.t = 0.18f;
    in.a = in.b = in.c = in.d = 1;
    in.s = 1;
    in.Z = 4;
    in.AE = 0.55f;
    return in;
}

// Diameters stepped down to zero or below end the task at the first of them:
// the rows before it are computed, it and the rows after it are zero.
TEST(PropellerTaskValues, Task1EndsAtTheFirstDiameterWithoutAPropeller) {
    struct Case {
        float D1, dD;
        int rowCount;
    } cases[] = {{4.0f, 0.5f, 5}, {2.0f, 0.5f, 4}, {1.6f, 0.6f, 3}, {0.5f, 0.5f, 1}, {0.4f, 0.5f, 1}, {0.0f, 0.5f, 0},
                   {2.05f, 0.5f, 5}};  // the fifth diameter 0.05 m
    for (const Case& c : cases) {
        const navcalc::propeller::Task1Result r = navcalc::propeller::task1(task1(c.D1, c.dD));
        EXPECT_EQ(r.rowCount, c.rowCount) << c.D1 << " " << c.dD;
        EXPECT_EQ(r.status, c.rowCount == 5 ? navcalc::propeller::TaskStatus::Completed
                                            : navcalc::propeller::TaskStatus::OptimisationFailed)
            << c.D1 << " " << c.dD;
        for (int i = 0; i < 5; ++i) {
            const navcalc::propeller::Task1Row& row = r.rows[i];
            if (i < c.rowCount) {
                EXPECT_GT(row.D, 0) << c.D1 << " row " << i;
                EXPECT_GT(row.N, 0) << c.D1 << " row " << i;
                EXPECT_GT(row.eta0, 0) << c.D1 << " row " << i;
                EXPECT_GT(row.P, 0) << c.D1 << " row " << i;
            } else {
                EXPECT_EQ(row.D, 0) << c.D1 << " row " << i;
                EXPECT_EQ(row.P, 0) << c.D1 << " row " << i;
            }
        }
    }
}

// A refused task 1 gives back its input as used, with every row zero.
TEST(PropellerTaskValues, Task1RefusedKeepsItsInput) {
    navcalc::propeller::Task1Input in = task1(4.0f, 0.5f);
    in.s = 11;
    const navcalc::propeller::Task1Result r = navcalc::propeller::task1(in);
    EXPECT_EQ(r.status, navcalc::propeller::TaskStatus::Refused);
    EXPECT_EQ(r.rowCount, 0);
    EXPECT_EQ(std::memcmp(&r.input, &in, sizeof in), 0);
    EXPECT_EQ(r.rows[0].D, 0);
}

// Task 3's advance ratios are 0.7, 0.85, 1.0, 1.15 and 1.3 times J0, each
// evaluated in double from the float factor 0.15 and J0 and rounded once.
TEST(PropellerTaskValues, Task3AdvanceRatiosRoundedFromJ0) {
    navcalc::propeller::Task3Input in{};
    in.D = 5;
    in.AE = 0.55f;
    in.PD = 1.0f;
    in.Z = 4;
    in.s = 1;
    in.mT = in.mQ = in.c = in.d = 1;
    in.N0 = 120;
    in.w = 0.3f;
    in.t0 = 0.2f;
    in.rho = 1025;
    for (float J0 : {0.6f, 0.7f, 0.3333333f, 0.81234f, 0.95f}) {
        in.J0 = J0;
        const navcalc::propeller::Task3Result r = navcalc::propeller::task3(in);
        for (int i = 0; i < 5; ++i) {
            const float J = float((1.0 + double(0.15f) * (i - 2)) * double(J0));
            EXPECT_EQ(r.rows[i].J, J) << J0 << " row " << i;
            EXPECT_EQ(r.rows[i].s, float(1.0 - double(J) / in.PD)) << J0 << " row " << i;
        }
        EXPECT_EQ(r.rows[2].J, J0);
    }
}

// A series number that selects no set: refused, every row zero, and the
// reason as a sentence.
TEST(PropellerTaskValues, Task3OfNoSeriesIsRefusedWithItsReason) {
    navcalc::propeller::Task3Input in{};
    in.D = 5;
    in.AE = 0.55f;
    in.PD = 1.0f;
    in.J0 = 0.6f;
    in.Z = 4;
    in.s = seacalc::unknownSeries;
    const navcalc::propeller::Task3Result r = navcalc::propeller::task3(in);
    EXPECT_EQ(r.status, navcalc::propeller::TaskStatus::Refused);
    EXPECT_EQ(r.notice, "Propeller series " + std::to_string(seacalc::unknownSeries) + " is unknown: the results are zero");
    for (const navcalc::propeller::Task3Row& row : r.rows) EXPECT_EQ(row.J, 0);
    in.s = 1;
    EXPECT_EQ(navcalc::propeller::task3(in).notice, "");
}

}  // namespace
