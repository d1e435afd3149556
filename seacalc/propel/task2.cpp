/*
 * Searches for the ship speed at which a propeller of near-optimum diameter, turning at a given
 * rate, absorbs a given power. computeTask2 reads the resistance at a trial speed, picks the
 * propeller with SSJOPT and SERCHD, compares the power it needs with P* and lets correctedSpeed
 * propose the next speed. Each trial fills one row of the Task2Result, which writeTask2 prints and
 * task2Extrapolation checks against the speeds of the resistance curve. The ActiveSet must be
 * selected before the first trial.
 */
#include "seacalc/propel/task2.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/applicability.h"
#include "common/exchange.h"
#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"
#include "seacalc/exfact/sfinex.h"

namespace seacalc {

using common::f32;
using common::pow;
using common::single;

namespace {

constexpr common::exchange::Table res2Table = common::exchange::table("RES2.tsk");

// The next speed of the search: the cube-root correction for the power
// mismatch, limited to a factor between 0.66667 and 1.3333.
float correctedSpeed(f32 Pstar, f32 P, f32 V) {
    // Power grows roughly with the cube of speed, hence the cube root. For P* = 1000, P = 8000 and
    // V = 12 it proposes 6 kn, and the lower limit raises that to about 8 kn.
    const float Vn = single(pow(Pstar / P, 0.333333f) * V);
    if (Vn / V <= 1.0) {
        const float low = single(0.66667f * V);
        return Vn >= low ? Vn : low;
    }
    if (Vn / V > 1.0) {
        const float high = single(1.3333f * V);
        return Vn <= high ? Vn : high;
    }
    return V.stored();  // a NaN ratio leaves the speed as it is
}

}  // namespace

std::string task2Refusal(const Task2Input& in) {
    char text[200];
    if (in.Pstar >= task2PowerLimit) {
        std::snprintf(text, sizeof text, "P* = %s kW is %g or more: task 2 covers powers below that",
                      common::groupedThousands(in.Pstar).c_str(), task2PowerLimit);
        return text;
    }
    if (in.s > 10.0f || seriesNumber(in.s) == 0) {
        std::snprintf(text, sizeof text, "series %g %s: tasks 1 and 2 take the sets 1 to 10", in.s,
                      in.s > 10.0f ? "is above 10" : "selects no set");
        return text;
    }
    return {};
}

void writeTask2(const Task2Result& result, common::TextOut& res2) {
    // All five rows are printed, so trials that did not run, and a refused task, come out as lines
    // of zeros.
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

    const f32 etaDFactor = propulsiveFactor(in.t, in.a, in.w, in.b);
    const f32 c = in.c, d = in.d, Zp = in.Zp;
    // PE below is for the whole ship, so Zp in this divisor brings P down to one propeller.
    const f32 cdZp = c * d * Zp;
    f32 V = in.V0;

    selectSeries(in.s, active, in.Z, in.AE, table);
    result.input = in;

    const f32 N = in.N, w = in.w, t = in.t, rho = in.rho, k = in.k, Pstar = in.Pstar;
    const f32 n = N / common::units::secondsPerMinute;

    for (Task2Row& row : result.rows) {
        // The resistances are passed before the speeds. V may have left the range of the curve,
        // where the result is a straight-line extrapolation.
        const f32 R = SFINEX1(5, in.Rc, in.Vc, V.stored());
        const f32 Va = (1.0 - w) * common::units::knot * V;
        const f32 PE = V * R * common::units::knot;
        const f32 T = R / ((1.0 - t) * Zp);
        // With D = Va / (n J), KT = T / (rho n^2 D^4) becomes (J / C)^4 for this C, which is why
        // SSJOPT gets p = 4. T is in kN here, hence the 1000.
        const f32 C = Va / std::sqrt(n) * std::pow(rho / (1000.0 * T), 0.25);
        row.V = V.stored(); row.Va = Va.stored(); row.R = R.stored(); row.PE = PE.stored();
        row.T = T.stored(); row.C = C.stored();

        // No optimum at this speed: the row keeps V to C only.
        if (SSJOPT(active.set, 4, C.stored(), in.Z, in.AE, optimum) == 1) break;
        const f32 Jopt = optimum.J;
        // k moves the propeller off its optimum advance ratio: k = 1.05 turns an optimum diameter
        // of 4.2 m into 4 m. The optimum's pitch and efficiency no longer hold there, so KT is
        // formed anew from D, SERCHD finds the pitch that gives it, and eta0 follows from the KQ
        // at that pitch.
        const f32 J = k * Jopt;
        const f32 D = Va / (n * J);
        const double D4 = D * D * D * D;
        const f32 KT = 1000.0 * T / (n * n * rho * D4);
        float PD;
        // The values from Jopt on are stored after this test, so a failed pitch search also leaves
        // a row with V to C alone, though optimum has already changed.
        if (SERCHD(active.set, J.stored(), KT.stored(), in.Z, in.AE, PD) == 1) break;
        const f32 KQ = FK2(active.set, PD, J.stored(), in.Z, in.AE);
        const f32 eta0 = openWaterEfficiency(KT, KQ, J);
        const f32 etaD = etaDFactor * eta0;
        const f32 P = PE / (cdZp * etaD);
        row.Jopt = Jopt.stored(); row.J = J.stored(); row.D = D.stored(); row.KT = KT.stored();
        row.eta0 = eta0.stored(); row.PD = PD; row.etaD = etaD.stored(); row.P = P.stored();

        // The mismatch is in percent of P*: with P* = 1000, P = 1008 ends the search at 0.8, while
        // P = 1331 gives 33.1 and lowers the speed by about 9 %. The fifth row is the last even if
        // it misses the 1 % limit.
        const f32 e = std::fabs(P - Pstar) / Pstar * 100.0;
        if (e <= 1.0f) break;
        V = correctedSpeed(Pstar, P, V);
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
    // The limits are taken over all the curve speeds, so this check does not depend on their
    // order.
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
        std::snprintf(text, sizeof text, " (V = %.3f kn)", Vmin);
    else
        std::snprintf(text, sizeof text, " (V from %.3f to %.3f kn)", Vmin, Vmax);
    where += text;
    std::snprintf(text, sizeof text,
                  " outside the resistance curve, %.3f to %.3f kn: R is extrapolated in a straight line", lo, hi);
    return where + text;
}

}  // namespace seacalc
