// Diagram interpolation: values read off digitised design diagrams, one curve
// (SFINEX1), a family of curves over a parameter P (SFINEX2) or a family of
// such families over a parameter Q (SFINEX3).
//
// Tables are plain arrays of n single-precision values, element [0] holding
// point 1; the routines only read them. Within a curve the abscissae must be
// strictly ascending; a family lists its points curve by curve in ascending
// parameter, and within a curve in ascending abscissa.
//
// A call outside the limits below (n < 1, too many curves, families or
// points) is refused: the result is a quiet NaN and no array is read or
// written beyond its end (the library's own diagrams stay far below them). A NaN abscissa gives
// NaN (for n > 1).
#pragma once

namespace seacalc {

constexpr int sfinexMaxCurves = 100;          // curves of one SFINEX2 family
constexpr int sfinexMaxCurvePoints = 100;     // points of one SFINEX2 curve
constexpr int sfinexMaxFamilies = 50;         // families of one SFINEX3 table
constexpr int sfinexMaxFamilyPoints = 1000;   // points of one SFINEX3 family

// Value at x of the curve through (X[0], Y[0]) ... (X[n-1], Y[n-1]); n >= 1.
// Inside the table: Lagrange parabolas (averaged in the interior); beyond the
// first or last point: the straight line through the two end points.
// Example: the five-point resistance curve R[5] over the speeds V[5] at v is
// SFINEX1(5, R, V, v).
float SFINEX1(int n, const float* Y, const float* X, float x);

// Value at parameter p and abscissa x of the curve family (P[k], X[k], Z[k]),
// k = 0 .. n-1: along every curve in x, then across the curves in p.
float SFINEX2(int n, const float* Z, const float* P, const float* X, float p, float x);

// Value at q, p and x of the family of families (Q[k], P[k], X[k], Z[k]).
float SFINEX3(int n, const float* Z, const float* Q, const float* P, const float* X,
              float q, float p, float x);

}  // namespace seacalc
