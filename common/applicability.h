// The published ranges of application of the methods, and the check of a
// hull and its speeds against them. The user's copy of the ranges, with their
// sources, is docs/applicability.md (the data file docs/data/applicability.md).
#pragma once

#include <string>

namespace common {

// Holtrop and Mennen resistance and propulsion: J. Holtrop, "A statistical
// re-analysis of resistance and propulsion data", International Shipbuilding
// Progress 31 (1984), approximate limits of the data sample. L is the
// waterline length, T the mean draught.
struct ShipTypeRange {
    const char* shipType;
    float FnMax;
    float CPmin, CPmax;
    float LBmin, LBmax;
    float BTmin, BTmax;
};
constexpr int shipTypeCount = 5;
extern const ShipTypeRange holtropMennenRanges[shipTypeCount];

// Wageningen B-series: polynomials of M.W.C. Oosterveld and P. van Oossanen,
// International Shipbuilding Progress 22 (1975), fitted over the pitch ratios
// of the tested models; the models as listed by G. Kuiper, "The Wageningen
// Propeller Series", MARIN 92-001 (1992).
constexpr float bSeriesPDmin = 0.5f, bSeriesPDmax = 1.4f;
struct BSeriesModels {
    int Z;                // blade number
    int count;            // tested blade-area ratios of that blade number
    float AEA0[5];        // in ascending order
};
constexpr int bSeriesBladeNumbers = 6;
extern const BSeriesModels bSeriesModels[bSeriesBladeNumbers];

// The form of a hull and its speeds as a method computes them.
struct HullForm {
    float CP;  // prismatic coefficient
    float LB;  // L/B
    float BT;  // B/T, T the mean draught
};
// L/B and B/T, each rounded to single precision.
HullForm hullForm(float L, float B, float T, float CP);

struct CheckedSpeed {
    std::string label;  // how the speed is named in the table ("12.000 kn")
    float Fn;
};

// A check's table for the terminal and whether everything lay inside.
struct RangeCheck {
    std::string text;
    bool inside = true;
};

// CP, L/B and B/T against the range of every ship type, the ship types the
// hull fits, and each speed's Fn against the largest Fn max of those types.
// Inside when the hull fits a type and every speed is inside.
RangeCheck checkHullForm(const HullForm& hull, const CheckedSpeed* speeds, int speedCount);

// Blade number and blade-area ratio against the tested B-series models:
// inside when Z is one of 2 to 7 and AE/A0 lies between the smallest and the
// largest tested ratio of that Z (the polynomials interpolate there).
RangeCheck checkBSeriesPropeller(float Z, float AEA0);

// A pitch ratio against the pitch ratios of the tested models.
RangeCheck checkBSeriesPitch(float PD);

// The word of the table for a verdict.
inline const char* verdict(bool inside) { return inside ? "inside" : "outside"; }

}  // namespace common
