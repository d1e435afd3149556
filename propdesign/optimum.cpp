/*
 * Finds the propeller of a series that delivers a required thrust at the highest open-water
 * efficiency. prepare checks the input and reduces it to a Problem with the search ranges and a
 * load line KT = c J^p. pointAt finds the pitch that meets this line at one AE/A0 and J;
 * bestAdvanceRatio searches over J, and findOptimum searches over AE/A0 around it when that ratio
 * is free. storedOptimum then settles on float values that still meet the constraints, and
 * designAt derives the reported quantities and the verdict. A Problem is usable only after prepare
 * has returned true.
 */
#include "propdesign/optimum.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "common/applicability.h"
#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"
#include "propdesign/cavitation.h"
#include "propdesign/ranges.h"
#include "seacalc/propel/openwater.h"
#include "seacalc/propel/search.h"

namespace propdesign {

using common::f32;
using common::single;

namespace {

// Marks a point that fails the constraints. It lies below every finite efficiency, so any feasible
// point beats it.
constexpr double minusInfinity = -std::numeric_limits<double>::infinity();
constexpr int coarsePoints = 12;   // the pass that brackets the optimum
constexpr int refineSteps = 36;    // golden-section and bisection steps: 0.618^36 < 3e-8 of the bracket
constexpr int pitchSteps = 40;     // bisection on P/D: float resolution well before
constexpr double lineStep = 0.05;  // the march along J to where the load line leaves a KT curve
constexpr double lineEnd = 3.0;    // no KT curve of the series reaches that J

// A value with its name, for the messages.
struct Named {
    const char* name;
    float value;
};

float KTof(const Problem& pr, f32 PD, float J, float AE) { return seacalc::FK1(pr.set, PD.stored(), J, pr.Z, AE); }

// The set of a series number as the propeller tasks select it.
bool selectSeriesSet(int32_t series, navcalc::openwater::SeriesSet& set) {
    // ORDER runs and set is overwritten even when BSM4 finds nothing, so the caller must test the
    // result before using set.
    seacalc::ActiveSet active{};
    const bool found = seacalc::BSM4(series, active);
    seacalc::ORDER(active);
    set = active.set;
    return found;
}

// The KT that the thrust demands at J. With c = 0.5 and J = 0.8 it is 0.2048 for p = 4 (rate
// given) and 0.32 for p = 2 (diameter given).
double loadLine(const Problem& pr, double J) {
    double y = pr.c;
    for (int i = 0; i < pr.p; ++i) y *= J;
    return y;
}

// Where the load line leaves the KT curve of pitch ratio PD: the J at which
// the curve falls below the line (the curve lies above it at smaller J).
// Jfrom when the curve is already below there; NaN when it never falls below.
double lineMeetsCurve(const Problem& pr, float PD, float AE, double Jfrom) {
    // J is rounded to float on both sides, because pointAt will later be asked at such a rounded
    // J.
    auto below = [&](double J) { return KTof(pr, PD, single(J), AE) < loadLine(pr, single(J)); };
    if (below(Jfrom)) return Jfrom;
    double good = Jfrom, bad = Jfrom;
    // good trails bad by one step, so the crossing ends up between them in a bracket of 0.05 that
    // the bisection can halve.
    for (bad = Jfrom + lineStep; bad <= lineEnd && !below(bad); bad += lineStep) good = bad;
    if (bad > lineEnd) return std::nan("");
    for (int i = 0; i < refineSteps + 20; ++i) {
        const double mid = 0.5 * (good + bad);
        (below(mid) ? bad : good) = mid;
    }
    // The side where the curve is not below the line is returned, so the pitch in question can
    // still deliver the KT demanded there.
    return good;
}

// A NaN x with value minus infinity means that no feasible point was found. Callers test x with
// isnan, while the outer search over AE/A0 reads the value and so treats that ratio as infeasible.
struct Best {
    double x = std::nan("");
    double value = minusInfinity;
};

// The largest f on [a, b], f = -infinity where the constraints fail: a
// coarse pass of coarsePoints, then golden section on the bracket around its
// best point, whose ends are moved by bisection onto the edge of the
// feasible part where a neighbour fails.
template <typename F>
Best maximise(F f, double a, double b) {
    Best best;
    // Remembers the best point sampled so far, whatever the bracket does later. The strict
    // comparison keeps the first of equal values and lets neither NaN nor minus infinity in.
    auto consider = [&](double x) {
        const double v = f(x);
        if (v > best.value) best = {x, v};
        return v;
    };
    // Also taken when a bound is NaN or a > b; both give the empty Best. Equal bounds leave a
    // single candidate.
    if (!(a < b)) {
        if (a == b) consider(a);
        return best;
    }
    double xs[coarsePoints], vs[coarsePoints];
    int top = -1;
    for (int i = 0; i < coarsePoints; ++i) {
        // Both ends are included: a = 0.3 and b = 1.4 give steps of 0.1, with the last point on b.
        xs[i] = a + (b - a) * i / (coarsePoints - 1);
        vs[i] = consider(xs[i]);
        if (vs[i] > minusInfinity && (top < 0 || vs[i] > vs[top])) top = i;
    }
    if (top < 0) return best;
    // Expects an infeasible bad and a feasible good, and returns the feasible side. It calls f
    // directly, so its samples do not enter best.
    auto edge = [&](double bad, double good) {
        for (int i = 0; i < refineSteps; ++i) {
            const double mid = 0.5 * (bad + good);
            (f(mid) > minusInfinity ? good : bad) = mid;
        }
        return good;
    };
    double lo = top > 0 ? xs[top - 1] : a;
    double hi = top < coarsePoints - 1 ? xs[top + 1] : b;
    // Golden section compares two values to choose a side, and two infeasible points would give it
    // no direction; hence the bracket is first cut back to its feasible part.
    if (top > 0 && vs[top - 1] == minusInfinity) lo = edge(lo, xs[top]);
    if (top < coarsePoints - 1 && vs[top + 1] == minusInfinity) hi = edge(hi, xs[top]);
    // With this ratio r * r = 1 - r, so one inner point serves again in the next step and each
    // step costs one evaluation. On 0 to 1 the points are 0.382 and 0.618; if the second is
    // better, lo becomes 0.382, 0.618 becomes x1 and the new x2 is 0.764.
    const double r = (std::sqrt(5.0) - 1.0) / 2.0;
    double x1 = hi - r * (hi - lo), x2 = lo + r * (hi - lo);
    double f1 = consider(x1), f2 = consider(x2);
    for (int i = 0; i < refineSteps; ++i) {
        if (f1 < f2) {
            // The order matters: lo has to take the old x1 before x1 takes x2.
            lo = x1, x1 = x2, f1 = f2;
            x2 = lo + r * (hi - lo), f2 = consider(x2);
        } else {
            hi = x2, x2 = x1, f2 = f1;
            x1 = hi - r * (hi - lo), f1 = consider(x1);
        }
    }
    // The ends may come from edge and so be unsampled, and the optimum can sit right on a
    // constraint.
    consider(lo);
    consider(hi);
    return best;
}

// The best advance ratio at blade-area ratio AE.
Best bestAdvanceRatio(const Problem& pr, float AE) {
    const f32 Jlo = pr.Jlo, Va = pr.Va, n = pr.n, D = pr.in.D;
    // The start is kept at 1e-3 or more because J is a divisor in pointAt. J1 belongs to the
    // lowest pitch and J2 to the highest, and the search runs between them, where the load line
    // crosses the pitch range.
    const double J1 = lineMeetsCurve(pr, pr.PDlo, AE, std::max<double>(Jlo, 1e-3));
    const double J2 = lineMeetsCurve(pr, pr.PDhi, AE, std::max<double>(Jlo, 1e-3));
    if (std::isnan(J1) || std::isnan(J2)) return {};
    double Ja = J1;
    // At a given rate the diameter is Va / (n J), so the largest diameter allowed sets a smallest
    // J: Va = 8 m/s, n = 2 per second and D = 5 m give J >= 0.8.
    if (pr.in.given == Given::Rate) Ja = std::max(Ja, Va / (n * D));
    return maximise(
        [&](double J) {
            const Point pt = pointAt(pr, AE, single(J));
            return pt.meets ? pt.eta0 : minusInfinity;
        },
        Ja, J2);
}

bool meetsCriterion(const Problem& pr, float AE, const Point& pt) {
    switch (pr.in.criterion) {
        case Criterion::None:
            return true;
        case Criterion::Keller:
            return AE >= kellerBladeArea(pr.Z, pr.Tp, pr.p0pv, pt.D, pr.k);
        case Criterion::Burrill: {
            const Loading l = burrillLoading(pr.Tp, pr.in.rho, pr.Va, pt.n, pt.D, AE, pt.PD, pr.p0pv);
            const float limit = burrillLimit(l.sigma);
            // A limit of 0 means that sigma lies below the first point of the line; such a
            // propeller is rejected.
            return limit > 0 && l.tauc <= limit;
        }
    }
    // Reached only with a value outside the enumeration, which prepare refuses beforehand.
    return false;
}

// Why the series' data do not hold the propeller, or empty.
std::string outsideData(const Problem& pr, const Design& d) {
    // Series 1 is judged by its tested models alone: this branch returns either way and the tests
    // further down are for the other series.
    if (pr.in.series == 1) {
        for (const common::BSeriesModels& m : common::bSeriesModels)
            if (float(m.Z) == d.Z) {
                const float lo = m.AEA0[0], hi = m.AEA0[m.count - 1];
                if (d.AE >= lo && d.AE <= hi) return {};
                return formatted("AE/A0 = %.4g: outside %.2f to %.2f, the tested B-series models of that blade number",
                                 d.AE, lo, hi);
            }
        return formatted("Z = %g: no tested B-series model has that blade number (2 to 7)", d.Z);
    }
    // The negated range test counts a NaN ratio as outside.
    if ((pr.in.series == 2 || pr.in.series == 3) && !(d.AE >= fittedAEmin && d.AE <= fittedAEmax))
        return formatted("AE/A0 = %.4g: outside %.2f to %.2f, the blade-area ratios the set is fitted over", d.AE,
                         fittedAEmin, fittedAEmax);
    if (pr.in.series == 4 && d.AE != set4AE)
        return formatted("AE/A0 = %.4g: set 4 is fitted at %.2f only", d.AE, set4AE);
    if (!(d.PD >= pr.PDlo && d.PD <= pr.PDhi))
        return formatted("P/D = %.4g: outside %.2f to %.2f, the pitch ratios of the set", d.PD, pr.PDlo, pr.PDhi);
    return {};
}

Design designAt(const Problem& pr, float AE, const Point& pt, float J) {
    const DesignInput& in = pr.in;
    Design d;
    d.D = pt.D;
    const f32 n = pt.n, D = pt.D, eta0 = pt.eta0, KT = pt.KT, KQ = pt.KQ;
    const f32 Zp = in.Zp, rho = in.rho, etaR = in.etaR, t = in.t, w = in.w, Tp = pr.Tp, Va = pr.Va;
    d.N = single(n * common::units::secondsPerMinute);
    d.PD = pt.PD;
    d.AE = AE;
    d.Z = pr.Z;
    d.J = J;
    d.KT = pt.KT;
    d.KQ = pt.KQ;
    d.eta0 = pt.eta0;
    d.etaD = single(eta0 * etaR * (1.0 - t) / (1.0 - w));
    // Recomputed from the stored D, n and KT, not copied from the thrust asked for, so it includes
    // the effect of rounding. The division by 1000 turns N into kN.
    d.thrust = single(Zp * rho * n * n * D * D * D * D * KT / 1000.0);
    // One propeller with rho = 1025, n = 2, D = 5, KQ = 0.03 and etaR = 1 takes about 4830 kW.
    d.PDel = single(Zp * 2.0 * common::units::pi * rho * n * n * n * D * D * D * D * D * KQ / etaR / 1000.0);
    d.Va = pr.Va;
    // Keller's and Burrill's quantities are reported under any criterion; only the margin depends
    // on the one chosen.
    d.AEKeller = kellerBladeArea(pr.Z, pr.Tp, pr.p0pv, pt.D, pr.k);
    const Loading l = burrillLoading(pr.Tp, in.rho, pr.Va, pt.n, pt.D, AE, pt.PD, pr.p0pv);
    d.sigma = l.sigma;
    d.tauc = l.tauc;
    d.tauLine = burrillLimit(l.sigma);
    const f32 AEKeller = d.AEKeller, tauc = d.tauc, tauLine = d.tauLine;
    // Zero or more means the criterion is met: AE 0.6 against 0.5 gives 0.2, and tauc 0.15 against
    // a line at 0.2 gives 0.25. The Burrill division needs tauLine > 0, which meetsCriterion has
    // already required of the point.
    if (in.criterion == Criterion::Keller) d.margin = single(AE / AEKeller - 1.0);
    if (in.criterion == Criterion::Burrill) d.margin = single(1.0 - tauc / tauLine);
    // cD = 0 switches the full-scale correction off.
    if (in.cD > 0) {
        const FullScale s = ittc1978(pt.KT, pt.KQ, pt.PD, pr.Z, in.cD, in.tc, pt.D);
        d.dCD = s.dCD;
        d.KTs = s.KTs;
        d.KQs = s.KQs;
        const f32 KTs = s.KTs, KQs = s.KQs;
        const f32 eta0s = KTs / KQs * J / (2.0 * common::units::pi);
        d.eta0s = eta0s.stored();
        // Power from thrust times advance speed, with the thrust held at the required Tp while the
        // efficiency changes to eta0s.
        d.PDels = single(Zp * Tp * Va / (eta0s * etaR) / 1000.0);
    }
    const Named results[] = {{"D", d.D},         {"N", d.N},       {"KT", d.KT},         {"KQ", d.KQ},
                             {"eta0", d.eta0},   {"PD", d.PDel},   {"T", d.thrust},      {"AEKeller", d.AEKeller},
                             {"sigma", d.sigma}, {"tauc", d.tauc}, {"margin", d.margin}, {"eta0s", d.eta0s},
                             {"PDs", d.PDels}};
    // One value that is not finite discards the whole design, and the message uses the names of
    // the report, where PD is the delivered power.
    for (const Named& r : results)
        if (!std::isfinite(r.value)) {
            Design none;
            none.error = std::string(r.name) + " of the optimum is not a finite number";
            return none;
        }
    const std::string why = outsideData(pr, d);
    // Leaving the data's range does not discard the design; it is returned with the reason.
    d.check.verdict = why.empty() ? navcalc::Verdict::Inside : navcalc::Verdict::Outside;
    d.check.reason = why;
    return d;
}

// The stored J and AE nearest the optimum found that meet the constraints
// (the rounding to float can step over the edge of the feasible part).
bool storedOptimum(const Problem& pr, double AEx, double Jx, float& AE, float& J, Point& pt) {
    constexpr int ulps = 8;
    // Candidates in order of distance: Js[0] is the optimum, Js[1] one float above, Js[2] one
    // below, Js[3] two above and so on, 17 in all.
    float Js[2 * ulps + 1] = {single(Jx)};
    for (int i = 1; i <= ulps; ++i) {
        Js[2 * i - 1] = std::nextafter(Js[std::max(0, 2 * i - 3)], 10.0f);
        Js[2 * i] = std::nextafter(Js[2 * i - 2], 0.0f);
    }
    float AEk = single(AEx);
    // AE/A0 is stepped upwards only, up to AEhi, since Keller's criterion asks for at least a
    // certain area.
    const int AEsteps = pr.AElo < pr.AEhi ? ulps : 0;  // a fixed AE/A0 stays
    for (int a = 0; a <= AEsteps && AEk <= pr.AEhi; ++a, AEk = std::nextafter(AEk, 10.0f))
        for (float Jk : Js) {
            pt = pointAt(pr, AEk, Jk);
            if (pt.meets) {
                AE = AEk, J = Jk;
                return true;
            }
        }
    // AE and J are unchanged here, while pt holds the last candidate tried.
    return false;
}

}  // namespace

std::string notPhysicalInput(const DesignInput& in) {
    // Finiteness is tested before the physical rules, for all inputs, including those the chosen
    // mode does not use.
    const Named values[] = {{"V", in.V}, {"R", in.R},       {"T", in.T},   {"t", in.t},
                            {"w", in.w}, {"etaR", in.etaR}, {"Zp", in.Zp}, {"rho", in.rho},
                            {"Z", in.Z}, {"AE", in.AE},     {"N", in.N},   {"D", in.D},
                            {"h", in.h}, {"pv", in.pv},     {"cD", in.cD}, {"tc", in.tc}};
    for (const Named& v : values)
        if (!std::isfinite(v.value)) {
            return std::string(v.name) + " is not a finite number";
        }
    using common::Physical;
    std::vector<common::PhysicalValue> rules = {{"V", in.V, "kn", Physical::Positive},
                                                {"T", in.T, "kN", Physical::NonNegative},
                                                {"t", in.t, "", Physical::FlowFraction},
                                                {"w", in.w, "", Physical::FlowFraction},
                                                {"etaR", in.etaR, "", Physical::Positive},
                                                {"Zp", in.Zp, "", Physical::PropellerCount},
                                                {"rho", in.rho, "kg/m3", Physical::WaterDensity},
                                                {"Z", in.Z, "", Physical::BladeCount},
                                                {"D", in.D, "m", Physical::Positive},
                                                {"h", in.h, "m", Physical::NonNegative},
                                                {"pv", in.pv, "Pa", Physical::NonNegative},
                                                {"cD", in.cD, "", Physical::NonNegative},
                                                {"tc", in.tc, "", Physical::NonNegative}};
    // The resistance counts only when no thrust is given, as prepare prefers a positive T. In the
    // same way AE = 0 asks for a search, and N matters only at a given rate.
    if (in.T == 0) rules.push_back({"R", in.R, "kN", Physical::Positive});
    if (in.AE != 0) rules.push_back({"AE", in.AE, "", Physical::BladeAreaRatio});
    if (in.given == Given::Rate) rules.push_back({"N", in.N, "rpm", Physical::Positive});
    const std::vector<std::string> why = common::notPhysical(rules);
    return why.empty() ? std::string() : why.front();
}

// Also clears an old error, since the first check assigns to it. When it returns false, pr may be
// untouched or half filled.
bool prepare(const DesignInput& in, Problem& pr, std::string& error) {
    error = notPhysicalInput(in);
    if (!error.empty()) return false;
    if (in.given != Given::Rate && in.given != Given::Diameter) {
        error = formatted("given = %g: 1 (the rate of revolution) or 2 (the diameter)", double(in.given));
        return false;
    }
    if (in.criterion != Criterion::None && in.criterion != Criterion::Keller && in.criterion != Criterion::Burrill) {
        error = formatted("criterion = %g: 0 (none), 1 (Keller) or 2 (Burrill)", double(in.criterion));
        return false;
    }
    pr = Problem{};
    pr.in = in;
    if (!selectSeriesSet(in.series, pr.set)) {
        error = formatted("series %g: no such propeller series (1 to %g)", in.series,
                          double(navcalc::openwater::seriesCount));
        return false;
    }
    // The first KT coefficients are read as the set's own limits: H[0] and H[1] bound the pitch
    // ratio, H[2] is the lowest J, and H[4] and H[5] give a fixed blade-area ratio and blade count
    // when they exceed their thresholds.
    const float* H = pr.set.KT.coefficients;
    const int NV = pr.set.KT.exponents[0];
    pr.Z = H[5] > 1.0f ? H[5] : in.Z;
    // A ratio fixed by the set comes before the one given in the input, and only when both are
    // absent is there a range to search. Equal AElo and AEhi tell findOptimum that nothing is to
    // be searched.
    if (H[4] > 0.001f) {
        pr.AElo = pr.AEhi = H[4];
    } else if (in.AE > 0) {
        pr.AElo = pr.AEhi = in.AE;
    } else if (NV < 3) {
        error =
            formatted("AE = 0: series %g does not carry the blade-area ratio; give the propeller's AE/A0", in.series);
        return false;
    } else if (in.series == 1) {
        const common::BSeriesModels* models = nullptr;
        for (const common::BSeriesModels& m : common::bSeriesModels)
            if (float(m.Z) == pr.Z) models = &m;
        if (!models) {
            error = formatted(
                "AE = 0 with Z = %g: no tested B-series model of that blade number to take AE/A0 from; "
                "give AE/A0",
                pr.Z);
            return false;
        }
        pr.AElo = models->AEA0[0];
        pr.AEhi = models->AEA0[models->count - 1];
    } else {
        pr.AElo = fittedAEmin;
        pr.AEhi = fittedAEmax;
    }
    pr.PDlo = H[0];
    pr.PDhi = std::min(H[1], seriesPDmax);
    pr.Jlo = H[2];
    const f32 V = in.V, w = in.w, R = in.R, t = in.t, Zp = in.Zp, rho = in.rho, D = in.D, h = in.h;
    const f32 Va = V * common::units::knotEntry * (1.0 - w);
    pr.Va = Va.stored();
    // T is for all propellers and Tp for one, in N: R = 800 kN with t = 0.2 gives T = 1000 kN, and
    // two propellers give Tp = 500000 N.
    const f32 T = in.T > 0 ? in.T : single(R / (1.0 - t));
    const f32 Tp = 1000.0 * T / Zp;
    pr.Tp = Tp.stored();
    if (in.given == Given::Rate) {
        const f32 n = in.N / common::units::secondsPerMinute;
        pr.n = n.stored();
        // From KT = Tp / (rho n^2 D^4) with the unknown D replaced by Va / (n J), which leaves c
        // J^4.
        pr.c = Tp * n * n / (rho * Va * Va * Va * Va);
        pr.p = 4;
    } else {
        // Here n is the unknown; replacing it by Va / (J D) in the same definition leaves c J^2.
        pr.c = Tp / (rho * Va * Va * D * D);
        pr.p = 2;
    }
    pr.p0pv = cavitationPressure(in.rho, in.h, in.pv);
    pr.k = kellerConstant(in.Zp);
    // Without a criterion the pressure plays no part in the choice, so it may then be zero or
    // negative.
    if (in.criterion != Criterion::None && !(pr.p0pv > 0)) {
        error = formatted("pv = %g Pa: at or above the static pressure %g Pa at the shaft", in.pv,
                          atmosphericPressure + rho * common::units::gStandard * h);
        return false;
    }
    return true;
}

Point pointAt(const Problem& pr, float AE, float J) {
    Point pt;
    const double KTline = loadLine(pr, J);
    f32 lo = pr.PDlo, hi = pr.PDhi;
    double flo = KTof(pr, lo, J, AE) - KTline, fhi = KTof(pr, hi, J, AE) - KTline;
    // The KT demanded must lie between the curves of the lowest and highest pitch. If not, or if a
    // value is NaN, the default Point goes back.
    if (!(flo <= 0 && fhi >= 0)) return pt;
    for (int i = 0; i < pitchSteps; ++i) {
        const f32 mid = 0.5 * (lo + hi);
        // No float is left between lo and hi, so further halving would change nothing.
        if (mid == lo || mid == hi) break;
        const double f = KTof(pr, mid, J, AE) - KTline;
        if (f < 0)
            lo = mid, flo = f;
        else
            hi = mid, fhi = f;
    }
    // Takes the neighbour whose KT is closer to the line: flo = -2e-8 and fhi = 5e-8 choose lo.
    pt.PD = (-flo < fhi ? lo : hi).stored();
    pt.KT = seacalc::FK1(pr.set, pt.PD, J, pr.Z, AE);
    pt.KQ = seacalc::FK2(pr.set, pt.PD, J, pr.Z, AE);
    pt.eta0 = seacalc::openWaterEfficiency(pt.KT, pt.KQ, J);
    // onLine says that a working propeller exists at this J; meets adds the diameter limit and the
    // cavitation criterion.
    pt.onLine = pt.KT > 0 && pt.KQ > 0 && std::isfinite(pt.eta0);
    const f32 Va = pr.Va, n = pr.n, D = pr.in.D;
    if (pr.in.given == Given::Rate) {
        pt.n = pr.n;
        pt.D = single(Va / (n * J));
    } else {
        pt.D = pr.in.D;
        pt.n = single(Va / (J * D));
    }
    // meetsCriterion reads D, n and PD from pt, so they have to be set by now. The diameter limit
    // applies only at a given rate.
    pt.meets = pt.onLine && (pr.in.given == Given::Diameter || pt.D <= pr.in.D) && meetsCriterion(pr, AE, pt);
    return pt;
}

Design findOptimum(const Problem& pr) {
    double AEx = pr.AElo, Jx = std::nan("");
    if (pr.AElo < pr.AEhi) {
        // Each ratio tried here runs a complete search over J.
        const Best AEbest =
            maximise([&](double AE) { return bestAdvanceRatio(pr, single(AE)).value; }, pr.AElo, pr.AEhi);
        AEx = AEbest.x;
        // The outer search keeps only AE/A0, so the matching J is found again, at the ratio
        // rounded to float.
        if (!std::isnan(AEx)) Jx = bestAdvanceRatio(pr, single(AEx)).x;
    } else {
        Jx = bestAdvanceRatio(pr, pr.AElo).x;
    }
    float AE = 0, J = 0;
    Point pt;
    if (std::isnan(Jx) || !storedOptimum(pr, AEx, Jx, AE, J, pt)) {
        Design none;
        const f32 Tp = pr.Tp, Zp = pr.in.Zp;
        // Back to the thrust of all propellers in kN for the message.
        const double Tk = Tp * Zp / 1000.0;
        const char* limits = pr.in.criterion == Criterion::None ? "" : " and the cavitation criterion";
        if (pr.in.given == Given::Rate)
            none.error =
                formatted("no propeller of the series at %g rpm with a diameter of at most %g m", pr.in.N, pr.in.D) +
                limits + formatted(" gives the thrust of %.1f kN", Tk);
        else
            none.error = formatted("no propeller of the series of %g m diameter", pr.in.D) + limits +
                         formatted(" gives the thrust of %.1f kN", Tk);
        return none;
    }
    return designAt(pr, AE, pt, J);
}

// The arguments are passed as doubles, so the format may hold up to three conversions such as %g
// and none for integers; surplus arguments are ignored. Text beyond 299 characters is cut off.
std::string formatted(const char* format, double a, double b, double c) {
    char buf[300];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    return buf;
}

Design findOptimum(const DesignInput& in) {
    Problem pr;
    Design d;
    if (!prepare(in, pr, d.error)) {
        // No ship or propeller has such a value: no verdict but that.
        if (!notPhysicalInput(in).empty()) {
            d.check.verdict = navcalc::Verdict::NotPhysical;
            d.check.reason = d.error;
        }
        // Other refusals, such as an unknown series, return with the error alone and leave the
        // check at its default.
        return d;
    }
    return findOptimum(pr);
}

}  // namespace propdesign
