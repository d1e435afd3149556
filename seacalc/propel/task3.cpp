/*
 * Tabulates how a given propeller behaves when its advance ratio and rate of revolution move away
 * from the design values. RWNT03 passes the result of computeTask3 to writeTask3. computeTask3
 * loads the series set into the ActiveSet and calls computeRow once per advance ratio, which fills
 * the coefficients and five operating points. writeTask3 prints those points twice, first by
 * advance ratio and then by rate of revolution. An unknown series leaves the rows at zero, and
 * they are printed all the same.
 */
#include "seacalc/propel/task3.h"

#include <cmath>
#include <cstdio>

#include "common/exchange.h"
#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"

namespace seacalc {

using common::f32;
using common::single;

namespace {

constexpr common::exchange::Table grid = common::exchange::table("RES3.tsk", "grid");
constexpr common::exchange::Table byRevolution = common::exchange::table("RES3.tsk", "by-revolution");
// Ties the file layout to the array sizes used below: a changed table stops the build instead of
// shifting columns or overrunning the arrays.
static_assert(grid.count == task3Values && grid.rows == task3Rows && byRevolution.count == 3 * task3Rows);
constexpr float knotsPerMetreSecond = common::units::knotsPerMetreSecondTask3;
using common::units::pi;
using common::units::secondsPerMinute;
// N^2 and N^3 of a rate per minute divided by these are per second.
constexpr double minuteSquared = secondsPerMinute * secondsPerMinute;
constexpr double minuteCubed = minuteSquared * secondsPerMinute;
// The advance ratios and the rates of revolution step by 15 % of the design's.
constexpr f32 ratioStep = 0.15f;

void computeRow(const Task3Input& in, const SeriesSet& set, f32 s0, int i, Task3Row& row) {
    const f32 J0 = in.J0, PD = in.PD, t0 = in.t0, mQ = in.mQ, w = in.w;
    // i runs from 1 to 5 and gives 0.70, 0.85, 1, 1.15 and 1.30 times J0, so the middle row is the
    // design point.
    const f32 J = (1.0 + ratioStep * (i - 3)) * J0;
    const float KT = FK1(set, in.PD, J.stored(), in.Z, in.AE);
    const float KQ = FK2(set, in.PD, J.stored(), in.Z, in.AE);
    const f32 s = 1.0 - J / PD;
    // The thrust deduction varies inversely with the slip s and equals t0 at the design point.
    // With PD = 1, J0 = 0.6 and t0 = 0.1, s0 is 0.4; at J = 0.78 the slip is 0.22 and t rises to
    // about 0.18.
    const f32 t = s0 * t0 / s;
    const f32 KTe = (1.0 - t) * KT;
    const f32 KQe = mQ * KQ;
    // Dividing by 1 - w refers the advance ratio to the ship's speed instead of the inflow speed,
    // so V below needs no further wake correction.
    const f32 JV = J / (1.0 - w);
    row = {J.stored(), KT, KQ, s.stored(), t.stored(), KTe.stored(), KQe.stored(), JV.stored(), {}};

    const f32 D = in.D, N0 = in.N0, rho = in.rho, mT = in.mT, c = in.c, d = in.d;
    for (int g = 1; g <= 5; ++g) {
        // The rates lie mostly below the nominal one: N0 = 100 gives 55, 70, 85, 100 and 115 rpm.
        const f32 N = (1.0 + ratioStep * (g - 4)) * N0;
        const double N2 = N * N, N3 = N2 * N;
        const double D4 = D * D * D * D, D5 = D4 * D;
        const float V = single(JV * knotsPerMetreSecond * N * D / secondsPerMinute);
        // mT enters here and is not part of KTe, while mQ is already inside KQe and must not be
        // applied to P again. Both results are divided by 1000, to kN and kW.
        const float T = single(N2 * rho * D4 * KTe / minuteSquared / 1000.0 * mT);
        const float P = single(N3 * 2.0 * pi * KQe * rho * D5 / minuteCubed / c / d / 1000.0);
        row.atN[g - 1] = {JV.stored(), N.stored(), V, T, P};
    }
}

}  // namespace

void writeTask3(const Task3Result& result, common::TextOut& res3) {
    for (const Task3Row& r : result.rows) {
        double v[task3Values] = {r.J, r.KT, r.KQ, r.s, r.t, r.KTe, r.KQe, r.JV};
        for (int g = 0; g < 5; ++g) {
            const Task3Point& p = r.atN[g];
            const double cells[] = {p.JV, p.N, p.V, p.T, p.P};
            // The first eight cells hold the coefficients; the last point, g = 4 and j = 4, lands
            // in v[32], the end of the 33 values.
            for (int j = 0; j < 5; ++j) v[8 + 5 * g + j] = cells[j];
        }
        common::exchange::writeRow(res3, grid, v, task3Values);
    }
    // By rate of revolution: for each advance ratio V, T and -P.
    for (int g = 0; g < 5; ++g) {
        double v[byRevolution.count];
        for (int i = 0; i < task3Rows; ++i) {
            const Task3Point& p = result.rows[i].atN[g];
            v[3 * i] = p.V;
            v[3 * i + 1] = p.T;
            v[3 * i + 2] = -p.P;
        }
        common::exchange::writeRow(res3, byRevolution, v, byRevolution.count);
    }
}

Task3Result computeTask3(const Task3Input& in, const SeriesTable& series, ActiveSet& active,
                         common::ConsoleScript& console) {
    Task3Result result;
    const int32_t m = seriesNumber(in.s);
    if (m == 0) {
        char text[80];
        std::snprintf(text, sizeof text, " Propeller series %g is unknown: the results are zero", in.s);
        console.line(text);
        result.status = TaskStatus::Refused;
        return result;
    }
    // Both calls work on active and must come before computeRow reads active.set. A refused series
    // returns earlier and leaves active as it was.
    BSM4(m, active, series);
    ORDER(active);

    const f32 J0 = in.J0, PD = in.PD;
    const f32 s0 = 1.0 - J0 / PD;
    for (int i = 1; i <= task3Rows; ++i) computeRow(in, active.set, s0, i, result.rows[i - 1]);
    return result;
}

void RWNT03(const Task3Input& in, ActiveSet& active, common::TextOut& res3, common::ConsoleScript& console) {
    res3 = common::TextOut{};
    writeTask3(computeTask3(in, seriesTable, active, console), res3);
}

}  // namespace seacalc
