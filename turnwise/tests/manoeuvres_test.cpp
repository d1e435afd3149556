// The IMO manoeuvres on the linear state-variable equations against each
// manoeuvre integrated on its own, step by step: the same events, the same
// initial turning, the same overshoots to the hundredth of a degree.
#include "turnwise/manoeuvres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <random>

#include "common/single.h"
#include "turnwise/run.h"

namespace {

constexpr double degree = 3.14159265358979323846 / 180;
constexpr double h = 0.005, longest = 400;

// One manoeuvre at a time, step by step: the fourth-order Runge-Kutta
// method with the rudder's travel during the step exact.
struct Motion {
    double psi = 0, r = 0, v = 0, delta = 0, t = 0;
};

void advance(const turnwise::StateCoefficients& c, double rate, Motion& m, double order) {
    const double d0 = m.delta;
    auto rudder = [&](double dt) { return d0 + std::clamp(order - d0, -rate * dt, rate * dt); };
    auto dr = [&](double r, double v, double d) { return c.a22 * r + c.a23 * v + c.b2 * d; };
    auto dv = [&](double r, double v, double d) { return c.a32 * r + c.a33 * v + c.b3 * d; };
    const double dh = rudder(h / 2), de = rudder(h);
    const double k1p = m.r, k1r = dr(m.r, m.v, d0), k1v = dv(m.r, m.v, d0);
    const double r2 = m.r + h / 2 * k1r, v2 = m.v + h / 2 * k1v;
    const double k2p = r2, k2r = dr(r2, v2, dh), k2v = dv(r2, v2, dh);
    const double r3 = m.r + h / 2 * k2r, v3 = m.v + h / 2 * k2v;
    const double k3p = r3, k3r = dr(r3, v3, dh), k3v = dv(r3, v3, dh);
    const double r4 = m.r + h * k3r, v4 = m.v + h * k3v;
    const double k4p = r4, k4r = dr(r4, v4, de), k4v = dv(r4, v4, de);
    m.psi += h / 6 * (k1p + 2 * k2p + 2 * k3p + k4p);
    m.r += h / 6 * (k1r + 2 * k2r + 2 * k3r + k4r);
    m.v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
    m.delta = de;
    m.t += h;
}

turnwise::ZigZag zigZag(const turnwise::StateCoefficients& c, double rate, double side, double delta0) {
    turnwise::ZigZag z;
    Motion m;
    double order = delta0, peak = 0;
    int reversals = 0;
    while (m.t < longest) {
        advance(c, rate, m, order);
        const double psi = side * m.psi;
        if (reversals == 0 && psi >= delta0) {
            order = -delta0, reversals = 1, peak = psi;
        } else if (reversals == 1) {
            peak = std::max(peak, psi);
            if (psi <= -delta0) z.firstOvershoot = (peak - delta0) / degree, order = delta0, reversals = 2, peak = -psi;
        } else if (reversals == 2) {
            peak = std::max(peak, -psi);
            if (side * m.r >= 0) {
                z.secondOvershoot = (peak - delta0) / degree;
                z.executed = true;
                return z;
            }
        }
    }
    return z;
}

turnwise::LinearManoeuvres oneAtATime(const turnwise::ManoeuvringInput& in, const turnwise::StateCoefficients& c,
                                      double rateDegPerS) {
    turnwise::LinearManoeuvres e;
    e.valid = true;
    const double rate = rateDegPerS * degree * (double(in.L) / double(in.V)), side = c.b2 > 0 ? 1 : -1;
    e.zigZag10 = zigZag(c, rate, side, 10 * degree);
    e.zigZag20 = zigZag(c, rate, side, 20 * degree);
    Motion m;
    while (m.t < longest) {
        advance(c, rate, m, 10 * degree);
        if (side * m.psi >= 10 * degree) {
            e.initialTurning = m.t;
            e.initialTurningReached = true;
            break;
        }
    }
    return e;
}

std::string hundredths(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", x);
    return text;
}

const char* const container =
    "232 32.2 11.8 12.2 0.62 -1.0 0 1\n50 24 0.25 1000 2.5 0.012 1 2\n35 1025 1.19E-06 1 1 1\n";

// Coefficients of the container ship scaled at random (a few of them of the
// other sign: unstable ships, rudders that yaw the ship the other way),
// speeds and rudder rates varied.
TEST(TurnwiseManoeuvres, TheEstimatesAreThoseOfEachManoeuvreStepByStep) {
    turnwise::ManoeuvringRun run;
    std::string error;
    ASSERT_TRUE(turnwise::readManoeuvringInput(container, run.in, error)) << error;
    common::ConsoleScript console;
    turnwise::runSelectedOptions(run, console);
    std::mt19937 random(20270104);
    std::uniform_real_distribution<double> scale(0.3, 3.0), unit(0.0, 1.0);
    int executed10 = 0, executed20 = 0, failed = 0, reached = 0;
    double largest = 0;
    for (int k = 0; k < 300; ++k) {
        turnwise::StateCoefficients c = run.state;
        for (float* x : {&c.a22, &c.a23, &c.a32, &c.a33, &c.b2, &c.b3})
            *x = common::single(*x * scale(random) * (unit(random) < 0.1 ? -1 : 1));
        turnwise::ManoeuvringInput in = run.in;
        in.V = common::single(2 + 12 * unit(random));
        const double rate = 0.5 + 10 * unit(random);
        const turnwise::LinearManoeuvres a = turnwise::estimateManoeuvres(in, c, rate), b = oneAtATime(in, c, rate);
        ASSERT_TRUE(a.valid);
        SCOPED_TRACE(k);
        EXPECT_EQ(a.initialTurningReached, b.initialTurningReached);
        EXPECT_EQ(a.initialTurning, b.initialTurning);
        for (const auto& [x, y] : {std::pair{a.zigZag10, b.zigZag10}, std::pair{a.zigZag20, b.zigZag20}}) {
            EXPECT_EQ(x.executed, y.executed);
            if (!y.executed) continue;
            for (const auto& [p, q] : {std::pair{x.firstOvershoot, y.firstOvershoot}, std::pair{x.secondOvershoot, y.secondOvershoot}}) {
                largest = std::max(largest, std::fabs(p - q));
                EXPECT_EQ(hundredths(p), hundredths(q));
            }
        }
        executed10 += a.zigZag10.executed, executed20 += a.zigZag20.executed, reached += a.initialTurningReached;
        failed += !a.zigZag10.executed;
    }
    // Tests completed and not, and initial turnings reached without a zig-zag.
    EXPECT_GT(executed10, 100);
    EXPECT_GT(executed20, 100);
    EXPECT_GT(reached, executed10);
    EXPECT_GT(failed, 50);
    // Far inside the tolerance of the decisions (1e-7 radians, 5.7e-6 degrees).
    EXPECT_LT(largest, 1e-8);
}

// Rudder rates found by bisection where the step-by-step first overshoot of
// the 10/10 test crosses a half-hundredth of a degree, within a few units
// of its last digit: on both sides the estimate prints as the step-by-step
// integration does (the held map alone would differ from it by more).
TEST(TurnwiseManoeuvres, AnOvershootOnAHalfHundredthPrintsAsStepByStep) {
    turnwise::ManoeuvringRun run;
    std::string error;
    ASSERT_TRUE(turnwise::readManoeuvringInput(container, run.in, error)) << error;
    common::ConsoleScript console;
    turnwise::runSelectedOptions(run, console);
    auto first = [&](double rate) { return oneAtATime(run.in, run.state, rate).zigZag10.firstOvershoot; };
    int crossings = 0;
    for (double lo = 2.0; lo < 2.6 && crossings < 3; lo += 0.01) {
        double a = lo, b = lo + 0.01;
        if (hundredths(first(a)) == hundredths(first(b))) continue;
        const std::string below = hundredths(first(a));
        for (int i = 0; i < 60; ++i) {
            const double mid = 0.5 * (a + b);
            (hundredths(first(mid)) == below ? a : b) = mid;
        }
        if (std::fabs(first(a) - first(b)) > 1e-12) continue;  // the events moved a step, no crossing
        ++crossings;
        for (double rate : {a, b})
            EXPECT_EQ(hundredths(turnwise::estimateManoeuvres(run.in, run.state, rate).zigZag10.firstOvershoot),
                      hundredths(first(rate)))
                << rate;
    }
    EXPECT_GT(crossings, 0);
}

// Rudder rates found by bisection where the step-by-step heading reaches 10
// degrees a step later (the two rates a few units of their last digit
// apart, the heading at the step on its threshold within them): on both
// sides the initial turning and the overshoots are the step-by-step ones.
TEST(TurnwiseManoeuvres, AHeadingOnItsCheckAngleDecidesAsStepByStep) {
    turnwise::ManoeuvringRun run;
    std::string error;
    ASSERT_TRUE(turnwise::readManoeuvringInput(container, run.in, error)) << error;
    common::ConsoleScript console;
    turnwise::runSelectedOptions(run, console);
    auto reference = [&](double rate) { return oneAtATime(run.in, run.state, rate); };
    int jumps = 0;
    for (double lo = 1.0; lo < 4.0 && jumps < 3; lo += 0.05) {
        double a = lo, b = lo + 0.05;
        const double below = reference(a).initialTurning;
        if (reference(b).initialTurning == below) continue;
        for (int i = 0; i < 60; ++i) {
            const double mid = 0.5 * (a + b);
            (reference(mid).initialTurning == below ? a : b) = mid;
        }
        ++jumps;
        for (double rate : {a, b}) {
            const turnwise::LinearManoeuvres e = turnwise::estimateManoeuvres(run.in, run.state, rate), r = reference(rate);
            EXPECT_EQ(e.initialTurning, r.initialTurning) << rate;
            EXPECT_EQ(hundredths(e.zigZag10.firstOvershoot), hundredths(r.zigZag10.firstOvershoot)) << rate;
            EXPECT_EQ(hundredths(e.zigZag10.secondOvershoot), hundredths(r.zigZag10.secondOvershoot)) << rate;
        }
    }
    EXPECT_GT(jumps, 0);
}

}  // namespace
