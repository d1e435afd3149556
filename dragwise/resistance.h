// Holtrop and Mennen calm-water resistance components at one speed.
#pragma once

#include "dragwise/records.h"

namespace dragwise {

// ITTC-1957 friction line and the form factor: CF, onePlusK1, RF and the
// form part k1RF.
void frictionAndFormFactor(const PowerInput& in, SpeedPoint& sp);

// The speed-independent factors of the wave resistance.
struct WaveFactors {
    float c1, c2, c3, c5, c7, c15, c16, c17, lambda, m1, m3;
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
RootCheck waveResistance(const PowerInput& in, SpeedPoint& sp);
// The bulb factor PB = 0.56 sqrt(ABT) / (TF - 1.5 hB).
float bulbFactorPB(const PowerInput& in);
// RB; may stop with bulbImmersionCheck.
RootCheck bulbResistance(const PowerInput& in, SpeedPoint& sp);
void transomResistance(const PowerInput& in, SpeedPoint& sp);
float c4Factor(const PowerInput& in);
void correlationAllowance(const PowerInput& in, SpeedPoint& sp);
void airResistance(const PowerInput& in, SpeedPoint& sp);
// CR, the appendages (with the bow-thruster tunnel) and RT with the margin.
void resistanceTotals(const PowerInput& in, SpeedPoint& sp);

}  // namespace dragwise
