/*
 * Searches for the ship speed at which the propeller absorbs the given power. Each pass of
 * computeTask2 reads the resistance at a trial speed, finds the optimum J at the fixed
 * revolutions, derives diameter, pitch and power from it, and lets correctedSpeed choose the next
 * trial. The search ends on a power match within 1 percent, a failed search or the last row.
 * RWNT02 returns 0 in every case, so an early end shows only in the rows.
 */
#include "seacalc/propel/task2.h"

#include <cmath>
#include <cstdio>

#include "common/applicability.h"
#include "common/exchange.h"
#include "common/units.h"
#include "seacalc/exfact/sfinex.h"

namespace seacalc {

namespace {

constexpr common::exchange::Table res2Table = common::exchange::table("RES2.tsk");

// The next speed of the search: the cube-root correction for the power
// mismatch, limited to a factor between 0.66667 and 1.3333.
float correctedSpeed(float Pstar, float P, float V) {
    // Treats power as growing with the cube of speed. Twice the power asks for about 1.26 times
    // the speed, which is within the limits; four times would ask for about 1.59 and is cut to
    // 1.3333.
    const float Vn = static_cast<float>(std::pow(double(Pstar) / P, double(0.333333f)) * V);
    if (double(Vn) / V <= 1.0) {
        const float low = static_cast<float>(double(0.66667f) * V);
        return Vn >= low ? Vn : low;
    }
    if (double(Vn) / V > 1.0) {
        const float high = static_cast<float>(double(1.3333f) * V);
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
    // Goes through every row, not just those computed: rows the search did not reach become the
    // lines of zeros that complete the file.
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
    const float cdZp = static_cast<float>(double(in.c) * in.d * in.Zp);
    float V = in.V0;

    selectSeries(in.s, active, in.Z, in.AE, table);
    // Copied after selectSeries so that the result shows the Z and AE actually used; a refused
    // task shows them as read.
    result.input = in;

    const float n = static_cast<float>(in.N / common::units::secondsPerMinute);

    for (Task2Row& row : result.rows) {
        // The resistances go in before the speeds, as ordinates precede abscissas here. A trial
        // speed outside the curve is extrapolated along a straight line.
        const float R = SFINEX1(5, in.Rc, in.Vc, V);
        const float Va = static_cast<float>((1.0 - in.w) * double(common::units::knot) * V);
        const float PE = static_cast<float>(double(V) * R * double(common::units::knot));
        // In kN, unlike the newtons of task 1, hence the factor 1000 beside T in C and KT below.
        const float T = static_cast<float>(R / ((1.0 - in.t) * in.Zp));
        // With the revolutions fixed, eliminating D from KT and J gives KT = (J / C)⁴, which is
        // why SSJOPT is called with the power 4.
        const float C = static_cast<float>(Va / std::sqrt(double(n)) * std::pow(in.rho / (1000.0 * T), 0.25));
        row.V = V; row.Va = Va; row.R = R; row.PE = PE; row.T = T; row.C = C;

        // No optimum at this speed: the row keeps V to C only.
        if (SSJOPT(active.set, 4, C, in.Z, in.AE, optimum) == 1) break;
        const float Jopt = optimum.J;
        // The factor k moves the propeller off the optimum: k = 0.95 makes D about 5 percent
        // larger. KT and the pitch ratio must therefore be found again for this J, not taken from
        // the optimum.
        const float J = static_cast<float>(double(in.k) * Jopt);
        const float D = static_cast<float>(Va / (double(n) * J));
        const double D4 = double(D) * D * D * D;
        const float KT = static_cast<float>(1000.0 * T / (double(n) * n * in.rho * D4));
        float PD;
        if (SERCHD(active.set, J, KT, in.Z, in.AE, PD) == 1) break;
        const float KQ = FK2(active.set, PD, J, in.Z, in.AE);
        const float eta0 = openWaterEfficiency(KT, KQ, J);
        const float etaD = static_cast<float>(double(etaDFactor) * eta0);
        const float P = static_cast<float>(PE / (double(cdZp) * etaD));
        row.Jopt = Jopt; row.J = J; row.D = D; row.KT = KT;
        row.eta0 = eta0; row.PD = PD; row.etaD = etaD; row.P = P;

        // Deviation in percent: 1008 kW against 1000 kW gives 0.8 and ends the search.
        const float e = static_cast<float>(std::fabs(double(P) - in.Pstar) / in.Pstar * 100.0);
        if (e <= 1.0f) break;
        V = correctedSpeed(in.Pstar, P, V);
    }
    return result;
}

int32_t RWNT02(Task2Input& in, ActiveSet& active, OptimumPoint& optimum, common::TextOut& res2) {
    // Cleared here because writeTask2 does not empty the output before adding its rows.
    res2 = common::TextOut{};
    writeTask2(computeTask2(in, seriesTable, active, optimum), res2);
    return 0;
}

}  // namespace seacalc
