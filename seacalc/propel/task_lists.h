// The task files of hcpropel, "TMP1.tsk" to "TMP3.tsk": one value a line.
// The one list of each file's values (common/input_list.h); docs/files.md
// describes each. Z and AE/A0 of tasks 1 and 2 are held to their rules only
// for the B-series (series 1): the other sets of those tasks bring their own.
#pragma once

#include "common/input_list.h"
#include "navcalc/propeller.h"
#include "seacalc/propel/openwater.h"

namespace seacalc {

using navcalc::propeller::Task1Input;
using navcalc::propeller::Task2Input;
using navcalc::propeller::Task3Input;

// Describes the three task files as compile-time tables that tie each line number to a member of
// the task's input struct, its units and the rule its value must meet. A table feeds an InputList,
// which adds the file name, the number of entries and the taskLine function that words a position
// in the file. bSeries is the condition that switches the blade count and area ratio rules on for
// tasks 1 and 2. Static assertions compare each table with its struct, so the two have to be
// changed together.
template <class Task>
bool bSeries(const Task& in) {
    return seriesNumber(in.s) == 1;
}

template <int task>
std::string taskLine(const char* symbol, int line, int) {
    return std::string(symbol) + " (TMP" + std::to_string(task) + ".tsk line " + std::to_string(line) + ")";
}

// Supplies the struct name for the rows below and is undefined after them, so it does not leak
// into files that include this header. In the rows, dD is held to Finite and not to Positive,
// since stepDiameters also works with a zero or negative step. The series s takes Any, because
// task1Refusal judges it later and words the reason.
#define TASK1_VALUE(...) INPUT_VALUE(Task1Input, __VA_ARGS__)
// line, kind, member, name, unit, symbol, unit shown, rule
inline constexpr common::InputValue<Task1Input> task1Values[] = {
    TASK1_VALUE(1, Float, V, "V", "knots", "V", "kn", Positive),
    TASK1_VALUE(2, Float, R, "R", "kN", "R", "kN", Positive),
    TASK1_VALUE(3, Float, Zp, "Zp", "-", "Zp", "", PropellerCount),
    TASK1_VALUE(4, Float, D1, "D1", "m", "D1", "m", Positive),
    TASK1_VALUE(5, Float, dD, "dD", "m", "dD", "m", Finite),
    TASK1_VALUE(6, Float, rho, "rho", "kg/m3", "rho", "kg/m3", WaterDensity),
    TASK1_VALUE(7, Float, w, "w", "-", "w", "", FlowFraction),
    TASK1_VALUE(8, Float, t, "t", "-", "t", "", FlowFraction),
    TASK1_VALUE(9, Float, a, "a", "-", "a", "", Positive),
    TASK1_VALUE(10, Float, b, "b", "-", "b", "", Positive),
    TASK1_VALUE(11, Float, c, "c", "-", "c", "", Positive),
    TASK1_VALUE(12, Float, d, "d", "-", "d", "", Positive),
    TASK1_VALUE(13, Float, s, "s", "-", "s", "", Any),
    INPUT_IF(Task1Input, 14, Float, Z, "Z", "-", "Z", "", BladeCount, bSeries<Task1Input>),
    INPUT_IF(Task1Input, 15, Float, AE, "AE", "-", "AE/A0", "", BladeAreaRatio, bSeries<Task1Input>),
};
#undef TASK1_VALUE
static_assert(common::readsFit(task1Values), "a read of at most common::maxValuesPerRead values");
// A member added to Task1Input without a row here, or placed in another order, stops the build.
static_assert(common::coversInOrder(task1Values, sizeof(Task1Input)),
              "every member of Task1Input, in the order of the file, once");
// The count comes from the array itself, so a new row needs no second edit here.
inline constexpr common::InputList<Task1Input> task1List{"TMP1.tsk", task1Values, int(std::size(task1Values)),
                                                         taskLine<1>};

#define TASK2_VALUE(...) INPUT_VALUE(Task2Input, __VA_ARGS__)
inline constexpr common::InputValue<Task2Input> task2Values[] = {
    TASK2_VALUE(1, Float, Pstar, "Pstar", "kW", "P*", "kW", Positive),
    TASK2_VALUE(2, Float, N, "N", "rpm", "N", "rpm", Positive),
    TASK2_VALUE(3, Float, Zp, "Zp", "-", "Zp", "", PropellerCount),
    TASK2_VALUE(4, Float, rho, "rho", "kg/m3", "rho", "kg/m3", WaterDensity),
    TASK2_VALUE(5, Float, w, "w", "-", "w", "", FlowFraction),
    TASK2_VALUE(6, Float, t, "t", "-", "t", "", FlowFraction),
    TASK2_VALUE(7, Float, a, "a", "-", "a", "", Positive),
    TASK2_VALUE(8, Float, b, "b", "-", "b", "", Positive),
    TASK2_VALUE(9, Float, c, "c", "-", "c", "", Positive),
    TASK2_VALUE(10, Float, d, "d", "-", "d", "", Positive),
    TASK2_VALUE(11, Float, s, "s", "-", "s", "", Any),
    INPUT_IF(Task2Input, 12, Float, Z, "Z", "-", "Z", "", BladeCount, bSeries<Task2Input>),
    INPUT_IF(Task2Input, 13, Float, AE, "AE", "-", "AE/A0", "", BladeAreaRatio, bSeries<Task2Input>),
    TASK2_VALUE(14, Float, k, "k", "-", "k", "", Positive),
    TASK2_VALUE(15, Float, V0, "V0", "knots", "V0", "kn", Positive),
    INPUT_LIST(Task2Input, 16, Vc, "Vc", "knots", "curve speed", "kn", Positive),
    INPUT_LIST(Task2Input, 21, Rc, "Rc", "kN", "curve resistance", "kN", Positive),
};
#undef TASK2_VALUE
static_assert(common::readsFit(task2Values), "a read of at most common::maxValuesPerRead values");
// Both lists count in full here, so the size of the arrays in Task2Input matters as well as the
// order of its members.
static_assert(common::coversInOrder(task2Values, sizeof(Task2Input)),
              "every member of Task2Input, in the order of the file, once");
inline constexpr common::InputList<Task2Input> task2List{"TMP2.tsk", task2Values, int(std::size(task2Values)),
                                                         taskLine<2>};

#define TASK3_VALUE(...) INPUT_VALUE(Task3Input, __VA_ARGS__)
inline constexpr common::InputValue<Task3Input> task3Values[] = {
    TASK3_VALUE(1, Float, D, "D", "m", "D", "m", Positive),
    TASK3_VALUE(2, Float, AE, "AE", "-", "AE/A0", "", BladeAreaRatio),
    TASK3_VALUE(3, Float, PD, "PD", "-", "P/D", "", Positive),
    TASK3_VALUE(4, Float, J0, "J0", "-", "J0", "", Positive),
    TASK3_VALUE(5, Float, Z, "Z", "-", "Z", "", BladeCount),
    TASK3_VALUE(6, Float, s, "s", "-", "s", "", Any),
    TASK3_VALUE(7, Float, mT, "mT", "-", "thrust multiplier", "", Positive),
    TASK3_VALUE(8, Float, N0, "N0", "rpm", "N0", "rpm", Positive),
    TASK3_VALUE(9, Float, w, "w", "-", "w", "", FlowFraction),
    TASK3_VALUE(10, Float, t0, "t0", "-", "t0", "", FlowFraction),
    TASK3_VALUE(11, Float, unusedLine11, "line11", "unused", "line11", "", Any),
    TASK3_VALUE(12, Float, mQ, "mQ", "-", "torque multiplier", "", Positive),
    TASK3_VALUE(13, Float, c, "c", "-", "c", "", Positive),
    TASK3_VALUE(14, Float, d, "d", "-", "d", "", Positive),
    TASK3_VALUE(15, Float, rho, "rho", "kg/m3", "rho", "kg/m3", WaterDensity),
};
#undef TASK3_VALUE
static_assert(common::readsFit(task3Values), "a read of at most common::maxValuesPerRead values");
static_assert(common::coversInOrder(task3Values, sizeof(Task3Input)),
              "every member of Task3Input, in the order of the file, once");
inline constexpr common::InputList<Task3Input> task3List{"TMP3.tsk", task3Values, int(std::size(task3Values)),
                                                         taskLine<3>};

}  // namespace seacalc
