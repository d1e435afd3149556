/*
 * Finds the frequency at which the open-loop gain is 1 and stores the phase there plus 180 degrees
 * as the phase margin. openLoop folds the gain and time constants into five polynomial
 * coefficients once, and openLoopResponse evaluates them at each frequency tried. The search
 * narrows in stages, each starting from the frequencies the one before it left; a failed stage
 * writes its message to the console.
 */
#include "turnwise/phase.h"

#include <cmath>

#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"

namespace turnwise {

namespace {

using common::f32;
using common::single;

constexpr int coarseSteps = 10;
constexpr int scanSteps = 80;
constexpr int secantCycles = 30;

// atan cannot tell opposite quadrants apart, so 180 is taken off for negative Re: Re = -1, Im = 1
// gives -45 - 180 = -225. Near Re = 0 the limits -270 and -90 replace the division.
float phaseDegrees(const OpenLoopResponse& r) {
    const f32 Re = r.Re, Im = r.Im;
    f32 phi;
    if (std::fabs(Re) > 1e-6f) {
        phi = std::atan(Im / Re) * 180.0 / common::units::pi;
        if (Re < 0) phi = phi - 180.0;
    } else {
        phi = Im > 0 ? -270.0f : -90.0f;
    }
    return phi.stored();
}

}  // namespace

OpenLoop openLoop(float TEp, const NomotoConstants& n) {
    const f32 TE = TEp, K = n.K, T3 = n.T3, T1 = n.T1, T2 = n.T2, T1T2 = n.T1T2, T1plusT2 = n.T1plusT2;
    OpenLoop h;
    h.kN = -n.K;
    h.kD = single(-(T3 * K));
    h.c3 = single(TE * T1T2);
    h.c2 = single(-(TE + T1plusT2));
    h.c1 = single(-(TE * T2 + (TE * T1 + T1T2)));
    return h;
}

OpenLoopResponse openLoopResponse(const OpenLoop& h, f32 omega) {
    const f32 c1 = h.c1, c2 = h.c2, c3 = h.c3, kN = h.kN, kD = h.kD;
    const f32 W = omega * omega;
    const f32 P = c3 * W + c2;
    const f32 U = c1 * W + 1.0;
    const f32 Dn = P * P * W + U * U;
    OpenLoopResponse r;
    r.Re = single((P * kN + U * kD) / Dn);
    // omega must not be 0 here: the integrator leaves it in the denominator.
    r.Im = single((kD * W * P - U * kN) / (Dn * omega));
    const f32 Re = r.Re, Im = r.Im;
    r.M = single(std::sqrt(Re * Re + Im * Im));
    return r;
}

// Search for the gain crossover |H| = 1: doubling from 1/TE', a scan up from
// 1/|T1'|, then secant steps.
void computePhaseMargin(float TEp, const NomotoConstants& n, StabilityMeasures& s,
                        common::ConsoleScript& console) {
    const OpenLoop h = openLoop(TEp, n);
    const f32 T1 = n.T1;
    const f32 omegaLow = 1.0 / std::fabs(T1);
    const f32 omega0 = 1.0 / TEp;

    f32 omegaC = omega0;
    bool crossed = false;
    for (int k = 0; k < coarseSteps; ++k) {
        crossed = openLoopResponse(h, omegaC).M < 1.0f;
        if (crossed) break;
        omegaC = omegaC * 2.0;
    }
    if (!crossed) {
        console.line(" FAILURE TO CROSS 1.0 IN 10 STEPS IN PHASE");
        return;
    }

    const f32 step = (omegaC - omegaLow) / scanSteps;
    f32 omegaB = 0.0;
    OpenLoopResponse b{};
    bool below = false;
    for (int i = 1; i <= scanSteps; ++i) {
        omegaB = i * step + omegaLow;
        b = openLoopResponse(h, omegaB);
        below = b.M < 1.0f;
        if (below) break;
    }
    if (!below) console.line(" FAILURE TO CROSS 1.0 IN 80 STEPS IN PHASE");

    f32 omegaA = omegaB - step;
    f32 Ma = openLoopResponse(h, omegaA).M;
    for (int cycle = 1; cycle <= secantCycles; ++cycle) {
        // The first cycle reuses the response from the end of the scan.
        if (cycle > 1) b = openLoopResponse(h, omegaB);
        const f32 M = b.M;
        if (std::fabs(M - 1.0) < 0.001f) {
            s.PM = single(phaseDegrees(b) + 180.0);
            return;
        }
        // The line through the last two points, solved for gain 1: gains 1.2 at 0.5 and 0.9 at 0.6
        // give 0.5 + (-0.2) / (-3) = 0.567.
        const f32 omegaNew = omegaA + (1.0 - Ma) / ((M - Ma) / (omegaB - omegaA));
        omegaA = omegaB;
        Ma = M;
        omegaB = omegaNew;
    }
    console.line(" FAILURE TO CONVERGE IN 30 CYCLES IN PHASE");
}

}  // namespace turnwise
