// The values of an input file, written once per file: each value's name (as
// docs/files.md and the Python module name it), the read it belongs to, how
// it is read and stored, its unit, the member of the record that holds it
// and the physical rule the checks hold it to. The files' lists are beside
// their readers (dragwise/in_list.h, turnwise/inm_list.h,
// seacalc/resist/hull_list.h, seacalc/exfact/extfactor_list.h,
// seacalc/propel/task_lists.h); the readers, the sweep's layouts and field
// assignments (tools/sweep), the Python module's names, the C++ interface's
// naming of a value that is not a finite number (navcalc/not_finite.h) and
// the physical checks are made from them.
//
// An entry of a list, written with INPUT_VALUE:
//
//   INPUT_VALUE(Record, read, kind, member, "name", "unit", "symbol", "unit shown", rule)
//
// read: the free-form read of the value (1-based): the console programs read
// a group of values a line, the library one value a line (a list of count
// values, an array member, is read one value a line from its first line on).
// kind: Float, Integer (an integer code) or Real64 (read in 64 bits and
// narrowed by the program). symbol and unit shown: how the physical check
// names the value and writes its unit ("" for a ratio). INPUT_SCALED adds the
// divisor of a Real64 value between the file's unit and the record's;
// INPUT_NAMED the named member a line of a record kept line by line is
// copied to; INPUT_IF the condition under which the rule is checked;
// INPUT_LIST an array member, its values one a line.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/applicability.h"
#include "common/freeform.h"
#include "common/single.h"

namespace common {

enum class InputKind { Float, Real64, Integer };

// The storage of a value in its record: a float, an integer code, or count
// floats side by side.
struct InputRef {
    float* real = nullptr;
    int32_t* code = nullptr;
    int count = 1;
};
inline InputRef inputRef(float& x) { return {&x, nullptr, 1}; }
inline InputRef inputRef(int32_t& x) { return {nullptr, &x, 1}; }
template <size_t N>
InputRef inputRef(float (&x)[N]) {
    return {x, nullptr, int(N)};
}

template <class Record>
struct InputValue {
    int read;
    InputKind kind;
    const char* name;
    const char* member;     // the member as the C++ interface spells it
    const char* unit;       // as docs/files.md: "-" a ratio, "code" an integer code, "unused" a line not used
    const char* symbol;     // as the physical check names it
    const char* shownUnit;  // written after the value by the check: "" for a ratio
    Physical rule;
    size_t offset, size;    // of the member in the record
    InputRef (*at)(Record&);
    double scale = 1;                        // Real64: the value read is divided by it before it is narrowed
    InputRef (*named)(Record&) = nullptr;    // the named member the value is copied to
    bool (*checked)(const Record&) = nullptr;  // whether the rule applies (nullptr: always)
    int count = 1;                           // values of an array member, one a line
};

template <class Record>
struct InputList {
    const char* file;  // the host's name of the file
    const InputValue<Record>* values;
    int size;
    // How the check places a value: "L (group 1, value 1)", "L (TMP.txt line 1)".
    std::string (*where)(const char* symbol, int read, int value);
    const InputValue<Record>* begin() const { return values; }
    const InputValue<Record>* end() const { return values + size; }
};

// The number of values of a list, an array member counting its elements.
template <class Record>
constexpr int valueCount(const InputList<Record>& list) {
    int n = 0;
    for (int i = 0; i < list.size; ++i) n += list.values[i].count;
    return n;
}

// The most values one read of a list takes (the reader keeps their places
// on its stack): a longer read fails the list's static_assert.
constexpr int maxValuesPerRead = 16;

template <class Record, size_t N>
constexpr bool readsFit(const InputValue<Record> (&values)[N]) {
    int inRead = 0;
    for (size_t i = 0; i < N; ++i) {
        inRead = i > 0 && values[i].read == values[i - 1].read && values[i].count == 1 ? inRead + 1 : 1;
        if (inRead > maxValuesPerRead) return false;
    }
    return true;
}

// Whether the members of the values lie one after the other in the order
// of the list, from the record's first byte to end (the first member that
// is not read from the file): no member is left out, none is listed twice.
template <class Record, size_t N>
constexpr bool coversInOrder(const InputValue<Record> (&values)[N], size_t end, size_t from = 0) {
    size_t next = from;
    for (size_t i = 0; i < N; ++i) {
        if (values[i].offset != next) return false;
        next += values[i].size;
    }
    return next == end;
}

// The index of the value of that name; a compile-time error where there is none.
template <class Record, size_t N>
constexpr size_t indexOf(const InputValue<Record> (&values)[N], const char* name) {
    for (size_t i = 0; i < N; ++i) {
        const char *a = values[i].name, *b = name;
        while (*a && *a == *b) ++a, ++b;
        if (*a == *b) return i;
    }
    throw "no value of that name in the list";
}

// Reads the values of the list from the file's bytes into the record, read
// after read; a Real64 value is divided by its scale and narrowed, and one
// beyond the single-precision range is an input error naming its line.
// Returns the number of values read, all of them when no error was found
// (error then names the file, line and fault).
template <class Record>
int readInputValues(const InputList<Record>& list, const std::string& fileName, std::string_view bytes,
                    Record& record, std::string& error) {
    FreeFormReader reader(fileName, bytes, valueCount(list));
    int done = 0;
    for (int i = 0; i < list.size;) {
        const InputValue<Record>& first = list.values[i];
        if (first.count > 1) {
            // An array, one value a line.
            const InputRef ref = first.at(record);
            for (int k = 0; k < ref.count; ++k, ++done)
                if (!reader.readOne(ref.real[k])) return error = reader.error(), done;
            ++i;
            continue;
        }
        int j = i;
        Slot slots[maxValuesPerRead];
        double wide[maxValuesPerRead];
        for (; j < list.size && list.values[j].read == first.read && list.values[j].count == 1; ++j) {
            const InputValue<Record>& v = list.values[j];
            const InputRef ref = v.at(record);
            const size_t at = size_t(j - i);
            if (v.kind == InputKind::Real64)
                slots[at] = Slot(wide[at]);
            else if (v.kind == InputKind::Integer)
                slots[at] = Slot(*ref.code);
            else
                slots[at] = Slot(*ref.real);
        }
        if (!reader.read(slots, j - i)) return error = reader.error(), done;
        for (int k = i; k < j; ++k) {
            const InputValue<Record>& v = list.values[k];
            if (v.kind != InputKind::Real64) continue;
            const double value = wide[size_t(k - i)] / v.scale;
            // Checked before narrowing: a value beyond the single-precision
            // range (one that would round to infinity) has no conversion.
            if (!(std::fabs(value) < 0x1.ffffffp+127)) {
                error = fileName + " line " + std::to_string(reader.lineNumber()) + ": the value is out of range";
                return done;
            }
            *v.at(record).real = single(value);
        }
        done += j - i;
        i = j;
    }
    return done;
}

// The values a record keeps line by line copied to their named members.
template <class Record>
void takeNamedInputValues(const InputList<Record>& list, Record& record) {
    for (const InputValue<Record>& v : list)
        if (v.named) *v.named(record).real = *v.at(record).real;
}

// The values of the list with their rules, in the order of the list; those
// of a named member from that member. Values are taken through a view of
// the record that changes nothing.
template <class Record>
class PhysicalValues {
public:
    PhysicalValues(const InputList<Record>& list, const Record& record) : list_(list), record_(record) {}

    // The values of the list up to and including the one at index.
    PhysicalValues& through(size_t index) {
        for (; next_ <= index && next_ < size_t(list_.size); ++next_) addListed(list_.values[next_]);
        return *this;
    }
    // A value that is not in the file (a derived quantity), here.
    PhysicalValues& add(PhysicalValue v) {
        values_.push_back(std::move(v));
        return *this;
    }
    // The values up to the end of the list.
    std::vector<PhysicalValue> rest() {
        through(size_t(list_.size));
        return std::move(values_);
    }

private:
    void addListed(const InputValue<Record>& v) {
        if (v.rule == Physical::Any || (v.checked && !v.checked(record_))) return;
        Record& r = const_cast<Record&>(record_);  // read only
        const InputRef ref = v.named ? v.named(r) : v.at(r);
        for (int k = 0; k < ref.count; ++k)
            values_.push_back({{}, ref.code ? float(*ref.code) : ref.real[k], v.shownUnit, v.rule, list_.where,
                               v.symbol, v.read + k, valueInRead(v) + k});
    }
    // The place of the value in its read (1-based).
    int valueInRead(const InputValue<Record>& v) const {
        int n = 1;
        for (const InputValue<Record>* p = &v; p != list_.values && (p - 1)->read == v.read; --p) ++n;
        return n;
    }

    const InputList<Record>& list_;
    const Record& record_;
    std::vector<PhysicalValue> values_;
    size_t next_ = 0;
};

// Whether every value of the list keeps its rule, without naming any.
template <class Record>
bool everyInputValuePhysical(const InputList<Record>& list, const Record& record) {
    Record& r = const_cast<Record&>(record);  // read only
    for (const InputValue<Record>& v : list) {
        if (v.rule == Physical::Any || (v.checked && !v.checked(record))) continue;
        const InputRef ref = v.named ? v.named(r) : v.at(r);
        for (int k = 0; k < ref.count; ++k)
            if (isNotPhysical(ref.code ? float(*ref.code) : ref.real[k], v.rule)) return false;
    }
    return true;
}

// The places of the checks: a value of a group ("L (group 1, value 1)").
inline std::string groupValue(const char* symbol, int group, int value) {
    return std::string(symbol) + " (group " + std::to_string(group) + ", value " + std::to_string(value) + ")";
}

}  // namespace common

// An entry of a list; see the top of this file.
#define INPUT_ENTRY(Record, read, kind, member, name, unit, symbol, shown, rule)                       \
    read, common::InputKind::kind, name, #member, unit, symbol, shown, common::Physical::rule, offsetof(Record, member), \
        sizeof(std::declval<Record&>().member), [](Record& r) { return common::inputRef(r.member); }
#define INPUT_VALUE(Record, read, kind, member, name, unit, symbol, shown, rule) \
    common::InputValue<Record> { INPUT_ENTRY(Record, read, kind, member, name, unit, symbol, shown, rule) }
#define INPUT_SCALED(Record, read, kind, member, name, unit, symbol, shown, rule, scale) \
    common::InputValue<Record> { INPUT_ENTRY(Record, read, kind, member, name, unit, symbol, shown, rule), scale }
#define INPUT_NAMED(Record, read, kind, line, member, name, unit, symbol, shown, rule)              \
    common::InputValue<Record> {                                                                   \
        INPUT_ENTRY(Record, read, kind, line, name, unit, symbol, shown, rule), 1,                   \
            [](Record& r) { return common::inputRef(r.member); }                                    \
    }
#define INPUT_IF(Record, read, kind, member, name, unit, symbol, shown, rule, condition)           \
    common::InputValue<Record> {                                                                   \
        INPUT_ENTRY(Record, read, kind, member, name, unit, symbol, shown, rule), 1, nullptr, condition \
    }
#define INPUT_LIST(Record, read, member, name, unit, symbol, shown, rule)                          \
    common::InputValue<Record> {                                                                   \
        INPUT_ENTRY(Record, read, Float, member, name, unit, symbol, shown, rule), 1, nullptr, nullptr, \
            int(sizeof(std::declval<Record&>().member) / sizeof(float))                           \
    }
