#include "seacalc/resist/method.h"

#include <cmath>
#include <cstring>

#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"

namespace seacalc {

// Every formula below reads the stored single-precision values as doubles
// (f32; the constants are the floats nearest their decimals) and is rounded
// once where a named quantity is stored.

namespace {

using common::f32;
using common::pow;
using common::single;

// Sea water of 1.025 t/m3 enters only through these products: half the
// density (kN from v^2 and an area), density times g in kN/m3 and in N/m3
// (the latter with the bulb's factor 0.00011, giving kN). The friction line
// takes the Reynolds number with the viscosity of sea water, m2/s.
constexpr float halfRho = 0.5125f;
constexpr float rhoG = 10.05525f;
constexpr float rhoGNewton = 10055.25f;
constexpr float nuSea = 1.616e-06f;
constexpr float g = common::units::gResist;

// Appendages: form factors (1+k2)i of rudder behind skeg, rudder behind
// stern, twin-screw balance rudders, shaft brackets, skeg, strut bossings,
// hull bossings, shafts, stabiliser fins, dome, bilge keels. No entry supplies
// the wetted areas Si: they are zero, and so is Rapp.
constexpr f32 appendageK2[11] = {1.75f, 1.4f, 2.8f, 3.0f, 1.75f, 3.0f, 2.0f, 3.0f, 2.8f, 2.7f, 1.4f};
constexpr f32 appendageS[11] = {};

double cube(double x) { return x * x * x; }

// Steps 1 to 5: mean draught, propeller diameter, record replacements.
void mainDimensions(HullRecord& h, ResistCoefficients& c) {
    const f32 L = h.L, B = h.B, Tf = h.Tf, Ta = h.Ta, Cb = h.Cb, Cm = h.Cm, Cwp = h.Cwp;
    c.T = single((Ta + Tf) / 2);
    const f32 T = c.T;
    c.D = single(0.7f * Ta);  // used only for the wake fraction
    h.V = single(L * B * T * Cb);
    if (h.S <= 0) {
        const f32 Abt = h.Abt;
        h.S = single(L * (2 * T + B) * std::sqrt(Cm) *
                         (0.453f + 0.4425f * Cb - 0.2862f * Cm - 0.003467f * B / T + 0.3696f * Cwp) +
                     2.38f * Abt / Cb);
    }
    h.Cp = single(Cb / Cm);
}

// Steps 6 to 9: length of run, c17, m3, half angle of entrance (degrees).
void hullFormCoefficients(const HullRecord& h, ResistCoefficients& c) {
    const f32 L = h.L, B = h.B, T = c.T, V = h.V, Cp = h.Cp, Cm = h.Cm, Cwp = h.Cwp, lcb = h.lcb;
    c.LR = single(L * (1 - Cp + 0.06f * Cp * lcb / (4 * Cp - 1)));
    const f32 LR = c.LR;
    c.c17 = single(6919.3f * pow(Cm, -1.3346f) * pow(V / cube(L), 2.00977f) * pow(L / B - 2, 1.40692f));
    c.m3 = single(-7.2035f * pow(B / L, 0.326869f) * pow(T / B, 0.605375f));
    c.iE = single(1 + 89 * std::exp(-pow(L / B, 0.80856f) * pow(1 - Cwp, 0.30484f) *
                                    pow(1 - Cp - 0.0225f * lcb, 0.6367f) * pow(LR / B, 0.34574f) *
                                    pow(100 * V / cube(L), 0.16302f)));
}

// Steps 10 and 11: bulbous bow (c3, c2) and transom (c5).
void bulbAndTransomCoefficients(const HullRecord& h, ResistCoefficients& c) {
    const f32 B = h.B, T = c.T, Tf = h.Tf, Abt = h.Abt, hb = h.hb, At = h.At, Cm = h.Cm;
    c.c3 = single(0.56f * pow(Abt, 1.5f) / (B * T * (0.31f * std::sqrt(Abt) + Tf - hb)));
    const f32 c3 = c.c3;
    c.c2 = single(std::exp(-1.89f * std::sqrt(c3)));
    c.c5 = single(1 - 0.8f * At / (B * T * Cm));
}

// Steps 12 to 15: lambda, c7, c1 and N = L^3 / V.
void waveCoefficients(const HullRecord& h, ResistCoefficients& c) {
    const f32 L = h.L, B = h.B, T = c.T, V = h.V, Cp = h.Cp;
    c.lambda = single(1.446f * Cp - 0.03f * L / B);
    if (L / B > 12) c.lambda = single(1.446f * Cp - 0.36f);
    c.c7 = single(B / L);
    if (B / L < 0.11f) c.c7 = single(0.229577f * pow(B / L, 0.33333f));
    if (B / L > 0.25f) c.c7 = single(0.5f - 0.0625f * L / B);
    const f32 c7 = c.c7, iE = c.iE;
    c.c1 = single(2223105.0f * pow(c7, 3.78613f) * pow(T / B, 1.07961f) * pow(90 - iE, -1.37565f));
    c.N = single(cube(L) / V);
}

// Step 16: the form factor 1+k1 with the stern shape coefficient.
void formFactor(const HullRecord& h, ResistCoefficients& c) {
    const f32 L = h.L, B = h.B, T = c.T, V = h.V, Cp = h.Cp, Cstrn = h.Cstrn, LR = c.LR;
    c.c14 = single(1 + 0.011f * Cstrn);
    const f32 c14 = c.c14;
    c.k1 = single(0.93f + 0.487118f * c14 * pow(B / L, 1.06806f) * pow(T / L, 0.46106f) * pow(L / LR, 0.121563f) *
                  pow(cube(L) / V, 0.36486f) * pow(1 - Cp, -0.604247f));
}

// Steps 17 to 19: c15 by the slenderness L^3 / V, c16, m1.
void slendernessCoefficients(const HullRecord& h, ResistCoefficients& c) {
    const f32 L = h.L, B = h.B, T = c.T, V = h.V, Cp = h.Cp;
    c.c15 = 0;
    if (c.N < 512)
        c.c15 = -1.69385f;
    else if (c.N < 1726.91f)
        c.c15 = single((L / pow(V, 0.3333f) - 8) / 2.36f - 1.69385f);
    c.c16 = single(1.73014f - 0.7067f * Cp);
    if (h.Cp < 0.8f) c.c16 = single(8.07981f * Cp - 13.8673f * (Cp * Cp) + 6.984388f * cube(Cp));
    const f32 c16 = c.c16;
    c.m1 = single(0.0140407f * L / T - 1.75254f * pow(V, 0.33333f) / L - 4.79323f * B / L - c16);
}

// Step 20: coefficients of the wake fraction estimate.
void wakeCoefficients(const HullRecord& h, ResistCoefficients& c) {
    const f32 L = h.L, B = h.B, Ta = h.Ta, S = h.S, D = c.D, Cb = h.Cb, Cp = h.Cp, Cm = h.Cm, Cstrn = h.Cstrn;
    c.c8 = single(B * S / (L * D * Ta));
    if (B / Ta > 5) c.c8 = single(S * (7 * B / Ta - 25) / (L * D * (B / Ta - 3)));
    const f32 c8 = c.c8;
    c.c9 = c.c8;
    if (c.c8 > 28) c.c9 = single(32 - 16 / (c8 - 24));
    c.c11 = single(Ta / D);
    if (Ta / D > 2) c.c11 = single(0.0833333f * cube(Ta / D) + 1.33333f);
    c.c19 = single(0.12997f / (0.95f - Cb) - 0.11056f / (0.95f - Cp));
    if (h.Cp > 0.7f) c.c19 = single(0.18567f / (1.3571f - Cm) - 0.71276f + 0.38648f * Cp);
    c.c20 = single(1 + 0.015f * Cstrn);
}

// Step 21: model-ship correlation allowance, plus the roughness increment of
// Holtrop (1984) for a hull rougher than the standard 150 micrometres.
void correlationAllowance(const HullRecord& h, ResistCoefficients& c) {
    const f32 L = h.L, Tf = h.Tf, Cb = h.Cb, c2 = c.c2, Ks = h.Ks;
    c.c4 = 0.04f;
    if (Tf / L <= 0.04f) c.c4 = single(Tf / L);
    const f32 c4 = c.c4;
    c.CA = single(0.006f * pow(L + 100, -0.16f) - 0.00205f +
                  0.003f * std::sqrt(L / 7.5f) * (Cb * Cb * Cb * Cb) * c2 * (0.04f - c4));
    if (h.Ks > 150) {
        const f32 CA = c.CA;
        c.CA = single(CA + (0.105f * pow(Ks * 1e-6f, 0.333333f) - 0.005579f) / pow(L, 0.33333f));
    }
}

// Step 22: appendage area and equivalent form factor, summed in index order.
void appendageFactors(ResistCoefficients& c) {
    double Sapp = 0.001f;
    for (const f32 Si : appendageS) Sapp += Si;
    c.Sapp = single(Sapp);
    double weighted = 0;
    for (int i = 0; i < 11; ++i) weighted += appendageK2[i] * appendageS[i];
    c.k2eq = single(weighted / c.Sapp);
}

double waveExponent(const ResistCoefficients& c, double m, f32 m4, f32 F) {
    const f32 lambda = c.lambda;
    return m * pow(F, -0.9f) + m4 * std::cos(lambda * (1 / (F * F)));
}

}  // namespace

ResistCoefficients COEF(HullRecord& h) {
    ResistCoefficients c{};
    mainDimensions(h, c);
    hullFormCoefficients(h, c);
    bulbAndTransomCoefficients(h, c);
    waveCoefficients(h, c);
    formFactor(h, c);
    slendernessCoefficients(h, c);
    wakeCoefficients(h, c);
    correlationAllowance(h, c);
    appendageFactors(c);
    return c;
}

float waveM4(const ResistCoefficients& c, f32 Fn) {
    const f32 c15 = c.c15;
    return single(0.4f * c15 * std::exp(-0.034f * pow(Fn, -3.29f)));
}

float RWA(const ResistCoefficients& c, const HullRecord& h, f32 m4, f32 F) {
    const f32 c1 = c.c1, c2 = c.c2, c5 = c.c5, V = h.V;
    return single(c1 * c2 * c5 * rhoG * V * std::exp(waveExponent(c, c.m1, m4, F)));
}

float RWB(const ResistCoefficients& c, const HullRecord& h, f32 m4, f32 F) {
    const f32 c17 = c.c17, c2 = c.c2, c5 = c.c5, V = h.V;
    return single(c17 * c2 * c5 * rhoG * V * std::exp(waveExponent(c, c.m3, m4, F)));
}

namespace {

// Steps 7 to 10: wave resistance by speed regime, bulbous bow.
void waveAndBulbResistance(f32 v, const ResistCoefficients& c, const HullRecord& h, f32 Fn, f32 m4,
                           ResistComponents& r, ResistEcho& echo) {
    if (Fn <= 0.4f) {
        r.Rw = RWA(c, h, m4, Fn);
    } else if (Fn >= 0.55f) {
        r.Rw = RWB(c, h, m4, Fn);
    } else {
        // Between the regimes: linear in Fn from RWA(0.4) to RWB(0.55).
        const f32 RWA04 = RWA(c, h, m4, 0.4f), RWB055 = RWB(c, h, m4, 0.55f);
        r.Rw = single(RWA04 + (10 * Fn - 4) * (RWB055 - RWA04) / 1.5f);
    }
    const f32 Abt = h.Abt, hb = h.hb, Tf = h.Tf;
    const f32 PB = 0.56f * std::sqrt(Abt) / (Tf - 1.5f * hb);
    echo.PB = PB.stored();
    echo.Abt = h.Abt;
    echo.hb = h.hb;
    echo.Tf = h.Tf;
    const f32 Fni = v / std::sqrt(g * (Tf - hb - 0.25f * std::sqrt(Abt)) + 0.15f * (v * v));
    r.Rb = single(0.00011f * std::exp(-3 * (1 / (PB * PB))) * cube(Fni) * pow(Abt, 1.5f) * rhoGNewton /
                  (1 + Fni * Fni));
    r.Rtr = 0;
    echo.Fni = Fni.stored();
    echo.Rb = r.Rb;
    echo.Rtr = r.Rtr;
}

// Step 12.1: immersed transom.
float transomResistance(f32 v, const HullRecord& h) {
    const f32 At = h.At, B = h.B, Cwp = h.Cwp;
    const f32 FnT = v / std::sqrt(2 * g * At / (B + B * Cwp));
    const f32 c6 = FnT < 5 ? 0.2f * (1 - 0.2f * FnT) : 0.0;
    return single(halfRho * (v * v) * At * c6);
}

// Steps 12.2 to 12.6: the viscous coefficient CV and Holtrop's wake fraction
// (single or twin screw), shown on the console only: no component uses them.
void viscousAndWake(const ResistCoefficients& c, const HullRecord& h, f32 CF, ResistEcho& echo) {
    const f32 L = h.L, B = h.B, Ta = h.Ta, Cb = h.Cb, Cp = h.Cp, lcb = h.lcb, T = c.T, D = c.D, k1 = c.k1,
              CA = c.CA;
    const f32 CV = k1 * CF + CA;
    echo.CV = CV.stored();
    const double CP1 = 1.45f * Cp - 0.315f - 0.0225f * lcb;  // not stored: stays in double
    const f32 c9 = c.c9, c11 = c.c11, c19 = c.c19, c20 = c.c20;
    f32 w = c9 * c20 * CV * L / Ta * (0.050776f + 0.93405f * c11 * CV / (1 - CP1)) +
            0.27915f * c20 * std::sqrt(B / (L * (1 - CP1))) + c19 * c20;
    if (h.Np != 1) w = 0.3095f * Cb + 10 * CV * Cb - 0.23f * D / std::sqrt(B * T);
    echo.w = w.stored();
}

}  // namespace

ResistComponents RESIST(float v, HullRecord& h, common::ConsoleScript& console) {
    const ResistCoefficients c = COEF(h);
    return RESIST(v, h, c, console);
}

const ResistCoefficients& HullCoefficients::of(HullRecord& hull) {
    if (!known_ || std::memcmp(&hull, &formed_, sizeof hull) != 0) {
        c_ = COEF(hull);
        formed_ = hull;
        known_ = true;
    }
    return c_;
}

ResistComponents RESIST(float v, HullRecord& h, const ResistCoefficients& c, common::ConsoleScript& console) {
    ResistEcho echo;
    const ResistComponents r = RESIST(v, h, c, echo);
    echoResist(echo, console);
    return r;
}

void echoResist(const ResistEcho& e, common::ConsoleScript& console) {
    console.line(echoLine("Pb=", {e.PB, e.Abt, e.hb, e.Tf}));
    console.line(echoLine("Fni=", {e.Fni, e.Rb, e.Rtr}));
    if (!e.transom) return;
    console.line(echoLine("", {e.CV}));
    console.line(echoLine("", {e.w}));
}

ResistComponents RESIST(float v, HullRecord& h, const ResistCoefficients& c, ResistEcho& echo) {
    ResistComponents r{};
    echo = {};
    const f32 vd = v, L = h.L, S = h.S;
    const f32 Fn = vd / std::sqrt(g * L);
    const f32 m4 = waveM4(c, Fn);
    // The Reynolds number is not stored: it stays in double.
    const double Re = L * vd / nuSea;
    const double lgRe = std::log10(Re);
    const f32 CF = 0.075f / ((lgRe - 2) * (lgRe - 2));
    const f32 k1 = c.k1, Sapp = c.Sapp, k2eq = c.k2eq, CA = c.CA;
    r.Rf = single(halfRho * (vd * vd) * CF * S * k1);
    r.Rapp = single(halfRho * (vd * vd) * CF * Sapp * k2eq);
    if (h.Abt == 0) h.Abt = 0.01f;
    waveAndBulbResistance(v, c, h, Fn, m4, r, echo);
    r.Ra = single(halfRho * (vd * vd) * CA * S);
    if (h.At > 0) {
        r.Rtr = transomResistance(v, h);
        viscousAndWake(c, h, CF, echo);
        echo.transom = true;
    }
    return r;
}

}  // namespace seacalc
