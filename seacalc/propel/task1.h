// Task 1 (RWNT01): for the thrust needed at one ship speed, the optimum
// propellers of five stepped diameters: "RES1.tsk" (nine columns) and
// "vint1.dat" (five columns), one line per diameter.
#pragma once

#include <cstdint>
#include <string>

#include "common/exchange.h"
#include "common/textout.h"
#include "seacalc/propel/openwater.h"
#include "seacalc/propel/readers.h"
#include "seacalc/propel/search.h"

namespace seacalc {

// The two result files as the task writes them, in memory.
struct Task1Files {
    common::TextOut res1;
    common::TextOut vint1;
    bool vint1Written = false;  // a refused task leaves "vint1.dat" alone
};

// One result row: D, C, J, N, P/D, eta0, etaD, P, P/d.
constexpr int task1Columns = common::exchange::table("RES1.tsk").count;

// The diameters of task 1, from D1 down by dD, each rounded where it is
// stored: D1 + dD, then dD less five times.
constexpr int task1Diameters = 5;
void stepDiameters(const Task1Input& in, float (&D)[task1Diameters]);

// RWNT01: the optimum propellers of the five diameters D1, D1 - dD, ... for
// the thrust of the task's speed and resistance, with the set the task's
// series selects into active (its fixed AE and Z replace the task's, in the
// record) and the last optimum left in optimum.
// 0: both files complete. 1: the optimisation failed at one diameter; the
// files hold the rows of the diameters before it and are to be completed
// with a line of zeros each (task1ZeroLines).
int32_t RWNT01(Task1Input& in, ActiveSet& active, OptimumPoint& optimum, Task1Files& files);

// Why task 1 refuses its input, or empty: a series number above 10 or of no
// set, or an effective power v R (v = 0.5144 V in m/s) of 2500 kW or more.
// A refused task writes five rows of zeros.
constexpr double task1PowerLimit = 2500.0;  // kW
std::string task1Refusal(const Task1Input& in);

// The rows of RWNT01 on the series table given, and the files they make
// (without the lines of zeros after an optimisation failure).
using navcalc::propeller::Task1Result;
using navcalc::propeller::Task1Row;
using navcalc::propeller::TaskStatus;
Task1Result computeTask1(Task1Input& in, const SeriesTable& table, ActiveSet& active, OptimumPoint& optimum);
void writeTask1(const Task1Result& result, Task1Files& files);

// The line of zeros of each file after an optimisation failure.
void task1ZeroLines(Task1Files& files);

}  // namespace seacalc
