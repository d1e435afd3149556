#include "turnwise/manoeuvres.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/applicability.h"
#include "common/f32.h"
#include "turnwise/turning.h"

namespace turnwise {

using common::f32;

namespace {

constexpr double degree = 3.14159265358979323846 / 180;
constexpr double step = 0.005;       // of L / V
constexpr double longest = 400;      // L / V

// Two values computed side by side, one in each lane: the same operations
// on each, so each lane holds the bits its value would have on its own.
typedef double Pair __attribute__((vector_size(2 * sizeof(double))));

// Heading psi, yaw rate r' and sway velocity v' (nondimensional), the rudder
// delta moving towards its order at the given rate: the two zig-zag tests,
// one in each lane.
struct Motion {
    Pair psi{}, r{}, v{}, delta{};
    double t = 0;
};

class LinearShip {
public:
    LinearShip(const StateCoefficients& c, double rate)
        : a22_(c.a22), a23_(c.a23), a32_(c.a32), a33_(c.a33), b2_(c.b2), b3_(c.b3), rate_(rate) {
        held_[0] = heldStep(1, 0, 0);
        held_[1] = heldStep(0, 1, 0);
        held_[2] = heldStep(0, 0, 1);
    }

    // One step of the fourth-order Runge-Kutta method with the rudder's
    // travel during the step exact.
    void advance(Motion& m, Pair order) const {
        const double h = step;
        const Pair d0 = m.delta;
        auto rudder = [&](double dt) { return d0 + clamp(order - d0, -rate_ * dt, rate_ * dt); };
        auto dr = [&](Pair r, Pair v, Pair d) { return a22_ * r + a23_ * v + b2_ * d; };
        auto dv = [&](Pair r, Pair v, Pair d) { return a32_ * r + a33_ * v + b3_ * d; };
        const Pair dh = rudder(h / 2), de = rudder(h);
        const Pair k1p = m.r, k1r = dr(m.r, m.v, d0), k1v = dv(m.r, m.v, d0);
        const Pair r2 = m.r + h / 2 * k1r, v2 = m.v + h / 2 * k1v;
        const Pair k2p = r2, k2r = dr(r2, v2, dh), k2v = dv(r2, v2, dh);
        const Pair r3 = m.r + h / 2 * k2r, v3 = m.v + h / 2 * k2v;
        const Pair k3p = r3, k3r = dr(r3, v3, dh), k3v = dv(r3, v3, dh);
        const Pair r4 = m.r + h * k3r, v4 = m.v + h * k3v;
        const Pair k4p = r4, k4r = dr(r4, v4, de), k4v = dv(r4, v4, de);
        m.psi += h / 6 * (k1p + 2 * k2p + 2 * k3p + k4p);
        m.r += h / 6 * (k1r + 2 * k2r + 2 * k3r + k4r);
        m.v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
        m.delta = de;
        m.t += h;
    }

    // The same step with the rudder held at its order: on linear equations
    // it is a linear map of (r', v', delta), formed once from the step of
    // each unit state. It gives the step's values to rounding.
    void hold(Motion& m) const {
        const Step& r = held_[0];
        const Step& v = held_[1];
        const Step& d = held_[2];
        const Pair psi = m.psi + (r.psi * m.r + v.psi * m.v + d.psi * m.delta);
        const Pair rNext = r.r * m.r + v.r * m.v + d.r * m.delta;
        m.v = r.v * m.r + v.v * m.v + d.v * m.delta;
        m.r = rNext;
        m.psi = psi;
        m.t += step;
    }

private:
    struct Step {
        double psi, r, v;  // the heading's change and the yaw rate and sway velocity after the step
    };

    Step heldStep(double r, double v, double d) const {
        const double h = step;
        auto dr = [&](double r, double v) { return a22_ * r + a23_ * v + b2_ * d; };
        auto dv = [&](double r, double v) { return a32_ * r + a33_ * v + b3_ * d; };
        const double k1r = dr(r, v), k1v = dv(r, v);
        const double r2 = r + h / 2 * k1r, v2 = v + h / 2 * k1v;
        const double k2r = dr(r2, v2), k2v = dv(r2, v2);
        const double r3 = r + h / 2 * k2r, v3 = v + h / 2 * k2v;
        const double k3r = dr(r3, v3), k3v = dv(r3, v3);
        const double r4 = r + h * k3r, v4 = v + h * k3v;
        const double k4r = dr(r4, v4), k4v = dv(r4, v4);
        return {h / 6 * (r + 2 * r2 + 2 * r3 + r4), r + h / 6 * (k1r + 2 * k2r + 2 * k3r + k4r),
                v + h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v)};
    }

    // std::clamp, lane by lane.
    static Pair clamp(Pair x, double lo, double hi) {
        return x < lo ? Pair{lo, lo} : hi < x ? Pair{hi, hi} : x;
    }

    double a22_, a23_, a32_, a33_, b2_, b3_;
    double rate_;  // radians per L / V
    Step held_[3];  // the held steps of r' = 1, v' = 1 and delta = 1
};

// The held map's heading, yaw rate and sway velocity differ from the
// step-by-step ones by the rounding of the steps: some 1e-16 of the largest
// of them so far at each step, at most 80 000 steps, far below this tolerance
// of the largest (or of 1 radian, r' or v' while they are smaller).
constexpr double tolerance = 1e-7;

// The zig-zag test: rudder to +delta0, reversed whenever the heading passes
// the check angle psi0 on the side it turns to; the overshoots are the
// largest heading beyond psi0 after the first and the second reversal. The
// side a positive rudder turns the ship to is the sign of b2. The test sees
// its heading and yaw rate after each step and gives the rudder order for
// the next; a decision on a value within the tolerance of its threshold is
// noted as doubtful.
class ZigZagRun {
public:
    ZigZagRun(double side, double delta0, double psi0, double tolerance)
        : side_(side), delta0_(delta0), psi0_(psi0), order_(delta0), relative_(tolerance), tolerance_(tolerance) {}

    bool running(double t) const { return !z_.executed && t < longest; }
    double order() const { return order_; }
    bool doubtful() const { return doubtful_; }
    // How far the values and the overshoots may be from the step-by-step ones.
    double tolerance() const { return tolerance_; }

    void stepped(double psiNow, double r, double v, double t) {
        const double psi = side_ * psiNow;
        if (!std::isfinite(psi) || !std::isfinite(r) || !std::isfinite(v)) doubtful_ = true;
        scale_ = std::max({scale_, std::fabs(psi), std::fabs(r), std::fabs(v)});
        tolerance_ = relative_ * scale_;
        if (reversals_ == 0 && atLeast(psi, psi0_)) {
            order_ = -delta0_;
            reversals_ = 1;
            peak_ = psi;
            firstReversal_ = t;
        } else if (reversals_ == 1) {
            peak_ = std::max(peak_, psi);
            if (atMost(psi, -psi0_)) {
                z_.firstOvershoot = (peak_ - psi0_) / degree;
                order_ = delta0_;
                reversals_ = 2;
                peak_ = -psi;
            }
        } else if (reversals_ == 2) {
            peak_ = std::max(peak_, -psi);
            if (atLeast(side_ * r, 0)) {
                z_.secondOvershoot = (peak_ - psi0_) / degree;
                z_.executed = true;
            }
        }
    }

    // What the held steps between two decisions watch, in terms of the
    // heading and yaw rate of the lane: a decision may come at the step where
    // psiSign psi' + rSign r' comes within twice the tolerance of threshold;
    // until then the peak follows peakSign psi'.
    struct Watch {
        double psiSign, rSign, threshold, peakSign;
    };
    Watch watch() const {
        if (z_.executed) return {0, 0, std::numeric_limits<double>::infinity(), 0};
        if (reversals_ == 0) return {side_, 0, psi0_, 0};
        if (reversals_ == 1) return {-side_, 0, psi0_, side_};
        return {0, side_, 0, -side_};
    }
    double peak() const { return peak_; }
    double scale() const { return scale_; }
    // After held steps without a decision: their peak and largest value.
    void held(double peak, double scale) {
        if (z_.executed) return;
        peak_ = peak;
        scale_ = scale;
        tolerance_ = relative_ * scale_;
    }

    const ZigZag& result() const { return z_; }
    // Until the first reversal the rudder is held at delta0 and the heading
    // has not yet reached psi0: with both at 10 degrees, the time of the
    // first reversal is that of the initial turning test.
    bool reversed() const { return reversals_ > 0; }
    double firstReversal() const { return firstReversal_; }

private:
    bool atLeast(double x, double threshold) {
        doubtful_ = doubtful_ || std::fabs(x - threshold) < tolerance_;
        return x >= threshold;
    }
    bool atMost(double x, double threshold) {
        doubtful_ = doubtful_ || std::fabs(x - threshold) < tolerance_;
        return x <= threshold;
    }

    double side_, delta0_, psi0_, order_, relative_, tolerance_;
    double scale_ = 1;
    ZigZag z_;
    int reversals_ = 0;
    double peak_ = 0, firstReversal_ = 0;
    bool doubtful_ = false;
};

// Held steps of both tests until the step at which a decision of one may
// come (left to the tests to judge) or the time is up; the peaks and the
// largest values of the steps before it go to the tests.
void holdUntilDecision(const LinearShip& ship, Motion& m, ZigZagRun& zz10, ZigZagRun& zz20, double relative) {
    const ZigZagRun::Watch w10 = zz10.watch(), w20 = zz20.watch();
    const Pair psiSign{w10.psiSign, w20.psiSign}, rSign{w10.rSign, w20.rSign};
    const Pair threshold{w10.threshold, w20.threshold}, peakSign{w10.peakSign, w20.peakSign};
    Pair peak{zz10.peak(), zz20.peak()}, scale{zz10.scale(), zz20.scale()};
    auto larger = [](Pair a, Pair b) { return a < b ? b : a; };
    auto magnitude = [](Pair x) { return x < 0 ? -x : x; };
    for (;;) {
        ship.hold(m);
        const auto near = psiSign * m.psi + rSign * m.r + 2 * relative * scale >= threshold;
        if (!(m.t < longest) || near[0] || near[1]) break;
        peak = larger(peak, peakSign * m.psi);
        scale = larger(scale, larger(magnitude(m.psi), larger(magnitude(m.r), magnitude(m.v))));
    }
    zz10.held(peak[0], scale[0]);
    zz20.held(peak[1], scale[1]);
}

// The three manoeuvres: the 10/10 test in the first lane, the 20/20 test in
// the second (a test that is over rides along until the other is), the
// initial turning from the 10/10 test's first reversal. With a tolerance,
// the steps with both rudders held are the held map's, and doubtful is set
// where a decision or a value is not certain to be the step-by-step one's.
LinearManoeuvres integrate(const LinearShip& ship, double side, double tolerance, bool& doubtful, double& within10,
                           double& within20) {
    ZigZagRun zz10(side, 10 * degree, 10 * degree, tolerance), zz20(side, 20 * degree, 20 * degree, tolerance);
    Motion m;
    while (zz10.running(m.t) || zz20.running(m.t)) {
        const bool run10 = zz10.running(m.t), run20 = zz20.running(m.t);
        const Pair order{zz10.order(), zz20.order()};
        if (tolerance > 0 && m.delta[0] == order[0] && m.delta[1] == order[1])
            holdUntilDecision(ship, m, zz10, zz20, tolerance);
        else
            ship.advance(m, order);
        if (run10) zz10.stepped(m.psi[0], m.r[0], m.v[0], m.t);
        if (run20) zz20.stepped(m.psi[1], m.r[1], m.v[1], m.t);
    }
    doubtful = zz10.doubtful() || zz20.doubtful();
    within10 = zz10.tolerance() / degree;
    within20 = zz20.tolerance() / degree;
    LinearManoeuvres e;
    e.valid = true;
    e.zigZag10 = zz10.result();
    e.zigZag20 = zz20.result();
    // Initial turning: 10 degrees of rudder, the distance run (at the
    // approach speed) until the heading has changed by 10 degrees.
    e.initialTurningReached = zz10.reversed();
    if (e.initialTurningReached) e.initialTurning = zz10.firstReversal();
    return e;
}

// Whether x, an overshoot of the held map within the given degrees of the
// step-by-step one, is certainly the same to the hundredth of a degree and
// on the same side of its limit.
bool certain(double x, double within, double limit) {
    const double hundredths = x * 100;
    return std::fabs(x - limit) >= within && std::fabs(hundredths - std::floor(hundredths) - 0.5) >= 100 * within;
}

}  // namespace

LinearManoeuvres estimateManoeuvres(const ManoeuvringInput& in, const StateCoefficients& c, double rateDegPerS) {
    LinearManoeuvres e;
    const double coefficients[] = {c.a22, c.a23, c.a32, c.a33, c.b2, c.b3};
    for (double x : coefficients)
        if (!std::isfinite(x)) return e;
    if (!(in.V > 0) || !(in.L > 0) || c.b2 == 0) return e;
    const f32 L = in.L, V = in.V;
    const double LbyV = L / V;
    const LinearShip ship(c, rateDegPerS * degree * LbyV);
    const double side = c.b2 > 0 ? 1 : -1;
    bool doubtful = false;
    double within10 = 0, within20 = 0;
    e = integrate(ship, side, tolerance, doubtful, within10, within20);
    // The overshoots are judged against the IMO limits at Lpp / V.
    const double Lpp = lengthBetweenPerpendiculars(in), LppByV = Lpp / in.V;
    const ZigZag &z10 = e.zigZag10, &z20 = e.zigZag20;
    const bool sure =
        !doubtful &&
        (!z10.executed || (certain(z10.firstOvershoot, within10, common::imoFirstOvershoot10Max(LppByV)) &&
                           certain(z10.secondOvershoot, within10, common::imoSecondOvershoot10Max(LppByV)))) &&
        (!z20.executed || certain(z20.firstOvershoot, within20, common::imoFirstOvershoot20Max));
    if (sure) return e;
    return integrate(ship, side, 0, doubtful, within10, within20);
}

}  // namespace turnwise
