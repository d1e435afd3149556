#include "turnwise/manoeuvres.h"

#include <algorithm>
#include <cmath>

#include "common/f32.h"

namespace turnwise {

using common::f32;

namespace {

constexpr double degree = 3.14159265358979323846 / 180;
constexpr double step = 0.005;       // of L / V
constexpr double longest = 400;      // L / V

// Heading psi, yaw rate r' and sway velocity v' (nondimensional), the rudder
// delta moving towards its order at the given rate.
struct Motion {
    double psi = 0, r = 0, v = 0, delta = 0, t = 0;
};

class LinearShip {
public:
    LinearShip(const StateCoefficients& c, double rate) : c_(c), rate_(rate) {}

    // One step of the fourth-order Runge-Kutta method with the rudder's
    // travel during the step exact.
    void advance(Motion& m, double order) const {
        const double h = step, d0 = m.delta;
        auto rudder = [&](double dt) { return d0 + std::clamp(order - d0, -rate_ * dt, rate_ * dt); };
        auto dr = [&](double r, double v, double d) { return c_.a22 * r + c_.a23 * v + c_.b2 * d; };
        auto dv = [&](double r, double v, double d) { return c_.a32 * r + c_.a33 * v + c_.b3 * d; };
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

private:
    const StateCoefficients& c_;
    double rate_;  // radians per L / V
};

// The zig-zag test: rudder to +delta0, reversed whenever the heading passes
// the check angle psi0 on the side it turns to; the overshoots are the
// largest heading beyond psi0 after the first and the second reversal. The
// side a positive rudder turns the ship to is the sign of b2.
ZigZag zigZag(const LinearShip& ship, double side, double delta0, double psi0) {
    ZigZag z;
    Motion m;
    double order = delta0;
    int reversals = 0;
    double peak = 0;
    while (m.t < longest) {
        ship.advance(m, order);
        if (reversals == 0 && side * m.psi >= psi0) {
            order = -delta0;
            reversals = 1;
            peak = side * m.psi;
        } else if (reversals == 1) {
            peak = std::max(peak, side * m.psi);
            if (side * m.psi <= -psi0) {
                z.firstOvershoot = (peak - psi0) / degree;
                order = delta0;
                reversals = 2;
                peak = -side * m.psi;
            }
        } else if (reversals == 2) {
            peak = std::max(peak, -side * m.psi);
            if (side * m.r >= 0) {
                z.secondOvershoot = (peak - psi0) / degree;
                z.executed = true;
                return z;
            }
        }
    }
    return z;
}

}  // namespace

LinearManoeuvres estimateManoeuvres(const ManoeuvringInput& in, const StateCoefficients& c, double rateDegPerS) {
    LinearManoeuvres e;
    const double coefficients[] = {c.a22, c.a23, c.a32, c.a33, c.b2, c.b3};
    for (double x : coefficients)
        if (!std::isfinite(x)) return e;
    if (!(in.V > 0) || !(in.L > 0) || c.b2 == 0) return e;
    e.valid = true;
    const f32 L = in.L, V = in.V;
    const double LbyV = L / V;
    const LinearShip ship(c, rateDegPerS * degree * LbyV);
    const double side = c.b2 > 0 ? 1 : -1;
    e.zigZag10 = zigZag(ship, side, 10 * degree, 10 * degree);
    e.zigZag20 = zigZag(ship, side, 20 * degree, 20 * degree);

    // Initial turning: 10 degrees of rudder, the distance run (at the
    // approach speed) until the heading has changed by 10 degrees.
    Motion m;
    while (m.t < longest) {
        ship.advance(m, 10 * degree);
        if (side * m.psi >= 10 * degree) {
            e.initialTurning = m.t;
            e.initialTurningReached = true;
            break;
        }
    }
    return e;
}

}  // namespace turnwise
