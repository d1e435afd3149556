// Every stored quantity of dragwise's records, bit for bit, against the
// single-precision recomputation (tests/reference/dragwise.py writes
// tests/data/<case>.bits): the derived hull quantities and every field of
// every speed. A rounding point left out anywhere in the method changes at
// least one of these bits.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "dragwise/input.h"
#include "dragwise/speedtable.h"
#include "tests/support/bits.h"
#include "tests/support/files.h"

namespace dragwise {
namespace {

namespace fs = std::filesystem;
using testsupport::floatBits;

const std::map<std::string, float PowerInput::*> hullFields = {
    {"T", &PowerInput::T}, {"CP", &PowerInput::CP}, {"volume", &PowerInput::volume},
    {"LR", &PowerInput::LR}, {"S", &PowerInput::S}, {"iE", &PowerInput::iE}};

const std::map<std::string, float SpeedPoint::*> speedFields = {
    {"Vk", &SpeedPoint::Vk}, {"V", &SpeedPoint::V}, {"Fn", &SpeedPoint::Fn},
    {"SLRATIO", &SpeedPoint::SLRATIO}, {"CF", &SpeedPoint::CF}, {"onePlusK1", &SpeedPoint::onePlusK1},
    {"RF", &SpeedPoint::RF}, {"RW", &SpeedPoint::RW}, {"RB", &SpeedPoint::RB},
    {"RTR", &SpeedPoint::RTR}, {"CA", &SpeedPoint::CA}, {"RA", &SpeedPoint::RA},
    {"RAIR", &SpeedPoint::RAIR}, {"CR", &SpeedPoint::CR}, {"RAPP", &SpeedPoint::RAPP},
    {"RT", &SpeedPoint::RT}, {"PE", &SpeedPoint::PE}, {"w", &SpeedPoint::w},
    {"t", &SpeedPoint::t}, {"etaRR", &SpeedPoint::etaRR}, {"etaH", &SpeedPoint::etaH},
    {"REQTHR", &SpeedPoint::REQTHR}};

class RecordBits : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordBits, EveryStoredQuantityMatchesTheRecomputation) {
    const fs::path data = DRAGWISE_TESTDATA;
    PowerInput in;
    std::string error;
    ASSERT_TRUE(readPowerInput(testsupport::readFile(data / (GetParam() + ".IN")), in, error)) << error;
    SpeedPoint table[speedCount];
    ASSERT_EQ(computeSpeedTable(in, table), nullptr);
    int compared = 0;
    for (const testsupport::StoredBits& b : testsupport::readStoredBits(data / (GetParam() + ".bits"))) {
        float value;
        if (b.index < 0) {
            ASSERT_EQ(hullFields.count(b.name), 1u) << b.name;
            value = in.*hullFields.at(b.name);
        } else {
            ASSERT_EQ(speedFields.count(b.name), 1u) << b.name;
            ASSERT_LT(b.index, speedCount);
            value = table[b.index].*speedFields.at(b.name);
        }
        EXPECT_EQ(floatBits(value), b.bits) << b.name << (b.index < 0 ? "" : " at speed " + std::to_string(b.index))
                                            << ": " << value;
        ++compared;
    }
    EXPECT_EQ(compared, int(hullFields.size() + speedCount * speedFields.size()));
}

// The runs of tests/data that complete (program_test.cpp says what each
// holds), between them every branch of the method; each of the last five
// has a rounding point whose loss the others would not show.
INSTANTIATE_TEST_SUITE_P(Ships, RecordBits,
                         ::testing::Values("conventional", "openstern", "othertype", "twinscrew", "fullform",
                                           "slender", "wide", "shallowbulb", "flatbulb", "fuller",
                                           "margin"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
}  // namespace dragwise
