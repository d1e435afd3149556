#include "turnwise/state.h"

namespace turnwise {

void computeStateMatrices(const ManoeuvringInput& in, const LinearDerivatives& d,
                          StateCoefficients& c) {
    const double xg = xG(in);
    const double A = double(d.Nvdot) - double(d.mp) * xg;
    const double Bm = double(d.mp) - d.Yvdot;
    const double Cz = double(d.Izp) - d.Nrdot;
    const double D = double(d.Yrdot) - double(d.mp) * xg;
    const double E = double(d.Yr) - d.mp;
    const double F = double(d.Nr) - double(d.mp) * xg;
    const double Det = Bm * Cz - D * A;
    const double Yv = d.Yv, Nv = d.Nv, Yd = d.Ydelta, Nd = d.Ndelta;

    c.a22 = static_cast<float>((A * E + F * Bm) / Det);
    c.a23 = static_cast<float>(-(Nv * Bm + Yv * A) / Det);
    c.a32 = static_cast<float>(-(F * D + E * Cz) / Det);
    c.a33 = static_cast<float>((Nv * D + Yv * Cz) / Det);
    c.b2 = static_cast<float>((Yd * A + Nd * Bm) / Det);
    c.b3 = static_cast<float>(-(Nd * D + Yd * Cz) / Det);
    c.g21 = static_cast<float>(A / Det);
    c.g22 = static_cast<float>(Bm / Det);
    c.g31 = static_cast<float>(-Cz / Det);
    c.g32 = static_cast<float>(-D / Det);
}

}  // namespace turnwise
