#include "navcalc/propeller.h"

#include "common/console.h"
#include "seacalc/propel/task1.h"
#include "seacalc/propel/task2.h"
#include "seacalc/propel/task3.h"

namespace navcalc::propeller {

// Each task starts from the working records the library has before its
// first call; nothing the call selects or finds is kept.

Task1Result task1(const Task1Input& in, const openwater::SeriesTable& series) {
    Task1Input input = in;
    seacalc::ActiveSet active{};
    seacalc::OptimumPoint optimum{};
    return seacalc::computeTask1(input, series, active, optimum);
}

Task2Result task2(const Task2Input& in, const openwater::SeriesTable& series) {
    Task2Input input = in;
    seacalc::ActiveSet active{};
    seacalc::OptimumPoint optimum{};
    return seacalc::computeTask2(input, series, active, optimum);
}

Task3Result task3(const Task3Input& in, const openwater::SeriesTable& series) {
    seacalc::ActiveSet active{};
    common::ConsoleScript console;
    Task3Result result = seacalc::computeTask3(in, series, active, console);
    // The console line without its carriage-control blank.
    if (!console.steps.empty()) result.notice = console.steps.front().text.substr(1);
    return result;
}

}  // namespace navcalc::propeller
