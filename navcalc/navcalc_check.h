// What the checks of navcalc/check.cpp share with the calculations: the
// host file a record is checked as, and the verdict of a check's table.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/applicability.h"
#include "navcalc/check.h"
#include "navcalc/dragwise.h"

namespace navcalc::detail {

// A check's outcome as the programs' checks give it.
struct Outcome {
    bool inputError = false;
    std::string error;
    bool notPhysical = false;
    bool inside = false;
};

// The verdict of a check's table: the worst verdict of its lines (the IMO
// lines apart), the first line that gives it as the reason; the outcome
// decides where the lines do not say.
Check judged(const Outcome& outcome, std::string table);
// The verdict of a check that gives each line's verdict as it writes it, the
// same the table would give read line by line.
Check judged(const Outcome& outcome, const common::CheckLines& lines);

// A dragwise design checked on its values directly; computed, when given,
// holds the run of these values, whose speeds the check takes. The table is
// written only when kept.
Check powerVerdict(const dragwise::PowerInput& values, const dragwise::PowerResult* computed, bool keepTable);

// The first of the values that is not a finite number, named, or empty.
std::string firstNotFinite(std::initializer_list<std::pair<const char*, double>> values);

// A check that has no verdict: an input that cannot be checked.
Check inputError(const std::string& error);

// A host file written value by value, as its reader reads them back: the
// first value that is not a finite number is the error.
struct FileText {
    std::string bytes;
    std::string error;
    void real(const char* name, double value);     // as many digits as a float needs
    void precise(const char* name, double value);  // as many as a double needs
    void code(int32_t value);
    void endLine();

   private:
    void separate();
    bool lineStarted = false;
};

// Sets the check's error to the results that are not finite numbers, named.
void noteNotFinite(Check& check, const std::vector<common::NamedResult>& results);

// "12.000 kn": a speed as the error of a result names it.
std::string speedLabel(double value, const char* unit);
// A value as %.9g prints it.
std::string printedValue(double value);
// "L: nan is not a finite number".
std::string notFinite(std::string_view name, double value);

}  // namespace navcalc::detail
