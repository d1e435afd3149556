// Task 2 (RWNT02): for a given power and rate of revolution, the attainable
// ship speed with a propeller of optimum diameter, found by at most five
// corrections of the speed on the ship's resistance curve. "RES2.tsk": one
// line of 14 values per iteration, completed to five lines with zeros.
#pragma once

#include <cstdint>
#include <string>

#include "common/exchange.h"
#include "common/textout.h"
#include "seacalc/propel/openwater.h"
#include "seacalc/propel/readers.h"
#include "seacalc/propel/search.h"

namespace seacalc {

// One row: V, Va, R, PE, T, C, Jopt, J, D, KT, eta0, P/D, etaD, P.
constexpr int task2Columns = common::exchange::table("RES2.tsk").count;
constexpr int task2Iterations = 5;

// RWNT02: the attainable speed for the task's power and rate of revolution
// on its resistance curve, with the set the task's series selects into
// active (its fixed AE and Z replace the task's, in the record) and the last
// optimum left in optimum. Always 0; res2 holds the complete file.
int32_t RWNT02(Task2Input& in, ActiveSet& active, OptimumPoint& optimum, common::TextOut& res2,
               navcalc::propeller::Task2Result* rows = nullptr);

// Why task 2 refuses its input, or empty: a power P* of 5000 kW or more, or
// a series number above 10 or of no set. A refused task writes five lines of
// zeros.
constexpr float task2PowerLimit = 5000.0f;  // kW
std::string task2Refusal(const Task2Input& in);

// The rows of RWNT02 on the series table given, and the file they make.
using navcalc::propeller::Task2Result;
using navcalc::propeller::Task2Row;
using navcalc::propeller::TaskStatus;
Task2Result computeTask2(Task2Input& in, const SeriesTable& table, ActiveSet& active, OptimumPoint& optimum);
void writeTask2(const Task2Result& result, common::TextOut& res2);

// The rows whose speed lies outside the resistance curve, where its
// interpolation continues in a straight line through the two end points:
// "RES2.tsk lines 2 and 3 (V from 16.000 to 18.079 kn) outside the
// resistance curve, 9.000 to 14.300 kn: R is extrapolated in a straight
// line", or empty.
std::string task2Extrapolation(const Task2Result& result);

}  // namespace seacalc
