/*
 * Runs the three propeller design tasks and attaches a verdict and the names of any results that
 * are not finite. Each task computes with fresh working records, then has the caller's input
 * judged, then lists its result values by name and place. The verdict replaces the whole check, so
 * the listing must follow it or its error would be lost.
 */
#include "navcalc/propeller.h"

#include "common/console.h"
#include "navcalc_check.h"
#include "seacalc/propel/task1.h"
#include "seacalc/propel/task2.h"
#include "seacalc/propel/task3.h"

namespace navcalc::propeller {

namespace {

// Rows are counted from one in messages: index 0 is "row 1".
std::string rowLabel(int row) { return "row " + std::to_string(row + 1); }

void noteNotFinite(const Task1Result& r, Check& check) {
    // Every value goes into the list, finite or not; detail::noteNotFinite picks out the bad ones.
    std::vector<common::NamedResult> named;
    for (int i = 0; i < 5; ++i) {
        const Task1Row& x = r.rows[i];
        for (const auto& [name, value] : {std::pair{"D", x.D}, {"C", x.C}, {"J", x.J}, {"N", x.N}, {"PD", x.PD},
                                          {"eta0", x.eta0}, {"etaD", x.etaD}, {"P", x.P}, {"Pd", x.Pd},
                                          {"Pd90", x.Pd90}})
            named.push_back({name, rowLabel(i), value});
    }
    detail::noteNotFinite(check, named);
}

void noteNotFinite(const Task2Result& r, Check& check) {
    std::vector<common::NamedResult> named;
    for (int i = 0; i < 5; ++i) {
        const Task2Row& x = r.rows[i];
        for (const auto& [name, value] :
             {std::pair{"V", x.V}, {"Va", x.Va}, {"R", x.R}, {"PE", x.PE}, {"T", x.T}, {"C", x.C}, {"Jopt", x.Jopt},
              {"J", x.J}, {"D", x.D}, {"KT", x.KT}, {"eta0", x.eta0}, {"PD", x.PD}, {"etaD", x.etaD}, {"P", x.P}})
            named.push_back({name, rowLabel(i), value});
    }
    detail::noteNotFinite(check, named);
}

void noteNotFinite(const Task3Result& r, Check& check) {
    std::vector<common::NamedResult> named;
    for (int i = 0; i < 5; ++i) {
        const Task3Row& x = r.rows[i];
        // The advance ratio is the label here, shared by the row's own values and by those of its
        // points in atN.
        const std::string where = "J " + detail::printedValue(x.J);
        for (const auto& [name, value] : {std::pair{"KT", x.KT}, {"KQ", x.KQ}, {"slip", x.s}, {"t", x.t},
                                          {"KTe", x.KTe}, {"KQe", x.KQe}, {"JV", x.JV}})
            named.push_back({name, where, value});
        for (const Task3Point& p : x.atN)
            for (const auto& [name, value] :
                 {std::pair{"JV", p.JV}, {"N", p.N}, {"V", p.V}, {"T", p.T}, {"P", p.P}})
                named.push_back({name, where, value});
    }
    detail::noteNotFinite(check, named);
}

}  // namespace

// Each task starts from the working records the library has before its
// first call; nothing the call selects or finds is kept.

Task1Result task1(const Task1Input& in, const openwater::SeriesTable& series) {
    // The calculation gets a copy it may change; the check below still reads the caller's values.
    Task1Input input = in;
    seacalc::ActiveSet active{};
    seacalc::OptimumPoint optimum{};
    Task1Result result = seacalc::computeTask1(input, series, active, optimum);
    result.check = detail::taskVerdict(in, false);
    noteNotFinite(result, result.check);
    return result;
}

// The result is handed to the check only when series is the very object builtinSeries returns,
// since addresses are compared. An equal copy of that table makes the check compute the iterations
// itself.
Task2Result task2(const Task2Input& in, const openwater::SeriesTable& series) {
    Task2Input input = in;
    seacalc::ActiveSet active{};
    seacalc::OptimumPoint optimum{};
    Task2Result result = seacalc::computeTask2(input, series, active, optimum);
    // The check reads the iterations of task 2 on the built-in table.
    result.check = detail::taskVerdict(in, false, &series == &openwater::builtinSeries() ? &result : nullptr);
    noteNotFinite(result, result.check);
    return result;
}

Task3Result task3(const Task3Input& in, const openwater::SeriesTable& series) {
    seacalc::ActiveSet active{};
    common::ConsoleScript console;
    // What the task would show on a console is collected in the script, and only the first step
    // becomes the notice.
    Task3Result result = seacalc::computeTask3(in, series, active, console);
    // The console line without its carriage-control blank.
    if (!console.steps.empty()) result.notice = console.steps.front().text.substr(1);
    result.check = detail::taskVerdict(in, false);
    noteNotFinite(result, result.check);
    return result;
}

}  // namespace navcalc::propeller
