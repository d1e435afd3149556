// The stored quantity: rounded once where it is assigned, read as a double,
// and arithmetic on it in double whatever the other operand.
#include "common/f32.h"

#include <gtest/gtest.h>

namespace {

using common::f32;

TEST(F32, AssignmentRoundsToTheNearestFloat) {
    volatile double halfUlpAbove = 1.0 + 0x1p-24, justAbove = 1.0 + 0x1.000002p-24;
    EXPECT_EQ(f32(double(halfUlpAbove)).stored(), 1.0f);  // a tie: to even
    EXPECT_EQ(f32(double(justAbove)).stored(), 1.0f + 0x1p-23f);
    const f32 stored = 0x1.fffffep-1f;
    EXPECT_EQ(double(stored), double(0x1.fffffep-1f));
}

TEST(F32, ArithmeticWithAFloatConstantIsInDouble) {
    volatile float big = 16777216.0f;  // 2^24: the next float is 2^24 + 2
    const f32 x = float(big);
    EXPECT_EQ(x + 1.0f, 16777217.0);  // in float it would be 2^24
    EXPECT_EQ(0.1f * x, double(0.1f) * 16777216.0);
    const f32 sum = x + 1.0f;  // rounded where it is stored
    EXPECT_EQ(sum.stored(), 16777216.0f);
}

struct Derivatives {
    float mp, Nvdot, Yrdot;
};

// c = Y'rdot - m' x'G and d = N'vdot - m' x'G side by side, as in the rounding
// helper's own test: each keeps its narrowing under the optimiser.
__attribute__((noinline)) void nomotoPair(const Derivatives& d, double xG, double* out) {
    const f32 mp = d.mp, Nvdot = d.Nvdot, Yrdot = d.Yrdot;
    const f32 c = Yrdot - mp * xG;
    const f32 dd = Nvdot - mp * xG;
    out[0] = c;
    out[1] = dd;
}

TEST(F32, NeighbouringStoresKeepTheirNarrowing) {
    volatile float mp = 0x1.b92908p-7f, Nvdot = 0x1.1a0336p-6f, Yrdot = -0x1.e9925cp-6f, xG = 0x1.2ccf6cp-8f;
    const Derivatives d{mp, Nvdot, Yrdot};
    double out[2];
    nomotoPair(d, double(xG), out);
    EXPECT_EQ(out[0], double(-0x1.ea958cp-6f));
    EXPECT_EQ(out[1], double(0x1.190006p-6f));
}

}  // namespace
