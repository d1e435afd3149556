#include <cmath>

#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"
#include "seacalc/exfact/increments.h"
#include "seacalc/exfact/sfinex.h"

namespace seacalc {

using common::f32;
using common::single;

namespace {

// Speed loss in knots against the sea-state value hw, one curve per ship
// length L (m), listed curve by curve.
constexpr int wavePoints = 20;
const float waveL[wavePoints] = {50,  50,  50,  50,  100, 100, 100, 100, 150, 150,
                                 150, 150, 200, 200, 200, 200, 250, 250, 250, 250};
const float waveHw[wavePoints] = {0.5f, 1, 1.5f, 2, 0.5f, 1, 1.5f, 2, 0.5f, 1,
                                  1.5f, 2, 0.5f, 1, 1.5f, 2, 0.5f, 1, 1.5f, 2};
const float waveLoss[wavePoints] = {0.215f, 0.489f, 0.761f, 0.984f, 0.1f,   0.269f, 0.446f,
                                    0.628f, 0.046f, 0.141f, 0.246f, 0.369f, 0.015f, 0.085f,
                                    0.146f, 0.225f, 0.0f,   0.048f, 0.1f,   0.175f};

const float blockCb[4] = {0.5f, 0.6f, 0.7f, 0.8f};
const float blockFactor[4] = {0.8f, 0.862f, 1.0f, 1.254f};

const float headingMu[19] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180};
const float headingFactor[19] = {1.0f,   1.025f, 1.031f, 0.994f, 0.943f, 0.869f, 0.788f,
                                 0.705f, 0.608f, 0.508f, 0.425f, 0.354f, 0.298f, 0.246f,
                                 0.195f, 0.154f, 0.123f, 0.092f, 0.061f};

// The increment (r^3 - 1) R0 of a speed loss dv at the speed v, both in one
// unit, with r = 1 + dv / v.
float speedLossIncrement(double r, float R0) { return single((r * r * r - 1) * R0); }

}  // namespace

float CWAWES(const ExtFactorRecord& rec, float vk, float R0) {
    if (!(rec.hw >= 1)) return 0;
    const f32 k1 = SFINEX2(wavePoints, waveLoss, waveL, waveHw, rec.L, rec.hw);
    const f32 k2 = SFINEX1(4, blockFactor, blockCb, rec.Cb);
    const f32 k3 = SFINEX1(19, headingFactor, headingMu, std::fabs(rec.mu));
    const f32 dvk = k1 * k2 * k3;
    const f32 r = 1 + dvk / vk;
    return speedLossIncrement(r, R0);
}

// Shallow water, two forms either side of F = v^2 / h = 10. v, F, a, d, D and
// dv are held in single precision; the speed ratio r is not.
float CMELKO(const ExtFactorRecord& rec, float vk, float R0) {
    const f32 h = rec.h, Am = rec.Am, vkd = vk;
    const f32 v = vkd * common::units::knotEntry;
    const f32 F = v * v / h;
    const double Am2 = Am * Am;
    const f32 a = 0.9f * Am2 / (h * h * h * h);
    const f32 d = F - 8.69f;
    const double d2 = d * d;
    f32 dv;
    if (F >= 10) {
        const f32 D = a + 1 + 0.00013f * (d2 + (4 * v / h) * d);
        dv = (a * v + 0.00013f * v * d2) / D;
    } else {
        dv = a * v / (a + 1);
    }
    return speedLossIncrement(1 + dv / v, R0);
}

float OBRAST() { return 0; }

}  // namespace seacalc
