#include "seacalc/propel/task2.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/applicability.h"
#include "common/exchange.h"
#include "common/single.h"
#include "common/units.h"
#include "seacalc/exfact/sfinex.h"

namespace seacalc {

using common::single;

namespace {

constexpr common::exchange::Table res2Table = common::exchange::table("RES2.tsk");

// The next speed of the search: the cube-root correction for the power
// mismatch, limited to a factor between 0.66667 and 1.3333.
float correctedSpeed(float Pstar, float P, float V) {
    const float Vn = single(std::pow(double(Pstar) / P, double(0.333333f)) * V);
    if (double(Vn) / V <= 1.0) {
        const float low = single(double(0.66667f) * V);
        return Vn >= low ? Vn : low;
    }
    if (double(Vn) / V > 1.0) {
        const float high = single(double(1.3333f) * V);
        return Vn <= high ? Vn : high;
    }
    return V;  // a NaN ratio leaves the speed as it is
}

}  // namespace

std::string task2Refusal(const Task2Input& in) {
    char text[200];
    if (in.Pstar >= task2PowerLimit) {
        std::snprintf(text, sizeof text, "P* = %s kW is %g or more: task 2 covers powers below that",
                      common::groupedThousands(in.Pstar).c_str(), double(task2PowerLimit));
        return text;
    }
    if (in.s > 10.0f || seriesNumber(in.s) == 0) {
        std::snprintf(text, sizeof text, "series %g %s: tasks 1 and 2 take the sets 1 to 10", double(in.s),
                      in.s > 10.0f ? "is above 10" : "selects no set");
        return text;
    }
    return {};
}

void writeTask2(const Task2Result& result, common::TextOut& res2) {
    for (const Task2Row& r : result.rows) {
        common::exchange::writeRow(res2, res2Table,
                                   {r.V, r.Va, r.R, r.PE, r.T, r.C, r.Jopt, r.J, r.D, r.KT, r.eta0, r.PD, r.etaD, r.P});
    }
}

Task2Result computeTask2(Task2Input& in, const SeriesTable& table, ActiveSet& active, OptimumPoint& optimum) {
    Task2Result result;

    // Refused: power of 5000 kW or more, series above 10 (or no series).
    if (!task2Refusal(in).empty()) {
        result.input = in;
        result.status = TaskStatus::Refused;
        return result;
    }

    const float etaDFactor = propulsiveFactor(in.t, in.a, in.w, in.b);
    const float cdZp = single(double(in.c) * in.d * in.Zp);
    float V = in.V0;

    selectSeries(in.s, active, in.Z, in.AE, table);
    result.input = in;

    const float n = single(in.N / common::units::secondsPerMinute);

    for (Task2Row& row : result.rows) {
        const float R = SFINEX1(5, in.Rc, in.Vc, V);
        const float Va = single((1.0 - in.w) * double(common::units::knot) * V);
        const float PE = single(double(V) * R * double(common::units::knot));
        const float T = single(R / ((1.0 - in.t) * in.Zp));
        const float C = single(Va / std::sqrt(double(n)) * std::pow(in.rho / (1000.0 * T), 0.25));
        row.V = V; row.Va = Va; row.R = R; row.PE = PE; row.T = T; row.C = C;

        // No optimum at this speed: the row keeps V to C only.
        if (SSJOPT(active.set, 4, C, in.Z, in.AE, optimum) == 1) break;
        const float Jopt = optimum.J;
        const float J = single(double(in.k) * Jopt);
        const float D = single(Va / (double(n) * J));
        const double D4 = double(D) * D * D * D;
        const float KT = single(1000.0 * T / (double(n) * n * in.rho * D4));
        float PD;
        if (SERCHD(active.set, J, KT, in.Z, in.AE, PD) == 1) break;
        const float KQ = FK2(active.set, PD, J, in.Z, in.AE);
        const float eta0 = openWaterEfficiency(KT, KQ, J);
        const float etaD = single(double(etaDFactor) * eta0);
        const float P = single(PE / (double(cdZp) * etaD));
        row.Jopt = Jopt; row.J = J; row.D = D; row.KT = KT;
        row.eta0 = eta0; row.PD = PD; row.etaD = etaD; row.P = P;

        const float e = single(std::fabs(double(P) - in.Pstar) / in.Pstar * 100.0);
        if (e <= 1.0f) break;
        V = correctedSpeed(in.Pstar, P, V);
    }
    return result;
}

int32_t RWNT02(Task2Input& in, ActiveSet& active, OptimumPoint& optimum, common::TextOut& res2,
               Task2Result* rows) {
    res2 = common::TextOut{};
    const Task2Result result = computeTask2(in, seriesTable, active, optimum);
    writeTask2(result, res2);
    if (rows) *rows = result;
    return 0;
}

std::string task2Extrapolation(const Task2Result& result) {
    const Task2Input& in = result.input;
    float lo = in.Vc[0], hi = in.Vc[0];
    for (float v : in.Vc) {
        lo = std::fmin(lo, v);
        hi = std::fmax(hi, v);
    }
    std::vector<int> lines;
    float Vmin = 0, Vmax = 0;
    for (int i = 0; i < task2Iterations; ++i) {
        const float V = result.rows[i].V;
        // Rows after the last iteration hold zeros: no speed was read there.
        if (V == 0 || (V >= lo && V <= hi)) continue;
        if (lines.empty()) Vmin = Vmax = V;
        Vmin = std::fmin(Vmin, V);
        Vmax = std::fmax(Vmax, V);
        lines.push_back(i + 1);
    }
    if (lines.empty()) return {};
    std::string where = "RES2.tsk line";
    if (lines.size() > 1) where += "s";
    for (size_t i = 0; i < lines.size(); ++i)
        where += (i == 0 ? " " : i + 1 == lines.size() ? " and " : ", ") + std::to_string(lines[i]);
    char text[320];
    if (lines.size() == 1)
        std::snprintf(text, sizeof text, " (V = %.3f kn)", double(Vmin));
    else
        std::snprintf(text, sizeof text, " (V from %.3f to %.3f kn)", double(Vmin), double(Vmax));
    where += text;
    std::snprintf(text, sizeof text,
                  " outside the resistance curve, %.3f to %.3f kn: R is extrapolated in a straight line", double(lo),
                  double(hi));
    return where + text;
}

}  // namespace seacalc
