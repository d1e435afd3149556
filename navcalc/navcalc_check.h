// What the checks of navcalc/check.cpp share with the calculations: the
// verdict of a check's lines and the checks that keep no table.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/applicability.h"
#include "navcalc/check.h"
#include "navcalc/dragwise.h"
#include "navcalc/exfactor.h"
#include "navcalc/propeller.h"
#include "navcalc/resistance.h"
#include "navcalc/turnwise.h"

namespace navcalc::detail {

// A check's outcome as the programs' checks give it.
struct Outcome {
    bool inputError = false;
    std::string error;
    bool notPhysical = false;
    bool inside = false;
};

// The check's outcome holds; the lines only say why.
inline void settle(Check& c, const Outcome& outcome) {
    if (outcome.notPhysical) {
        if (c.verdict != Verdict::NotPhysical) c.verdict = Verdict::NotPhysical, c.reason = "not physical";
    } else if (outcome.inside) {
        c.verdict = Verdict::Inside, c.reason.clear();
    } else if (c.verdict == Verdict::Inside && c.imo != ImoVerdict::Fails) {
        c.verdict = Verdict::Outside, c.reason = "outside the data";
    }
    if (c.verdict == Verdict::NotPhysical && c.reason.empty()) c.reason = "not physical";
}

// The verdict of a check that gives each line's verdict as it writes it: the
// worst verdict of its lines (the IMO lines apart), the first line that
// gives it as the reason; the outcome decides where the lines do not say.
Check judged(const Outcome& outcome, const common::CheckLines& lines);

// A dragwise design checked on its values directly; computed, when given,
// holds the run of these values, whose speeds the check takes. The table is
// written only when kept.
Check powerVerdict(const dragwise::PowerInput& values, const dragwise::PowerResult* computed, bool keepTable);

// The other calculations' checks on their records, the table written only
// when kept.
Check manoeuvringVerdict(const turnwise::ManoeuvringInput& values, bool keepTable);
Check resistanceVerdict(const resistance::HullRecord& hull, double speedKnots, bool keepTable);
Check resistanceVerdict(const resistance::HullRecord& hull, const std::vector<float>& speeds, bool keepTable);
Check extFactorVerdict(const exfactor::ExtFactorRecord& record, double speed, bool keepTable);
Check taskVerdict(const propeller::Task1Input& in, bool keepTable);
// computed: task 2 of in on the built-in series table, whose iterations the
// check reads (nullptr: computed by the check).
Check taskVerdict(const propeller::Task2Input& in, bool keepTable, const propeller::Task2Result* computed);
Check taskVerdict(const propeller::Task3Input& in, bool keepTable);

// A check that has no verdict: an input that cannot be checked.
Check inputError(const std::string& error);

// Sets the check's error to the results that are not finite numbers, named.
void noteNotFinite(Check& check, const std::vector<common::NamedResult>& results);

// "12.000 kn": a speed as the error of a result names it.
std::string speedLabel(double value, const char* unit);
// A value as %.9g prints it.
std::string printedValue(double value);
// "L: nan is not a finite number".
std::string notFinite(std::string_view name, double value);

}  // namespace navcalc::detail
