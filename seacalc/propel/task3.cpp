/*
 * Evaluates one propeller at five advance ratios and five rates of revolution, then lays the
 * numbers out as text. RWNT03 chains the two halves: computeTask3 loads the coefficient set into
 * the caller's active, and only then does computeRow evaluate the polynomials from it; writeTask3
 * changes nothing but the sign of the power. Values are narrowed to float at each stored step
 * while products run in double, so regrouping a formula can change the printed digits.
 */
#include "seacalc/propel/task3.h"

#include <cmath>
#include <cstdio>

#include "common/exchange.h"
#include "common/units.h"

namespace seacalc {

namespace {

constexpr common::exchange::Table grid = common::exchange::table("RES3.tsk", "grid");
constexpr common::exchange::Table byRevolution = common::exchange::table("RES3.tsk", "by-revolution");
// Ties the file layouts to the array sizes: writeTask3 fills v by fixed offsets, so a changed
// column count must stop the build.
static_assert(grid.count == task3Values && grid.rows == task3Rows && byRevolution.count == 3 * task3Rows);
constexpr float knotsPerMetreSecond = common::units::knotsPerMetreSecondTask3;
using common::units::pi;
using common::units::secondsPerMinute;
// N^2 and N^3 of a rate per minute divided by these are per second.
constexpr double minuteSquared = secondsPerMinute * secondsPerMinute;
constexpr double minuteCubed = minuteSquared * secondsPerMinute;

// i runs from 1 to 5 and gives 0.70, 0.85, 1.00, 1.15 and 1.30 times J0, so row 3 is the design
// point.
void computeRow(const Task3Input& in, const SeriesSet& set, float s0, int i, Task3Row& row) {
    const float J = static_cast<float>((1.0 + double(0.15f) * (i - 3)) * in.J0);
    const float KT = FK1(set, in.PD, J, in.Z, in.AE);
    const float KQ = FK2(set, in.PD, J, in.Z, in.AE);
    const float s = static_cast<float>(1.0 - double(J) / in.PD);
    // t varies inversely with s and returns to t0 in row 3. With PD 1.0, J0 0.8 and t0 0.2, s0 is
    // 0.2; at J 0.68 s is 0.32 and t 0.125.
    const float t = static_cast<float>(double(s0) * in.t0 / s);
    const float KTe = static_cast<float>((1.0 - t) * KT);
    const float KQe = static_cast<float>(double(in.mQ) * KQ);
    const float JV = static_cast<float>(J / (1.0 - in.w));
    row = {J, KT, KQ, s, t, KTe, KQe, JV, {}};

    const double D = in.D;
    // The nominal rate is the fourth, not the middle one: N0 = 100 gives 55, 70, 85, 100 and 115.
    for (int g = 1; g <= 5; ++g) {
        const float N = static_cast<float>((1.0 + double(0.15f) * (g - 4)) * in.N0);
        const double N2 = double(N) * N, N3 = N2 * N;
        const double D4 = D * D * D * D, D5 = D4 * D;
        const float V = static_cast<float>(double(JV) * double(knotsPerMetreSecond) * N * D / secondsPerMinute);
        const float T = static_cast<float>(N2 * in.rho * D4 * KTe / minuteSquared / 1000.0 * in.mT);
        const float P =
            static_cast<float>(N3 * 2.0 * double(pi) * KQe * in.rho * D5 / minuteCubed / in.c / in.d / 1000.0);
        row.atN[g - 1] = {JV, N, V, T, P};
    }
}

}  // namespace

void writeTask3(const Task3Result& result, common::TextOut& res3) {
    for (const Task3Row& r : result.rows) {
        double v[task3Values] = {r.J, r.KT, r.KQ, r.s, r.t, r.KTe, r.KQe, r.JV};
        for (int g = 0; g < 5; ++g) {
            const Task3Point& p = r.atN[g];
            const double cells[] = {p.JV, p.N, p.V, p.T, p.P};
            // Eight row values come first, then five per rate; g = 4, j = 4 fills index 32, the
            // last.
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
            v[3 * i + 2] = -double(p.P);
        }
        common::exchange::writeRow(res3, byRevolution, v, byRevolution.count);
    }
}

Task3Result computeTask3(const Task3Input& in, const SeriesTable& series, ActiveSet& active,
                         common::ConsoleScript& console) {
    Task3Result result;
    const int32_t m = seriesNumber(in.s);
    // Returning before BSM4 leaves active as the caller had it.
    if (m == 0) {
        char text[80];
        std::snprintf(text, sizeof text, " Propeller series %g is unknown: the results are zero", double(in.s));
        console.line(text);
        result.status = TaskStatus::Refused;
        return result;
    }
    BSM4(m, active, series);
    ORDER(active);

    const float s0 = static_cast<float>(1.0 - double(in.J0) / in.PD);
    for (int i = 1; i <= task3Rows; ++i) computeRow(in, active.set, s0, i, result.rows[i - 1]);
    return result;
}

void RWNT03(const Task3Input& in, ActiveSet& active, common::TextOut& res3, common::ConsoleScript& console) {
    res3 = common::TextOut{};
    writeTask3(computeTask3(in, seriesTable, active, console), res3);
}

}  // namespace seacalc
