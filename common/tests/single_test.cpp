// The rounding helper keeps its narrowing under the optimiser: two
// neighbouring roundings that GCC 12's vectoriser (-O2 and -O3) fused into
// one double vector operation without the narrowing to float, as it did with
// c and d of the Nomoto step.
#include "common/single.h"

#include <gtest/gtest.h>

namespace {

using common::single;

struct Derivatives {
    float mp, Izp, Yv, Yvdot, Nv, Nvdot, Yr, Yrdot;
};

// c = Y'rdot - m' x'G and d = N'vdot - m' x'G, each stored.
__attribute__((noinline)) void nomotoPair(const Derivatives& d, double xG, double* out) {
    const double c = single(double(d.Yrdot) - double(d.mp) * xG);
    const double dd = single(double(d.Nvdot) - double(d.mp) * xG);
    out[0] = c;
    out[1] = dd;
}

TEST(Single, NeighbouringRoundingsKeepTheirNarrowing) {
    // Read through volatile so that the call is not folded at compile time.
    volatile float mp = 0x1.b92908p-7f, Nvdot = 0x1.1a0336p-6f, Yrdot = -0x1.e9925cp-6f, xG = 0x1.2ccf6cp-8f;
    const Derivatives d{mp, 0, 0, 0, 0, Nvdot, 0, Yrdot};
    double out[2];
    nomotoPair(d, double(xG), out);
    EXPECT_EQ(out[0], double(-0x1.ea958cp-6f));  // unrounded: -0x1.ea958cc3d563bp-6
    EXPECT_EQ(out[1], double(0x1.190006p-6f));   // unrounded: 0x1.1900053c2a9c5p-6
}

}  // namespace
