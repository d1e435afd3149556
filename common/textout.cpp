/*
 * Appends text to bytes as lines ending in CR LF. The values() overloads format numbers straight
 * into bytes and close each row with endLine(), handing it the offset where that row began.
 */
#include "common/textout.h"

namespace common {

void TextOut::line(std::string_view s) {
    if (s.empty())
        bytes += ' ';
    else
        bytes.append(s.data(), s.size());
    bytes += "\r\n";
}

void TextOut::endLine(std::size_t start) {
    if (bytes.size() == start) bytes += ' ';
    bytes += "\r\n";
}

void TextOut::blankLines(int n) {
    for (int i = 0; i < n; ++i) line(" ");
}

void TextOut::values(std::initializer_list<Field> fields, std::initializer_list<double> v) {
    values(fields.begin(), static_cast<int>(fields.size()), v.begin(), static_cast<int>(v.size()));
}

void TextOut::values(const Field* fields, int fieldCount, const double* v, int valueCount) {
    if (fieldCount <= 0) return;
    std::size_t start = bytes.size();
    for (int i = 0; i < valueCount; ++i) {
        // With 3 fields and 7 values the row is closed before i = 3 and i = 6, giving rows of 3, 3
        // and 1.
        if (i > 0 && i % fieldCount == 0) {
            endLine(start);
            start = bytes.size();
        }
        appendField(bytes, fields[i % fieldCount], v[i]);
    }
    if (valueCount > 0) endLine(start);
}

}  // namespace common
