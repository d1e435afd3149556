// Every stored quantity of the propeller tasks and of the open-water model,
// bit for bit, against the single-precision recomputation
// (tests/reference/hcpropel.py writes tests/data/tasks/<case>.bits and
// tests/data/openwater.bits): every float of the five rows of each task file
// of tests/data/tasks, the search's optimum at the C of each row that has one,
// and KT, KQ, eta0 and the extrapolated KT at the points of
// openwater-points.txt. A rounding point left out anywhere changes at least
// one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "seacalc/propel/openwater.h"
#include "seacalc/propel/readers.h"
#include "seacalc/propel/search.h"
#include "seacalc/propel/task1.h"
#include "seacalc/propel/task2.h"
#include "seacalc/propel/task3.h"
#include "tests/support/bits.h"
#include "tests/support/files.h"

namespace seacalc {
namespace {

namespace fs = std::filesystem;
using testsupport::floatBits;
using testsupport::StoredBits;

// Read while the test cases are being registered: taskCases lists this directory, and a missing
// one throws before any test runs.
const fs::path tasks = fs::path(SEACALC_TESTDATA) / "tasks";

// Names as the bits files spell them, mapped to members, so one lookup serves whichever row a line
// asks for. The map's size also sets the expected count of lines: 10 names over 5 rows make 50, so
// a new entry needs its five lines in each t1_ bits file.
const std::map<std::string, float Task1Row::*> task1Fields = {
    {"D", &Task1Row::D},       {"C", &Task1Row::C},   {"J", &Task1Row::J},   {"N", &Task1Row::N},
    {"PD", &Task1Row::PD},     {"eta0", &Task1Row::eta0}, {"etaD", &Task1Row::etaD}, {"P", &Task1Row::P},
    {"Pd", &Task1Row::Pd},     {"Pd90", &Task1Row::Pd90}};

// 14 names, so 70 row lines in each t2_ bits file.
const std::map<std::string, float Task2Row::*> task2Fields = {
    {"V", &Task2Row::V},       {"Va", &Task2Row::Va},     {"R", &Task2Row::R},       {"PE", &Task2Row::PE},
    {"T", &Task2Row::T},       {"C", &Task2Row::C},       {"Jopt", &Task2Row::Jopt}, {"J", &Task2Row::J},
    {"D", &Task2Row::D},       {"KT", &Task2Row::KT},     {"eta0", &Task2Row::eta0}, {"PD", &Task2Row::PD},
    {"etaD", &Task2Row::etaD}, {"P", &Task2Row::P}};

const std::map<std::string, float Task3Row::*> task3Fields = {
    {"J", &Task3Row::J},     {"KT", &Task3Row::KT},   {"KQ", &Task3Row::KQ}, {"s", &Task3Row::s},
    {"t", &Task3Row::t},     {"KTe", &Task3Row::KTe}, {"KQe", &Task3Row::KQe}, {"JV", &Task3Row::JV}};

// These stand behind a prefix with the point's number, as in atN2.V. With the 8 plain fields a row
// has 8 + 5 * 5 = 33 values, a t3_ file 165.
const std::map<std::string, float Task3Point::*> task3PointFields = {
    {"JV", &Task3Point::JV}, {"N", &Task3Point::N}, {"V", &Task3Point::V}, {"T", &Task3Point::T},
    {"P", &Task3Point::P}};

// The prefix keeps the optimum's J, KT, PD and eta0 apart from the row's own fields of the same
// names.
const std::map<std::string, float OptimumPoint::*> optimumFields = {
    {"opt.J", &OptimumPoint::J}, {"opt.KT", &OptimumPoint::KT}, {"opt.PD", &OptimumPoint::PD},
    {"opt.eta0", &OptimumPoint::eta0}};

// The task file as the library reads it.
template <class Input, class Reader>
Input readTask(const std::string& name, Reader reader) {
    TaskFile file;
    // The reader gets the bytes from memory under one fixed file name; both flags say that the
    // file was found and could be read.
    file.present = file.readable = true;
    file.bytes = testsupport::readFile(tasks / (name + ".tsk"));
    Input in{};
    common::ConsoleScript console;
    // EXPECT, since ASSERT cannot be used in a function that returns a value: after a refused read
    // the test goes on with whatever the reader left in the input.
    EXPECT_EQ(reader(fileName12("TMP.tsk"), file, in, console), 0) << name;
    return in;
}

// The field of one row that a line of the bits file names, or of the search's
// optimum at the row's C (p the exponent of the task's load line).
template <class Row>
float rowValue(const std::map<std::string, float Row::*>& fields, const Row& row, const StoredBits& b,
               const SeriesSet& set, int32_t p, float Z, float AE) {
    if (optimumFields.count(b.name)) {
        OptimumPoint optimum{};
        // The search runs again from the stored C, so set must still be the one the task's
        // computation selected.
        EXPECT_EQ(SSJOPT(set, p, row.C, Z, AE, optimum), 0) << "row " << b.index;
        return optimum.*optimumFields.at(b.name);
    }
    EXPECT_EQ(fields.count(b.name), 1u) << b.name;
    // at() would throw on an unknown name; the failure is already reported above, and 0 lets the
    // remaining lines be checked.
    return fields.count(b.name) ? row.*fields.at(b.name) : 0.0f;
}

float task3Value(const Task3Row& row, const std::string& name) {
    // For atN2.V the digit is at 3, the dot at 4 and the field name from 5 on; the size test
    // ensures that a name follows the dot. Other shapes fall through to the plain fields.
    if (name.rfind("atN", 0) == 0 && name.size() > 5 && name[4] == '.') {
        const int g = name[3] - '0';
        EXPECT_TRUE(g >= 0 && g < 5 && task3PointFields.count(name.substr(5))) << name;
        // The expectation above does not return, so the same condition must also guard the array
        // index and the lookup.
        if (g >= 0 && g < 5 && task3PointFields.count(name.substr(5)))
            return row.atN[g].*task3PointFields.at(name.substr(5));
        return 0.0f;
    }
    EXPECT_EQ(task3Fields.count(name), 1u) << name;
    return task3Fields.count(name) ? row.*task3Fields.at(name) : 0.0f;
}

// The cases: every task file with its bits.
std::vector<std::string> taskCases() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(tasks))
        if (e.path().extension() == ".bits") names.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting keeps the order of the tests the same everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

class TaskRecordBits : public ::testing::TestWithParam<std::string> {};

TEST_P(TaskRecordBits, EveryStoredQuantityMatchesTheRecomputation) {
    const std::string& name = GetParam();
    const std::vector<StoredBits> expected = testsupport::readStoredBits(tasks / (name + ".bits"));
    ActiveSet active;
    OptimumPoint optimum{};
    common::ConsoleScript console;
    int rowFields = 0;
    auto check = [&](const StoredBits& b, float value) {
        // Comparing bits is stricter than comparing floats: 0 and -0 differ, and a NaN equals
        // itself.
        EXPECT_EQ(floatBits(value), b.bits) << b.name << " at row " << b.index << ": " << value;
    };
    // Checked for the whole file first, because the branches below index rows without a test of
    // their own.
    for (const StoredBits& b : expected) ASSERT_TRUE(b.index >= 0 && b.index < 5) << b.name;
    if (name.rfind("t1_", 0) == 0) {
        Task1Input in = readTask<Task1Input>(name, PWNT1);
        const Task1Result r = computeTask1(in, seriesTable, active, optimum);
        for (const StoredBits& b : expected) {
            // Task 1's load line is KT = (J / C)^2, task 2's has the exponent 4. active.set is
            // valid here only because computeTask1 has run.
            check(b, rowValue(task1Fields, r.rows[b.index], b, active.set, 2, r.input.Z, r.input.AE));
            // Adds 0 for an opt. line, since only some rows have an optimum and their number is
            // not fixed.
            rowFields += task1Fields.count(b.name);
        }
        EXPECT_EQ(rowFields, int(5 * task1Fields.size()));
    } else if (name.rfind("t2_", 0) == 0) {
        Task2Input in = readTask<Task2Input>(name, PWNT2);
        const Task2Result r = computeTask2(in, seriesTable, active, optimum);
        for (const StoredBits& b : expected) {
            check(b, rowValue(task2Fields, r.rows[b.index], b, active.set, 4, r.input.Z, r.input.AE));
            rowFields += task2Fields.count(b.name);
        }
        EXPECT_EQ(rowFields, int(5 * task2Fields.size()));
    } else {
        ASSERT_EQ(name.rfind("t3_", 0), 0u) << name;
        const Task3Input in = readTask<Task3Input>(name, PWNT3);
        const Task3Result r = computeTask3(in, seriesTable, active, console);
        for (const StoredBits& b : expected) check(b, task3Value(r.rows[b.index], b.name));
        // Task 3 has no optimum lines, so the total can be exact.
        EXPECT_EQ(expected.size(), 5 * (task3Fields.size() + 5 * task3PointFields.size()));
    }
}

// The file stems become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(TaskFiles, TaskRecordBits, ::testing::ValuesIn(taskCases()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

struct Point {
    int32_t series;
    float J, PD, AE, Z;
};

std::vector<Point> openWaterPoints() {
    std::ifstream in(fs::path(SEACALC_TESTDATA) / "openwater-points.txt");
    std::vector<Point> points;
    for (std::string line; std::getline(in, line);) {
        // Skipped lines take no number: the index in openwater.bits counts the points kept, from
        // 0.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Point p;
        if (fields >> p.series >> p.J >> p.PD >> p.AE >> p.Z) points.push_back(p);
    }
    return points;
}

TEST(OpenWaterBits, KTKQAndEta0MatchTheRecomputation) {
    const std::vector<Point> points = openWaterPoints();
    // An unopened points file gives an empty list; without this floor, empty bits would then pass
    // as 0 == 0.
    ASSERT_GE(points.size(), 10u);
    int compared = 0;
    for (const StoredBits& b : testsupport::readStoredBits(fs::path(SEACALC_TESTDATA) / "openwater.bits")) {
        ASSERT_TRUE(b.index >= 0 && b.index < int(points.size())) << b.name << " " << b.index;
        const Point& p = points[b.index];
        ActiveSet active;
        ASSERT_TRUE(BSM4(p.series, active));
        // ORDER has to follow BSM4 before the set is evaluated.
        ORDER(active);
        const float KT = FK1(active.set, p.PD, p.J, p.Z, p.AE);
        const float KQ = FK2(active.set, p.PD, p.J, p.Z, p.AE);
        const std::map<std::string, float> values = {{"KT", KT},
                                                     {"KQ", KQ},
                                                     {"eta0", openWaterEfficiency(KT, KQ, p.J)},
                                                     {"KText", EXTFK1(active.set, p.PD, p.J, p.Z, p.AE)}};
        ASSERT_EQ(values.count(b.name), 1u) << b.name;
        EXPECT_EQ(floatBits(values.at(b.name)), b.bits)
            << b.name << " of set " << p.series << " at J " << p.J << ", P/D " << p.PD << ": " << values.at(b.name);
        ++compared;
    }
    // Four values a point: 10 points need 40 lines.
    EXPECT_EQ(compared, int(4 * points.size()));
}

}  // namespace
}  // namespace seacalc
