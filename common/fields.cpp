#include "common/fields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace common {
namespace {

std::string stars(int w) { return std::string(w > 0 ? w : 0, '*'); }

std::string rightJustify(const std::string& s, int w) {
    if (static_cast<int>(s.size()) > w) return stars(w);
    return std::string(w - s.size(), ' ') + s;
}

std::string nonFinite(double v, int w) {
    if (std::isnan(v)) return rightJustify("NaN", w);
    return rightJustify(v > 0 ? "Infinity" : "-Infinity", w);
}

// Limits the digit count so that a bad width or decimal count cannot ask
// for an unbounded buffer.
int clampDigits(int d) { return d < 0 ? 0 : (d > 60 ? 60 : d); }

// Drops the sign of a result whose digits are all zero ("-0.00" -> "0.00").
void dropSignOfZero(std::string& s) {
    if (s.empty() || s[0] != '-') return;
    for (char c : s)
        if (c >= '1' && c <= '9') return;
    s.erase(0, 1);
}

// Drops the optional "0" before the point when the field has no room for it;
// it stays when no other digit would be left ("0." of d = 0).
std::string fitLeadingZero(std::string s, int w) {
    if (static_cast<int>(s.size()) > w) {
        size_t zero = (s[0] == '-') ? 1 : 0;
        if (s.size() > zero + 2 && s[zero] == '0' && s[zero + 1] == '.' && s[zero + 2] >= '0' && s[zero + 2] <= '9')
            s.erase(zero, 1);
    }
    return rightJustify(s, w);
}

// The exact value rounded to d decimals, ties to even, as printf's "%.*f"
// writes it: a sign, at most 309 digits, the point and 60 decimals.
std::string fixedDigits(double v, int d) {
    char buf[400];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
    std::string s(buf, r.ptr);
    if (d == 0) s += '.';
    dropSignOfZero(s);
    return s;
}

// The mantissa digits and decimal exponent of v rounded to d significant
// digits, such that |v| ~ 0.DDDD x 10^exp10.
void scientific(double v, int d, std::string& digits, int& exp10) {
    char buf[128];
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, d - 1);
    digits.clear();
    const char* p = buf;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    // The exponent after the "e", with its sign.
    int e = 0;
    for (const char* q = p + 2; q < r.ptr; ++q) e = 10 * e + (*q - '0');
    exp10 = (p + 1 < r.ptr && p[1] == '-' ? -e : e) + 1;
    if (v == 0) exp10 = 0;
}

// "E+05", "E-12"; three digits take the place of the letter ("+123").
std::string exponentText(int exp10) {
    const int a = std::abs(exp10);
    std::string s = a > 99 ? "" : "E";
    s += exp10 < 0 ? '-' : '+';
    if (a > 99) s += static_cast<char>('0' + a / 100);
    s += static_cast<char>('0' + a / 10 % 10);
    s += static_cast<char>('0' + a % 10);
    return s;
}

}  // namespace

std::string fixedField(double v, int w, int d) {
    if (!std::isfinite(v)) return nonFinite(v, w);
    return fitLeadingZero(fixedDigits(v, clampDigits(d)), w);
}

std::string exponentField(double v, int w, int d) {
    if (!std::isfinite(v)) return nonFinite(v, w);
    d = clampDigits(d);
    if (d < 1) return stars(w);
    std::string digits;
    int exp10;
    scientific(v, d, digits, exp10);
    std::string s = (std::signbit(v) && v != 0 ? "-0." : "0.") + digits + exponentText(exp10);
    return fitLeadingZero(s, w);
}

std::string generalField(double v, int w, int d) {
    if (!std::isfinite(v)) return nonFinite(v, w);
    d = clampDigits(d);
    if (d < 1 || w < 5) return stars(w);
    if (v == 0) {
        std::string f = fixedField(0.0, w - 4, d - 1);
        return f[0] == '*' ? stars(w) : f + "    ";
    }
    std::string digits;
    int exp10;
    scientific(v, d, digits, exp10);
    // exp10 = k, the digits before the point, for 0.1 <= |rounded| < 10^d.
    if (exp10 >= 0 && exp10 <= d) {
        std::string f = fixedField(v, w - 4, d - exp10);
        if (f[0] == '*') return stars(w);
        return f + "    ";
    }
    return exponentField(v, w, d);
}

std::string integerField(int64_t v, int w) { return rightJustify(std::to_string(v), w); }

std::string textField(std::string_view s, int w) {
    if (w <= 0) return std::string();
    if (static_cast<int>(s.size()) >= w) return std::string(s.substr(0, w));
    return std::string(w - s.size(), ' ') + std::string(s);
}

std::string formatField(const Field& f, double v) {
    switch (f.kind) {
        case Field::Fixed: return fixedField(v, f.w, f.d);
        case Field::Exponent: return exponentField(v, f.w, f.d);
        case Field::General: return generalField(v, f.w, f.d);
        case Field::Integer:
            if (!(v > -9.2e18 && v < 9.2e18)) return stars(f.w);
            return integerField(static_cast<int64_t>(v), f.w);
    }
    return stars(f.w);
}

}  // namespace common
