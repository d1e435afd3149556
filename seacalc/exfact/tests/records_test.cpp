// Every stored quantity of the external factor, bit for bit, against the
// single-precision recomputation (tests/reference/hcexfact.py writes
// tests/data/<case>.bits for the calls of tests/data/cases.txt): the record's
// T, Am and rhowk, the still-air and the directional wind coefficient, the
// wave, wind and shallow-water increments at the speed in knots and R0 as the
// reference rounds them (vk and R0 of the file), and K of the call. A rounding point
// left out anywhere changes at least one of them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "seacalc/exfact/hcexfact.h"
#include "seacalc/exfact/increments.h"
#include "tests/support/bits.h"
#include "tests/support/files.h"

namespace seacalc {
namespace {

namespace fs = std::filesystem;
using testsupport::floatBits;

const fs::path data = SEACALC_TESTDATA;
const fs::path checkout = data.parent_path().parent_path().parent_path().parent_path();

struct Call {
    std::string name;
    std::string record;  // from the checkout
    double speed;        // m/s
    double R0;
    std::vector<std::pair<int, std::string>> replaced;  // line N of the record's file and its text
};

std::vector<Call> calls() {
    std::ifstream in(data / "cases.txt");
    std::vector<Call> out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Call c;
        std::string speed, R0;
        if (words >> c.name >> c.record >> speed >> R0) {
            c.speed = std::strtod(speed.c_str(), nullptr);
            c.R0 = std::strtod(R0.c_str(), nullptr);
            for (std::string r; words >> r;)
                c.replaced.emplace_back(std::atoi(r.substr(0, r.find('=')).c_str()), r.substr(r.find('=') + 1));
            out.push_back(c);
        }
    }
    return out;
}

class ExtFactorBits : public ::testing::TestWithParam<Call> {};
void PrintTo(const Call& c, std::ostream* os) { *os << c.name << ", record " << c.record; }

TEST_P(ExtFactorBits, EveryStoredQuantityMatchesTheRecomputation) {
    const Call& c = GetParam();
    ExtFactorRecord r;
    std::string error;
    std::string bytes = testsupport::readFile(checkout / c.record);
    for (const auto& [line, text] : c.replaced) bytes = testsupport::withLine(bytes, line, text);
    ASSERT_TRUE(readExtFactorRecord(bytes, r, error)) << error;
    std::map<std::string, uint32_t> expected;
    for (const testsupport::StoredBits& b : testsupport::readStoredBits(data / (c.name + ".bits")))
        expected[b.name] = b.bits;
    const std::vector<std::string> names = {"T",   "Am",    "rhowk", "vk",   "R0",   "Cx0",
                                            "Cxpsi", "dRwv", "dRwd",  "dRsh", "K"};
    for (const std::string& n : names) ASSERT_EQ(expected.count(n), 1u) << n;
    ASSERT_EQ(expected.size(), names.size());

    // The increments at the speed in knots and R0 as the reference rounds them
    // (the entry's own roundings of the two show in K).
    float vk, R0;
    const uint32_t vkBits = expected["vk"], R0Bits = expected["R0"];
    std::memcpy(&vk, &vkBits, sizeof vk);
    std::memcpy(&R0, &R0Bits, sizeof R0);
    int k = 0;
    ASSERT_TRUE(shipTypeRow(r.type, k));
    const ExtFactorOutcome outcome = externalFactor(r, c.speed, c.R0);
    ASSERT_TRUE(outcome.ok);
    const std::map<std::string, float> stored = {
        {"T", r.T},
        {"Am", r.Am},
        {"rhowk", r.rhowk},
        {"Cx0", stillAirCoefficient(k)},
        {"Cxpsi", windCoefficient(k, r.psi)},
        {"dRwv", CWAWES(r, vk, R0)},
        {"dRwd", CBETER(r, vk)},
        {"dRsh", CMELKO(r, vk, R0)},
        {"K", outcome.K}};
    for (const auto& [name, value] : stored)
        EXPECT_EQ(floatBits(value), expected[name]) << name << ": " << value;
    EXPECT_EQ(floatBits(CEXRES(r, vk, R0)), expected["K"]) << "CEXRES";
}

INSTANTIATE_TEST_SUITE_P(Calls, ExtFactorBits, ::testing::ValuesIn(calls()),
                         [](const ::testing::TestParamInfo<Call>& i) {
                             std::string name = i.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace seacalc
