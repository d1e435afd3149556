#include "seacalc/propel/task3.h"

#include <cmath>
#include <cstdio>

#include "common/exchange.h"
#include "common/units.h"

namespace seacalc {

namespace {

constexpr common::exchange::Table grid = common::exchange::table("RES3.tsk", "grid");
constexpr common::exchange::Table byRevolution = common::exchange::table("RES3.tsk", "by-revolution");
static_assert(grid.count == task3Values && grid.rows == task3Rows && byRevolution.count == 3 * task3Rows);
constexpr float knotsPerMetreSecond = common::units::knotsPerMetreSecondTask3;
using common::units::pi;
using common::units::secondsPerMinute;
// N^2 and N^3 of a rate per minute divided by these are per second.
constexpr double minuteSquared = secondsPerMinute * secondsPerMinute;
constexpr double minuteCubed = minuteSquared * secondsPerMinute;

using Table = float[task3Rows][task3Values];

void writeTables(const Table& table, common::TextOut& res3) {
    for (const float(&row)[task3Values] : table) {
        double v[task3Values];
        for (int j = 0; j < task3Values; ++j) v[j] = row[j];
        common::exchange::writeRow(res3, grid, v, task3Values);
    }
    // By rate of revolution: for each advance ratio V, T and -P.
    for (int g = 0; g < 5; ++g) {
        double v[byRevolution.count];
        for (int i = 0; i < task3Rows; ++i) {
            const float* at = &table[i][8 + 5 * g];
            v[3 * i] = at[2];
            v[3 * i + 1] = at[3];
            v[3 * i + 2] = -double(at[4]);
        }
        common::exchange::writeRow(res3, byRevolution, v, byRevolution.count);
    }
}

void computeRow(const Task3Input& in, const SeriesSet& set, float s0, int i, float (&row)[task3Values]) {
    const float J = static_cast<float>((1.0 + double(0.15f) * (i - 3)) * in.J0);
    const float KT = FK1(set, in.PD, J, in.Z, in.AE);
    const float KQ = FK2(set, in.PD, J, in.Z, in.AE);
    const float s = static_cast<float>(1.0 - double(J) / in.PD);
    const float t = static_cast<float>(double(s0) * in.t0 / s);
    const float KTe = static_cast<float>((1.0 - t) * KT);
    const float KQe = static_cast<float>(double(in.mQ) * KQ);
    const float JV = static_cast<float>(J / (1.0 - in.w));
    const float head[] = {J, KT, KQ, s, t, KTe, KQe, JV};
    for (int j = 0; j < 8; ++j) row[j] = head[j];

    const double D = in.D;
    for (int g = 1; g <= 5; ++g) {
        const float N = static_cast<float>((1.0 + double(0.15f) * (g - 4)) * in.N0);
        const double N2 = double(N) * N, N3 = N2 * N;
        const double D4 = D * D * D * D, D5 = D4 * D;
        const float V = static_cast<float>(double(JV) * double(knotsPerMetreSecond) * N * D / secondsPerMinute);
        const float T = static_cast<float>(N2 * in.rho * D4 * KTe / minuteSquared / 1000.0 * in.mT);
        const float P =
            static_cast<float>(N3 * 2.0 * double(pi) * KQe * in.rho * D5 / minuteCubed / in.c / in.d / 1000.0);
        const float cells[] = {JV, N, V, T, P};
        for (int j = 0; j < 5; ++j) row[8 + 5 * (g - 1) + j] = cells[j];
    }
}

}  // namespace

void RWNT03(const Task3Input& in, ActiveSet& active, common::TextOut& res3, common::ConsoleScript& console) {
    res3 = common::TextOut{};
    Table table = {};

    const int32_t m = seriesNumber(in.s);
    if (m == 0) {
        char text[80];
        std::snprintf(text, sizeof text, " Propeller series %g is unknown: the results are zero", double(in.s));
        console.line(text);
        writeTables(table, res3);
        return;
    }
    BSM4(m, active);
    ORDER(active);

    const float s0 = static_cast<float>(1.0 - double(in.J0) / in.PD);
    for (int i = 1; i <= task3Rows; ++i) computeRow(in, active.set, s0, i, table[i - 1]);
    writeTables(table, res3);
}

}  // namespace seacalc
