#include "navcalc/propeller.h"

#include "common/console.h"
#include "seacalc/propel/task1.h"
#include "seacalc/propel/task2.h"
#include "seacalc/propel/task3.h"

namespace navcalc::propeller {

// Each task starts from working records as the library has them before its
// first call: a set selected, an optimum found only by this call.

Task1Result task1(const Task1Input& in, const openwater::SeriesTable& series) {
    Task1Input input = in;
    seacalc::ActiveSet active{};
    seacalc::OptimumPoint optimum{};
    return seacalc::computeTask1(input, series, active, optimum);
}

namespace {

// A row of "RES2.tsk" in its column order.
Task2Row task2Row(const float (&c)[seacalc::task2Columns]) {
    return {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12], c[13]};
}

// A row of the table of "RES3.tsk": J, KT, KQ, s, t, KTe, KQe, JV, then
// JV, N, V, T, P at each of the five rates of revolution.
Task3Row task3Row(const float (&c)[seacalc::task3Values]) {
    Task3Row row{c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], {}};
    for (int g = 0; g < 5; ++g) {
        const float* at = c + 8 + 5 * g;
        row.atN[g] = {at[0], at[1], at[2], at[3], at[4]};
    }
    return row;
}

}  // namespace

Task2Result task2(const Task2Input& in, const openwater::SeriesTable& series) {
    Task2Result result;
    result.input = in;
    seacalc::ActiveSet active{};
    seacalc::OptimumPoint optimum{};
    float rows[seacalc::task2Iterations][seacalc::task2Columns];
    if (!seacalc::computeTask2(result.input, series, active, optimum, rows)) result.status = TaskStatus::Refused;
    for (int i = 0; i < seacalc::task2Iterations; ++i) result.rows[i] = task2Row(rows[i]);
    return result;
}

Task3Result task3(const Task3Input& in, const openwater::SeriesTable& series) {
    Task3Result result;
    seacalc::ActiveSet active{};
    float table[seacalc::task3Rows][seacalc::task3Values];
    common::ConsoleScript console;
    if (!seacalc::computeTask3(in, series, active, table, console)) {
        result.status = TaskStatus::Refused;
        // The console line without its carriage-control blank.
        result.notice = console.steps.empty() ? std::string() : console.steps.front().text.substr(1);
    }
    for (int i = 0; i < seacalc::task3Rows; ++i) result.rows[i] = task3Row(table[i]);
    return result;
}

}  // namespace navcalc::propeller
