// The exchange files of the list (exchange_list.h): their names, sets and
// tables, for the writers, the replacement of a set and the tests. Every
// lookup is constexpr: a writer that asks for a file or table the list does
// not hold does not compile.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/fields.h"
#include "common/textout.h"

namespace common::exchange {

// One line of the list.
struct Entry {
    enum Kind { File, Table, Heading, Column } kind;
    std::string_view name;  // of the file, the table or the column; a heading's text
    std::string_view set;   // a file's set
    int rows = 0, perLine = 0;  // a table's rows and fields per line
    Field field{};              // a column's field
    std::string_view unit, holds;
    std::string_view label;  // the label before a report's value, else empty
};

constexpr Entry fileEntry(std::string_view name, std::string_view set) {
    Entry e{};
    e.kind = Entry::File;
    e.name = name;
    e.set = set;
    return e;
}
constexpr Entry tableEntry(std::string_view name, int rows, int perLine) {
    Entry e{};
    e.kind = Entry::Table;
    e.name = name;
    e.rows = rows;
    e.perLine = perLine;
    return e;
}
constexpr Entry headingEntry(std::string_view text) {
    Entry e{};
    e.kind = Entry::Heading;
    e.name = text;
    return e;
}
constexpr Entry columnEntry(Field::Kind form, int w, int d, std::string_view symbol, std::string_view unit,
                            std::string_view holds) {
    Entry e{};
    e.kind = Entry::Column;
    e.name = symbol;
    e.field = Field{form, w, d};
    e.unit = unit;
    e.holds = holds;
    return e;
}
constexpr Entry valueEntry(std::string_view label, Field::Kind form, int w, int d, std::string_view symbol,
                           std::string_view unit, std::string_view holds) {
    Entry e = columnEntry(form, w, d, symbol, unit, holds);
    e.label = label;
    return e;
}

inline constexpr Entry entries[] = {
#define EXCHANGE_FILE(name, set) fileEntry(name, set),
#define EXCHANGE_TABLE(name, rows, perLine) tableEntry(name, rows, perLine),
#define EXCHANGE_HEADING(text) headingEntry(text),
#define EXCHANGE_COLUMN(form, w, d, symbol, unit, holds) columnEntry(Field::form, w, d, symbol, unit, holds),
#define EXCHANGE_VALUE(label, form, w, d, symbol, unit, holds) \
    valueEntry(label, Field::form, w, d, symbol, unit, holds),
#include "common/exchange_list.h"
#undef EXCHANGE_FILE
#undef EXCHANGE_TABLE
#undef EXCHANGE_HEADING
#undef EXCHANGE_COLUMN
#undef EXCHANGE_VALUE
};
inline constexpr int entryCount = static_cast<int>(std::size(entries));

// A table of a file: its heading lines are entries[first - headings, first),
// its columns entries[first, first + count).
struct Table {
    std::string_view file, name;
    int rows, perLine, first, count, headings;
    std::string_view set;  // of the file that holds the table

    constexpr const Entry& column(int k) const { return entries[first + k]; }
    constexpr std::string_view heading(int k) const { return entries[first - headings + k].name; }
    // The column of that symbol; a symbol the table does not hold does not
    // compile in a constant expression.
    constexpr const Entry& column(std::string_view symbol) const {
        for (int k = 0; k < count; ++k)
            if (column(k).name == symbol) return column(k);
        throw std::logic_error("a column that is not in the table of the exchange list");
    }
    // The lines of one row, and the width of its line k (from 0).
    constexpr int linesPerRow() const { return (count + perLine - 1) / perLine; }
    constexpr int lineWidth(int k) const {
        int w = 0;
        for (int c = k * perLine; c < count && c < (k + 1) * perLine; ++c) w += column(c).field.w;
        return w;
    }
};

// Whether name is the name of a result file of the list.
constexpr bool known(std::string_view name) {
    for (const Entry& e : entries)
        if (e.kind == Entry::File && e.name == name) return true;
    return false;
}

// The number of different file names in the list.
constexpr int nameCount() {
    int n = 0;
    for (int i = 0; i < entryCount; ++i) {
        bool first = entries[i].kind == Entry::File;
        for (int k = 0; k < i && first; ++k) first = !(entries[k].kind == Entry::File && entries[k].name == entries[i].name);
        n += first;
    }
    return n;
}

// The number of files of a set.
constexpr int setSize(std::string_view set) {
    int n = 0;
    for (const Entry& e : entries) n += e.kind == Entry::File && e.set == set;
    return n;
}

// The names of the files of a set, in the order of the list (the order the
// set is written in); N is setSize(set).
template <int N>
constexpr std::array<std::string_view, N> setNames(std::string_view set) {
    if (setSize(set) != N) throw std::logic_error("the exchange list holds another number of files in this set");
    std::array<std::string_view, N> names{};
    int n = 0;
    for (const Entry& e : entries)
        if (e.kind == Entry::File && e.set == set) names[n++] = e.name;
    return names;
}

// The same for a loop or a test: the names of a set in the order of the
// list, and every name of the list once.
inline std::vector<std::string> setFiles(std::string_view set) {
    std::vector<std::string> names;
    for (const Entry& e : entries)
        if (e.kind == Entry::File && e.set == set) names.emplace_back(e.name);
    return names;
}
inline std::vector<std::string> allNames() {
    std::vector<std::string> names;
    for (const Entry& e : entries)
        if (e.kind == Entry::File && std::find(names.begin(), names.end(), e.name) == names.end())
            names.emplace_back(e.name);
    return names;
}

// The table of a file, by its name, or the file's first table when the name
// is empty. Of two files of one name (the reports "OUT"), the table is that
// of the first file that holds it.
constexpr Table table(std::string_view file, std::string_view name = {}) {
    bool listed = false;
    for (int i = 0; i < entryCount; ++i) {
        if (!(entries[i].kind == Entry::File && entries[i].name == file)) continue;
        listed = true;
        const std::string_view set = entries[i].set;
        for (++i; i < entryCount && entries[i].kind == Entry::Table;) {
            const Entry& t = entries[i];
            int headings = 0, count = 0;
            while (i + 1 + headings < entryCount && entries[i + 1 + headings].kind == Entry::Heading) ++headings;
            const int first = i + 1 + headings;
            while (first + count < entryCount && entries[first + count].kind == Entry::Column) ++count;
            if (name.empty() || t.name == name) return Table{file, t.name, t.rows, t.perLine, first, count, headings, set};
            i = first + count;
        }
        --i;
    }
    if (!listed) throw std::logic_error("a file that is not on the exchange list");
    throw std::logic_error("a table that is not on the exchange list");
}

// Writes one row of the table: each value in its column's field, a new line
// after every perLine fields. The values must be as many as the columns.
void writeRow(TextOut& out, const Table& table, const double* values, int count);
inline void writeRow(TextOut& out, const Table& table, std::initializer_list<double> values) {
    writeRow(out, table, values.begin(), static_cast<int>(values.size()));
}

// Writes the heading lines of the table.
void writeHeadings(TextOut& out, const Table& table);

}  // namespace common::exchange
