/*
 * Finds the frequency at which the open-loop gain falls through 1 and turns the phase there into a
 * margin. openLoop folds the time constants into coefficients once, and openLoopResponse evaluates
 * them at each trial frequency of a search that narrows in three stages. Sums are formed in double
 * and rounded to single when stored.
 */
#include "turnwise/phase.h"

#include <cmath>

#include "common/single.h"
#include "common/units.h"

namespace turnwise {

namespace {

using common::single;

constexpr int coarseSteps = 10;
constexpr int scanSteps = 80;
constexpr int secantCycles = 30;

// atan covers only -90 to 90 degrees, so a negative Re shifts the result by -180: Re = Im = -1
// gives 45 - 180 = -135 and thus a margin of 45.
float phaseDegrees(const OpenLoopResponse& r) {
    float phi;
    if (std::fabs(r.Re) > 1e-6f) {
        phi = single(std::atan(double(r.Im) / r.Re) * 180.0 / double(common::units::pi));
        if (r.Re < 0) phi = single(double(phi) - 180.0);
    } else {
        phi = r.Im > 0 ? -270.0f : -90.0f;
    }
    return phi;
}

}  // namespace

OpenLoop openLoop(float TEp, const NomotoConstants& n) {
    const double TE = TEp;
    OpenLoop h;
    h.kN = -n.K;
    h.kD = single(-(double(n.T3) * n.K));
    h.c3 = single(TE * n.T1T2);
    h.c2 = single(-(TE + n.T1plusT2));
    h.c1 = single(-(TE * n.T2 + (TE * n.T1 + n.T1T2)));
    return h;
}

// Re and Im come from multiplying by the conjugate of the lag product U - j omega P; omega must
// not be 0, as Im divides by it.
OpenLoopResponse openLoopResponse(const OpenLoop& h, float omega) {
    const float W = single(double(omega) * omega);
    const float P = single(double(h.c3) * W + h.c2);
    const float U = single(double(h.c1) * W + 1.0);
    const float Dn = single(double(P) * P * W + double(U) * U);
    OpenLoopResponse r;
    r.Re = single((double(P) * h.kN + double(U) * h.kD) / Dn);
    r.Im = single((double(h.kD) * W * P - double(U) * h.kN) / (double(Dn) * omega));
    r.M = single(std::sqrt(double(r.Re) * r.Re + double(r.Im) * r.Im));
    return r;
}

// Search for the gain crossover |H| = 1: doubling from 1/TE', a scan up from
// 1/|T1'|, then secant steps.
void computePhaseMargin(float TEp, const NomotoConstants& n, StabilityMeasures& s,
                        common::ConsoleScript& console) {
    const OpenLoop h = openLoop(TEp, n);
    const float omegaLow = single(1.0 / std::fabs(double(n.T1)));
    const float omega0 = single(1.0 / double(TEp));

    float omegaC = omega0;
    bool crossed = false;
    for (int k = 0; k < coarseSteps; ++k) {
        crossed = openLoopResponse(h, omegaC).M < 1.0f;
        if (crossed) break;
        omegaC = single(double(omegaC) * 2.0);
    }
    if (!crossed) {
        console.line(" FAILURE TO CROSS 1.0 IN 10 STEPS IN PHASE");
        return;
    }

    const float step = single((double(omegaC) - omegaLow) / scanSteps);
    float omegaB = 0;
    OpenLoopResponse b{};
    bool below = false;
    for (int i = 1; i <= scanSteps; ++i) {
        omegaB = single(double(i) * step + omegaLow);
        b = openLoopResponse(h, omegaB);
        below = b.M < 1.0f;
        if (below) break;
    }
    // The search goes on from the last two scan points even when none was below 1.
    if (!below) console.line(" FAILURE TO CROSS 1.0 IN 80 STEPS IN PHASE");

    float omegaA = single(double(omegaB) - step);
    float Ma = openLoopResponse(h, omegaA).M;
    for (int cycle = 1; cycle <= secantCycles; ++cycle) {
        if (cycle > 1) b = openLoopResponse(h, omegaB);
        if (std::fabs(double(b.M) - 1.0) < double(0.001f)) {
            s.PM = single(double(phaseDegrees(b)) + 180.0);
            return;
        }
        // Secant towards M = 1: gains 1.2 at omega 1.0 and 0.8 at 1.1 give slope -4 and a new
        // omega of 1.05.
        const float omegaNew =
            single(double(omegaA) + (1.0 - Ma) / ((double(b.M) - Ma) / (double(omegaB) - omegaA)));
        omegaA = omegaB;
        Ma = b.M;
        omegaB = omegaNew;
    }
    console.line(" FAILURE TO CONVERGE IN 30 CYCLES IN PHASE");
}

}  // namespace turnwise
