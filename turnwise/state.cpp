/*
 * Solves the coupled sway and yaw equations for both accelerations by Cramer's rule and rounds
 * only the final quotients to single.
 */
#include "turnwise/state.h"

#include "common/single.h"

namespace turnwise {

using common::single;

void computeStateMatrices(const ManoeuvringInput& in, const LinearDerivatives& d,
                          StateCoefficients& c) {
    const double xg = xG(in);
    const double A = double(d.Nvdot) - double(d.mp) * xg;
    const double Bm = double(d.mp) - d.Yvdot;
    const double Cz = double(d.Izp) - d.Nrdot;
    const double D = double(d.Yrdot) - double(d.mp) * xg;
    const double E = double(d.Yr) - d.mp;
    const double F = double(d.Nr) - double(d.mp) * xg;
    // Determinant of the inertia matrix with rows (Bm, -D) and (-A, Cz).
    const double Det = Bm * Cz - D * A;
    const double Yv = d.Yv, Nv = d.Nv, Yd = d.Ydelta, Nd = d.Ndelta;

    // The state v runs opposite to the v of the derivatives, which flips the sign of a23, a32, b3,
    // g31 and g32 but not of a22 or a33.
    c.a22 = single((A * E + F * Bm) / Det);
    c.a23 = single(-(Nv * Bm + Yv * A) / Det);
    c.a32 = single(-(F * D + E * Cz) / Det);
    c.a33 = single((Nv * D + Yv * Cz) / Det);
    c.b2 = single((Yd * A + Nd * Bm) / Det);
    c.b3 = single(-(Nd * D + Yd * Cz) / Det);
    c.g21 = single(A / Det);
    c.g22 = single(Bm / Det);
    c.g31 = single(-Cz / Det);
    c.g32 = single(-D / Det);
}

}  // namespace turnwise
