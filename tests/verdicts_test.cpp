// The verdicts of dragwise --check, turnwise --check and seacalc-call --check
// where several parts make one verdict (speeds, criteria, files): a part
// outside or not physical before others that are inside decides the verdict
// and the exit status as well as the last part does. And the verdicts on the
// boundaries of the ranges: H/T 1000, L 100 m, a rudder angle of -35 or 27
// degrees, w 1, a fractional number of propellers, task 1's smallest
// diameter 0, J0 0, P/D 0, AE/A0 1.5.
// Each case writes its inputs in a scratch directory and runs the check as
// the host would; nothing may be written.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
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

std::string example(const std::string& path) { return readFile(std::string(NAVCALC_EXAMPLES) + "/" + path); }

// A 232 m container ship at 24 kn in deep water (H/T 1000), rudder 35 deg:
// stable, advance 3.732 Lpp and tactical diameter 4.628 Lpp.
const std::string containerINM =
    "232 32.2 11.8 12.2 0.62 -1.0 0 1\n50 24 0.25 1000 2.5 0.012 1 2\n35 1025 1.19E-06 1 1 1\n";
// The same ship scaled to a length between perpendiculars of 100 m (LWL 102 m).
const std::string hundredMetreINM =
    "102 13.9 5.1 5.3 0.62 -1.0 0 1\n50 16 0.25 1000 2.5 0.012 1 2\n35 1025 1.19E-06 1 1 1\n";

std::string depth(const std::string& HT) { return withLine(containerINM, 2, "50 24 0.25 " + HT + " 2.5 0.012 1 2"); }
std::string rudder(const std::string& delta) { return withLine(containerINM, 3, delta + " 1025 1.19E-06 1 1 1"); }

const std::string task1 = example("seacalc/bare/TMP1.tsk");
const std::string task3 = example("seacalc/bare/TMP3.tsk");
const std::string hull = example("seacalc/bare/TMP.txt");
const std::string task1Z8 = withLine(task1, 14, "8");
const std::string task3Z8 = withLine(task3, 5, "8");
const std::string task3w1 = withLine(task3, 9, "1");

enum class Program { Dragwise, Turnwise, SeacalcCall };

struct VerdictCase {
    const char* name;
    Program program;
    std::map<std::string, std::string> files;
    std::string args;
    int status;
    std::vector<std::string> lines;   // lines standard output holds
    std::vector<std::string> absent;  // parts it must not hold
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class Verdicts : public testing::TestWithParam<VerdictCase> {};

testsupport::Run check(const VerdictCase& c, const testsupport::ScratchDir& dir) {
    const std::vector<std::string> args = testsupport::words(c.args);
    if (c.program == Program::SeacalcCall) return testsupport::callExport(dir.path, args);
    std::vector<std::string> argv{c.program == Program::Dragwise ? DRAGWISE_EXE : TURNWISE_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::runProgram(argv, dir.path);
}

bool hasLine(const std::string& text, const std::string& line) {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

TEST_P(Verdicts, StatusAndLines) {
    const VerdictCase& c = GetParam();
    testsupport::ScratchDir dir("verdicts");
    for (const auto& [name, bytes] : c.files) testsupport::writeFile(dir / name, bytes);
    const auto before = dir.contents();
    const testsupport::Run r = check(c, dir);
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    if (c.status != 2) {
        EXPECT_EQ(r.err, "");
    }
    for (const std::string& line : c.lines) EXPECT_TRUE(hasLine(r.out, line)) << line << "\n" << r.out;
    for (const std::string& part : c.absent) EXPECT_EQ(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    EXPECT_EQ(dir.contents(), before);
}

const char* const aboveSampleNote =
    "Above Fn 0.45 no ship type has data; the wave resistance is interpolated between the low-speed";

const VerdictCase cases[] = {
    // ------------------------------------------------ several parts, one verdict
    // 36 and 34 kn are above Fn 0.45; the six slower speeds are inside.
    {"dragwise_falling_speeds_first_two_above_the_sample", Program::Dragwise,
     {{"IN", withLine(example("dragwise/bare/IN"), 4, "36.0 -2.0 1025.9 1.18831E-06")}}, "--check", 1,
     {"  36.000 kn     0.4998    0.45  above the sample, interpolated",
      "  34.000 kn     0.4721    0.45  above the sample, interpolated",
      "  22.000 kn     0.3054    0.45  inside", aboveSampleNote},
     {}},
    // Depth corrected and inside; the turning circle, for deep water, outside.
    {"turnwise_H_T_5_only_the_turning_circle_outside", Program::Turnwise, {{"INM", depth("5")}}, "--check", 1,
     {"  H/T       5.0000  inside   (corrected for depth; the N'vdot depth table from H/T 1.3)",
      "  H/T       5.0000  outside  (the prediction is for deep water and does not take H/T into account)",
      "  advance               3.732 Lpp  at most 4.5 Lpp  meets",
      "  tactical diameter     4.628 Lpp  at most 5.0 Lpp  meets"},
     {}},
    // At 27 degrees the advance meets the standard and the tactical diameter
    // alone fails it.
    {"turnwise_fails_only_the_tactical_diameter", Program::Turnwise, {{"INM", rudder("27")}}, "--check", 1,
     {"  at the rudder angle of INM, 27 degrees; the standard's turning test is at 35",
      "  advance               4.004 Lpp  at most 4.5 Lpp  meets",
      "  tactical diameter     5.153 Lpp  at most 5.0 Lpp  fails"},
     {}},
    // XR of 3e38 % of L makes both products of the criterion infinite: no
    // ship has its rudder there.
    {"turnwise_stability_criterion_not_a_number", Program::Turnwise,
     {{"INM", withLine(containerINM, 2, "3e38 24 0.25 1000 2.5 0.012 1 2")}}, "--check", 3,
     {"  XR (group 2, value 1) = 3e+38 %: more than 100 % of L from amidships; a point of the ship lies within "
      "half a length of amidships",
      "  C            no value  not a number", "  advance               3.732 Lpp  at most 4.5 Lpp  meets",
      "  tactical diameter     4.628 Lpp  at most 5.0 Lpp  meets"},
     {}},
    // A draught of 3.4e38 m: products, advance and diameter overflow; a turn
    // whose advance has no value meets nothing.
    {"turnwise_turn_without_values_meets_nothing", Program::Turnwise,
     {{"INM", withLine(containerINM, 1, "232 32.2 3.4e38 12.2 0.62 -1.0 0 1")}}, "--check", 1,
     {"  products     no value      no value", "  C            no value  not a number",
      "  advance            no value Lpp  at most 4.5 Lpp  fails",
      "  tactical diameter  no value Lpp  at most 5.0 Lpp  fails"},
     {}},
    // J0 of 3.4e38: the grid's largest advance ratio overflows.
    {"task_3_largest_advance_ratio_without_value", Program::SeacalcCall,
     {{"TMP3.tsk", withLine(task3, 4, "3.4e38")}}, "--check", 1,
     {"  J     238000000706587418165746774449005264896.0000 to no value  outside  (KT falls to zero at J = 1.0855; "
      "beyond it KT < 0, t > 1 and the"},
     {}},
    // The check forms the criterion also when the run would not.
    {"turnwise_stability_of_a_run_without_criteria", Program::Turnwise,
     {{"INM", withLine(containerINM, 3, "35 1025 1.19E-06 0 0 0")}}, "--check", 0,
     {"  C          1.2655e-05  stable", "  tactical diameter     4.628 Lpp  at most 5.0 Lpp  meets"}, {}},
    // Eight blades in task 3, with its pitch ratio and advance ratios inside.
    {"task_3_with_eight_blades_beside_a_valid_task_1", Program::SeacalcCall,
     {{"TMP1.tsk", task1}, {"TMP3.tsk", task3Z8}}, "--check", 1,
     {"  Z              8  outside  (tested: 2 to 7 blades; the polynomials extrapolate)",
      "  P/D       1.0000  inside   (tested: 0.5 to 1.4)",
      "  J     0.4200 to 0.7800  inside   (KT falls to zero at J = 1.0158; beyond it KT < 0, t > 1 and the"},
     {}},
    {"task_1_with_eight_blades_before_a_valid_task_3", Program::SeacalcCall,
     {{"TMP1.tsk", task1Z8}, {"TMP3.tsk", task3}}, "--check", 1,
     {"  Z              8  outside  (tested: 2 to 7 blades; the polynomials extrapolate)"}, {}},
    {"a_hull_not_physical_before_valid_tasks", Program::SeacalcCall,
     {{"TMP.txt", withLine(hull, 1, "0")}, {"TMP1.tsk", task1}, {"TMP3.tsk", task3}}, "--check", 3,
     {"    L (TMP.txt line 1) = 0 m: not above 0; it must be greater than 0"}, {}},
    {"a_task_not_physical_before_one_outside", Program::SeacalcCall,
     {{"TMP1.tsk", withLine(task1, 3, "1.5")}, {"TMP3.tsk", task3Z8}}, "--check", 3,
     {"    Zp (TMP1.tsk line 3) = 1.5: not a whole number from 1 to 6 propellers"}, {}},
    {"a_task_outside_before_one_not_physical", Program::SeacalcCall,
     {{"TMP1.tsk", task1Z8}, {"TMP3.tsk", task3w1}}, "--check", 3, {}, {}},
    {"a_ship_type_outside_before_valid_tasks", Program::SeacalcCall,
     {{"TMPke.txt", withLine(example("seacalc/bare/TMPke.txt"), 41, "12")}, {"TMP1.tsk", task1}, {"TMP3.tsk", task3}},
     "--check", 1,
     {"  type          12  outside  (wind ship types 1 to 11 after rounding; another gives a factor of NaN)"}, {}},
    // An unreadable file is an input error (status 2) whatever follows.
    {"a_cut_task_file_before_one_not_physical", Program::SeacalcCall,
     {{"TMP1.tsk", testsupport::firstLines(task1, 5)}, {"TMP3.tsk", task3w1}}, "--check", 2, {}, {}},

    // The two speed losses, each of its own increment.
    {"tmpke_example_speed_losses", Program::SeacalcCall, {{"TMPke.txt", example("seacalc/bare/TMPke.txt")}},
     "--check 15", 0,
     {"  wave      0.0184  inside   (wave speed loss over the speed at 15 knots: 0 to below 0.5)",
      "  shallow   0.0112  inside   (shallow speed loss over the speed at 15 knots: 0 to below 0.5)"},
     {}},

    // ------------------------------------------------ boundaries
    {"turnwise_H_T_1000_is_deep_water", Program::Turnwise, {{"INM", containerINM}}, "--check", 0,
     {"  H/T    1000.0000  inside   (1000 or more: deep water, no correction)",
      "  H/T    1000.0000  inside   (deep water, as the prediction assumes)"},
     {}},
    {"turnwise_H_T_999_9_is_corrected", Program::Turnwise, {{"INM", depth("999.9")}}, "--check", 1,
     {"  H/T     999.9000  inside   (corrected for depth; the N'vdot depth table from H/T 1.3)",
      "  H/T     999.9000  outside  (the prediction is for deep water and does not take H/T into account)"},
     {}},
    {"turnwise_Lpp_100_m_meets_the_IMO_standards", Program::Turnwise, {{"INM", hundredMetreINM}}, "--check", 0,
     {"  advance               3.757 Lpp  at most 4.5 Lpp  meets",
      "  tactical diameter     4.676 Lpp  at most 5.0 Lpp  meets"},
     {"not applicable"}},
    {"turnwise_Lpp_99_99_m_below_the_IMO_standards", Program::Turnwise,
     {{"INM", withLine(hundredMetreINM, 1, "101.99 13.9 5.1 5.3 0.62 -1.0 0 1")}}, "--check", 0,
     {"  not applicable: the standards are for ships of 100 m and more"}, {"  advance  "}},
    // The standard's turning test is at 35 degrees to either side.
    // A turn to port at the standard's angle: the angle is the standard's, but
    // the turning circle's regressions take it as a positive number.
    {"turnwise_rudder_minus_35_is_the_standard_angle_outside_the_turning_circle", Program::Turnwise,
     {{"INM", rudder("-35")}}, "--check", 1,
     {"  delta   -35.0000  outside  (the regressions take the rudder angle as a positive number; give a turn"},
     {"at the rudder angle of INM"}},
    {"turnwise_rudder_35_is_inside_the_turning_circle", Program::Turnwise, {{"INM", rudder("35")}}, "--check", 0,
     {}, {"  delta ", "at the rudder angle of INM"}},
    {"turnwise_rudder_minus_90_is_physical", Program::Turnwise, {{"INM", rudder("-90")}}, "--check", 1,
     {"Physical validity: every value is physical",
      "  at the rudder angle of INM, -90 degrees; the standard's turning test is at 35"},
     {}},
    {"turnwise_rudder_minus_91_is_not_physical", Program::Turnwise, {{"INM", rudder("-91")}}, "--check", 3,
     {"  rudder angle (group 3, value 1) = -91 deg: a turn needs a rudder angle other than 0 and at most 90"}, {}},
    {"task_3_w_1_is_not_physical", Program::SeacalcCall, {{"TMP3.tsk", task3w1}}, "--check", 3,
     {"    w (TMP3.tsk line 9) = 1: 1 or more; the propeller would get no inflow or give no thrust"}, {}},
    {"task_3_w_0_99_is_physical", Program::SeacalcCall, {{"TMP3.tsk", withLine(task3, 9, "0.99")}}, "--check", 0,
     {"  physical validity: every value is physical"}, {}},
    {"task_1_one_and_a_half_propellers", Program::SeacalcCall, {{"TMP1.tsk", withLine(task1, 3, "1.5")}}, "--check",
     3, {"    Zp (TMP1.tsk line 3) = 1.5: not a whole number from 1 to 6 propellers"}, {}},
    // The fifth diameter of task 1, D1 - 4 dD, is its smallest.
    {"task_1_smallest_diameter_0", Program::SeacalcCall,
     {{"TMP1.tsk", withLine(withLine(task1, 4, "2.0"), 5, "0.5")}}, "--check", 3,
     {"    smallest diameter D1 - 4 step = 0 m: not above 0; it must be greater than 0"}, {}},
    {"task_1_smallest_diameter_0_1", Program::SeacalcCall,
     {{"TMP1.tsk", withLine(withLine(task1, 4, "2.1"), 5, "0.5")}}, "--check", 0,
     {"  physical validity: every value is physical"}, {}},
    {"task_1_six_propellers_are_physical", Program::SeacalcCall, {{"TMP1.tsk", withLine(task1, 3, "6")}}, "--check",
     0, {"  physical validity: every value is physical"}, {}},
    {"task_3_J0_0", Program::SeacalcCall, {{"TMP3.tsk", withLine(task3, 4, "0")}}, "--check", 3,
     {"    J0 (TMP3.tsk line 4) = 0: not above 0; it must be greater than 0",
      "  J     0.0000 to 0.0000  not physical  (an advance ratio is above 0)"},
     {}},
    {"task_3_P_D_0", Program::SeacalcCall, {{"TMP3.tsk", withLine(task3, 3, "0")}}, "--check", 3,
     {"    P/D (TMP3.tsk line 3) = 0: not above 0; it must be greater than 0",
      "  P/D       0.0000  outside  (tested: 0.5 to 1.4)"},
     {"  J  "}},
    // 1.5 is a blade-area ratio a propeller may have, beyond the tested 1.00.
    {"task_3_AE_A0_1_5_outside_but_physical", Program::SeacalcCall, {{"TMP3.tsk", withLine(task3, 2, "1.5")}},
     "--check", 1,
     {"  physical validity: every value is physical",
      "  AE/A0     1.5000  outside  (tested with 4 blades: 0.40 to 1.00; extrapolated)"},
     {}},
    {"task_3_AE_A0_2_5_not_physical", Program::SeacalcCall, {{"TMP3.tsk", withLine(task3, 2, "2.5")}}, "--check", 3,
     {"    AE/A0 (TMP3.tsk line 2) = 2.5: outside (0, 2]; no propeller has that blade-area ratio"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Checks, Verdicts, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<VerdictCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// Each value of a task file that no propeller has is named by its symbol and
// its line (the smallest diameter of task 1 by how it is formed).
TEST(Verdicts, EveryValueOfATaskFileNamedByItsLine) {
    struct Case {
        int task, line;
        const char* value;
        const char* named;  // the start of the reason
    } cases[] = {
        {1, 1, "-1", "V (TMP1.tsk line 1) = -1 kn"},    {1, 2, "-1", "R (TMP1.tsk line 2) = -1 kN"},
        {1, 3, "0.5", "Zp (TMP1.tsk line 3) = 0.5"},    {1, 4, "-1", "D1 (TMP1.tsk line 4) = -1 m"},
        {1, 5, "1.5", "smallest diameter D1 - 4 step = -1 m"},
        {1, 6, "-1", "rho (TMP1.tsk line 6) = -1 kg/m3"}, {1, 7, "1", "w (TMP1.tsk line 7) = 1"},
        {1, 8, "1", "t (TMP1.tsk line 8) = 1"},         {1, 9, "-1", "a (TMP1.tsk line 9) = -1"},
        {1, 10, "-1", "b (TMP1.tsk line 10) = -1"},     {1, 11, "-1", "c (TMP1.tsk line 11) = -1"},
        {1, 12, "-1", "d (TMP1.tsk line 12) = -1"},     {1, 14, "1", "Z (TMP1.tsk line 14) = 1"},
        {1, 15, "3", "AE/A0 (TMP1.tsk line 15) = 3"},
        {2, 1, "-1", "P* (TMP2.tsk line 1) = -1 kW"},   {2, 2, "-1", "N (TMP2.tsk line 2) = -1 rpm"},
        {2, 3, "0.5", "Zp (TMP2.tsk line 3) = 0.5"},    {2, 4, "1.0", "rho (TMP2.tsk line 4) = 1 kg/m3"},
        {2, 5, "1", "w (TMP2.tsk line 5) = 1"},         {2, 6, "1", "t (TMP2.tsk line 6) = 1"},
        {2, 7, "-1", "a (TMP2.tsk line 7) = -1"},       {2, 8, "-1", "b (TMP2.tsk line 8) = -1"},
        {2, 9, "-1", "c (TMP2.tsk line 9) = -1"},       {2, 10, "-1", "d (TMP2.tsk line 10) = -1"},
        {2, 12, "1", "Z (TMP2.tsk line 12) = 1"},       {2, 13, "3", "AE/A0 (TMP2.tsk line 13) = 3"},
        {2, 14, "-1", "k (TMP2.tsk line 14) = -1"},     {2, 15, "-1", "V0 (TMP2.tsk line 15) = -1 kn"},
        {2, 16, "-1", "curve speed (TMP2.tsk line 16) = -1 kn"},
        {2, 20, "-1", "curve speed (TMP2.tsk line 20) = -1 kn"},
        {2, 21, "-1", "curve resistance (TMP2.tsk line 21) = -1 kN"},
        {2, 25, "-1", "curve resistance (TMP2.tsk line 25) = -1 kN"},
        {3, 1, "-1", "D (TMP3.tsk line 1) = -1 m"},     {3, 2, "3", "AE/A0 (TMP3.tsk line 2) = 3"},
        {3, 3, "-1", "P/D (TMP3.tsk line 3) = -1"},     {3, 4, "-1", "J0 (TMP3.tsk line 4) = -1"},
        {3, 5, "1", "Z (TMP3.tsk line 5) = 1"},         {3, 7, "-1", "thrust multiplier (TMP3.tsk line 7) = -1"},
        {3, 8, "-1", "N0 (TMP3.tsk line 8) = -1 rpm"},  {3, 9, "1", "w (TMP3.tsk line 9) = 1"},
        {3, 10, "1", "t0 (TMP3.tsk line 10) = 1"},      {3, 12, "-1", "torque multiplier (TMP3.tsk line 12) = -1"},
        {3, 13, "-1", "c (TMP3.tsk line 13) = -1"},     {3, 14, "-1", "d (TMP3.tsk line 14) = -1"},
        {3, 15, "1.0", "rho (TMP3.tsk line 15) = 1 kg/m3"},
    };
    for (const Case& c : cases) {
        const std::string name = "TMP" + std::to_string(c.task) + ".tsk";
        testsupport::ScratchDir dir("verdicts");
        testsupport::writeFile(dir / name, withLine(example("seacalc/bare/" + name), c.line, c.value));
        const testsupport::Run r = testsupport::callExport(dir.path, {"--check"});
        EXPECT_EQ(r.status, 3) << c.named << "\n" << r.out << r.err;
        EXPECT_NE(r.out.find("\n    " + std::string(c.named) + ": "), std::string::npos) << c.named << "\n" << r.out;
    }
}

// A design speed beyond the float range gives hcresist no speed to compute:
// not physical, never merely outside.
TEST(Verdicts, ADesignSpeedBeyondTheFloatRangeIsNotPhysical) {
    testsupport::ScratchDir dir("verdicts");
    testsupport::writeFile(dir / "TMP.txt", hull);
    const testsupport::Run r = testsupport::callExport(dir.path, {"--check", "1e300"});
    EXPECT_EQ(r.status, 3) << r.out << r.err;
}

}  // namespace

namespace {

// The input with value `position` (from 1) of line `group` replaced; the
// lines rejoined by single blanks.
std::string withValue(const std::string& input, int group, int position, const std::string& value) {
    std::string out, line;
    std::istringstream lines(input);
    for (int g = 1; std::getline(lines, line); ++g) {
        std::vector<std::string> values = testsupport::words(line);
        if (g == group) values.at(size_t(position) - 1) = value;
        for (size_t i = 0; i < values.size(); ++i) out += (i ? " " : "") + values[i];
        out += "\n";
    }
    return out;
}

// Each value of IN and INM that no ship has is named by its group and its
// position in the group.
TEST(Verdicts, EveryValueOfTheProgramsInputsNamedByItsPlace) {
    struct Case {
        Program program;
        int group, position;
        const char* value;
        const char* named;  // the start of the reason
    } cases[] = {
        {Program::Dragwise, 1, 1, "-1", "L (group 1, value 1) = -1 m"},
        {Program::Dragwise, 1, 2, "-1", "B (group 1, value 2) = -1 m"},
        {Program::Dragwise, 1, 3, "-1", "DB (group 1, value 3) = -1 m"},
        {Program::Dragwise, 1, 4, "-1", "TF (group 1, value 4) = -1 m"},
        {Program::Dragwise, 1, 5, "-1", "TA (group 1, value 5) = -1 m"},
        {Program::Dragwise, 1, 6, "-1", "ADH (group 1, value 6) = -1 m2"},
        {Program::Dragwise, 1, 7, "1.5", "CB (group 1, value 7) = 1.5"},
        {Program::Dragwise, 1, 8, "1.5", "CM (group 1, value 8) = 1.5"},
        {Program::Dragwise, 1, 9, "1.5", "CWP (group 1, value 9) = 1.5"},
        {Program::Dragwise, 2, 1, "-1", "XAPP (group 2, value 1) = -1"},
        {Program::Dragwise, 2, 2, "-1", "BTO (group 2, value 2) = -1 m2"},
        {Program::Dragwise, 2, 3, "-1", "ABT (group 2, value 3) = -1 m2"},
        {Program::Dragwise, 2, 4, "-1", "hB (group 2, value 4) = -1 m"},
        {Program::Dragwise, 2, 5, "-1", "AT (group 2, value 5) = -1 m2"},
        {Program::Dragwise, 3, 4, "-1", "D (group 3, value 4) = -1 m"},
        {Program::Dragwise, 3, 5, "3", "AE/A0 (group 3, value 5) = 3"},
        {Program::Dragwise, 3, 6, "-1", "P/D (group 3, value 6) = -1"},
        {Program::Dragwise, 4, 3, "1.0", "rho (group 4, value 3) = 1 kg/m3"},
        {Program::Dragwise, 4, 4, "1e-5", "nu (group 4, value 4) = 1e-05 m2/s"},
        {Program::Turnwise, 1, 1, "-1", "L (group 1, value 1) = -1 m"},
        {Program::Turnwise, 1, 2, "-1", "B (group 1, value 2) = -1 m"},
        {Program::Turnwise, 1, 3, "-1", "TF (group 1, value 3) = -1 m"},
        {Program::Turnwise, 1, 4, "-1", "TA (group 1, value 4) = -1 m"},
        {Program::Turnwise, 1, 5, "1.5", "CB (group 1, value 5) = 1.5"},
        {Program::Turnwise, 2, 2, "-1", "Vk (group 2, value 2) = -1 kn"},
        {Program::Turnwise, 2, 4, "1", "H/T (group 2, value 4) = 1"},
        {Program::Turnwise, 2, 6, "-1", "ABOW (group 2, value 6) = -1"},
        {Program::Turnwise, 2, 7, "7", "propellers (group 2, value 7) = 7"},
        {Program::Turnwise, 3, 1, "0", "rudder angle (group 3, value 1) = 0 deg"},
        {Program::Turnwise, 3, 2, "1.0", "rho (group 3, value 2) = 1 kg/m3"},
        {Program::Turnwise, 3, 3, "1e-5", "nu (group 3, value 3) = 1e-05 m2/s"},
    };
    for (const Case& c : cases) {
        const bool dragwise = c.program == Program::Dragwise;
        const std::string base = dragwise ? example("dragwise/bare/IN") : containerINM;
        testsupport::ScratchDir dir("verdicts");
        testsupport::writeFile(dir / (dragwise ? "IN" : "INM"), withValue(base, c.group, c.position, c.value));
        const testsupport::Run r = testsupport::runProgram({dragwise ? DRAGWISE_EXE : TURNWISE_EXE, "--check"}, dir.path);
        EXPECT_EQ(r.status, 3) << c.named << "\n" << r.out << r.err;
        EXPECT_NE(r.out.find("\n  " + std::string(c.named) + ": "), std::string::npos) << c.named << "\n" << r.out;
    }
}

}  // namespace
