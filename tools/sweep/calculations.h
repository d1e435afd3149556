// The calculations a sweep runs, each a function from the values of one
// design (by the names of its host file, tools/sweep/layouts.h) to rows of
// result columns: dragwise (eight speeds), turnwise (one row), the library's
// resistance (one row per speed) and the open-water model (one row).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "navcalc/check.h"
#include "tools/sweep/layouts.h"

namespace sweep {

// The speeds of a design of a calculation that takes them (the resistance):
// hcresist's five around a design speed (knots), or a list in m/s.
struct Options {
    double designSpeed = 0;     // knots; used when speeds is empty
    std::vector<float> speeds;  // m/s
    bool checkTable = false;    // the whole table of the check in the outcome, not only its verdict
};

struct Column {
    const char* name;
    const char* unit;  // "-" for a ratio or coefficient
};

// One design's outcome: its rows (values row after row, the columns of the
// calculation), or the reason it has none; warnings of a design computed;
// the verdict of the program's --check for its values and the first reason
// (turnwise: also of the IMO turning ability). A result that is not a
// finite number is an error naming it.
struct Outcome {
    std::string error;
    std::string warning;
    bool inputError = false;  // the error is a value that cannot be stored (else the method stopped)
    bool judged = false;  // whether it has a verdict (an input error has none)
    navcalc::Verdict verdict = navcalc::Verdict::Inside;
    std::string reason;
    navcalc::ImoVerdict imo = navcalc::ImoVerdict::None;
    std::string imoReason;
    std::string table;  // the whole check, as the program's --check prints it
};

struct Calculation {
    const char* name;
    const char* layout;           // the host file whose values are the inputs, or nullptr
    std::vector<FlatValue> inputs;  // the layout's values, then any further inputs
    std::vector<Column> columns;
    int (*rows)(const Options& options);
    // values: one per input, in order (a float input holds a float's value);
    // out: rows x columns floats.
    Outcome (*run)(const double* values, const Options& options, float* out);
    const char* summary;
    bool warns = false;  // whether a computed design can have warnings
    bool imo = false;    // whether a design has an IMO verdict (turnwise)
    bool takesSpeeds = false;  // whether its rows are the speeds of Options (the resistance)
};

const std::vector<Calculation>& calculations();
// nullptr when there is no calculation of that name.
const Calculation* findCalculation(std::string_view name);

// The stored value of an input as the program keeps it: a float narrowed
// from its value, an integer code only when whole and in range (else the
// error names the input).
bool integerCode(const FlatValue& input, double value, int& code, std::string& error);

}  // namespace sweep
