// seacalc-call --check: the exchange files of the working directory against
// the ranges of application of the library's methods, read by the library's
// own readers; nothing is written or deleted.
#pragma once

#include <string>
#include <string_view>

#include "seacalc/propel/readers.h"

struct ExchangeCheck {
    enum Outcome { InputError, Inside, Outside };
    Outcome outcome = InputError;
    std::string text;  // the check for the terminal, or the input error
};

// "TMP.txt": CP, L/B and B/T (T the mean draught) against the Holtrop and
// Mennen ranges and, when a design speed (knots) is given, the Froude numbers
// of the five speeds hcresist computes for it.
ExchangeCheck checkHullRecord(std::string_view tmpBytes, const double* designSpeed);

// "TMP1.tsk" to "TMP3.tsk" (task 1 to 3): the series, and for the B-series
// the blade number, blade-area ratio and (task 3) pitch ratio against the
// tested models.
ExchangeCheck checkTaskFile(int task, const seacalc::TaskFile& file);

// Every exchange file present in the working directory; prints the checks
// and gives the exit status: 0 all inside, 1 something outside, 2 an input
// error or no file to check.
int checkWorkingDirectory(const double* designSpeed);
