// seacalc-call --check at the boundaries of the ranges and with files that
// disagree: a hull outside with a propeller inside, eight blades, series 10
// at the edge of tasks 1 and 2, B/T on the mean draught, the diagrams of
// TMPke.txt at and beyond their ends. Each case writes its files, runs the
// check through seacalc-call and looks at the verdicts and the exit status.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"
#include "tests/support/seacalc_call.h"

namespace {

using testsupport::readFile;
using testsupport::withLine;
using testsupport::writeFile;

std::string example(const std::string& name) { return readFile(std::string(SEACALC_EXAMPLES) + "/bare/" + name); }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct BoundaryCase {
    const char* what;
    std::map<std::string, std::string> files;
    const char* args;
    int status;
    std::vector<std::string> out;  // lines of standard output
};

class CheckBoundary : public testing::TestWithParam<BoundaryCase> {};
void PrintTo(const BoundaryCase& c, std::ostream* os) { *os << c.what << ", seacalc-call " << c.args; }

TEST_P(CheckBoundary, VerdictsAndStatus) {
    const BoundaryCase& c = GetParam();
    testsupport::ScratchDir dir("seacalc-check");
    for (const auto& [name, bytes] : c.files) writeFile(dir / name, bytes);
    const auto before = dir.contents();
    const testsupport::Run r = testsupport::callExport(dir.path, testsupport::words(c.args));
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    for (const std::string& line : c.out) EXPECT_TRUE(contains(r.out, line + "\n")) << line << "\n" << r.out;
    EXPECT_EQ(dir.contents(), before);
}

// The example hull with breadth 20 m and draughts 8.0 and 8.6 m: B/T on the
// mean draught 8.3 m is 2.4096, inside the cargo liners' 2.4; on the aft
// draught it would be 2.3256, outside every type.
const std::string meanDraughtHull = withLine(example("TMP.txt"), 2, "20");
// The example hull with L/B 4.0: no ship type.
const std::string hullOutside = withLine(example("TMP.txt"), 1, "86");

const BoundaryCase boundaryCases[] = {
    {"B_T_on_the_mean_draught", {{"TMP.txt", withLine(withLine(meanDraughtHull, 3, "8.0"), 4, "8.6")}}, "--check", 0,
     {"  B/T      2.4096  inside   inside   outside  inside   outside", "The hull fits: D cargo liners"}},
    {"hull_outside_propeller_inside", {{"TMP.txt", hullOutside}, {"TMP1.tsk", example("TMP1.tsk")}}, "--check 15", 1,
     {"The hull fits no ship type: outside the data", "  5.4017 m/s    0.1860       -  outside",
      "  Z              4  inside   (tested: 2 to 7 blades)",
      "  AE/A0     0.5500  inside   (tested with 4 blades: 0.40 to 1.00; interpolated)"}},
    {"eight_blades_outside_not_unphysical", {{"TMP1.tsk", withLine(example("TMP1.tsk"), 14, "8")}}, "--check", 1,
     {"  physical validity: every value is physical",
      "  Z              8  outside  (tested: 2 to 7 blades; the polynomials extrapolate)",
      "  AE/A0     0.5500  outside  (no tested model of that blade number)"}},
    {"one_blade_not_physical", {{"TMP1.tsk", withLine(example("TMP1.tsk"), 14, "1")}}, "--check", 3,
     {"    Z (TMP1.tsk line 14) = 1: not a whole number from 2 to 12 blades"}},
    {"series_10_task_1_runs_set_10", {{"TMP1.tsk", withLine(example("TMP1.tsk"), 13, "10")}}, "--check", 0,
     {"  series 10: fitted to the B-series; its own range as in docs/series.md"}},
    {"series_9_6_task_2_rounds_to_set_10", {{"TMP2.tsk", withLine(example("TMP2.tsk"), 11, "9.6")}}, "--check", 0,
     {"  series 10: fitted to the B-series; its own range as in docs/series.md"}},
    {"series_10_2_task_1_refused", {{"TMP1.tsk", withLine(example("TMP1.tsk"), 13, "10.2")}}, "--check", 1,
     {"  refused: series 10.2 is above 10: tasks 1 and 2 take the sets 1 to 10; the task writes zeros",
      "  series 10.2: outside (tasks 1 and 2 take sets 1 to 10; the task writes zeros)"}},
    {"series_18_task_1_no_set", {{"TMP1.tsk", withLine(example("TMP1.tsk"), 13, "18")}}, "--check", 1,
     {"  series 18: outside (no set of the 17; the task writes zeros)"}},
    {"series_10_2_task_3_is_set_10", {{"TMP3.tsk", withLine(example("TMP3.tsk"), 6, "10.2")}}, "--check", 0,
     {"  series 10: fitted to the B-series; its own range as in docs/series.md"}},
    // V = 15.5520992 kn and R = 312.5 kN give v R = 2500 kW exactly: refused.
    {"task_1_at_v_R_2500", {{"TMP1.tsk", withLine(withLine(example("TMP1.tsk"), 1, "15.5520992"), 2, "312.5")}},
     "--check", 1, {"  refused: v·R = 2 500 kW is 2500 or more: task 1 covers propellers below that; the task writes zeros"}},
    {"task_2_at_4999_kW", {{"TMP2.tsk", withLine(example("TMP2.tsk"), 1, "4999")}}, "--check", 0,
     {"  physical validity: every value is physical"}},
    {"task_2_at_5000_kW", {{"TMP2.tsk", withLine(example("TMP2.tsk"), 1, "5000")}}, "--check", 1,
     {"  refused: P* = 5 000 kW is 5000 or more: task 2 covers powers below that; the task writes zeros"}},
    {"task_3_J0_at_P_D", {{"TMP3.tsk", withLine(example("TMP3.tsk"), 4, "1.0")}}, "--check", 1,
     {"  J0 = P/D: the design slip ratio is 0 and the thrust deduction of every row is not a number"}},
    {"tmpke_example_inside", {{"TMPke.txt", example("TMPke.txt")}}, "--check 15", 0,
     {"  L       140.0000  inside   (50 to 250: wave speed-loss diagram; extrapolated beyond)",
      "  wave      0.0184  inside   (wave speed loss over the speed at 15 knots: 0 to below 0.5)"}},
    {"tmpke_length_250_on_the_diagram", {{"TMPke.txt", withLine(example("TMPke.txt"), 2, "250")}}, "--check", 0,
     {"  L       250.0000  inside   (50 to 250: wave speed-loss diagram; extrapolated beyond)"}},
    // At 400 m the extrapolated speed loss is negative: waves would lower
    // the resistance.
    {"tmpke_length_400", {{"TMPke.txt", withLine(example("TMPke.txt"), 2, "400")}}, "--check 15", 1,
     {"  L       400.0000  outside  (50 to 250: wave speed-loss diagram; extrapolated beyond)"}},
    {"tmpke_h_T_1_11", {{"TMPke.txt", withLine(example("TMPke.txt"), 39, "9.2")}}, "--check", 1,
     {"  h/T       1.1084  outside  (3.5 or more: shallow-water speed loss; below, far above Lackenby's (55 % at h/T 1.5))"}},
    // h/T 1.5: a speed loss of 55 % where Lackenby's is 15 %; the resistance
    // factor (1 + x)^3 is 2.4 times the one his loss gives.
    {"tmpke_h_T_1_5_against_Lackenby", {{"TMPke.txt", withLine(example("TMPke.txt"), 39, "12.45")}}, "--check 15", 1,
     {"  h/T       1.5000  outside  (3.5 or more: shallow-water speed loss; below, far above Lackenby's (55 % at h/T 1.5))",
      "  shallow   0.5479  outside  (shallow speed loss over the speed at 15 knots: 0 to below 0.5)",
      "  Lackenby  0.1543  outside  (Lackenby's shallow-water loss; the method's factor (1 + x)^3 is 2.411 times",
      "                            his, reliable up to 1.10)"}},
    {"tmpke_h_T_3_outside", {{"TMPke.txt", withLine(example("TMPke.txt"), 39, "24.9")}}, "--check 15", 1,
     {"  Lackenby  0.0301  outside  (Lackenby's shallow-water loss; the method's factor (1 + x)^3 is 1.122 times"}},
    {"tmpke_h_T_3_5_inside", {{"TMPke.txt", withLine(example("TMPke.txt"), 39, "29.1")}}, "--check 15", 0,
     {"  h/T       3.5060  inside   (3.5 or more: shallow-water speed loss; below, far above Lackenby's (55 % at h/T 1.5))",
      "  Lackenby  0.0202  inside   (Lackenby's shallow-water loss; the method's factor (1 + x)^3 is 1.056 times"}},
    {"tmpke_h_T_below_1", {{"TMPke.txt", withLine(example("TMPke.txt"), 39, "8")}}, "--check", 3,
     {"    h/T (T the mean draught) = 0.963855: not above 1; the keel would be on the bottom"}},
    {"tmpke_ship_type_12", {{"TMPke.txt", withLine(example("TMPke.txt"), 41, "12")}}, "--check", 1,
     {"  type          12  outside  (wind ship types 1 to 11 after rounding; another gives a factor of NaN)"}},
    {"tmpke_density_in_kg", {{"TMPke.txt", withLine(example("TMPke.txt"), 17, "1025")}}, "--check", 3,
     {"    Ro (TMPke.txt hull line 17) = 1025 t/m3: far outside water (0.999 fresh to 1.030 salt; taken as 0.9 to 1.1 t/m3)"}},
    {"design_speed_0_not_physical", {{"TMP.txt", example("TMP.txt")}}, "--check 0", 3,
     {"design speed 0 knots: not physical, hcresist computes no speed"}},
    // A speed that rounds to zero in single precision: hcresist computes none either.
    {"design_speed_1e_50_not_physical", {{"TMP.txt", example("TMP.txt")}}, "--check 1e-50", 3,
     {"design speed 1e-50 knots: not physical, hcresist computes no speed"}},
    {"design_speed_beyond_single_precision", {{"TMP.txt", example("TMP.txt")}, {"TMPke.txt", example("TMPke.txt")}},
     "--check 1e300", 3,
     {"design speed 1e+300 knots: not physical, not a finite speed in single precision (the largest is 3.40282e+38 "
      "knots), hcresist computes no speed",
      "  design speed 1e+300 knots: not physical, not a finite speed in single precision (the largest is "
      "3.40282e+38 knots); the speed losses are not checked"}},
    // At 1e38 knots v^2 / h overflows single precision in the shallow-water
    // formula; at 1e-38 the wave loss over the speed does; at 1e-46 the
    // speed itself is 0 in single precision.
    {"tmpke_shallow_loss_without_value", {{"TMPke.txt", example("TMPke.txt")}}, "--check 1e38", 1,
     {"  wave      0.0000  inside   (wave speed loss over the speed at 1e+38 knots: 0 to below 0.5)",
      "  shallow no value  outside  (shallow speed loss over the speed at 1e+38 knots: not a number, its terms "
      "exceed single precision at so large a speed; 0 to below 0.5)",
      "  Lackenby  1.0078  outside  (Lackenby's shallow-water loss; the method's has no value at this speed",
      "                            to compare with his)"}},
    {"tmpke_wave_loss_without_value", {{"TMPke.txt", example("TMPke.txt")}}, "--check 1e-38", 1,
     {"  wave    no value  outside  (wave speed loss over the speed at 1e-38 knots: infinite in single precision at "
      "so small a speed; 0 to below 0.5)",
      "  shallow   0.0112  inside   (shallow speed loss over the speed at 1e-38 knots: 0 to below 0.5)"}},
    {"tmpke_design_speed_0_in_single_precision", {{"TMPke.txt", example("TMPke.txt")}}, "--check 1e-46", 3,
     {"  design speed 1e-46 knots: not physical, 0 in single precision (the smallest speed is 1.4013e-45 knots); "
      "the speed losses are not checked"}},
};

INSTANTIATE_TEST_SUITE_P(SeacalcCallCheck, CheckBoundary, testing::ValuesIn(boundaryCases),
                         [](const testing::TestParamInfo<BoundaryCase>& i) { return std::string(i.param.what); });

// A design speed beyond the largest float names what is wrong with it instead
// of printing speeds and losses that are not numbers.
TEST(SeacalcCallCheck, ASpeedBeyondSinglePrecisionPrintsNoNumberThatIsNotOne) {
    testsupport::ScratchDir dir("seacalc-check");
    writeFile(dir / "TMP.txt", example("TMP.txt"));
    writeFile(dir / "TMPke.txt", example("TMPke.txt"));
    for (const char* speed : {"1e300", "3.5e38"}) {
        const testsupport::Run r = testsupport::callExport(dir.path, {"--check", speed});
        EXPECT_EQ(r.status, 3) << r.out;
        EXPECT_FALSE(contains(r.out, "nan")) << r.out;
        EXPECT_FALSE(contains(r.out, " m/s ")) << r.out;
    }
}

// No finite design speed and no extreme finite value makes a check print a
// number that is not one: the column says "no value" beside its verdict.
TEST(SeacalcCallCheck, NoFiniteInputPrintsAValueThatIsNotANumber) {
    const struct {
        const char* file;
        int line;
        const char* value;
        const char* speed;
    } cases[] = {{"TMPke.txt", 0, "", "3.4e38"}, {"TMPke.txt", 0, "", "1e30"},  {"TMPke.txt", 0, "", "1e19"},
                 {"TMPke.txt", 0, "", "1e-30"},  {"TMPke.txt", 0, "", "1e-44"}, {"TMPke.txt", 0, "", "1e-46"},
                 {"TMPke.txt", 3, "3.4e38", "15"}, {"TMPke.txt", 39, "-3.4e38", "15"},
                 {"TMP.txt", 1, "0", "15"},      {"TMP.txt", 1, "-3.4e38", "15"}};
    for (const auto& c : cases) {
        testsupport::ScratchDir dir("seacalc-check");
        const std::string bytes = example(c.file);
        writeFile(dir / c.file, c.line > 0 ? withLine(bytes, c.line, c.value) : bytes);
        const testsupport::Run r = testsupport::callExport(dir.path, {"--check", c.speed});
        std::istringstream words(r.out);
        for (std::string w; words >> w;)
            EXPECT_TRUE(w.find("nan") == std::string::npos && w != "inf" && w != "-inf")
                << c.file << " line " << c.line << " = " << c.value << ", speed " << c.speed << ": " << w << "\n"
                << r.out;
    }
}

}  // namespace
