// One dragwise design (eight speeds) through navcalc::dragwise::power against
// the floor of the operations the method needs: the same formulas written
// straight through for the example hull of examples/dragwise (conventional
// stern, bulb, transom, deck house), the factors that do not depend on speed
// computed once, no checks, no records but the table, no I/O. The floor
// gives the same bits as power() (checked before timing), so it is the same
// arithmetic: the same pow, exp, log10 and sqrt calls on the same values and
// the same roundings.
//
// BM_DesignOverFloor times the two alternately, a block of calls of each in
// turn, and reports both per design and their ratio (the counter "ratio").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>

#include "common/single.h"
#include "common/units.h"
#include "navcalc/dragwise.h"

namespace {

using common::single;
using navcalc::dragwise::PowerInput;
using navcalc::dragwise::SpeedPoint;
using navcalc::dragwise::speedCount;

// Works one example hull through the method twice, once by the library's call and once by
// straight-line arithmetic, and times the two. The arithmetic first fixes each factor that depends
// on the hull alone, then fills one table row per speed from those factors. Both benchmarks that
// time it compare its table with the library's byte for byte before their loops, so a formula,
// constant or rounding changed on one side alone ends the run with an error instead of giving a
// ratio between two different calculations.
PowerInput exampleShip() {
    PowerInput in;
    in.L = 140, in.B = 22, in.DB = 13, in.TF = 6.6f, in.TA = 7, in.ADH = 250, in.CB = 0.56f, in.CM = 0.97f;
    in.CWP = 0.72f, in.margin = 0.05f, in.XAPP = 0.04f, in.BTO = 0, in.ABT = 12, in.hB = 2.8f, in.AT = 10;
    in.Cstern = 10, in.propType = 1, in.lcb = -1.2f, in.S = 0, in.iE = 0, in.D = 5.2f, in.AEA0 = 0.75f, in.PD = 1;
    in.waterType = 1, in.V1 = 18, in.dV = 2, in.rho = 1025.9f, in.nu = 1.18831e-06f;
    return in;
}

// Both arguments arrive as double, so an exponent such as 0.80856f is the float value widened, not
// the double 0.80856. The library's function of the same name is reached only through its
// namespace.
double power(double x, double y) { return std::pow(x, y); }

// The floor: Holtrop and Mennen for the example's kind of hull, every stored
// quantity rounded where the method stores it.
void floorDesign(const PowerInput& in, SpeedPoint (&table)[speedCount]) {
    // Widening the inputs here makes the expressions below run in double, with precision dropped
    // only where single() is applied. Moving a single(), regrouping a product or removing the f
    // from a constant can change the last bit and fail the byte comparison.
    const double L = in.L, B = in.B, DB = in.DB, TF = in.TF, TA = in.TA, ADH = in.ADH, CB = in.CB, CM = in.CM,
                 CWP = in.CWP, margin = in.margin, XAPP = in.XAPP, BTO = in.BTO, ABT = in.ABT, hB = in.hB,
                 AT = in.AT, Cstern = in.Cstern, lcb = in.lcb, D = in.D, AEA0 = in.AEA0, V1 = in.V1, dV = in.dV,
                 rho = in.rho, nu = in.nu;
    const double g = common::units::gStandard;
    // The derived quantities of the input, S and iE estimated.
    const double T = single((TF + TA) * 0.5);
    const double CP = single(CB / CM);
    const double vol = single(B * L * T * CB);
    const double LR = single(L * (1 - CP + 0.06f * CP * lcb / (4 * CP - 1)));
    // An S below 0.1 counts as not given and is estimated from the hull. The example's 0 takes
    // this path and gives about 3379.
    const double S = in.S >= 0.1f ? double(in.S)
                                  : single(L * (2 * T + B) * std::sqrt(CM) *
                                               (0.453f + 0.4425f * CB - 0.2862f * CM - 0.003467f * B / T +
                                                0.3696f * CWP) +
                                           2.38f * ABT / CB);
    const double E = single(power(L / B, 0.80856f) * power(1 - CWP, 0.30484f) * power(1 - CP - 0.0225f * lcb, 0.6367f) *
                            power(LR / B, 0.34574f) * power(100 * vol / (L * L * L), 0.16302f));
    // An iE below 0.001 is estimated in the same way: here E is about 2.17, so the angle is 1 + 89
    // * 0.114, about 11.1.
    const double iE = in.iE >= 0.001f ? double(in.iE) : single(1 + 89 * std::exp(-E));
    // Resistance factors.
    const double c14 = single(1 + 0.011f * Cstern);
    // Despite its name, k1 already includes the one: it is stored as onePlusK1, and the code below
    // subtracts 1 wherever only the excess over friction is wanted.
    const double k1 = single(0.93f + 0.487118f * c14 * power(B / L, 1.06806f) * power(T / L, 0.46106f) *
                             power(L / LR, 0.121563f) * power(L * L * L / vol, 0.36486f) / power(1 - CP, 0.604247f));
    const double c3 = single(0.56f * std::pow(ABT, 1.5) / (B * T * (0.31f * std::sqrt(ABT) + TF - hB)));
    const double c2 = single(std::exp(-1.89f * std::sqrt(c3)));
    const double c5 = single(1 - 0.8f * AT / (B * T * CM));
    // The three ranges meet at their limits: at B / L = 0.25 the last gives 0.5 - 0.0625 * 4 =
    // 0.25. The example's 22 / 140 = 0.157 is used as it is.
    const double c7 = B / L < 0.11f ? single(0.229577f * power(B / L, 0.33333f))
                      : B / L <= 0.25f ? single(B / L) : single(0.5f - 0.0625f * L / B);
    const double c1 = single(2223105.0f * power(c7, 3.78613f) * power(T / B, 1.07961f) / power(90 - iE, 1.37565f));
    const double lambda = L / B <= 12 ? single(1.446f * CP - 0.03f * L / B) : single(1.446f * CP - 0.36f);
    const double c16 = CP <= 0.8f ? single(8.07981f * CP - 13.8673f * (CP * CP) + 6.984388f * (CP * CP * CP))
                                  : single(1.73014f - 0.7067f * CP);
    const double q = power(vol, 0.33333f);
    const double m1 = single(0.0140407f * L / T - 1.75254f * q / L - 4.79323f * B / L - c16);
    const double slenderness = L * L * L / vol;
    // L / q is the cube root of slenderness, so the middle range starts at 512 with 8 - 8 = 0 and
    // rises to about zero at 1726.91. The example, at about 234, takes the constant.
    const double c15 = slenderness < 512 ? -1.69385f
                       : slenderness <= 1726.91f ? single(-1.69385f + (L / q - 8) / 2.36f) : 0.0f;
    const double c17 = single(6919.3f * power(CM, -1.3346f) * power(vol / (L * L * L), 2.00977f) *
                              power(L / B - 2, 1.40692f));
    const double m3 = single(-7.2035f * power(B / L, 0.326869f) * power(T / B, 0.605375f));
    // The cap makes 0.04f - c4 exactly zero for a deep forward draught. Here 6.6 / 140 = 0.047 is
    // capped, so the bulb term of CA vanishes.
    const double c4 = TF / L <= 0.04f ? single(TF / L) : 0.04f;
    const double CA = single(0.006f * power(L + 100, -0.16f) - 0.00205f +
                             0.003f * std::sqrt(L / 7.5f) * (CB * CB * CB * CB) * c2 * (0.04f - c4));
    const double PB = single(0.56f * std::sqrt(ABT) / (TF - 1.5f * hB));
    const double bulbDepth = g * (TF - hB - 0.25f * std::sqrt(ABT));
    const double bulbDecay = std::exp(-3 / (PB * PB));
    const double ABT15 = std::pow(ABT, 1.5);
    const double waveScale = c2 * c5 * vol * rho * g;
    // The force is returned unrounded, because between the two Froude ranges it is interpolated
    // first and rounded only as RW. Only m4 is rounded inside.
    const auto wave = [&](double c, double m, double F) {
        const double m4 = single(c15 * 0.4f * std::exp(-0.034f * power(F, -3.29f)));
        return c * waveScale * std::exp(m * power(F, -0.9f) + m4 * std::cos(lambda * std::pow(F, -2.0)));
    };
    // Propulsion factors of the conventional stern.
    const double c8 = B / TA <= 5 ? single(B * S / (L * D * TA)) : single(S * (7 * B / TA - 25) / (L * D * (B / TA - 3)));
    // The two forms join at 28, where 32 - 16 / 4 = 28. The example's c8 is about 14.6 and passes
    // through unchanged.
    const double c9 = c8 <= 28 ? c8 : single(32 - 16 / (c8 - 24));
    const double ratio = TA / D;
    const double c11 = ratio <= 2 ? single(ratio) : single(0.0833333f * (ratio * ratio * ratio) + 1.33333f);
    const double c19 = CP <= 0.7f ? single(0.12997f / (0.95f - CB) - 0.11056f / (0.95f - CP))
                                  : single(0.18567f / (1.3571f - CM) - 0.71276f + 0.38648f * CP);
    const double c20 = single(1 + 0.015f * Cstern);
    const double oneMinusCP1 = 1 - double(single(1.45f * CP - 0.315f - 0.0225f * lcb));
    const double wakeRun = 0.27915f * std::sqrt(B / (L * oneMinusCP1));
    const float t = single(0.25014f * power(B / L, 0.28956f) * power(std::sqrt(B * T) / D, 0.2624f) /
                               power(1 - CP + 0.0225f * lcb, 0.01762f) +
                           0.0015f * Cstern);
    const float etaRR = single(0.9922f - 0.05908f * AEA0 + 0.07424f * (CP - 0.0225f * lcb));
    // The wave resistances at Froude numbers 0.40 and 0.55 do not depend on the speed, so the
    // first speed between them computes both and later ones reuse them.
    bool endsKnown = false;
    double RWA = 0, RWB = 0;
    for (int i = 0; i < speedCount; ++i) {
        SpeedPoint& sp = table[i];
        // The caller's table is reused from call to call. Resetting the row keeps an earlier
        // call's values out of any field not assigned below, which the byte comparison would also
        // see.
        sp = SpeedPoint{};
        const double Vk = sp.Vk = single(V1 + double(i) * dV);
        const double V = sp.V = single(Vk * common::units::knot);
        sp.SLRATIO = single(Vk / std::sqrt(L * common::units::feetPerMetreDragwise));
        const double Fn = sp.Fn = single(V / std::sqrt(L * g));
        // At 18 knots the Reynolds number is about 1.09e9, so logTerm is about 7.04 and CF about
        // 0.00151.
        const double logTerm = std::log10(L * V / nu) - 2;
        const double CF = sp.CF = single(0.075f / (logTerm * logTerm));
        const double RF = sp.RF = single(CF * 0.5f * rho * S * (V * V));
        sp.onePlusK1 = float(k1);
        sp.k1RF = single((k1 - 1) * RF);
        // The example runs from 18 to 32 knots, with Fn from about 0.25 to 0.444. The speeds up to
        // 28 knots take this branch, and 30 and 32 knots are interpolated.
        if (Fn <= 0.40f) {
            sp.RW = single(wave(c1, m1, Fn));
        } else if (Fn >= 0.55f) {
            sp.RW = single(wave(c17, m3, Fn));
        } else {
            if (!endsKnown) RWA = wave(c1, m1, 0.40f), RWB = wave(c17, m3, 0.55f), endsKnown = true;
            // The weight (10 * Fn - 4) / 1.5 is 0 at Fn = 0.40 and 1 at 0.55, so the curve meets
            // both formulas at the limits.
            sp.RW = single(RWA + (10 * Fn - 4) * (RWB - RWA) / 1.5f);
        }
        const double Fi = single(V / std::sqrt(bulbDepth + 0.15f * (V * V)));
        sp.RB = single(0.11f * bulbDecay * (Fi * Fi * Fi) * ABT15 * rho * g / (1 + Fi * Fi));
        const double FnT = single(V / std::sqrt(2 * g * AT / (B + B * CWP)));
        // The factor falls to zero at FnT = 5 and is held there. For the example FnT is about 4.97
        // at 22 knots and 5.42 at 24, so RTR is zero from 24 knots up.
        const double c6 = single(FnT < 5 ? 0.2f * (1 - 0.2f * FnT) : 0.0);
        sp.RTR = single(0.5f * rho * (V * V) * AT * c6);
        sp.CA = float(CA);
        sp.RA = single(0.5f * rho * (V * V) * S * CA);
        sp.RAIR = single(0.615f * (V * V) * (0.8f * ADH + 0.4f * B * (DB - TF)));
        // The form term is recomputed in double rather than taken from the rounded k1RF, and X
        // itself stays unrounded for CR, Rbare and RT.
        const double X = (k1 - 1) * RF + double(sp.RW) + sp.RB + sp.RTR;
        sp.CR = single(X / (0.5f * rho * S * (V * V)));
        const double Rbare = single(X + RF);
        // Below 1, XAPP is a fraction of the bare hull resistance, here 4 percent. From 1 up it
        // stands in the place of S in the friction formula, as an area.
        const double RAPPhull = single(XAPP < 1.0f ? XAPP * Rbare : 0.5f * rho * (V * V) * XAPP * CF);
        const double RAPP = sp.RAPP = single(RAPPhull + common::units::pi * rho * (V * V) * BTO);
        const double RT = sp.RT = single((1 + margin) * (RF + RAPP + X + sp.RA + sp.RAIR));
        sp.PE = single(V * RT / 1000);
        const double CV = single(k1 * CF + CA);
        const double w = sp.w = single(c20 * (c9 * CV * (L / TA) * (0.050776f + 0.93405f * c11 * CV / oneMinusCP1) +
                                              wakeRun + c19));
        sp.t = t;
        sp.etaRR = etaRR;
        sp.etaH = single((1 - double(t)) / (1 - w));
        sp.REQTHR = single(RT / (1 - double(t)));
    }
}

bool floorGivesTheDesign(const PowerInput& in) {
    SpeedPoint table[speedCount];
    floorDesign(in, table);
    const navcalc::dragwise::PowerResult r = navcalc::dragwise::power(in);
    // The table is compared only when the library reports no stop. A byte comparison is stricter
    // than ==, since it also tells 0 from -0.
    return r.stop == nullptr && std::memcmp(table, r.table, sizeof table) == 0;
}

void BM_Design(benchmark::State& state) {
    const PowerInput in = exampleShip();
    for (auto _ : state) {
        navcalc::dragwise::PowerResult r = navcalc::dragwise::power(in);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Design);

void BM_Floor(benchmark::State& state) {
    const PowerInput in = exampleShip();
    // After SkipWithError the loop below makes no iterations, so the run is reported as an error
    // and not as a time.
    if (!floorGivesTheDesign(in)) state.SkipWithError("the floor does not give power()'s table");
    SpeedPoint table[speedCount];
    for (auto _ : state) {
        floorDesign(in, table);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_Floor);

void BM_DesignOverFloor(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    const PowerInput in = exampleShip();
    if (!floorGivesTheDesign(in)) state.SkipWithError("the floor does not give power()'s table");
    // Each clock reading is spread over 64 designs, which keeps its cost small beside the work
    // measured.
    constexpr int block = 64;
    clock::duration design{}, floor{};
    SpeedPoint table[speedCount];
    for (auto _ : state) {
        const auto t0 = clock::now();
        for (int k = 0; k < block; ++k) {
            navcalc::dragwise::PowerResult r = navcalc::dragwise::power(in);
            benchmark::DoNotOptimize(r);
        }
        const auto t1 = clock::now();
        for (int k = 0; k < block; ++k) {
            floorDesign(in, table);
            benchmark::DoNotOptimize(table);
        }
        // t1 both ends the first block and starts the second, so no time between them goes
        // uncounted.
        design += t1 - t0;
        floor += clock::now() - t1;
    }
    // Each iteration runs a block of both kinds, so the benchmark's own time covers 128 designs.
    // The counters divide each sum by its own 64 per iteration.
    const double designs = double(state.iterations()) * block;
    const double designNs = std::chrono::duration<double, std::nano>(design).count() / designs;
    const double floorNs = std::chrono::duration<double, std::nano>(floor).count() / designs;
    state.counters["design_ns"] = designNs;
    state.counters["floor_ns"] = floorNs;
    state.counters["ratio"] = designNs / floorNs;
}
BENCHMARK(BM_DesignOverFloor);

}  // namespace
