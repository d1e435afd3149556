// The library's three propeller tasks without files, on the open-water
// series of navcalc/openwater.h: optimum propellers for five diameters
// (task 1), the attainable speed with a given power (task 2) and the
// characteristics of a given propeller (task 3), with every number "RES1.tsk",
// "vint1.dat", "RES2.tsk" and "RES3.tsk" print. docs/files.md gives the
// values of the task files and the columns of the results.
//
// Safe to call from many threads at once: each call works on its own copy of
// the series set it selects; nothing is kept from one call to the next.
#pragma once

#include <cstdint>
#include <string>

#include "navcalc/check.h"
#include "navcalc/export.h"
#include "navcalc/openwater.h"

namespace navcalc::propeller {

// "TMP1.tsk", 15 lines. a, b, c and d are the task file's own symbols:
// propulsive efficiency etaD = eta0 (1 - t) a / ((1 - w) b), power
// P = v R / (Zp c etaD), second power column P / d.
struct Task1Input {
    float V = 0;    // ship speed, knots
    float R = 0;    // ship resistance at V, kN
    float Zp = 0;   // number of propellers
    float D1 = 0;   // largest diameter, m
    float dD = 0;   // diameter step, m
    float rho = 0;  // water density, kg/m3
    float w = 0;    // wake fraction
    float t = 0;    // thrust deduction fraction
    float a = 0;    // multiplier of the propulsive efficiency
    float b = 0;    // divisor of the propulsive efficiency
    float c = 0;    // first power divisor
    float d = 0;    // second power divisor
    float s = 0;    // series number
    float Z = 0;    // blade count
    float AE = 0;   // blade area ratio AE/A0
};

// "TMP2.tsk", 25 lines: 15 values, the five speeds of the resistance curve,
// the five resistances. a, b, c, d as in task 1, with the power
// P = PE / (c d Zp etaD); k the factor from the optimum advance ratio to the
// one the diameter is made for.
struct Task2Input {
    float Pstar = 0;   // power to be matched, kW
    float N = 0;       // rate of revolution, rpm
    float Zp = 0;
    float rho = 0;
    float w = 0;
    float t = 0;
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;
    float s = 0;
    float Z = 0;
    float AE = 0;
    float k = 0;       // advance-ratio factor
    float V0 = 0;      // starting ship speed, knots
    float Vc[5] = {};  // speeds of the resistance curve, knots, ascending
    float Rc[5] = {};  // resistances at those speeds, kN
};

// "TMP3.tsk", 15 lines.
struct Task3Input {
    float D = 0;    // propeller diameter, m
    float AE = 0;   // blade area ratio
    float PD = 0;   // pitch ratio
    float J0 = 0;   // design advance ratio
    float Z = 0;    // blade count
    float s = 0;    // series number
    float mT = 0;   // thrust multiplier
    float N0 = 0;   // nominal rate of revolution, rpm
    float w = 0;    // wake fraction
    float t0 = 0;   // thrust deduction at the design slip ratio
    float unusedLine11 = 0;
    float mQ = 0;   // torque multiplier
    float c = 0;    // first power divisor
    float d = 0;    // second power divisor
    float rho = 0;  // water density
};

// One diameter of task 1: a row of "RES1.tsk" (D to Pd) and of "vint1.dat"
// (D, N, P, Pd, Pd90).
struct Task1Row {
    float D = 0;     // diameter, m
    float C = 0;     // load-line constant
    float J = 0;     // optimum advance ratio
    float N = 0;     // rate of revolution, rpm
    float PD = 0;    // pitch ratio
    float eta0 = 0;  // open-water efficiency
    float etaD = 0;  // propulsive efficiency
    float P = 0;     // power per propeller, kW: v R / (Zp c etaD)
    float Pd = 0;    // P / d
    float Pd90 = 0;  // 0.9 P / d
};

enum class TaskStatus : int32_t {
    Completed = 0,           // every row computed
    Refused = 1,             // outside the task's range: every row zero, no "vint1.dat"
    OptimisationFailed = 2,  // task 1: no optimum at row rowCount (the files end with a line of zeros)
};

struct Task1Result {
    Task1Input input;  // as used: the set's fixed AE and Z in place of the given ones
    TaskStatus status = TaskStatus::Completed;
    int rowCount = 0;  // rows computed: 5 when completed
    Task1Row rows[5];  // largest diameter first
    Check check;       // the verdict of seacalc-call --check for "TMP1.tsk"; error: rows not finite
};

// One iteration of task 2, a row of "RES2.tsk". A speed without an optimum
// ends the search with only V to C in its row; the rows after the last
// iteration are zero.
struct Task2Row {
    float V = 0;     // ship speed, knots
    float Va = 0;    // advance speed, m/s
    float R = 0;     // resistance, kN, from the curve
    float PE = 0;    // effective power, kW
    float T = 0;     // thrust per propeller, kN
    float C = 0;     // load-line constant
    float Jopt = 0;  // optimum advance ratio
    float J = 0;     // k Jopt
    float D = 0;     // diameter, m
    float KT = 0;
    float eta0 = 0;
    float PD = 0;    // pitch ratio
    float etaD = 0;  // propulsive efficiency
    float P = 0;     // power, kW
};

struct Task2Result {
    Task2Input input;  // as used: the set's fixed AE and Z in place of the given ones
    TaskStatus status = TaskStatus::Completed;
    Task2Row rows[5];
    Check check;       // the verdict of seacalc-call --check for "TMP2.tsk"; error: rows not finite
};

// Task 3 at one rate of revolution.
struct Task3Point {
    float JV = 0;  // J / (1 - w)
    float N = 0;   // rate of revolution, rpm
    float V = 0;   // ship speed, knots
    float T = 0;   // thrust, kN
    float P = 0;   // power, kW
};

// Task 3 at one advance ratio: a row of the table of "RES3.tsk".
struct Task3Row {
    float J = 0, KT = 0, KQ = 0;
    float s = 0;    // slip ratio 1 - J / (P/D)
    float t = 0;    // thrust deduction
    float KTe = 0;  // (1 - t) KT
    float KQe = 0;  // mQ KQ
    float JV = 0;   // J / (1 - w)
    Task3Point atN[5];  // at 0.55, 0.7, 0.85, 1.0 and 1.15 times N0
};

struct Task3Result {
    TaskStatus status = TaskStatus::Completed;  // Refused: the series selects no set, every row zero
    std::string notice;  // why a refused task has no results, else empty
    Task3Row rows[5];    // at 0.7, 0.85, 1.0, 1.15 and 1.3 times J0
    Check check;         // the verdict of seacalc-call --check for "TMP3.tsk"; error: rows not finite
};

// The tasks on the series table given (the library's own by default), each
// selecting its set by the series number s of its input.
NAVCALC_API Task1Result task1(const Task1Input& in, const openwater::SeriesTable& series = openwater::builtinSeries());
NAVCALC_API Task2Result task2(const Task2Input& in, const openwater::SeriesTable& series = openwater::builtinSeries());
NAVCALC_API Task3Result task3(const Task3Input& in, const openwater::SeriesTable& series = openwater::builtinSeries());

// The verdicts of seacalc-call --check for the task files: the values no
// propeller has, why tasks 1 and 2 would refuse the input, the series, the
// B-series' tested blade numbers, blade-area and (task 3) pitch ratios, and
// task 3's advance ratios against 0 and the zero-thrust J. error names the
// first value that is not a finite number.
NAVCALC_API Check check(const Task1Input& in);
NAVCALC_API Check check(const Task2Input& in);
NAVCALC_API Check check(const Task3Input& in);

}  // namespace navcalc::propeller
