// The exports of the seacalc library. Every export is a plain C function with
// no result value; results travel through pointer arguments or files in the
// current working directory. Each is also exported under its decorated name
// "_name@bytes" (bytes = size of its arguments on 32-bit Windows: _adder@12,
// _hcresist@8 ...), so a host may bind either; frame/export_list.h lists them.
// The calls are not re-entrant: a host calls them one after the other.
//
// Messages. No export returns a status; what went wrong is written as text
// lines on the process's console, which the host does not read:
//   adder, adderr   none.
//   hcresist        the echo of the record and of every speed on standard
//                   output; input errors, an unusable design speed, result
//                   files that could not be replaced and result lines that
//                   are not numbers ("hcresist: not finite: Rw at 5 values
//                   from 5.4017 m/s (resist.dat lines 1 to 5, ...); first
//                   value that is not physical: ...") on
//                   standard error, each line beginning "hcresist: ".
//   hcexfact        standard error only, each line beginning "hcexfact: ":
//                   input errors, a "TMPke.txt" that could not be deleted, a
//                   ship type without a row (the factor is then NaN), a
//                   factor that is not finite ("hcexfact: not finite: ...").
//   hcpropel        standard output: the task's own console lines: an
//                   absent or unreadable task file, a series number that
//                   selects no set (task 3), result files that could not be
//                   written, a task file that could not be deleted.
//                   Standard error, each line beginning "hcpropel: task N":
//                   why task 1 or 2 refused its input ("v·R = 4 812 kW is
//                   2500 or more: ..."; the result file holds zeros) and the
//                   result lines that are not numbers.
// Warnings on standard error for every calculation entry, as "name: warning:
// not physical: ...": each value of the input file no hull, sea or propeller
// has (a draught not above 0, a form coefficient outside (0, 1], a density
// far from water's); the call computes with it all the same.
// On standard error for every calculation entry, as "name: reason": a set
// of result files an earlier call left half replaced that could not be
// completed, and an unexpected failure inside the call (out of memory), after
// which the call returns.
#pragma once

#include <stdint.h>

// The standard calling convention on 32-bit Windows (the callee removes the
// arguments); elsewhere the platform's C convention.
#if defined(_WIN32)
#define SEACALC_CONVENTION __stdcall
#else
#define SEACALC_CONVENTION
#endif

#if defined(_WIN32)
#define SEACALC_EXPORT  // the export table (seacalc.def) names the exports
#else
#define SEACALC_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Stores a + b at c, wrapping around on overflow (two's complement).
SEACALC_EXPORT void SEACALC_CONVENTION adder(int32_t a, int32_t b, int32_t* c);

// Stores a + b at c, added in 64 bits.
SEACALC_EXPORT void SEACALC_CONVENTION adderr(double a, double b, double* c);

// Calm-water resistance at five speeds around the design speed (knots): reads
// "TMP.txt", writes "resist.dat", "resist1.txt" to "resist4.txt" and
// "res_Pro.dat". An unreadable "TMP.txt" writes no result file.
SEACALC_EXPORT void SEACALC_CONVENTION hcresist(double speed);

// Reads and deletes "TMPke.txt" and stores at result the ratio of the
// resistance with external factors to the calm-water resistance at speed (m/s).
// An unreadable "TMPke.txt" stores nothing and is not deleted.
SEACALC_EXPORT void SEACALC_CONVENTION hcexfact(double speed, double resistance, double* result);

// Runs propeller task 1, 2 or 3 (the mode, truncated) on "TMP1.tsk" to "TMP3.tsk".
SEACALC_EXPORT void SEACALC_CONVENTION hcpropel(double mode);

#ifdef __cplusplus
}
#endif
