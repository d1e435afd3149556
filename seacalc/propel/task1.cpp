/*
 * Finds, for one ship speed and resistance, the propeller of best efficiency at five stepped
 * diameters and lays the results out as two text files. RWNT01 runs computeTask1 and hands its
 * Task1Result to writeTask1, which does no arithmetic of its own. selectSeries has to fill the
 * ActiveSet before the SSJOPT searches read it. A failed search ends the loop early with the
 * finished rows kept, and the caller then closes both files with task1ZeroLines.
 */
#include "seacalc/propel/task1.h"

#include <cmath>
#include <cstdio>

#include "common/applicability.h"

#include "common/exchange.h"
#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"

namespace seacalc {

using common::f32;
using common::single;

namespace {

constexpr common::exchange::Table res1 = common::exchange::table("RES1.tsk");
constexpr common::exchange::Table vint1 = common::exchange::table("vint1.dat");

void zeroRes1Line(common::TextOut& out) {
    const double zeros[task1Columns] = {};
    common::exchange::writeRow(out, res1, zeros, task1Columns);
}

}  // namespace

void task1ZeroLines(Task1Files& files) {
    const double zeros[vint1.count] = {};
    common::exchange::writeRow(files.vint1, vint1, zeros, vint1.count);
    zeroRes1Line(files.res1);
}

std::string task1Refusal(const Task1Input& in) {
    const f32 V = in.V, R = in.R;
    const f32 v = common::units::knotTask1 * V;
    char text[200];
    if (in.s > 10.0f || seriesNumber(in.s) == 0) {
        std::snprintf(text, sizeof text, "series %g %s: tasks 1 and 2 take the sets 1 to 10", in.s,
                      in.s > 10.0f ? "is above 10" : "selects no set");
        return text;
    }
    // Metres per second times kN gives kW. At 10 kn, or 5.144 m/s, R = 480 kN makes 2469 kW and
    // passes, while 490 kN makes 2521 kW and is refused.
    const double PE = v * R;
    if (PE >= task1PowerLimit) {
        std::snprintf(text, sizeof text, "v·R = %s kW is %g or more: task 1 covers propellers below that",
                      common::groupedThousands(PE).c_str(), task1PowerLimit);
        return text;
    }
    return {};
}

void stepDiameters(const Task1Input& in, float (&D)[task1Diameters]) {
    const f32 dD = in.dD;
    // Starting one step too high lets the loop subtract before it stores: D1 = 5 and dD = 0.25
    // start at 5.25 and give 5, 4.75, 4.5, 4.25 and 4. A negative dD makes the diameters grow.
    f32 Di = in.D1 + dD;
    for (float& d : D) {
        Di = Di - dD;
        d = Di.stored();
    }
}

Task1Result computeTask1(Task1Input& in, const SeriesTable& table, ActiveSet& active, OptimumPoint& optimum) {
    Task1Result result;
    const f32 V = in.V, R = in.R, Zp = in.Zp, w = in.w, t = in.t, c = in.c;
    const f32 v = common::units::knotTask1 * V;

    // Refused: series above 10 (or no series at all), or v*R of 2500 or more.
    if (!task1Refusal(in).empty()) {
        result.input = in;
        result.status = TaskStatus::Refused;
        return result;
    }

    const f32 Va = (1.0 - w) * v;
    // R is in kN, so the factor 1000 gives the thrust of one propeller in newtons, to match rho in
    // kg/m3.
    const f32 T = 1000.0 * R / ((1.0 - t) * Zp);
    const f32 etaDFactor = propulsiveFactor(in.t, in.a, in.w, in.b);
    const f32 PEc = v * R / (Zp * c);  // per propeller, over c

    // This may replace in.Z and in.AE by the set's own values, so it comes before the copy into
    // the result and before the searches that use them.
    selectSeries(in.s, active, in.Z, in.AE, table);
    result.input = in;

    const f32 rho = in.rho, d = in.d;
    // Putting n = Va / (J D) into KT = T / (rho n^2 D^4) gives KT = (J / C)^2 with C = D Va
    // sqrt(rho / T). Y is the part of C that is the same for the five diameters.
    const f32 Y = std::sqrt(rho / T) * Va;

    float diameters[task1Diameters];
    stepDiameters(in, diameters);
    result.status = TaskStatus::OptimisationFailed;  // until every diameter has its optimum
    for (int i = 0; i < task1Diameters; ++i) {
        Task1Row& row = result.rows[i];
        const f32 D = diameters[i];
        // A diameter of zero or less has no propeller: the search fails there.
        if (!(D > 0.0f)) return result;
        const f32 C = Y * D;
        // On failure this row stays uncounted, and optimum still holds the result of the diameter
        // before.
        if (SSJOPT(active.set, 2, C.stored(), in.Z, in.AE, optimum) == 1) return result;
        row.D = D.stored();
        row.C = C.stored();
        row.J = optimum.J;
        // From J = Va / (n D), per minute: Va = 5 m/s, D = 4 m and J = 0.5 give 2.5 revolutions a
        // second, or 150 rpm.
        row.N = single(Va / (D * row.J) * common::units::secondsPerMinute);
        row.PD = optimum.PD;
        row.eta0 = optimum.eta0;
        row.etaD = single(etaDFactor * optimum.eta0);
        row.P = single(PEc / row.etaD);
        row.Pd = single(row.P / d);
        const f32 Pd = row.Pd;
        row.Pd90 = single(0.9f * Pd);  // 0.9 (P/d)
        ++result.rowCount;
    }
    result.status = TaskStatus::Completed;
    return result;
}

void writeTask1(const Task1Result& result, Task1Files& files) {
    files = Task1Files{};
    if (result.status == TaskStatus::Refused) {
        for (int i = 0; i < 5; ++i) zeroRes1Line(files.res1);
        return;
    }
    files.vint1Written = true;
    for (int i = 0; i < result.rowCount; ++i) {
        const Task1Row& r = result.rows[i];
        common::exchange::writeRow(files.vint1, vint1, {r.D, r.N, r.P, r.Pd, r.Pd90});
        common::exchange::writeRow(files.res1, res1, {r.D, r.C, r.J, r.N, r.PD, r.eta0, r.etaD, r.P, r.Pd});
    }
}

int32_t RWNT01(Task1Input& in, ActiveSet& active, OptimumPoint& optimum, Task1Files& files) {
    const Task1Result result = computeTask1(in, seriesTable, active, optimum);
    writeTask1(result, files);
    // A refused task returns 0 as well, because its five rows of zeros already complete RES1.tsk.
    return result.status == TaskStatus::OptimisationFailed ? 1 : 0;
}

}  // namespace seacalc
