// The task files of the propeller entry and their readers PWNT1 to PWNT3.
//
// A task file holds one value per line, read by free-form numeric reads of
// one value each: a second value on a line is never read. The readers keep
// the driver free of file handling: they are given the file as the driver
// found it (absent, or its bytes) and say whether the task goes on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/applicability.h"
#include "common/console.h"

namespace seacalc {

// "TMP1.tsk", 15 lines. a, b, c and d are the task file's own symbols:
// propulsive efficiency etaD = eta0 (1 - t) a / ((1 - w) b), power
// P = v R / (Zp c etaD), second power column P / d.
struct Task1Input {
    float V;    // ship speed, knots
    float R;    // ship resistance at V, kN
    float Zp;   // number of propellers
    float D1;   // largest diameter, m
    float dD;   // diameter step, m
    float rho;  // water density, kg/m3
    float w;    // wake fraction
    float t;    // thrust deduction fraction
    float a;    // multiplier of the propulsive efficiency
    float b;    // divisor of the propulsive efficiency
    float c;    // first power divisor
    float d;    // second power divisor
    float s;    // series number
    float Z;    // blade count
    float AE;   // blade area ratio AE/A0
};

// "TMP2.tsk", 25 lines: 15 values, the five speeds of the resistance curve,
// the five resistances. a, b, c, d as in task 1, with the power
// P = PE / (c d Zp etaD); k the factor from the optimum advance ratio to the
// one the diameter is made for.
struct Task2Input {
    float Pstar;  // power to be matched, kW
    float N;      // rate of revolution, rpm
    float Zp;
    float rho;
    float w;
    float t;
    float a;
    float b;
    float c;
    float d;
    float s;
    float Z;
    float AE;
    float k;      // advance-ratio factor
    float V0;     // starting ship speed, knots
    float Vc[5];  // speeds of the resistance curve, knots, ascending
    float Rc[5];  // resistances at those speeds, kN
};

// "TMP3.tsk", 15 lines.
struct Task3Input {
    float D;    // propeller diameter, m
    float AE;   // blade area ratio
    float PD;   // pitch ratio
    float J0;   // design advance ratio
    float Z;    // blade count
    float s;    // series number
    float mT;   // thrust multiplier
    float N0;   // nominal rate of revolution, rpm
    float w;    // wake fraction
    float t0;   // thrust deduction at the design slip ratio
    float unusedLine11;
    float mQ;   // torque multiplier
    float c;    // first power divisor
    float d;    // second power divisor
    float rho;  // water density
};

// A task file as the driver found it in the working directory.
struct TaskFile {
    bool present = false;   // a file of that name exists
    bool readable = false;  // its bytes could be read
    std::string bytes;
    std::string error;      // why it could not be read
};

// The values of a task record no ship or propeller has, with the rule of
// each, in the order of the file. Z and AE/A0 of tasks 1 and 2 only for the
// B-series (series 1): the other sets of those tasks bring their own.
std::vector<common::PhysicalValue> physicalValues(const Task1Input& in);
std::vector<common::PhysicalValue> physicalValues(const Task2Input& in);
std::vector<common::PhysicalValue> physicalValues(const Task3Input& in);

// File names are 12-character fields padded with blanks.
std::string fileName12(std::string_view name);
// The name as opened: without its trailing blanks.
std::string bareName(std::string_view name12);

// PWNT1 to PWNT3 read the task file into the record in: a value that a
// reader does not read keeps the value it had.
// Each reader returns 0 when the record was read (the task file is then to be
// deleted and the task computed) and 1 when the task must not run; the task
// file then stays where it is. Console lines go to console.
//
// Absent file: " Data file is absent " and the 12-character name, 1.
// Unreadable value (a file that ends early counts as one):
//   PWNT1: " ОШИБКА В ДАННЫХ", 1;  PWNT2: " Data file errore", 1;
//   PWNT3: stops reading, the values not read keep their previous contents, 0.
int PWNT1(std::string_view name12, const TaskFile& file, Task1Input& in, common::ConsoleScript& console);
int PWNT2(std::string_view name12, const TaskFile& file, Task2Input& in, common::ConsoleScript& console);
int PWNT3(std::string_view name12, const TaskFile& file, Task3Input& in, common::ConsoleScript& console);

}  // namespace seacalc
