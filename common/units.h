// Unit conversions and physical constants of the methods, each the float
// nearest the decimal the method was programmed with. One knot is exactly
// 1852 / 3600 = 0.5144444... m/s and one metre 3.2808399 feet, but each
// calculation was written with its own rounding and its results depend on
// it: a variant keeps its own name and is used only where it belongs.
// Changing one of these values changes results; none is to be "corrected".
#pragma once

namespace common::units {

// Knots to metres per second, m/s per knot.
// Four digits: propeller task 1 (the ship speed of "TMP1.tsk").
constexpr float knotTask1 = 0.5144f;
// Five digits: turnwise and dragwise (the speed of the input file), the knots
// column of "res_Pro.dat", propeller task 2 and the wind increment.
constexpr float knot = 0.51444f;
// Six digits: the speed arguments of the library entries (the design speed
// of hcresist, the speed of hcexfact) and the shallow-water increment, which
// turns hcexfact's knots back into m/s.
constexpr float knotEntry = 0.514444f;
// Knots per m/s, three digits (about 1 / 0.5144): propeller task 3's speed.
constexpr float knotsPerMetreSecondTask3 = 1.945f;

// Feet per metre, for speed-length ratios V / sqrt(L) with V in knots and L
// in feet: turnwise's turning circle (five digits) and dragwise's report
// column (six digits).
constexpr float feetPerMetreTurnwise = 3.2808f;
constexpr float feetPerMetreDragwise = 3.28084f;

// Acceleration of gravity, m/s2: standard gravity (dragwise) and the rounded
// value of the library's Holtrop and Mennen method.
constexpr float gStandard = 9.80665f;
constexpr float gResist = 9.81f;

// 3.1415927: the single-precision value every program holds.
constexpr float pi = 3.1415927f;

// Seconds per minute, exact in double: the propeller tasks take rates of
// revolution per minute, so n = N / 60 per second, n^2 = N^2 / 60^2 and
// n^3 = N^3 / 60^3, each divided in double.
constexpr double secondsPerMinute = 60;

}  // namespace common::units
