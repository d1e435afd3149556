/*
 * Checks the factor K at two levels: externalFactor on the bytes of "TMPke.txt" in memory, and the
 * exported entry of the loaded library on a real file. A hull group and a set of conditions go
 * through tmpke, which makes the 45 lines that both levels read; a test alters a vector element
 * before that step or splices the text after it. The library tests write the file, capture
 * standard error around the call, then look at K, the message and whether the file is still there.
 */
#include "seacalc/exfact/hcexfact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/library.h"
#include "tests/support/scratch.h"

using namespace seacalc;

namespace {

// A cargo ship of 140 m (hull group of 30 lines) and a set of conditions.
std::vector<double> hullGroup() {
    return {0, 140, 22, 8.0, 8.6, 17500, 4200, -0.5, 0.7, 0.71, 0.8, 0.985, 12, 5, 3.5,
            0, 1.025, 1.188, 0, 1, 1.1, 150, 0, 0, 0, 0, 0, 0, 0, 0};
}
// fouling, hw, mu, Uw, psi, z1, rhoa, z2, h, -, type, -, -, -, -
std::vector<double> calmConditions() { return {3, 0, 0, 0, 0, 10, 1.226, 15, 1e6, 0, 3, 0, 0, 0, 0}; }
// Each departure from the calm set brings in a term: hw = 1.5 is past the limit of 1 for waves,
// the wind is 12 at 20 degrees, and the depth is 40 in place of 1e6.
std::vector<double> exampleConditions() { return {3, 1.5, 30, 12, 20, 10, 1.226, 15, 40, 0, 3, 0, 0, 0, 0}; }

std::string tmpke(const std::vector<double>& hull, const std::vector<double>& conditions) {
    std::ostringstream s;
    s.precision(9);
    for (double v : hull) s << v << "\r\n";
    for (double v : conditions) s << v << "\r\n";
    return s.str();
}

using testsupport::readFile;

// K of the example ship and conditions at 7.2 m/s with R0 = 0.0025 (a total
// resistance coefficient), worked in float32 from the formulas: wave term
// 1.5069e-4, wind term 4.9122e-4, shallow-water term 8.529e-5 (F = 1.296).
const float exampleK = 1.2908817529678345f;

// Exact equality holds because hw = 0 gives no wave term, while the wind and shallow-water
// remainders are far too small to move a single-precision sum away from R0.
TEST(ExternalFactor, CalmDeepWindlessIsOne) {
    const ExtFactorOutcome o = externalFactor(tmpke(hullGroup(), calmConditions()), 7.2, 0.0025);
    ASSERT_TRUE(o.ok) << o.error;
    EXPECT_EQ(o.K, 1.0f);
}

TEST(ExternalFactor, ExampleShip) {
    const ExtFactorOutcome o = externalFactor(tmpke(hullGroup(), exampleConditions()), 7.2, 0.0025);
    ASSERT_TRUE(o.ok) << o.error;
    // The three terms add up to 7.272e-4, and 7.272e-4 / 0.0025 + 1 = 1.29088. The tolerance is
    // under two single-precision steps at this size (1.2e-7 each).
    EXPECT_NEAR(o.K, exampleK, 2e-7f);
}

TEST(ExternalFactor, FoulingLinesAndUnusedLinesHaveNoEffect) {
    const float K = externalFactor(tmpke(hullGroup(), exampleConditions()), 7.2, 0.0025).K;
    std::vector<double> hull = hullGroup(), cond = exampleConditions();
    hull[17] = 99;  // viscosity
    hull[21] = 7;   // roughness
    cond[0] = 12;   // fouling argument
    EXPECT_EQ(externalFactor(tmpke(hull, cond), 7.2, 0.0025).K, K);
    // Only the used lines filled, every other line zero.
    std::vector<double> usedHull(30, 0.0), usedCond(15, 0.0);
    // The lists hold line numbers counted from 1, hence the - 1. A line newly used by the
    // computation has to be added here, or its zero would change K.
    for (int line : {2, 3, 4, 5, 7, 9, 12, 17}) usedHull[line - 1] = hullGroup()[line - 1];
    for (int line : {2, 3, 4, 5, 6, 7, 8, 9, 11}) usedCond[line - 1] = exampleConditions()[line - 1];
    EXPECT_EQ(externalFactor(tmpke(usedHull, usedCond), 7.2, 0.0025).K, K);
}

TEST(ExternalFactor, FreeFormLines) {
    // Blank lines skipped, text after the value ignored, D exponents, LF ends.
    std::string bytes = tmpke(hullGroup(), exampleConditions());
    const float K = externalFactor(bytes, 7.2, 0.0025).K;
    // The blank line put in front must not shift the values after it, and 1.4D2 has to read as 140
    // with the comma ending the number.
    bytes.replace(bytes.find("140\r\n"), 5, "\r\n  1.4D2, ship length\r\n");
    bytes.replace(bytes.find("1.226\r\n"), 7, "1226E-3 air\n\n");
    const ExtFactorOutcome o = externalFactor(bytes, 7.2, 0.0025);
    ASSERT_TRUE(o.ok) << o.error;
    EXPECT_EQ(o.K, K);
}

TEST(ExternalFactor, InputErrors) {
    const std::string good = tmpke(hullGroup(), exampleConditions());
    // The file ends in several "0" lines. Searching back from size - 4 passes over the last one
    // and finds the one before it; + 3 keeps that line whole, so exactly one value is lost.
    std::string shortFile = good.substr(0, good.rfind("0\r\n", good.size() - 4) + 3);  // 44 values
    std::string malformed = good;
    malformed.replace(malformed.find("8.6\r\n"), 3, "8,6x");  // line 5: "8" then ignored text
    std::string notANumber = good;
    notANumber.replace(notANumber.find("4200\r\n"), 4, "S=4200");
    std::string tooLarge = good;
    // 1E39 fits a double but not single precision, whose largest value is about 3.4e38, so this
    // pins the range check to the narrower type.
    tooLarge.replace(tooLarge.find("4200\r\n"), 4, "1E39");
    struct {
        std::string bytes, message;
    } const cases[] = {
        {"", "TMPke.txt: file ends after 0 of 45 values"},
        {shortFile, "TMPke.txt: file ends after 44 of 45 values"},
        {notANumber, "TMPke.txt line 7: \"S=4200\" is not a number"},
        {tooLarge, "TMPke.txt line 7: \"1E39\" is out of range"},
    };
    for (const auto& c : cases) {
        const ExtFactorOutcome o = externalFactor(c.bytes, 7.2, 0.0025);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.error, c.message);
    }
    EXPECT_TRUE(externalFactor(malformed, 7.2, 0.0025).ok);
}

// The row is type + 0.5 truncated: 0.4 gives 0, 11.5 gives 12 and -2 gives -1, all outside 1 to
// 11. This is not an input error, so ok stays true and the text arrives in notice, not in error.
TEST(ExternalFactor, ShipTypeWithoutARowIsNaN) {
    for (double type : {0.4, 11.5, 12.0, -2.0, 1e30}) {
        std::vector<double> cond = exampleConditions();
        cond[10] = type;
        const ExtFactorOutcome o = externalFactor(tmpke(hullGroup(), cond), 7.2, 0.0025);
        EXPECT_TRUE(o.ok) << type;
        EXPECT_TRUE(std::isnan(o.K)) << type;
        EXPECT_NE(o.notice.find("ship type"), std::string::npos) << o.notice;
    }
}

// The real library, bound by both of its names, run in a scratch directory.
class Library : public ::testing::TestWithParam<const char*> {
   protected:
    using Entry = void (*)(double, double, double*);

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can call entry_
        // without checking it for null.
        ASSERT_TRUE(library_.loaded()) << library_.error();
        entry_ = library_.bind<Entry>(GetParam());
        ASSERT_NE(entry_, nullptr) << GetParam() << " is not exported";
    }
    static void write(const std::string& bytes) { testsupport::writeFile("TMPke.txt", bytes); }
    static bool exists() { return std::filesystem::exists("TMPke.txt"); }

    testsupport::Library library_{SEACALC_LIBRARY};
    testsupport::ScratchDir dir_{"exfact-test"};
    // Members are built in the order declared and destroyed in reverse. dir_ must stay above
    // inDir_, which takes its path, and so outlives it.
    testsupport::WorkingDirectory inDir_{dir_.path};
    Entry entry_ = nullptr;
};

// A successful call says nothing.
TEST_P(Library, CalmDeepWindlessIsOneAndTheFileIsGone) {
    write(tmpke(hullGroup(), calmConditions()));
    // A value the computation would not give, so that a call which leaves K alone shows up.
    double K = -1;
    testing::internal::CaptureStderr();
    entry_(7.2, 0.0025, &K);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(K, 1.0);
    EXPECT_FALSE(exists());

    // A second call without a fresh file: input error, nothing changes.
    K = 42;
    testing::internal::CaptureStderr();
    entry_(7.2, 0.0025, &K);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(K, 42);
    EXPECT_FALSE(exists());
    EXPECT_NE(err.find("TMPke.txt"), std::string::npos) << err;
}

TEST_P(Library, ExampleFile) {
    write(readFile(SEACALC_EXAMPLES "/TMPke.txt"));
    double K = -1;
    testing::internal::CaptureStderr();
    entry_(7.2, 0.0025, &K);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Ties the exported entry to the in-memory computation exactly; the next check ties both to
    // the hand-worked value.
    EXPECT_EQ(K, double(externalFactor(readFile(SEACALC_EXAMPLES "/TMPke.txt"), 7.2, 0.0025).K));
    EXPECT_NEAR(K, exampleK, 2e-7);
    EXPECT_EQ(K, double(float(K)));  // a widened single-precision value
    EXPECT_FALSE(exists());
}

TEST_P(Library, UnreadableFileIsKeptAndNoResultWritten) {
    std::string bytes = tmpke(hullGroup(), exampleConditions());
    bytes.replace(bytes.find("1.226\r\n"), 5, "rho_a");
    write(bytes);
    double K = 42;
    testing::internal::CaptureStderr();
    entry_(7.2, 0.0025, &K);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(K, 42);
    EXPECT_TRUE(exists());
    EXPECT_EQ(readFile("TMPke.txt"), bytes);
    EXPECT_NE(err.find("TMPke.txt line 37: \"rho_a\" is not a number"), std::string::npos) << err;
}

TEST_P(Library, ShipTypeWithoutARowStoresNaN) {
    std::vector<double> cond = exampleConditions();
    cond[10] = 11.5;
    write(tmpke(hullGroup(), cond));
    double K = 42;
    testing::internal::CaptureStderr();
    entry_(7.2, 0.0025, &K);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::isnan(K));
    // Unlike after an input error, the file is used up and K is written, although the factor is
    // NaN.
    EXPECT_FALSE(exists());
    EXPECT_NE(err.find("ship type 11.5"), std::string::npos) << err;
}

// The second name has the 32-bit Windows stdcall form, whose suffix counts the argument bytes: 8 +
// 8 for the doubles and 4 for the pointer. The test names are given by hand because GoogleTest
// does not accept "@" in them.
INSTANTIATE_TEST_SUITE_P(BothNames, Library, ::testing::Values("hcexfact", "_hcexfact@20"),
                         [](const auto& info) { return std::string(info.index == 0 ? "plain" : "decorated"); });

}  // namespace
