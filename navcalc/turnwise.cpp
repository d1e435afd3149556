/*
 * Runs one manoeuvring prediction and hands back the run, its console output as warnings, and a
 * verdict. The input is completed on a copy, the selected options then work on that copy inside
 * the run, and the verdict is formed last, so that computed values can still be noted in it.
 */
#include "navcalc/turnwise.h"

#include "navcalc_check.h"
#include "turnwise/input.h"
#include "turnwise/run.h"

namespace navcalc::turnwise {

namespace {

// The results of a run that are not finite numbers, by the names of the
// sweep's columns; the groups left out are 0.
std::vector<common::NamedResult> namedResults(const ManoeuvringRun& r) {
    const LinearDerivatives& d = r.derivatives;
    const NomotoConstants& n = r.nomoto;
    const StabilityMeasures& s = r.stability;
    const TurningPrediction& t = r.turning;
    const StateCoefficients& x = r.state;
    // The values are listed without any test here; noteNotFinite receives the whole list. TEp is
    // taken from the run's input, not from a result group.
    return {{"mp", "", d.mp},     {"Izp", "", d.Izp},   {"Yv", "", d.Yv},         {"Yvdot", "", d.Yvdot},
            {"Nv", "", d.Nv},     {"Nvdot", "", d.Nvdot}, {"Yr", "", d.Yr},       {"Yrdot", "", d.Yrdot},
            {"Nr", "", d.Nr},     {"Nrdot", "", d.Nrdot}, {"Ydelta", "", d.Ydelta}, {"Ndelta", "", d.Ndelta},
            {"T1", "", n.T1},     {"T2", "", n.T2},     {"T3", "", n.T3},         {"T4", "", n.T4},
            {"Tp", "", n.T},      {"Kp", "", n.K},      {"Kvp", "", n.Kv},        {"TEp", "", r.in.TEp},
            {"invT", "", s.invT}, {"invK", "", s.invK}, {"P", "", s.P},           {"C", "", s.C},
            {"PM", "", s.PM},     {"STD", "", t.STD},   {"TD", "", t.TD},         {"ADV", "", t.ADV},
            {"TR", "", t.TR},     {"VT", "", t.VT},     {"a22", "", x.a22},       {"a23", "", x.a23},
            {"a32", "", x.a32},   {"a33", "", x.a33},   {"b2", "", x.b2},         {"b3", "", x.b3},
            {"g21", "", x.g21},   {"g22", "", x.g22},   {"g31", "", x.g31},       {"g32", "", x.g32}};
}

}  // namespace

ManoeuvringInput completeInput(const ManoeuvringInput& values) {
    ManoeuvringInput in = values;
    ::turnwise::completeManoeuvringInput(in);
    return in;
}

ManoeuvringResult manoeuvring(const ManoeuvringInput& values) {
    ManoeuvringResult result;
    result.run.in = completeInput(values);
    // An empty console text stays an empty warning, because substr(1) on an empty string would
    // throw std::out_of_range.
    common::ConsoleScript console;
    ::turnwise::runSelectedOptions(result.run, console);
    // The carriage-control blank that begins each console line is not shown.
    for (const common::ConsoleScript::Step& step : console.steps)
        result.warnings.push_back(step.text.empty() ? step.text : step.text.substr(1));
    // The verdict is formed from the values as passed in, not from the completed copy in
    // result.run.in.
    result.check = detail::manoeuvringVerdict(values, false);
    // Has to follow the assignment above, which would otherwise overwrite whatever is noted in
    // check.
    detail::noteNotFinite(result.check, namedResults(result.run));
    return result;
}

}  // namespace navcalc::turnwise
