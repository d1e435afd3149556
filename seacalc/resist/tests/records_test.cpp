// Every stored quantity of hcresist, bit for bit, against the single-precision
// recomputation (tests/reference/hcresist.py writes tests/data/<ship>/<expected>.bits):
// the hull record as the coefficients leave it, the coefficients, and at each
// of the five speeds the six components and the quantities of the result
// files (q itself is not kept: the coefficients on it show its rounding). A
// rounding point left out anywhere changes at least one of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "seacalc/resist/hcresist.h"
#include "seacalc/resist/method.h"
#include "tests/support/bits.h"
#include "tests/support/files.h"
#include "tests/support/names.h"

namespace seacalc {
namespace {

namespace fs = std::filesystem;
using testsupport::floatBits;

const std::map<std::string, float HullRecord::*> hullFields = {
    {"L", &HullRecord::L},     {"B", &HullRecord::B},       {"Tf", &HullRecord::Tf},   {"Ta", &HullRecord::Ta},
    {"V", &HullRecord::V},     {"S", &HullRecord::S},       {"lcb", &HullRecord::lcb}, {"Cb", &HullRecord::Cb},
    {"Cp", &HullRecord::Cp},   {"Cwp", &HullRecord::Cwp},   {"Cm", &HullRecord::Cm},   {"Abt", &HullRecord::Abt},
    {"At", &HullRecord::At},   {"hb", &HullRecord::hb},     {"Ro", &HullRecord::Ro},   {"Nu", &HullRecord::Nu},
    {"Cstrn", &HullRecord::Cstrn}, {"Np", &HullRecord::Np}, {"Ke", &HullRecord::Ke},   {"Ks", &HullRecord::Ks}};

const std::map<std::string, float ResistCoefficients::*> coefficientFields = {
    {"coef.T", &ResistCoefficients::T},       {"coef.D", &ResistCoefficients::D},
    {"coef.LR", &ResistCoefficients::LR},     {"coef.iE", &ResistCoefficients::iE},
    {"coef.lambda", &ResistCoefficients::lambda}, {"coef.c1", &ResistCoefficients::c1},
    {"coef.c2", &ResistCoefficients::c2},     {"coef.c3", &ResistCoefficients::c3},
    {"coef.c4", &ResistCoefficients::c4},     {"coef.c5", &ResistCoefficients::c5},
    {"coef.c7", &ResistCoefficients::c7},     {"coef.c8", &ResistCoefficients::c8},
    {"coef.c9", &ResistCoefficients::c9},     {"coef.c11", &ResistCoefficients::c11},
    {"coef.c14", &ResistCoefficients::c14},   {"coef.c15", &ResistCoefficients::c15},
    {"coef.c16", &ResistCoefficients::c16},   {"coef.c17", &ResistCoefficients::c17},
    {"coef.c19", &ResistCoefficients::c19},   {"coef.c20", &ResistCoefficients::c20},
    {"coef.m1", &ResistCoefficients::m1},     {"coef.m3", &ResistCoefficients::m3},
    {"coef.N", &ResistCoefficients::N},       {"coef.k1", &ResistCoefficients::k1},
    {"coef.CA", &ResistCoefficients::CA},     {"coef.Sapp", &ResistCoefficients::Sapp}};

// The recomputation names res_Pro.dat's columns 5 and 13 CB and CT.
const std::map<std::string, float ResistancePoint::*> speedFields = {
    {"v", &ResistancePoint::v},     {"Rf", &ResistancePoint::Rf},     {"Rapp", &ResistancePoint::Rapp},
    {"Rw", &ResistancePoint::Rw},   {"Rb", &ResistancePoint::Rb},     {"Rtr", &ResistancePoint::Rtr},
    {"Ra", &ResistancePoint::Ra},   {"BR", &ResistancePoint::BR},     {"Fn", &ResistancePoint::Fn},
    {"Re", &ResistancePoint::Re},   {"PE", &ResistancePoint::PE},     {"PEK", &ResistancePoint::PEK},
    {"BRK", &ResistancePoint::BRK}, {"Vk", &ResistancePoint::Vk},     {"CR", &ResistancePoint::CR},
    {"CF", &ResistancePoint::CF},   {"CA", &ResistancePoint::CA},     {"CAPP", &ResistancePoint::CAPP},
    {"CT", &ResistancePoint::CSUM}, {"CW", &ResistancePoint::CW},     {"CB", &ResistancePoint::CBulb},
    {"CTR", &ResistancePoint::CTR}};

struct Case {
    const char* name;
    const char* ship;
    float speedKnots;
    const char* expected;
};

class RecordBits : public ::testing::TestWithParam<Case> {};
void PrintTo(const Case& c, std::ostream* os) { *os << c.ship << " at " << testsupport::shortest(c.speedKnots) << " kn"; }

TEST_P(RecordBits, EveryStoredQuantityMatchesTheRecomputation) {
    const Case& c = GetParam();
    const fs::path data = SEACALC_TESTDATA;
    HullRecord hull;
    std::string error;
    ASSERT_TRUE(readHullRecord("TMP.txt", testsupport::readFile(data / c.ship / "TMP.txt"), hull, error)) << error;
    float speeds[resistSpeedCount];
    formSpeeds(c.speedKnots, speeds);
    ResistancePoint points[resistSpeedCount];
    common::ConsoleScript console;
    for (int i = 0; i < resistSpeedCount; ++i) points[i] = resistancePoint(hull, speeds[i], console);
    // As the last speed's computation had them.
    const ResistCoefficients coefficients = COEF(hull);

    int compared = 0;
    for (const testsupport::StoredBits& b : testsupport::readStoredBits(data / c.ship / (std::string(c.expected) + ".bits"))) {
        float value;
        if (hullFields.count(b.name)) {
            value = hull.*hullFields.at(b.name);
        } else if (coefficientFields.count(b.name)) {
            value = coefficients.*coefficientFields.at(b.name);
        } else {
            ASSERT_TRUE(b.index >= 0 && b.index < resistSpeedCount) << b.name;
            ASSERT_EQ(speedFields.count(b.name), 1u) << b.name;
            value = points[b.index].*speedFields.at(b.name);
        }
        EXPECT_EQ(floatBits(value), b.bits) << b.name << (b.index < 0 ? "" : " at speed " + std::to_string(b.index))
                                            << ": " << value;
        ++compared;
    }
    EXPECT_EQ(compared, int(hullFields.size() + coefficientFields.size() +
                            resistSpeedCount * speedFields.size()));
}

// The ships and design speeds of the expected result files. Each of the last
// three shows a rounding point the others would not: in v_stern the stern
// coefficient 1.11 (1+k1), in shallow c4 = Tf/L (CA), in twin_bulb c3 (c2).
INSTANTIATE_TEST_SUITE_P(Ships, RecordBits,
                         ::testing::Values(Case{"bulb_transom", "bulb_transom", 22.0f, "expected"},
                                           Case{"bulb_transom_21_3", "bulb_transom", 21.3f, "expected-21.3"},
                                           Case{"no_bulb", "no_bulb", 15.0f, "expected"},
                                           Case{"fast_twin", "fast_twin", 25.0f, "expected"},
                                           Case{"cp_08", "cp_08", 15.0f, "expected"},
                                           Case{"v_stern", "v_stern", 16.0f, "expected"},
                                           Case{"shallow", "shallow", 14.0f, "expected"},
                                           Case{"twin_bulb", "twin_bulb", 12.7f, "expected"}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace seacalc
