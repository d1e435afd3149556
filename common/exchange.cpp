/*
 * Lays out rows of numbers and heading texts as lines, following the exchange list's table.
 */
#include "common/exchange.h"

#include <string>

namespace common::exchange {

void writeRow(TextOut& out, const Table& table, const double* values, int count) {
    // Checked before anything is appended, so a mismatch leaves out unchanged.
    if (count != table.count)
        throw std::logic_error(std::string(table.file) + ": " + std::to_string(count) + " values for the " +
                               std::to_string(table.count) + " columns of " + std::string(table.name));
    std::size_t start = out.bytes.size();
    for (int k = 0; k < count; ++k) {
        if (k > 0 && k % table.perLine == 0) {
            out.endLine(start);
            start = out.bytes.size();
        }
        appendField(out.bytes, table.column(k).field, values[k]);
    }
    // The loop breaks only before a further value: 6 values at perLine 3 break once, at k = 3, and
    // end here.
    if (count > 0) out.endLine(start);
}

void writeHeadings(TextOut& out, const Table& table) {
    for (int k = 0; k < table.headings; ++k) out.line(std::string(table.heading(k)));
}

}  // namespace common::exchange
