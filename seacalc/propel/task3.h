// Task 3 (RWNT03): the characteristics of a given propeller over five
// advance ratios around the design one and five rates of revolution around
// the nominal one. "RES3.tsk": the 5 x 33 table, three lines per row, then
// speed, thrust and negated power regrouped by rate of revolution: 20 lines.
#pragma once

#include "common/console.h"
#include "common/textout.h"
#include "seacalc/propel/openwater.h"
#include "seacalc/propel/readers.h"

namespace seacalc {

constexpr int task3Values = 33;  // J, KT, KQ, s, t, KTe, KQe, JV, then 5 x (JV, N, V, T, P)
constexpr int task3Rows = 5;

// RWNT03: the table of the task's propeller with the set its series selects
// into active (the task's own AE and Z are used). res3 holds the complete
// file. A series number that selects no set writes the 20 lines as zeros
// and says so on the console.
void RWNT03(const Task3Input& in, ActiveSet& active, common::TextOut& res3, common::ConsoleScript& console);

// The table of RWNT03 on the series table given, and the file it makes.
using navcalc::propeller::Task3Point;
using navcalc::propeller::Task3Result;
using navcalc::propeller::Task3Row;
using navcalc::propeller::TaskStatus;
Task3Result computeTask3(const Task3Input& in, const SeriesTable& series, ActiveSet& active,
                         common::ConsoleScript& console);
void writeTask3(const Task3Result& result, common::TextOut& res3);

}  // namespace seacalc
