// The optimum propeller of a series for a ship's thrust: the highest
// open-water efficiency on the thrust load line KT = c J^p (p = 4 with the
// rate of revolution given, 2 with the diameter given), nested over the
// pitch ratio that puts KT on the line, the advance ratio along it and, for
// the sets that carry it, the blade-area ratio; each level a golden-section
// search bracketed by a coarse pass, the constraints (diameter, cavitation)
// as bounds found by bisection.
#pragma once

#include <string>

#include "navcalc/openwater.h"
#include "navcalc/propdesign.h"

namespace propdesign {

using navcalc::propdesign::Criterion;
using navcalc::propdesign::Curve;
using navcalc::propdesign::Design;
using navcalc::propdesign::DesignInput;
using navcalc::propdesign::Given;
using navcalc::propdesign::SpeedResult;

// The design problem as the search works on it.
struct Problem {
    DesignInput in;
    navcalc::openwater::SeriesSet set;
    float Z = 0;               // the set's fixed blade count, else the input's
    float AElo = 0, AEhi = 0;  // the blade-area ratios searched (equal: fixed)
    float PDlo = 0, PDhi = 0;  // the pitch ratios of the set's data
    float Jlo = 0;             // the lowest advance ratio of the set's data
    float Va = 0;              // advance speed, m/s
    float Tp = 0;              // thrust of one propeller, N
    float n = 0;               // rate of revolution, 1/s (given rate)
    double c = 0;              // load line KT = c J^p
    int p = 4;
    float p0pv = 0;  // p0 - pv at the shaft, Pa
    float k = 0;     // Keller's constant
};

// Why an input is not physical or not a finite number, or empty.
std::string notPhysicalInput(const DesignInput& in);

// The problem of an input, or false with the error (a value that is not
// physical or not finite, a series without a set).
bool prepare(const DesignInput& in, Problem& problem, std::string& error);

// The propeller on the load line at blade-area ratio AE and advance ratio J.
struct Point {
    bool onLine = false;  // a pitch ratio of the set's data puts KT on the line
    bool meets = false;   // on the line and within the diameter and the criterion
    float PD = 0, KT = 0, KQ = 0, eta0 = 0;
    float D = 0, n = 0;
};
Point pointAt(const Problem& problem, float AE, float J);

// The optimum of a prepared problem.
Design findOptimum(const Problem& problem);
Design findOptimum(const DesignInput& in);

// The most points a resistance curve may have.
constexpr int curvePointLimit = 100;
SpeedResult findAttainableSpeed(const DesignInput& in, const Curve& curve, float P);

// printf-formatted text of a message (at most three numbers).
std::string formatted(const char* format, double a, double b = 0, double c = 0);

}  // namespace propdesign
