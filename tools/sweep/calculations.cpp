/*
 * Turns one design's array of doubles into rows of floats, for each calculation a sweep can run.
 * The run functions here read the values in input order through Values, which keeps the first
 * error met, and return that error before the method is called. Otherwise the record goes to the
 * library, the result's rows are written through out, and judged joins the check's verdict to the
 * outcome. calculations() ties each run function to its inputs, columns and row count; these must
 * agree, because the space behind out is rows x columns floats and the writers do not test its
 * end.
 */
#include "tools/sweep/calculations.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include "common/applicability.h"
#include "common/single.h"
#include "dragwise/in_list.h"
#include "navcalc/dragwise.h"
#include "navcalc/exfactor.h"
#include "navcalc/openwater.h"
#include "navcalc/propeller.h"
#include "navcalc/resistance.h"
#include "navcalc/turnwise.h"
#include "seacalc/propel/task_lists.h"
#include "seacalc/resist/hull_list.h"
#include "tools/sweep/propdesign_calculation.h"
#include "turnwise/inm_list.h"

namespace sweep {
namespace {

// A value as an error names it.
std::string printed(double value) {
    // Nine significant digits tell any two floats apart, while 0.1 still prints as 0.1. The
    // longest texts, such as -1.23456789e-308 with its 16 characters, fit the buffer easily.
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// A design the method stopped, or whose values cannot be stored.
Outcome stopped(std::string error) {
    // inputError and judged stay false here. Most callers pass the outcome on to judged, so that a
    // design the method stopped still gets the verdict of its check.
    Outcome o;
    o.error = std::move(error);
    return o;
}

// judged stays false as well, so the design has no verdict: a value that cannot be stored leaves
// nothing for the check to work on.
Outcome inputError(std::string error) {
    Outcome o = stopped(std::move(error));
    o.inputError = true;
    return o;
}

std::string notFinite(const std::string& name, double value) {
    return name + ": " + printed(value) + " is not a finite number";
}

// The verdict of a design's check; results that are not finite numbers make
// the design's error, with the verdict that explains them.
Outcome judged(navcalc::Check&& check, Outcome o = {}) {
    // The outcome passed in may already hold an error or a warning; both are kept, and only the
    // fields that come from the check are overwritten.
    o.judged = true;
    o.verdict = check.verdict;
    o.imo = check.imo;
    o.imoReason = std::move(check.imoReason);
    o.table = std::move(check.table);
    // An error already in the outcome wins over the check's own, so a design the method stopped
    // keeps the method's message. The check's error is taken only for a design that seemed to
    // succeed.
    if (o.error.empty() && !check.error.empty()) {
        o.error = std::move(check.error);
        // An Inside verdict explains nothing about a bad number, so the error then stands alone.
        // With another verdict it becomes "error (verdict text: reason)".
        if (check.verdict != navcalc::Verdict::Inside)
            o.error += " (" + std::string(navcalc::verdictText(check.verdict)) + ": " + check.reason + ")";
    }
    // Moved last, since the text built above still reads check.reason.
    o.reason = std::move(check.reason);
    return o;
}

// Reads the design's values one after the other into the fields of a record.
class Values {
   public:
    // Both the list and the array are held without a copy and must outlive the reader. Each read
    // moves next_ on by one, even after an error, so the calls must follow the order of the inputs
    // exactly.
    Values(const std::vector<FlatValue>& inputs, const double* values) : inputs_(inputs), values_(values) {}
    // A finite value beyond the float range is an input error, as the files'
    // readers say, not an infinity to compute with; so is a value that is
    // not a finite number.
    float real() {
        // The test for a finite value comes first, so an infinite input is reported as not finite
        // and not as out of range. 1e39 passes that test but becomes infinite as a float, and gets
        // the range error. Later errors do not replace the first.
        const double value = values_[next_];
        const float f = common::single(value);
        if (error_.empty() && !std::isfinite(value)) error_ = notFinite(inputs_[next_].name, value);
        if (error_.empty() && std::isinf(f)) error_ = inputs_[next_].name + ": " + printed(value) + " is out of range";
        ++next_;
        return f;
    }
    double real64() {
        // The value stays a double, so there is no float range to test: 1e39 is accepted here,
        // though real() refuses it.
        const double value = values_[next_];
        if (error_.empty() && !std::isfinite(value)) error_ = notFinite(inputs_[next_].name, value);
        ++next_;
        return value;
    }
    // A value read in 64 bits, divided by scale and narrowed, as hcresist
    // reads the lines of TMP.txt.
    float narrowed(double scale) {
        // The division is done in 64 bits before any test, so the limits apply to the scaled
        // value: 2500 with a scale of 1000 is tested and stored as 2.5.
        const double value = values_[next_] / scale;
        const std::string& name = inputs_[next_].name;
        ++next_;
        if (error_.empty() && !std::isfinite(value)) error_ = notFinite(name, value);
        // The bound lies halfway between the largest float, 0x1.fffffep+127, and 2^128. Anything
        // below it rounds to a finite float; the bound itself would round to infinity, hence the
        // strict comparison.
        if (error_.empty() && !(std::fabs(value) < 0x1.ffffffp+127)) error_ = name + ": the value is out of range";
        // Once an error is held the result is 0, so a value beyond the range is not narrowed.
        // Callers discard the record in that case.
        return error_.empty() ? common::single(value) : 0;
    }
    int32_t code() {
        int code = 0;
        // The test of error_ comes first and skips integerCode after an earlier error, because
        // integerCode would overwrite the text with its own.
        if (error_.empty() && !integerCode(inputs_[next_], values_[next_], code, error_)) code = 0;
        ++next_;
        return code;
    }
    const std::string& error() const { return error_; }
    // For use once error() is found to be non-empty; otherwise the outcome would be marked as an
    // input error with no text to explain it.
    Outcome failed() const { return inputError(error_); }

   private:
    const std::vector<FlatValue>& inputs_;
    const double* values_;
    size_t next_ = 0;
    std::string error_;
};

// The values of a design into the record, in the order of the file's list.
template <class Record>
void fill(const common::InputList<Record>& list, Values& v, Record& record) {
    // An entry with a count of 3 takes three consecutive values, so the list must have the same
    // order and counts as the flat inputs behind v. An Integer entry is written through *ref.code
    // without k and so needs a count of 1. Real64 says how the value is read: it is scaled and
    // narrowed before it is stored in the record.
    for (const common::InputValue<Record>& value : list) {
        const common::InputRef ref = value.at(record);
        for (int k = 0; k < ref.count; ++k) {
            if (value.kind == Kind::Integer)
                *ref.code = v.code();
            else if (value.kind == Kind::Real64)
                ref.real[k] = v.narrowed(value.scale);
            else
                ref.real[k] = v.real();
        }
    }
}

// The name must be that of a known layout, as the pointer found is used without a test. Extra
// inputs come after the layout's values, so a run function reads them once its record is complete.
std::vector<FlatValue> inputsOf(const char* layout, std::vector<FlatValue> extra = {}) {
    std::vector<FlatValue> inputs = flatValues(*findLayout(layout));
    inputs.insert(inputs.end(), extra.begin(), extra.end());
    return inputs;
}

// A program's message without the blanks that start and end its console lines.
std::string trimmed(std::string_view text) {
    // Only spaces are cut, not tabs or line ends, and a text of spaces alone gives "". For "  STOP
    // " the first kept character is at 2 and the last at 5, so 5 - 2 + 1 = 4 characters are taken.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A result column of a calculation whose rows are records of one type: its
// name, its unit and the member of the record that holds it.
template <class Row>
struct MemberColumn {
    const char* name;
    const char* unit;
    float Row::*member;
};

// N is deduced from the array, so the headings follow the table's length by themselves. Column
// keeps the name and unit as pointers, which is why the tables hold string literals.
template <class Row, size_t N>
std::vector<Column> columnsOf(const MemberColumn<Row> (&columns)[N]) {
    std::vector<Column> out;
    for (const MemberColumn<Row>& c : columns) out.push_back({c.name, c.unit});
    return out;
}

// Writes the row's values in the order of the columns; the end of the row.
template <class Row, size_t N>
float* writeRow(const MemberColumn<Row> (&columns)[N], const Row& row, float* out) {
    // Exactly N floats are written, with no test of the space left. The returned pointer is where
    // the next row starts, which lets callers chain rows in a loop.
    for (const MemberColumn<Row>& c : columns) *out++ = row.*c.member;
    return out;
}

// dragwise: the eight speeds of IN.
using navcalc::dragwise::SpeedPoint;
// This one table gives both the headings and the values of a row, so a column added, removed or
// moved here changes both together.
const MemberColumn<SpeedPoint> dragwiseColumns[] = {
    {"Vk", "knots", &SpeedPoint::Vk},   {"V", "m/s", &SpeedPoint::V},
    {"Fn", "-", &SpeedPoint::Fn},       {"SLRATIO", "knots/ft^0.5", &SpeedPoint::SLRATIO},
    {"CF", "-", &SpeedPoint::CF},       {"CR", "-", &SpeedPoint::CR},
    {"CA", "-", &SpeedPoint::CA},       {"RF", "N", &SpeedPoint::RF},
    {"onePlusK1", "-", &SpeedPoint::onePlusK1}, {"k1RF", "N", &SpeedPoint::k1RF},
    {"RAPP", "N", &SpeedPoint::RAPP},   {"RW", "N", &SpeedPoint::RW},
    {"RB", "N", &SpeedPoint::RB},       {"RTR", "N", &SpeedPoint::RTR},
    {"RA", "N", &SpeedPoint::RA},       {"RAIR", "N", &SpeedPoint::RAIR},
    {"RT", "N", &SpeedPoint::RT},       {"PE", "kW", &SpeedPoint::PE},
    {"w", "-", &SpeedPoint::w},         {"t", "-", &SpeedPoint::t},
    {"REQTHR", "N", &SpeedPoint::REQTHR}, {"etaH", "-", &SpeedPoint::etaH},
    {"etaRR", "-", &SpeedPoint::etaRR}};

// The values of IN in a record; false with the error of a code that is not whole.
bool powerInput(const double* values, navcalc::dragwise::PowerInput& in, Outcome& failure) {
    // Built by the first call and only read afterwards. C++ makes other threads wait for that
    // first initialisation, so designs running in parallel can share it without a lock.
    static const std::vector<FlatValue> inputs = inputsOf("IN");
    Values v(inputs, values);
    fill(dragwise::inList, v, in);
    if (v.error().empty()) return true;
    failure = v.failed();
    return false;
}

Outcome runDragwise(const double* values, const Options& options, float* out) {
    navcalc::dragwise::PowerInput in;
    Outcome failure;
    if (!powerInput(values, in, failure)) return failure;
    navcalc::dragwise::PowerResult result = navcalc::dragwise::power(in);
    // The result's check is its verdict alone.
    if (options.checkTable) result.check.table = navcalc::dragwise::check(in).table;
    // Returns before anything is written to out. The error joins the general negative root message
    // to the text in result.stop, each trimmed of its console blanks.
    if (result.stop)
        return judged(std::move(result.check),
                      stopped(trimmed(navcalc::dragwise::negativeRootMessage) + " " + trimmed(result.stop)));
    // The table must hold speedCount points, the number of rows that eightRows announces.
    for (const SpeedPoint& p : result.table) out = writeRow(dragwiseColumns, p, out);
    return judged(std::move(result.check));
}

// The hull quantities dragwise forms from IN, with its estimates.
using navcalc::dragwise::PowerInput;
const MemberColumn<PowerInput> dragwiseHullColumns[] = {
    {"T", "m", &PowerInput::T},   {"CP", "-", &PowerInput::CP}, {"volume", "m3", &PowerInput::volume},
    {"LR", "m", &PowerInput::LR}, {"S", "m2", &PowerInput::S},  {"iE", "degrees", &PowerInput::iE}};

Outcome runDragwiseHull(const double* values, const Options&, float* out) {
    navcalc::dragwise::PowerInput in;
    Outcome failure;
    if (!powerInput(values, in, failure)) return failure;
    // completeInput gives a second record, and in stays as it was read: the columns come from the
    // completed copy, while the check below is made on the values given.
    const PowerInput c = navcalc::dragwise::completeInput(in);
    writeRow(dragwiseHullColumns, c, out);
    navcalc::Check check = navcalc::dragwise::check(in);
    // The six columns are tested here, and a bad one becomes the check's error only if the check
    // has none yet. Going through check.error lets judged add the verdict and its reason to the
    // message.
    std::vector<common::NamedResult> results;
    for (const MemberColumn<PowerInput>& column : dragwiseHullColumns) results.push_back({column.name, "", c.*column.member});
    const std::string which = common::notFinite(results);
    if (check.error.empty() && !which.empty()) check.error = "not a finite number: " + which;
    return judged(std::move(check));
}

// turnwise: one row of everything the option flags select (0 where not).
const std::vector<Column> turnwiseColumns = {
    {"mp", "-"},   {"Izp", "-"},  {"Yv", "-"},   {"Yvdot", "-"},  {"Nv", "-"},   {"Nvdot", "-"},
    {"Yr", "-"},   {"Yrdot", "-"}, {"Nr", "-"},  {"Nrdot", "-"},  {"Ydelta", "-"}, {"Ndelta", "-"},
    {"T1", "-"},   {"T2", "-"},   {"T3", "-"},   {"T4", "-"},     {"Tp", "-"},   {"Kp", "-"},
    {"Kvp", "-"},  {"TEp", "-"},  {"invT", "-"}, {"invK", "-"},   {"P", "-"},    {"C", "-"},
    {"PM", "degrees"}, {"STD", "m"}, {"TD", "m"}, {"ADV", "m"},    {"TR", "m"},   {"VT", "knots"},
    {"a22", "1/s"}, {"a23", "1/m"}, {"a32", "m/s"}, {"a33", "1/s"}, {"b2", "1/s^2"}, {"b3", "m/s^2"},
    {"g21", "-"},  {"g22", "-"},  {"g31", "-"},  {"g32", "-"}};

Outcome runTurnwise(const double* values, const Options& options, float* out) {
    static const std::vector<FlatValue> inputs = inputsOf("INM");
    Values v(inputs, values);
    navcalc::turnwise::ManoeuvringInput in;
    fill(turnwise::inmList, v, in);
    if (!v.error().empty()) return v.failed();
    navcalc::turnwise::ManoeuvringResult result = navcalc::turnwise::manoeuvring(in);
    if (options.checkTable) result.check.table = navcalc::turnwise::check(in).table;
    const auto& r = result.run;
    const auto& d = r.derivatives;
    const auto& n = r.nomoto;
    const auto& s = r.stability;
    const auto& t = r.turning;
    const auto& x = r.state;
    // The order is matched by hand to turnwiseColumns, and some names differ: the columns Tp, Kp
    // and Kvp take n.T, n.K and n.Kv. A value put in the wrong place would still compile and
    // appear under another heading.
    const float row[] = {d.mp, d.Izp, d.Yv, d.Yvdot, d.Nv, d.Nvdot, d.Yr, d.Yrdot, d.Nr, d.Nrdot, d.Ydelta, d.Ndelta,
                         n.T1, n.T2, n.T3, n.T4, n.T, n.K, n.Kv, r.in.TEp, s.invT, s.invK, s.P, s.C, s.PM,
                         t.STD, t.TD, t.ADV, t.TR, t.VT,
                         x.a22, x.a23, x.a32, x.a33, x.b2, x.b3, x.g21, x.g22, x.g31, x.g32};
    // This guards the number of values only, against a literal 40 and not against turnwiseColumns;
    // a new column means changing the list, the row and this number together.
    static_assert(sizeof row / sizeof row[0] == 40);
    std::copy(std::begin(row), std::end(row), out);
    Outcome outcome;
    // The separator is left out before the first warning, so the texts "a" and "b" give "a; b".
    for (const std::string& w : result.warnings) outcome.warning += (outcome.warning.empty() ? "" : "; ") + trimmed(w);
    return judged(std::move(result.check), outcome);
}

// The library's resistance: one row per speed.
using navcalc::resistance::ResistancePoint;
const MemberColumn<ResistancePoint> resistanceColumns[] = {
    {"v", "m/s", &ResistancePoint::v},        {"Vk", "knots", &ResistancePoint::Vk},
    {"Fn", "-", &ResistancePoint::Fn},        {"Rf", "kN", &ResistancePoint::Rf},
    {"Rapp", "kN", &ResistancePoint::Rapp},   {"Rw", "kN", &ResistancePoint::Rw},
    {"Rb", "kN", &ResistancePoint::Rb},       {"Rtr", "kN", &ResistancePoint::Rtr},
    {"Ra", "kN", &ResistancePoint::Ra},       {"BR", "kN", &ResistancePoint::BR},
    {"BRK", "kN", &ResistancePoint::BRK},     {"PE", "10 kW", &ResistancePoint::PE},
    {"PEK", "10 kW", &ResistancePoint::PEK},  {"Re", "-", &ResistancePoint::Re},
    {"CW", "-", &ResistancePoint::CW},        {"CBulb", "-", &ResistancePoint::CBulb},
    {"CTR", "-", &ResistancePoint::CTR},      {"CR", "-", &ResistancePoint::CR},
    {"CF", "-", &ResistancePoint::CF},        {"CA", "-", &ResistancePoint::CA},
    {"CAPP", "-", &ResistancePoint::CAPP},    {"CSUM", "-", &ResistancePoint::CSUM},
    {"CT", "-", &ResistancePoint::CT}};

// Must follow the same choice as runResistance: without speeds, five rows around the design speed,
// otherwise one per speed. Three speeds give 3 rows of 23 columns, 69 floats.
int resistanceRows(const Options& o) { return o.speeds.empty() ? 5 : static_cast<int>(o.speeds.size()); }

Outcome runResistance(const double* values, const Options& options, float* out) {
    static const std::vector<FlatValue> inputs = inputsOf("TMP.txt");
    Values v(inputs, values);
    navcalc::resistance::HullRecord h;
    fill(seacalc::hullList, v, h);
    if (!v.error().empty()) return v.failed();
    navcalc::resistance::ResistanceResult result =
        options.speeds.empty() ? navcalc::resistance::atDesignSpeed(h, options.designSpeed)
                               : navcalc::resistance::atSpeeds(h, options.speeds);
    // The check is asked with the same speeds as the calculation, so that its table describes the
    // rows computed.
    if (options.checkTable)
        result.check.table = (options.speeds.empty() ? navcalc::resistance::check(h, options.designSpeed)
                                                     : navcalc::resistance::check(h, options.speeds))
                                 .table;
    // The notice is tested before the empty list of points, so the library's own message is
    // preferred when both apply.
    if (!result.notice.empty()) return judged(std::move(result.check), stopped(trimmed(result.notice)));
    // A design speed of 0, as hcresist, computes no speed.
    if (result.points.empty())
        return judged(std::move(result.check), stopped("the design speed 0 knots computes no speed"));
    for (const ResistancePoint& p : result.points) out = writeRow(resistanceColumns, p, out);
    return judged(std::move(result.check));
}

// The open-water model: KT, KQ and eta0 of one series at one point.
using navcalc::openwater::OpenWaterPoint;
const MemberColumn<OpenWaterPoint> openwaterColumns[] = {
    {"KT", "-", &OpenWaterPoint::KT}, {"KQ", "-", &OpenWaterPoint::KQ}, {"eta0", "-", &OpenWaterPoint::eta0}};

// runOpenwater reads these one by one in this order, so the two must change together.
const std::vector<FlatValue> openwaterInputs = {
    {"series", Kind::Integer, "code"}, {"J", Kind::Float}, {"PD", Kind::Float}, {"AE", Kind::Float}, {"Z", Kind::Float}};

Outcome runOpenwater(const double* values, const Options&, float* out) {
    Values v(openwaterInputs, values);
    const int32_t series = v.code();
    // Declarators in one declaration are evaluated from left to right, so each name gets its own
    // input. As arguments of a single call, the order of the reads would not be fixed.
    const float J = v.real(), PD = v.real(), AE = v.real(), Z = v.real();
    if (!v.error().empty()) return v.failed();
    navcalc::openwater::SeriesSet set;
    // An unknown series ends as a stopped design without a verdict, because it returns before the
    // check. It is not an input error either: the code was whole and could be stored.
    if (!navcalc::openwater::selectSet(series, set))
        return stopped("series " + std::to_string(series) + ": no such propeller series (1 to " +
                       std::to_string(navcalc::openwater::seriesCount) + ")");
    writeRow(openwaterColumns, navcalc::openwater::characteristics(set, J, PD, AE, Z), out);
    return judged(navcalc::openwater::check(series, J, PD, AE, Z));
}

// The external factor: K at a speed and calm-water value R0.
const std::vector<Column> exfactorColumns = {{"K", "-"}};
const std::vector<FlatValue> exfactorExtras = {{"speed", Kind::Real64, "m/s"}, {"R0", Kind::Real64, "-"}};

Outcome runExfactor(const double* values, const Options& options, float* out) {
    static const std::vector<FlatValue> inputs = inputsOf("TMPke.txt", exfactorExtras);
    Values v(inputs, values);
    // The two counts together must equal the number of values in the TMPke.txt layout; otherwise
    // speed and R0, read next, would come from the wrong places.
    float lines[navcalc::exfactor::hullGroupLines + navcalc::exfactor::conditionsLines];
    for (float& line : lines) line = v.real();
    // hcexfact takes the speed and R0 as 64-bit arguments.
    const double speed = v.real64(), R0 = v.real64();
    if (!v.error().empty()) return v.failed();
    navcalc::exfactor::ExtFactorResult result =
        navcalc::exfactor::factor(navcalc::exfactor::recordFromLines(lines), speed, R0);
    if (options.checkTable && std::isfinite(R0))
        result.check.table = navcalc::exfactor::check(navcalc::exfactor::recordFromLines(lines), speed).table;
    if (!result.notice.empty()) return judged(std::move(result.check), stopped(trimmed(result.notice)));
    out[0] = result.K;
    return judged(std::move(result.check));
}

// The propeller tasks: the rows their result files print.
using navcalc::propeller::Task1Row;
const MemberColumn<Task1Row> task1Columns[] = {
    {"D", "m", &Task1Row::D},   {"C", "-", &Task1Row::C},          {"J", "-", &Task1Row::J},
    {"N", "rpm", &Task1Row::N}, {"PD", "-", &Task1Row::PD},        {"eta0", "-", &Task1Row::eta0},
    {"etaD", "-", &Task1Row::etaD}, {"P", "kW", &Task1Row::P},     {"Pd", "kW", &Task1Row::Pd},
    {"Pd90", "kW", &Task1Row::Pd90}};

Outcome runTask1(const double* values, const Options& options, float* out) {
    static const std::vector<FlatValue> inputs = inputsOf("TMP1.tsk");
    Values v(inputs, values);
    navcalc::propeller::Task1Input in;
    fill(seacalc::task1List, v, in);
    if (!v.error().empty()) return v.failed();
    navcalc::propeller::Task1Result result = navcalc::propeller::task1(in);
    if (options.checkTable) result.check.table = navcalc::propeller::check(in).table;
    // A refused task returns with its verdict but without rows, so out is left untouched.
    if (result.status == navcalc::propeller::TaskStatus::Refused)
        return judged(std::move(result.check),
                      stopped("refused: a series number outside 1 to 10, or v R of 2500 kW or more"));
    for (const Task1Row& r : result.rows) out = writeRow(task1Columns, r, out);
    // A failed optimisation is a warning and not an error, since the rows before it are good
    // results and have been written already. With a rowCount of 2 the message says "from diameter
    // 3 on".
    if (result.status == navcalc::propeller::TaskStatus::OptimisationFailed)
    {
        Outcome o;
        o.warning = "no optimum from diameter " + std::to_string(result.rowCount + 1) +
                    " on: the thrust load is too high for the series (its rows are zero)";
        return judged(std::move(result.check), o);
    }
    return judged(std::move(result.check));
}

using navcalc::propeller::Task2Row;
const MemberColumn<Task2Row> task2Columns[] = {
    {"V", "knots", &Task2Row::V},  {"Va", "m/s", &Task2Row::Va},    {"R", "kN", &Task2Row::R},
    {"PE", "kW", &Task2Row::PE},   {"T", "kN", &Task2Row::T},       {"C", "-", &Task2Row::C},
    {"Jopt", "-", &Task2Row::Jopt}, {"J", "-", &Task2Row::J},       {"D", "m", &Task2Row::D},
    {"KT", "-", &Task2Row::KT},    {"eta0", "-", &Task2Row::eta0},  {"PD", "-", &Task2Row::PD},
    {"etaD", "-", &Task2Row::etaD}, {"P", "kW", &Task2Row::P}};

Outcome runTask2(const double* values, const Options& options, float* out) {
    static const std::vector<FlatValue> inputs = inputsOf("TMP2.tsk");
    Values v(inputs, values);
    navcalc::propeller::Task2Input in;
    fill(seacalc::task2List, v, in);
    if (!v.error().empty()) return v.failed();
    navcalc::propeller::Task2Result result = navcalc::propeller::task2(in);
    if (options.checkTable) result.check.table = navcalc::propeller::check(in).table;
    if (result.status == navcalc::propeller::TaskStatus::Refused)
        return judged(std::move(result.check),
                      stopped("refused: P* of 5000 kW or more, or a series number outside 1 to 10"));
    // The result must have the five rows that fiveRows announces.
    for (const Task2Row& r : result.rows) out = writeRow(task2Columns, r, out);
    return judged(std::move(result.check));
}

// Task 3: one row per advance ratio and rate of revolution, J first.
const std::vector<Column> task3Columns = {
    {"J", "-"},  {"KT", "-"},  {"KQ", "-"},  {"slip", "-"}, {"t", "-"}, {"KTe", "-"},
    {"KQe", "-"}, {"JV", "-"}, {"N", "rpm"}, {"V", "knots"}, {"T", "kN"}, {"P", "kW"}};

Outcome runTask3(const double* values, const Options& options, float* out) {
    static const std::vector<FlatValue> inputs = inputsOf("TMP3.tsk");
    Values v(inputs, values);
    navcalc::propeller::Task3Input in;
    fill(seacalc::task3List, v, in);
    if (!v.error().empty()) return v.failed();
    navcalc::propeller::Task3Result result = navcalc::propeller::task3(in);
    if (options.checkTable) result.check.table = navcalc::propeller::check(in).table;
    if (result.status == navcalc::propeller::TaskStatus::Refused)
        return judged(std::move(result.check), stopped(trimmed(result.notice)));
    // The seven values that depend on J alone are repeated in each of its rows. Counting from 0,
    // the third J with the second rate of revolution is row 2 x 5 + 1 = 11.
    for (const navcalc::propeller::Task3Row& r : result.rows)
        for (const navcalc::propeller::Task3Point& p : r.atN) {
            // Matched by hand to the twelve entries of task3Columns, where r.s appears as slip; a
            // new value needs its place in both.
            const float row[] = {r.J, r.KT, r.KQ, r.s, r.t, r.KTe, r.KQe, p.JV, p.N, p.V, p.T, p.P};
            out = std::copy(std::begin(row), std::end(row), out);
        }
    return judged(std::move(result.check));
}

// A calculation whose rows are the speeds of Options.
Calculation takingSpeeds(Calculation c) {
    // takesSpeeds is the last member of Calculation, so setting it here spares the table from
    // spelling out the two flags before it.
    c.takesSpeeds = true;
    return c;
}

int oneRow(const Options&) { return 1; }
int fiveRows(const Options&) { return 5; }
// Five advance ratios times five rates of revolution, which at 12 columns is 300 floats per
// design.
int task3Rows(const Options&) { return 25; }
int eightRows(const Options&) { return navcalc::dragwise::speedCount; }

std::vector<Calculation> makeCalculations() {
    // The flags after a summary are warns, then imo: turnwise sets both, task1 only the first. The
    // inputs are built by the same inputsOf calls as the lists inside the run functions, and must
    // stay so, since callers lay out the values by these and the run functions read them by those.
    return {
        {"dragwise", "IN", inputsOf("IN"), columnsOf(dragwiseColumns), eightRows, runDragwise,
         "Holtrop and Mennen resistance and propulsion at the eight speeds of IN"},
        {"dragwise_hull", "IN", inputsOf("IN"), columnsOf(dragwiseHullColumns), oneRow, runDragwiseHull,
         "the hull quantities dragwise forms from IN: T, CP, volume, LR, and S and iE (estimated when 0)"},
        {"turnwise", "INM", inputsOf("INM"), turnwiseColumns, oneRow, runTurnwise,
         "manoeuvring derivatives, Nomoto constants, stability, turning circle and state coefficients of INM",
         true, true},
        takingSpeeds({"resistance", "TMP.txt", inputsOf("TMP.txt"), columnsOf(resistanceColumns), resistanceRows,
                      runResistance, "the library's resistance of the hull record TMP.txt at each speed"}),
        {"external_factor", "TMPke.txt", inputsOf("TMPke.txt", exfactorExtras), exfactorColumns, oneRow, runExfactor,
         "the factor by which waves, wind, shallow water and fouling raise R0 (TMPke.txt)"},
        {"task1", "TMP1.tsk", inputsOf("TMP1.tsk"), columnsOf(task1Columns), fiveRows, runTask1,
         "optimum propellers for five diameters (TMP1.tsk)", true},
        {"task2", "TMP2.tsk", inputsOf("TMP2.tsk"), columnsOf(task2Columns), fiveRows, runTask2,
         "the attainable speed with a given power, one row per iteration (TMP2.tsk)"},
        {"task3", "TMP3.tsk", inputsOf("TMP3.tsk"), task3Columns, task3Rows, runTask3,
         "a given propeller at five advance ratios and five rates of revolution (TMP3.tsk)"},
        {"openwater", nullptr, openwaterInputs, columnsOf(openwaterColumns), oneRow, runOpenwater,
         "KT, KQ and eta0 of a propeller series at (J, P/D, AE/A0, Z)"},
        propdesignCalculation(),
        propdesignSpeedCalculation(),
    };
}

}  // namespace

const std::vector<Calculation>& calculations() {
    // Built at the first call and unchanged afterwards, so pointers to its entries stay valid
    // while the program runs. It copies column and input lists that are set up at program start,
    // so the first call belongs after that.
    static const std::vector<Calculation> all = makeCalculations();
    return all;
}

const Calculation* findCalculation(std::string_view name) {
    // A linear search that compares the text, case included, and not the pointers.
    for (const Calculation& c : calculations())
        if (name == c.name) return &c;
    return nullptr;
}

bool integerCode(const FlatValue& input, double value, int& code, std::string& error) {
    // Written as a negated equality so that NaN, which equals nothing, is refused too. An infinity
    // equals its own floor and is caught by the range instead. So 2.5 fails the first test and 3e9
    // the last, being above 2147483647.
    if (!(value == std::floor(value)) || value < INT32_MIN || value > INT32_MAX) {
        error = input.name + ": " + printed(value) + " is not an integer code";
        return false;
    }
    // Exact after the tests above. On failure code is left as it was, so the caller must look at
    // the result before using it.
    code = static_cast<int>(value);
    return true;
}

}  // namespace sweep
