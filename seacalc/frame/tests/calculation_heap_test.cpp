// The calculation of each export, from its input record to its result
// record, allocates no memory (tests/support/allocations.h counts).
#include <gtest/gtest.h>

#include <string>

#include "seacalc/exfact/extfactor_record.h"
#include "seacalc/exfact/increments.h"
#include "seacalc/propel/drivers.h"
#include "seacalc/propel/task1.h"
#include "seacalc/propel/task2.h"
#include "seacalc/propel/task3.h"
#include "seacalc/resist/hcresist.h"
#include "seacalc/resist/hull_record.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"

namespace {

using namespace seacalc;

std::string example(const std::string& name) { return testsupport::readFile(std::string(SEACALC_EXAMPLES) + "/" + name); }

using testsupport::allocationsOf;

// Checks the counter itself, since a counter that never counted would let the zero expectations
// below pass. A hundred characters exceed the string's internal buffer, so exactly one allocation
// is due.
TEST(CalculationHeap, CountingSeesAnAllocation) {
    EXPECT_EQ(allocationsOf([] { std::string s(100, 'x'); }), 1);
}

// The task files are read outside the counted lambdas, so reading may allocate. The reads are
// asserted because the calculations depend on the records they fill. All three calculations are
// handed the same activeSet, and the first two the same optimum.
TEST(CalculationHeap, PropellerTasksAllocateNothing) {
    PropellerRecords records;
    common::ConsoleScript console;
    TaskFile file;
    file.present = file.readable = true;
    file.bytes = example("TMP1.tsk");
    ASSERT_EQ(PWNT1(fileName12(task1FileName), file, records.task1, console), 0);
    file.bytes = example("TMP2.tsk");
    ASSERT_EQ(PWNT2(fileName12(task2FileName), file, records.task2, console), 0);
    file.bytes = example("TMP3.tsk");
    ASSERT_EQ(PWNT3(fileName12(task3FileName), file, records.task3, console), 0);
    Task1Result r1;
    Task2Result r2;
    Task3Result r3;
    EXPECT_EQ(allocationsOf([&] { r1 = computeTask1(records.task1, seriesTable, records.activeSet, records.optimum); }), 0);
    EXPECT_EQ(r1.status, TaskStatus::Completed);
    EXPECT_EQ(allocationsOf([&] { r2 = computeTask2(records.task2, seriesTable, records.activeSet, records.optimum); }), 0);
    EXPECT_EQ(allocationsOf([&] { r3 = computeTask3(records.task3, seriesTable, records.activeSet, console); }), 0);
}

TEST(CalculationHeap, ExternalFactorAllocatesNothing) {
    ExtFactorRecord record;
    std::string error;
    ASSERT_TRUE(readExtFactorRecord(example("TMPke.txt"), record, error)) << error;
    float K = 0;
    EXPECT_EQ(allocationsOf([&] { K = CEXRES(record, 14.6f, 0.0028f); }), 0);
    // Shows that a factor was really computed: the initial 0 fails here, and so would NaN.
    EXPECT_GT(K, 1.0f);
}

TEST(CalculationHeap, ResistanceAllocatesNothing) {
    // Both branches of the echo: a hull with a transom (CV and w shown) and one without.
    HullRecord read;
    std::string error;
    ASSERT_TRUE(readHullRecord("TMP.txt", example("TMP.txt"), read, error)) << error;
    // The second pass forces At to 0, so one example file serves both branches.
    for (const float At : {read.At, 0.0f}) {
        // A fresh copy for each pass, made outside the count, keeps the record as read unchanged.
        HullRecord hull = read;
        hull.At = At;
        DesignSpeeds speeds;
        EXPECT_EQ(allocationsOf([&] { resistanceSpeeds(hull, 15.0, speeds); }), 0) << At;
        // Asserted, not just expected, because the checks below index the first and last entries.
        ASSERT_EQ(speeds.count, resistSpeedCount);
        EXPECT_EQ(speeds.echo[0].transom, At > 0);
        // Requires different values at the two ends, so a calculation that left the points equal
        // would fail even though it allocated nothing.
        EXPECT_GT(speeds.points[resistSpeedCount - 1].BR, speeds.points[0].BR);
    }
}

}  // namespace
