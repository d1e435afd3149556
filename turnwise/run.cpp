/*
 * Carries the bytes of INM through to the finished report: the input is read and checked, the
 * chosen groups are computed, "OUT" is formatted, and then the printed values are judged. The
 * stages share one ManoeuvringRun, whose Done flags tell the report and the finiteness check which
 * groups to include. Input that is not physical gives warnings but does not stop the run.
 */
#include "turnwise/run.h"

#include "common/applicability.h"
#include "turnwise/check.h"
#include "turnwise/phase.h"

namespace turnwise {

namespace {

// Every quantity "OUT" prints of the groups computed, by its symbol.
std::string notFiniteInReport(const ManoeuvringRun& run) {
    const ManoeuvringInput& in = run.in;
    // These belong to the first page, which is printed in every run, so they need no flag. The
    // groups below are added only when computed, so that a value absent from "OUT" cannot fail the
    // run.
    std::vector<common::NamedResult> r = {
        {"Mean Draft", "", in.T}, {"volume", "", in.nabla}, {"V", "", in.V}, {"TE'", "", in.TEp}};
    auto add = [&r](std::initializer_list<std::pair<const char*, float>> values) {
        for (const auto& [name, value] : values) r.push_back({name, "", value});
    };
    if (run.criteriaDone) {
        const LinearDerivatives& d = run.derivatives;
        const NomotoConstants& n = run.nomoto;
        const StabilityMeasures& s = run.stability;
        add({{"m'", d.mp},        {"I'z", d.Izp},     {"Y'v", d.Yv},       {"Y'vdot", d.Yvdot},
                         {"N'v", d.Nv},       {"N'vdot", d.Nvdot}, {"Y'r", d.Yr},       {"Y'rdot", d.Yrdot},
                         {"N'r", d.Nr},       {"N'rdot", d.Nrdot}, {"Y'delta", d.Ydelta}, {"N'delta", d.Ndelta},
                         {"T1'", n.T1},       {"T2'", n.T2},      {"T3'", n.T3},       {"T4'", n.T4},
                         {"T'", n.T},         {"K'", n.K},        {"K'v", n.Kv},       {"C", s.C},
                         {"1/T'", s.invT},    {"1/K'", s.invK},   {"P", s.P},          {"phase margin", s.PM}});
    }
    if (run.turningDone) {
        const TurningPrediction& t = run.turning;
        add({{"steady turning diameter", t.STD}, {"tactical diameter", t.TD}, {"advance", t.ADV},
                        {"transfer", t.TR}, {"speed in the turn", t.VT}});
    }
    if (run.stateDone) {
        const StateCoefficients& c = run.state;
        add({{"a22", c.a22}, {"a23", c.a23}, {"a32", c.a32}, {"a33", c.a33}, {"b2", c.b2}, {"b3", c.b3},
                      {"g21", c.g21}, {"g22", c.g22}, {"g31", c.g31}, {"g32", c.g32}});
    }
    return common::notFinite(r);
}

// What made the results not finite: the first value that is not physical,
// or the state-variable option chosen without the criteria it is formed of.
std::string cause(const ManoeuvringRun& run, const std::vector<std::string>& warnings) {
    // The order matters: a bad input value is the likelier root of the trouble, so it is named
    // before the missing criteria option is considered.
    if (!warnings.empty()) return "  First value of INM that is not physical: " + warnings.front();
    if (run.stateDone && !run.criteriaDone)
        return "  The state-variable option without the criteria option: its derivatives are all 0";
    return "  Every value of INM is physical; see turnwise --check";
}

}  // namespace

// Each option counts as chosen only when it equals 1. Within the criteria group every step reads
// results of earlier ones, so the order must stay.
void runSelectedOptions(ManoeuvringRun& run, common::ConsoleScript& console) {
    const ManoeuvringInput& in = run.in;
    if (in.criteriaOption == 1) {
        run.criteriaDone = true;
        computeDeepWaterDerivatives(in, run.derivatives);
        // Changes the derivatives in place, so it must come before the Nomoto constants are formed
        // from them. An H/T of 1000 or more counts as deep water: 1.5 is corrected, 1000 is not.
        if (in.HT < 1000.0f) applyShallowWaterCorrections(in, run.derivatives);
        computeNomotoConstants(in, run.derivatives, run.nomoto);
        computeStabilityMeasures(in, run.derivatives, run.nomoto, run.stability);
        computePhaseMargin(in.TEp, run.nomoto, run.stability, console);
    }
    if (in.turningOption == 1) {
        run.turningDone = true;
        predictTurningCircle(in, run.turning);
    }
    if (in.stateOption == 1) {
        run.stateDone = true;
        // Reads the derivatives left by the criteria group, which is why that group runs first.
        computeStateMatrices(in, run.derivatives, run.state);
    }
}

TurnwiseResult runTurnwise(std::string_view inmBytes) {
    TurnwiseResult result;
    ManoeuvringRun run;
    if (!readManoeuvringInput(inmBytes, run.in, result.error)) return result;
    result.warnings = common::notPhysical(physicalValues(run.in));
    runSelectedOptions(run, result.console);
    std::vector<std::string> overflowed;
    result.outBytes = writeManoeuvringReport(run, result.console, &overflowed);
    result.notFinite = notFiniteInReport(run);
    for (const std::string& o : overflowed) result.overflowed += (result.overflowed.empty() ? "" : "; ") + o;
    // Either fault alone is enough. The success line then gives way to three or four lines: the
    // headline, one line for each kind of fault found, and the cause.
    if (!result.notFinite.empty() || !result.overflowed.empty()) {
        std::vector<std::string> lines = {"           Calculation Failed: OUT holds values that are not numbers    "};
        if (!result.notFinite.empty()) lines.push_back("  Not finite: " + result.notFinite);
        if (!result.overflowed.empty())
            lines.push_back("  Too wide for its field, printed as asterisks: " + result.overflowed);
        lines.push_back(cause(run, result.warnings));
        result.console.replaceLine("Calculation Completed Successfully!", lines);
    }
    // Says that the input was read and "OUT" was made; callers must still look at notFinite and
    // overflowed.
    result.ok = true;
    return result;
}

}  // namespace turnwise
