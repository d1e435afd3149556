// seacalc-call --check: the exchange files of the working directory against
// the ranges of application of the library's methods, read by the library's
// own readers; nothing is written or deleted.
#pragma once

#include <string>
#include <string_view>

#include "common/applicability.h"
#include "seacalc/exfact/extfactor_record.h"
#include "seacalc/propel/readers.h"
#include "seacalc/propel/task2.h"
#include "seacalc/resist/hull_record.h"

namespace seacalc {

struct ExchangeCheck {
    enum Outcome { InputError, Inside, Outside, NotPhysical };
    Outcome outcome = InputError;
    std::string text;  // the check for the terminal, or the input error
};

// Each check also on its record as read, its lines into lines (the verdict
// without the table when lines keep none): the outcome.
ExchangeCheck::Outcome checkHullRecord(const HullRecord& hull, const double* designSpeed, common::CheckLines& lines);
// The hull with a list of speeds instead of the five of a design speed
// (their volumetric Froude numbers not judged).
ExchangeCheck::Outcome checkHullRecord(const HullRecord& hull, const common::CheckedSpeed* speeds, int speedCount,
                                       common::CheckLines& lines);
ExchangeCheck::Outcome checkExtFactorRecord(const ExtFactorRecord& record, const double* designSpeed,
                                            common::CheckLines& lines);
ExchangeCheck::Outcome checkTask1(const Task1Input& in, common::CheckLines& lines);
// computed, when given, is task 2 of the input on the series table, whose
// iterations the check reads; otherwise the check computes it.
ExchangeCheck::Outcome checkTask2(const Task2Input& in, common::CheckLines& lines,
                                  const Task2Result* computed = nullptr);
ExchangeCheck::Outcome checkTask3(const Task3Input& in, common::CheckLines& lines);

// "TMP.txt": the values no hull has, CP, L/B and B/T (T the mean draught)
// against the Holtrop and Mennen ranges and, when a design speed (knots) is
// given, the Froude numbers of the five speeds hcresist computes for it.
ExchangeCheck checkHullRecord(std::string_view tmpBytes, const double* designSpeed);

// "TMPke.txt": the values no ship or sea has, and each diagram's range: ship
// length, sea state, block coefficient, heading, wind direction and height,
// h/T and the ship type; with a design speed (knots), the wave and
// shallow-water speed losses against the speed.
ExchangeCheck checkExtFactorRecord(std::string_view tmpkeBytes, const double* designSpeed);

// "TMP1.tsk" to "TMP3.tsk" (task 1 to 3): the values no propeller has, why
// tasks 1 and 2 would refuse their input, the series, and for the B-series
// the blade number, blade-area ratio and (task 3) pitch ratio against the
// tested models; for task 3 the advance ratios of the grid against 0 and the
// zero-thrust J of the given propeller.
ExchangeCheck checkTaskFile(int task, const TaskFile& file);

// Every exchange file present in the working directory; prints the checks
// and gives the exit status: 0 all inside, 1 something outside, 2 an input
// error or no file to check, 3 a value that is not physical.
int checkWorkingDirectory(const double* designSpeed);

}  // namespace seacalc
