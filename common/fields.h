// Number fields of the text files: fixed(w,d), exponent(w,d), general(w,d),
// integer(w) and text(w). Every field is right-justified in w characters and
// converted from the exact stored value; a value that does not fit is written
// as w asterisks. Non-finite values are written "NaN", "Infinity" or
// "-Infinity", right-justified.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// Fixed-point form with d decimals; "0" before the point when there is room;
// a value that rounds to zero carries no sign. d = 0 writes the point ("12.").
std::string fixedField(double v, int w, int d);

// "0.", d significant digits, "E", exponent sign and two digits: 1.0E-06 in
// exponent(15,6) is "   0.100000E-05".
std::string exponentField(double v, int w, int d);

// Rounded to d significant digits: fixed-point in w-4 columns plus 4 blanks
// when 0.1 <= |x| < 10^d, exponent(w,d) otherwise. An exact zero is written in
// fixed-point form with d-1 decimals ("  0.0000    " in general(12,5)).
std::string generalField(double v, int w, int d);

std::string integerField(int64_t v, int w);

// The first w characters of s; a shorter text is right-justified.
std::string textField(std::string_view s, int w);

// One field of a format list.
struct Field {
    enum Kind { Fixed, Exponent, General, Integer };
    Kind kind;
    int w;
    int d;
};

inline Field fixedF(int w, int d) { return {Field::Fixed, w, d}; }
inline Field exponentF(int w, int d) { return {Field::Exponent, w, d}; }
inline Field generalF(int w, int d) { return {Field::General, w, d}; }
inline Field integerF(int w) { return {Field::Integer, w, 0}; }

// An integer field formats the value truncated toward zero; a non-finite or
// out-of-range value fills an integer field with asterisks.
std::string formatField(const Field& f, double v);
// The same field appended to out.
void appendField(std::string& out, const Field& f, double v);

}  // namespace common
