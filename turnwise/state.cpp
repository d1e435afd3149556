/*
 * Solves the coupled sway and yaw equations for the two accelerations by inverting their 2 by 2
 * mass matrix, then stores the quotients in single precision.
 */
#include "turnwise/state.h"

#include "common/f32.h"
#include "common/single.h"

namespace turnwise {

using common::f32;
using common::single;

void computeStateMatrices(const ManoeuvringInput& in, const LinearDerivatives& d,
                          StateCoefficients& c) {
    const f32 xg = xG(in);
    const f32 Nvdot = d.Nvdot, mp = d.mp, Yvdot = d.Yvdot, Izp = d.Izp, Nrdot = d.Nrdot, Yrdot = d.Yrdot, Yr = d.Yr,
              Nr = d.Nr, Yv = d.Yv, Nv = d.Nv, Yd = d.Ydelta, Nd = d.Ndelta;
    const double A = Nvdot - mp * xg;
    const double Bm = mp - Yvdot;
    const double Cz = Izp - Nrdot;
    const double D = Yrdot - mp * xg;
    const double E = Yr - mp;
    const double F = Nr - mp * xg;
    // Determinant of the mass matrix with rows (Bm, -D) and (-A, Cz); with all derivatives 0 it is
    // 0 and the quotients are not finite.
    const double Det = Bm * Cz - D * A;

    c.a22 = single((A * E + F * Bm) / Det);
    // The sway state has its sign turned, so a23, a32, b3, g31 and g32 are negated, while a33,
    // negated twice, is not.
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
