// Holtrop and Mennen calm-water resistance components at one speed.
#pragma once

#include "common/f32.h"
#include "dragwise/records.h"

namespace dragwise {

// The form factor 1+k1 with the stern shape coefficient.
float formFactor(const PowerInput& in);
// ITTC-1957 friction line and the form factor: CF, onePlusK1, RF and the
// form part k1RF.
void frictionAndFormFactor(const PowerInput& in, common::f32 onePlusK1, SpeedPoint& sp);
void frictionAndFormFactor(const PowerInput& in, SpeedPoint& sp);

// The speed-independent factors of the wave resistance.
struct WaveFactors {
    float c1, c2, c3, c5, c7, c15, c16, c17, lambda, m1, m3;
};

// What does not depend on speed, computed once for the speeds of a design.
struct ResistanceFactors {
    float onePlusK1;
    WaveFactors wave;
    RootCheck waveCheck;  // bulbFactorCheck when c3 is negative (wave then holds only c3)
    float CA;             // 0 when c3 is negative
    bool bulb;            // ABT of at least 0.00001 m^2; then
    double bulbDepth;     // g (TF - hB - 0.25 sqrt(ABT)), the immersion term without the speed
    double bulbDecay;     // exp(-3 / PB^2)
    double ABT15;         // ABT^1.5
};
ResistanceFactors resistanceFactors(const PowerInput& in);

// RWA(0.40) and RWB(0.55), the ends of the interpolation between the two
// forms, computed at the first speed between them.
struct WaveEnds {
    bool known = false;
    double RWA = 0, RWB = 0;
};

float bulbFactorC3(const PowerInput& in);
float c7Factor(const PowerInput& in);
float lambdaFactor(const PowerInput& in);
float c16Factor(const PowerInput& in);
float c15Factor(const PowerInput& in);
// The hull factors; returns bulbFactorCheck when c3 is negative.
RootCheck waveFactors(const PowerInput& in, WaveFactors& f);
// Wave resistance in the low-speed (RWA) and high-speed (RWB) forms at F.
double lowSpeedWaveResistance(const PowerInput& in, const WaveFactors& f, double F);
double highSpeedWaveResistance(const PowerInput& in, const WaveFactors& f, double F);

// RW by the Froude-number regime; may stop with bulbFactorCheck.
RootCheck waveResistance(const PowerInput& in, const ResistanceFactors& k, WaveEnds& ends, SpeedPoint& sp);
RootCheck waveResistance(const PowerInput& in, SpeedPoint& sp);
// The bulb factor PB = 0.56 sqrt(ABT) / (TF - 1.5 hB).
float bulbFactorPB(const PowerInput& in);
// RB; may stop with bulbImmersionCheck.
RootCheck bulbResistance(const PowerInput& in, const ResistanceFactors& k, SpeedPoint& sp);
RootCheck bulbResistance(const PowerInput& in, SpeedPoint& sp);
void transomResistance(const PowerInput& in, SpeedPoint& sp);
float c4Factor(const PowerInput& in);
// The correlation allowance CA with the c2 of the wave resistance (a stored
// value), and with it RA at one speed.
float correlationAllowanceCA(const PowerInput& in, double c2);
void correlationAllowance(const PowerInput& in, common::f32 CA, SpeedPoint& sp);
// CA and RA of a design whose c3 is not negative.
void correlationAllowance(const PowerInput& in, SpeedPoint& sp);
void airResistance(const PowerInput& in, SpeedPoint& sp);
// CR, the appendages (with the bow-thruster tunnel) and RT with the margin.
void resistanceTotals(const PowerInput& in, SpeedPoint& sp);

}  // namespace dragwise
