#include "tools/sweep/propdesign_calculation.h"

#include <cmath>
#include <cstdio>

#include "common/single.h"
#include "navcalc/propdesign.h"

namespace sweep {

namespace {

using navcalc::propdesign::Criterion;
using navcalc::propdesign::Design;
using navcalc::propdesign::DesignInput;
using navcalc::propdesign::Given;

const std::vector<FlatValue> inputs = {{"V", Kind::Float, "knots"},
                                       {"R", Kind::Float, "kN"},
                                       {"T", Kind::Float, "kN"},
                                       {"t", Kind::Float},
                                       {"w", Kind::Float},
                                       {"etaR", Kind::Float},
                                       {"Zp", Kind::Float},
                                       {"rho", Kind::Float, "kg/m3"},
                                       {"series", Kind::Integer, "code"},
                                       {"Z", Kind::Float},
                                       {"AE", Kind::Float},
                                       {"given", Kind::Integer, "code"},
                                       {"N", Kind::Float, "rpm"},
                                       {"D", Kind::Float, "m"},
                                       {"criterion", Kind::Integer, "code"},
                                       {"h", Kind::Float, "m"},
                                       {"pv", Kind::Float, "Pa"},
                                       {"cD", Kind::Float},
                                       {"tc", Kind::Float}};

const std::vector<Column> columns = {
    {"Dopt", "m"}, {"Nopt", "rpm"},   {"PD", "-"},    {"AEopt", "-"}, {"Zopt", "-"},    {"J", "-"},
    {"KT", "-"},   {"KQ", "-"},       {"eta0", "-"},  {"etaD", "-"},  {"PDel", "kW"},   {"thrust", "kN"},
    {"Va", "m/s"}, {"AEKeller", "-"}, {"sigma", "-"}, {"tauc", "-"},  {"tauLine", "-"}, {"margin", "-"},
    {"dCD", "-"},  {"KTs", "-"},      {"KQs", "-"},   {"eta0s", "-"}, {"PDels", "kW"},  {"outside", "-"}};

int oneRow(const Options&) { return 1; }

Outcome run(const double* values, const Options&, float* out) {
    std::string error;
    size_t next = 0;
    auto real = [&]() {
        const double v = values[next];
        const float f = common::single(v);
        if (error.empty() && std::isfinite(v) && std::isinf(f)) {
            char text[64];
            std::snprintf(text, sizeof text, "%.9g", v);
            error = inputs[next].name + ": " + text + " is out of range";
        }
        ++next;
        return f;
    };
    auto code = [&]() {
        int c = 0;
        if (error.empty() && !integerCode(inputs[next], values[next], c, error)) c = 0;
        ++next;
        return c;
    };
    DesignInput in;
    in.V = real(), in.R = real(), in.T = real(), in.t = real(), in.w = real(), in.etaR = real();
    in.Zp = real(), in.rho = real(), in.series = code(), in.Z = real(), in.AE = real();
    in.given = Given(code());
    in.N = real(), in.D = real();
    in.criterion = Criterion(code());
    in.h = real(), in.pv = real(), in.cD = real(), in.tc = real();
    if (!error.empty()) return {error, "", true};
    const Design d = navcalc::propdesign::optimum(in);
    if (!d.error.empty()) return {d.error, ""};
    const float row[] = {d.D,   d.N,        d.PD,    d.AE,    d.Z,       d.J,
                         d.KT,  d.KQ,       d.eta0,  d.etaD,  d.PDel,    d.thrust,
                         d.Va,  d.AEKeller, d.sigma, d.tauc,  d.tauLine, d.margin,
                         d.dCD, d.KTs,      d.KQs,   d.eta0s, d.PDels,   d.verdict == "inside" ? 0.0f : 1.0f};
    static_assert(sizeof row / sizeof row[0] == 24);
    std::copy(std::begin(row), std::end(row), out);
    return {"", d.verdict == "inside" ? "" : "outside: " + d.reason};
}

}  // namespace

Calculation propdesignCalculation() {
    return {"propdesign",
            nullptr,
            inputs,
            columns,
            oneRow,
            run,
            "the optimum propeller of a series for a ship's thrust, with its cavitation margin "
            "(navcalc/propdesign.h)",
            true};
}

}  // namespace sweep
