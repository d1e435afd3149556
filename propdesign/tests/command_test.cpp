// The command propdesign on the examples and the KCS fixture, in a scratch
// directory: the report holds the bits of the C++ interface; a faulty file
// is named with its line; a design that cannot be met is exit status 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "navcalc/dragwise.h"
#include "navcalc/propdesign.h"
#include "propdesign/job.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"

namespace {

using testsupport::readFile;
using testsupport::runProgram;
using testsupport::ScratchDir;
using testsupport::writeFile;

// Both directories come from macros the build must define; the trailing slash lets a file name be
// appended directly.
const std::string examples = std::string(NAVCALC_EXAMPLES) + "/propdesign/";
const std::string data = std::string(PROPDESIGN_TESTDATA) + "/";

// The report's values by name.
std::map<std::string, float> values(const std::string& report) {
    // Each line is split at white space into a name and its first value; later words such as units
    // are ignored. The verdict is left out because its value is a word, which strtof would turn
    // into 0.
    std::map<std::string, float> v;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name, value;
        words >> name >> value;
        if (name != "verdict") v[name] = std::strtof(value.c_str(), nullptr);
    }
    return v;
}

// Reads the file with the command's own reader and calls the C++ interface the job's mode asks
// for. V is written only for an attainable-speed job, so a caller that sets it to 0 beforehand can
// tell the two kinds apart. The read is checked with EXPECT_TRUE because gtest's ASSERT macros
// need a function returning void.
navcalc::propdesign::Design interfaceDesign(const std::string& file, float* V = nullptr) {
    propdesign::Job job;
    std::string error;
    EXPECT_TRUE(propdesign::readJob(file, readFile(file), job, error)) << error;
    if (job.mode != propdesign::Mode::AttainableSpeed) return navcalc::propdesign::optimum(job.in);
    const navcalc::propdesign::SpeedResult s = navcalc::propdesign::attainableSpeed(job.in, job.curve, job.P);
    if (V) *V = s.V;
    return s.design;
}

// The parameter is the full path of a design file.
class Examples : public ::testing::TestWithParam<std::string> {};

// Runs the program on a copy of the file and the interface on the original, then compares every
// listed figure for exact equality. That holds only while the report prints enough digits for each
// float to be read back unchanged.
TEST_P(Examples, ReportHoldsTheBitsOfTheInterface) {
    const std::string file = GetParam();
    ScratchDir dir;
    writeFile(dir / "design.txt", readFile(file));
    const testsupport::Run run = runProgram({PROPDESIGN_EXE, "design.txt"}, dir.path);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The one entry is the copied design.txt itself.
    EXPECT_EQ(dir.entryCount(), 1) << "the command writes no file";
    float V = 0;
    const navcalc::propdesign::Design d = interfaceDesign(file, &V);
    ASSERT_EQ(d.error, "");
    std::map<std::string, float> v = values(run.out);
    // The report's names differ from the fields in places: "P/D" is the pitch ratio d.PD, while
    // "PD" is the delivered power d.PDel.
    const std::pair<const char*, float> expected[] = {{"D", d.D},
                                                      {"Z", d.Z},
                                                      {"N", d.N},
                                                      {"P/D", d.PD},
                                                      {"AE/A0", d.AE},
                                                      {"J", d.J},
                                                      {"KT", d.KT},
                                                      {"KQ", d.KQ},
                                                      {"eta0", d.eta0},
                                                      {"etaD", d.etaD},
                                                      {"PD", d.PDel},
                                                      {"T", d.thrust},
                                                      {"AEKeller", d.AEKeller},
                                                      {"sigma", d.sigma},
                                                      {"tauc", d.tauc},
                                                      {"margin", d.margin}};
    for (const auto& [name, value] : expected) {
        // The name must be present before the lookup below, since operator[] on a map inserts 0
        // for a missing key and 0 would match a field that is itself 0.
        ASSERT_EQ(v.count(name), 1u) << name;
        EXPECT_EQ(v[name], value) << name;
    }
    // V is still 0 for a plain design, whose report is not checked for a speed.
    if (V != 0) {
        EXPECT_EQ(v["V"], V);
    }
    // The 16 characters are "verdict" (7), three spaces and "inside" (6), so this fixes the column
    // layout as well as the verdict.
    EXPECT_EQ(run.out.substr(0, 16), "verdict   inside");
}

INSTANTIATE_TEST_SUITE_P(Files, Examples,
                         ::testing::Values(examples + "merchant.txt", examples + "tug.txt", examples + "fast-craft.txt",
                                           examples + "speed.txt", data + "kcs.txt"),
                         [](const auto& info) {
                             // Turns the path into a test name: the directory and the extension
                             // are dropped. gtest allows only letters, digits and underscores
                             // there, so "fast-craft" has to become "fast_craft"; another file
                             // with a hyphen would need the same treatment.
                             std::string name = info.param.substr(info.param.rfind('/') + 1);
                             return name.substr(0, name.find('.')) == "fast-craft" ? std::string("fast_craft")
                                                                                   : name.substr(0, name.find('.'));
                         });

// The KCS container ship at 24 kn: a five-bladed B-series propeller of at
// most the ship's 7.9 m at 104 rpm meeting Keller's criterion.
TEST(KCS, OptimumWithItsCavitationMargin) {
    const navcalc::propdesign::Design d = interfaceDesign(data + "kcs.txt");
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.check.verdict, navcalc::Verdict::Inside);
    EXPECT_EQ(d.Z, 5.0f);
    EXPECT_EQ(d.N, 104.0f);
    EXPECT_LE(d.D, 7.9f);
    EXPECT_GT(d.D, 7.5f);
    EXPECT_GE(d.margin, 0.0f);
    EXPECT_GE(d.AE, d.AEKeller);
    // Thrust is resistance over one less the thrust deduction: 2281.0808 / 0.8046 is about 2835.05
    // kN.
    EXPECT_NEAR(d.thrust, 2281.0808 / (1 - 0.1954), 0.5);
    EXPECT_GT(d.PDel, 28163.5f) << "more than the effective power dragwise gives";
    // Together the two bounds put the overall efficiency between 0.6 and 1, which is a power from
    // 28163.5 to about 46939 kW.
    EXPECT_LT(d.PDel, 28163.5f / 0.6f);
}

// The fixture's resistance, wake, thrust deduction and relative rotative
// efficiency are dragwise's for the hull of tests/data/kcs-IN at 24 kn.
TEST(KCS, FixtureFiguresAreDragwisesAt24Knots) {
    navcalc::dragwise::PowerInput in;
    in.L = 232.5f, in.B = 32.2f, in.DB = 19.0f, in.TF = 10.8f, in.TA = 10.8f, in.ADH = 900.0f, in.CB = 0.6435f;
    in.CM = 0.985f, in.CWP = 0.82f, in.margin = 0.0f, in.XAPP = 115.0f, in.Cstern = 10.0f, in.propType = 1;
    in.lcb = -1.48f, in.S = 9530.0f, in.D = 7.9f, in.AEA0 = 0.8f, in.PD = 0.997f, in.waterType = 1;
    in.V1 = 24.0f, in.dV = 1.0f, in.rho = 1025.0f, in.nu = 1.18831e-6f;
    // Ties the values typed in above to the input file: if its speed, density or viscosity line
    // changes, this fails before any result is compared. The hull's dimensions are not compared
    // with the file.
    ASSERT_NE(readFile(data + "kcs-IN").find("24.0 1.0 1025.0 1.18831E-06"), std::string::npos);
    // The table's first row is the one at V1 = 24 kn.
    const navcalc::dragwise::SpeedPoint p = navcalc::dragwise::power(navcalc::dragwise::completeInput(in)).table[0];
    EXPECT_NEAR(p.RT / 1000, 2281.0808, 1e-4);
    // The tolerance 5e-5 is half a unit in the fourth decimal, the precision to which the figures
    // here are given.
    EXPECT_NEAR(p.w, 0.3093, 5e-5);
    EXPECT_NEAR(p.t, 0.1954, 5e-5);
    EXPECT_NEAR(p.etaRR, 0.9959, 5e-5);
}

// The tables of the pictures: the load line, the open-water diagram from
// J = 0 to where KT reaches 0, and Burrill's points.
TEST(Command, CurvesFollowTheReport) {
    propdesign::Job job;
    std::string error, report;
    const std::string file = examples + "fast-craft.txt";
    ASSERT_TRUE(propdesign::readJob(file, readFile(file), job, error)) << error;
    // The last argument asks for the tables after the report.
    ASSERT_TRUE(propdesign::runJob(job, report, error, true)) << error;
    std::map<std::string, std::vector<std::vector<double>>> tables;
    std::string table;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        // A line starting with "# " opens a table, named by the text up to the colon: in "# load
        // line: ..." the colon stands at 11, so 9 characters are taken. Lines before the first
        // such heading belong to the report and are skipped, as the table name is still empty.
        if (line.rfind("# ", 0) == 0) {
            table = line.substr(2, line.find(':') - 2);
        } else if (!table.empty()) {
            std::istringstream words(line);
            std::vector<double> row;
            // Reading stops at the first word that is not a number.
            for (double v; words >> v;) row.push_back(v);
            tables[table].push_back(row);
        }
    }
    const navcalc::propdesign::Design d = navcalc::propdesign::optimum(job.in);
    const auto& load = tables["load line"];
    ASSERT_GT(load.size(), 30u);
    int meets = 0;
    for (const auto& row : load) {
        // The row was parsed as double, so it is narrowed to float before the exact comparison; a
        // decimal such as 1.4 differs between the two types.
        EXPECT_EQ(float(row[0]), d.D);  // the diameter is given
        // Column 5 is a flag, 1 where the point meets the limits and 0 where it does not. The
        // bounds below require both kinds on the load line, so a flag stuck at either value fails.
        meets += row[5] == 1.0;
        EXPECT_TRUE(row[5] == 0.0 || row[5] == 1.0);
    }
    EXPECT_GT(meets, 0);
    EXPECT_LT(meets, int(load.size()));
    const auto& ow = tables["open water"];
    // 41 rows with both ends counted make 40 steps in J.
    ASSERT_EQ(ow.size(), 41u);
    EXPECT_EQ(ow.front()[0], 0.0);
    // Column 1 is KT, which may come down close to 0 at the last row but not pass below it.
    EXPECT_GE(ow.back()[1], 0.0);
    EXPECT_LT(ow.back()[1], 0.02) << "the diagram ends where KT reaches 0";
    ASSERT_EQ(tables["burrill"].size(), 11u);
    EXPECT_EQ(float(tables["burrill"][0][0]), 0.05f);
    EXPECT_EQ(float(tables["burrill"][0][1]), 0.055f);
}

TEST(Command, AFaultyValueIsNamedWithItsLine) {
    ScratchDir dir;
    std::string bytes = readFile(data + "kcs.txt");
    // The replacement has the same length and sits in the same line, so only the number is spoilt.
    // A reader that stopped at the first bad character would accept it as 0.3; the whole word has
    // to be refused.
    bytes.replace(bytes.find("0.3093"), 6, "0.3x93");
    writeFile(dir / "bad.txt", bytes);
    const testsupport::Run run = runProgram({PROPDESIGN_EXE, "bad.txt"}, dir.path);
    // Status 2 stands for input that cannot be used, as against 1 for a valid input no propeller
    // satisfies.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("bad.txt line 6: \"0.3x93\" is not a number"), std::string::npos) << run.err;
}

TEST(Command, AMissingFileIsNamedWithTheSystemsReason) {
    ScratchDir dir;
    const testsupport::Run run = runProgram({PROPDESIGN_EXE, "none.txt"}, dir.path);
    EXPECT_EQ(run.status, 2);
    // The reason is the system's own wording for a missing file, so the expected text depends on
    // the platform and its locale.
    EXPECT_NE(run.err.find("none.txt: cannot open the file: No such file or directory"), std::string::npos) << run.err;
}

TEST(Command, NoPropellerIsExitStatusOne) {
    ScratchDir dir;
    std::string bytes = readFile(data + "kcs.txt");
    // The largest diameter drops from 7.9 to 3.0 m, still a valid value: the file reads without
    // error and it is the search that fails.
    bytes.replace(bytes.find("7.9 "), 4, "3.0 ");
    writeFile(dir / "small.txt", bytes);
    const testsupport::Run run = runProgram({PROPDESIGN_EXE, "small.txt"}, dir.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("no propeller of the series at 104 rpm with a diameter of at most 3 m"), std::string::npos)
        << run.err;
}

TEST(Command, UsageAndRefusedArguments) {
    ScratchDir dir;
    // Asking for help is a success, while giving no file is a usage error with status 2.
    EXPECT_EQ(runProgram({PROPDESIGN_EXE, "--help"}, dir.path).status, 0);
    const testsupport::Run none = runProgram({PROPDESIGN_EXE}, dir.path);
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("usage: propdesign [--curves] FILE"), std::string::npos);
    // "--curve" is one letter short of the real option "--curves".
    EXPECT_EQ(runProgram({PROPDESIGN_EXE, "--curve", "x.txt"}, dir.path).status, 2);
    EXPECT_EQ(dir.entryCount(), 0);
}

// The attainable speed: never beyond the curve's last point.
TEST(AttainableSpeed, APowerBeyondTheCurveIsAnError) {
    propdesign::Job job;
    std::string error;
    const std::string file = examples + "speed.txt";
    ASSERT_TRUE(propdesign::readJob(file, readFile(file), job, error)) << error;
    const navcalc::propdesign::SpeedResult s = navcalc::propdesign::attainableSpeed(job.in, job.curve, 40000.0f);
    // On an error the speed keeps its default of 0.
    EXPECT_EQ(s.V, 0.0f);
    EXPECT_NE(s.error.find("is above the"), std::string::npos) << s.error;
    EXPECT_NE(s.error.find("needed at the curve's last point, 16 kn: the curve gives no resistance beyond it"),
              std::string::npos)
        << s.error;
    // The other end of the range: 100 kW is less than the first point already needs.
    const navcalc::propdesign::SpeedResult low = navcalc::propdesign::attainableSpeed(job.in, job.curve, 100.0f);
    EXPECT_NE(low.error.find("below the"), std::string::npos) << low.error;
}

TEST(AttainableSpeed, MatchesThePowerOfTheOptimumAtThatSpeed) {
    propdesign::Job job;
    std::string error;
    const std::string file = examples + "speed.txt";
    ASSERT_TRUE(propdesign::readJob(file, readFile(file), job, error)) << error;
    // The three powers lie within the curve's range, so each has to be reached and not refused.
    for (float P : {8000.0f, 10000.0f, 14000.0f}) {
        const navcalc::propdesign::SpeedResult s = navcalc::propdesign::attainableSpeed(job.in, job.curve, P);
        ASSERT_EQ(s.error, "") << P;
        // At 8000 kW this allows 0.8 kW, ten times tighter than the 0.001 P the search itself
        // accepts.
        EXPECT_NEAR(s.design.PDel, P, 1e-4 * P);
        // The resistance is the curve's, linear between its points.
        size_t i = 1;
        while (job.curve.V[i] < s.V) ++i;
        const double R = job.curve.R[i - 1] + (s.V - job.curve.V[i - 1]) * (job.curve.R[i] - job.curve.R[i - 1]) /
                                                  (job.curve.V[i] - job.curve.V[i - 1]);
        EXPECT_NEAR(s.R, R, 1e-3);
        navcalc::propdesign::DesignInput at = job.in;
        at.V = s.V, at.R = s.R;
        // Exact equality is right here: the speed and resistance returned are the ones the search
        // passed to its last accepted design, so a fresh design from them repeats the same
        // calculation.
        EXPECT_EQ(navcalc::propdesign::optimum(at).PDel, s.design.PDel);
    }
}

TEST(AttainableSpeed, BeyondThePropellersOfTheLimitsIsAnError) {
    propdesign::Job job;
    std::string error;
    const std::string file = examples + "speed.txt";
    ASSERT_TRUE(propdesign::readJob(file, readFile(file), job, error)) << error;
    job.in.D = 6.0f;  // no propeller of 6 m gives the thrust of 16 kn at 90 rpm
    const navcalc::propdesign::SpeedResult s = navcalc::propdesign::attainableSpeed(job.in, job.curve, 20000.0f);
    // The expected text stops at 13.81, leaving the further digits of the speed free.
    EXPECT_NE(s.error.find("P = 20000 kW: the propellers of the limits need no more than 14988.2 kW, at 13.81"),
              std::string::npos)
        << s.error;
    EXPECT_NE(s.error.find("beyond it no propeller of the series at 90 rpm with a diameter of at most 6 m"),
              std::string::npos)
        << s.error;
    // 14000 kW is below the 14988.2 kW where the propellers end, so the same small diameter still
    // gives a speed.
    EXPECT_EQ(navcalc::propdesign::attainableSpeed(job.in, job.curve, 14000.0f).error, "");
}

// The C++ interface refuses what the file's reader cannot give it.
TEST(AttainableSpeed, RefusesACurveOfOnePointAndAGivenThrust) {
    propdesign::Job job;
    std::string error;
    const std::string file = examples + "speed.txt";
    ASSERT_TRUE(propdesign::readJob(file, readFile(file), job, error)) << error;
    // The speeds come first in the braces, then the resistances.
    navcalc::propdesign::Curve one{{12.0f}, {780.0f}};
    EXPECT_EQ(navcalc::propdesign::attainableSpeed(job.in, one, 10000.0f).error, "the curve has 1 points: 2 to 100");
    navcalc::propdesign::DesignInput thrust = job.in;
    // The job has the rate given, so it is the thrust alone that causes this refusal.
    thrust.T = 1000.0f;
    EXPECT_EQ(navcalc::propdesign::attainableSpeed(thrust, job.curve, 10000.0f).error,
              "the attainable speed takes the rate of revolution given and the thrust from the curve");
    navcalc::propdesign::Curve uneven{{12.0f, 13.0f}, {780.0f}};
    EXPECT_EQ(navcalc::propdesign::attainableSpeed(job.in, uneven, 10000.0f).error,
              "the curve has not as many resistances as speeds");
}

// One faulty ending of a speed file and a part of the message it must give.
struct BadCurve {
    const char* name;
    const char* curve;  // the lines after line 19
    const char* error;
};

// Messages starting with "design.txt" come from the reader, which refuses a short file or a wrong
// point count. Those starting with "curve point" come from the check of the curve itself, once the
// file has been read.
const BadCurve badCurves[] = {
    {"no_power", "", "design.txt: file ends"},
    {"one_point", "10000.0\n1\n12.0 780.0\n", "design.txt line 21: 1 curve points: 2 to 100"},
    {"short", "10000.0\n3\n12.0 780.0\n13.0 900.0\n", "design.txt: file ends"},
    {"not_ascending", "10000.0\n2\n12.0 780.0\n11.0 900.0\n",
     "curve point 2: V = 11 kn is not above the point before it"},
    {"no_resistance", "10000.0\n2\n12.0 780.0\n13.0 0.0\n", "curve point 2: R = 0 kN is not above 0"},
};

class CurveErrors : public ::testing::TestWithParam<BadCurve> {};
// gtest finds this by the type's namespace and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const BadCurve& c, std::ostream* os) { *os << c.name; }

// Whichever stage refuses the curve, the message ends up in the one error string, and no report
// may have been written.
TEST_P(CurveErrors, NameThePoint) {
    std::string bytes = readFile(examples + "speed.txt");
    // The file is cut where its power of 10000.0 begins, so each case supplies the power line, the
    // point count and the points. An empty case therefore ends the file before the power.
    bytes = bytes.substr(0, bytes.find("10000.0")) + GetParam().curve;
    propdesign::Job job;
    std::string error, report;
    if (propdesign::readJob("design.txt", bytes, job, error)) propdesign::runJob(job, report, error);
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_EQ(report, "");
}

INSTANTIATE_TEST_SUITE_P(Curves, CurveErrors, ::testing::ValuesIn(badCurves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
