#include "common/fields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace common {
namespace {

void appendStars(std::string& out, int w) {
    if (w > 0) out.append(static_cast<std::size_t>(w), '*');
}

// s right-justified in w columns, or w asterisks when it is longer.
void appendJustified(std::string& out, const char* s, std::size_t n, int w) {
    if (static_cast<int>(n) > w) return appendStars(out, w);
    out.append(static_cast<std::size_t>(w) - n, ' ');
    out.append(s, n);
}

void appendNonFinite(std::string& out, double v, int w) {
    const char* text = std::isnan(v) ? "NaN" : v > 0 ? "Infinity" : "-Infinity";
    appendJustified(out, text, std::strlen(text), w);
}

// Limits the digit count so that a bad width or decimal count cannot ask
// for an unbounded buffer.
int clampDigits(int d) { return d < 0 ? 0 : (d > 60 ? 60 : d); }

// Drops the sign of a result whose digits are all zero ("-0.00" -> "0.00").
void dropSignOfZero(char* s, std::size_t& n) {
    if (n == 0 || s[0] != '-') return;
    for (std::size_t i = 0; i < n; ++i)
        if (s[i] >= '1' && s[i] <= '9') return;
    std::memmove(s, s + 1, --n);
}

// Drops the optional "0" before the point when the field has no room for it;
// it stays when no other digit would be left ("0." of d = 0).
void appendFitted(std::string& out, char* s, std::size_t n, int w) {
    if (static_cast<int>(n) > w) {
        const std::size_t zero = s[0] == '-' ? 1 : 0;
        if (n > zero + 2 && s[zero] == '0' && s[zero + 1] == '.' && s[zero + 2] >= '0' && s[zero + 2] <= '9') {
            std::memmove(s + zero, s + zero + 1, n - zero - 1);
            --n;
        }
    }
    appendJustified(out, s, n, w);
}

// The exact value rounded to d decimals, ties to even, as printf's "%.*f"
// writes it: a sign, at most 309 digits, the point and 60 decimals.
constexpr std::size_t fixedSize = 400;
std::size_t fixedDigits(double v, int d, char (&s)[fixedSize]) {
    const std::to_chars_result r = std::to_chars(s, s + fixedSize - 1, v, std::chars_format::fixed, d);
    std::size_t n = static_cast<std::size_t>(r.ptr - s);
    if (d == 0) s[n++] = '.';
    dropSignOfZero(s, n);
    return n;
}

// The mantissa digits (d of them, at most 60) and decimal exponent of v
// rounded to d significant digits, such that |v| ~ 0.DDDD x 10^exp10.
std::size_t scientific(double v, int d, char* digits, int& exp10) {
    char buf[128];
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, d - 1);
    std::size_t n = 0;
    const char* p = buf;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits[n++] = *p;
    // The exponent after the "e", with its sign.
    int e = 0;
    for (const char* q = p + 2; q < r.ptr; ++q) e = 10 * e + (*q - '0');
    exp10 = (p + 1 < r.ptr && p[1] == '-' ? -e : e) + 1;
    if (v == 0) exp10 = 0;
    return n;
}

// "E+05", "E-12"; three digits take the place of the letter ("+123").
std::size_t exponentText(int exp10, char* s) {
    const int a = std::abs(exp10);
    std::size_t n = 0;
    if (a <= 99) s[n++] = 'E';
    s[n++] = exp10 < 0 ? '-' : '+';
    if (a > 99) s[n++] = static_cast<char>('0' + a / 100);
    s[n++] = static_cast<char>('0' + a / 10 % 10);
    s[n++] = static_cast<char>('0' + a % 10);
    return n;
}

void appendFixed(std::string& out, double v, int w, int d) {
    if (!std::isfinite(v)) return appendNonFinite(out, v, w);
    char s[fixedSize];
    appendFitted(out, s, fixedDigits(v, clampDigits(d), s), w);
}

void appendExponent(std::string& out, double v, int w, int d) {
    if (!std::isfinite(v)) return appendNonFinite(out, v, w);
    d = clampDigits(d);
    if (d < 1) return appendStars(out, w);
    char s[80];
    std::size_t n = 0;
    if (std::signbit(v) && v != 0) s[n++] = '-';
    s[n++] = '0';
    s[n++] = '.';
    int exp10;
    n += scientific(v, d, s + n, exp10);
    n += exponentText(exp10, s + n);
    appendFitted(out, s, n, w);
}

// A fixed field of w - 4 columns and 4 blanks, or w asterisks.
void appendFixedAndBlanks(std::string& out, double v, int w, int d) {
    const std::size_t start = out.size();
    appendFixed(out, v, w - 4, d);
    if (out[start] == '*') {
        out.resize(start);
        return appendStars(out, w);
    }
    out.append(4, ' ');
}

void appendGeneral(std::string& out, double v, int w, int d) {
    if (!std::isfinite(v)) return appendNonFinite(out, v, w);
    d = clampDigits(d);
    if (d < 1 || w < 5) return appendStars(out, w);
    if (v == 0) return appendFixedAndBlanks(out, 0.0, w, d - 1);
    char digits[64];
    int exp10;
    scientific(v, d, digits, exp10);
    // exp10 = k, the digits before the point, for 0.1 <= |rounded| < 10^d.
    if (exp10 >= 0 && exp10 <= d) return appendFixedAndBlanks(out, v, w, d - exp10);
    appendExponent(out, v, w, d);
}

void appendInteger(std::string& out, int64_t v, int w) {
    char s[24];
    const std::to_chars_result r = std::to_chars(s, s + sizeof s, v);
    appendJustified(out, s, static_cast<std::size_t>(r.ptr - s), w);
}

template <typename Append, typename... A>
std::string field(Append append, A... a) {
    std::string s;
    append(s, a...);
    return s;
}

}  // namespace

std::string fixedField(double v, int w, int d) { return field(appendFixed, v, w, d); }
std::string exponentField(double v, int w, int d) { return field(appendExponent, v, w, d); }
std::string generalField(double v, int w, int d) { return field(appendGeneral, v, w, d); }
std::string integerField(int64_t v, int w) { return field(appendInteger, v, w); }

std::string textField(std::string_view s, int w) {
    if (w <= 0) return std::string();
    if (static_cast<int>(s.size()) >= w) return std::string(s.substr(0, w));
    return std::string(w - s.size(), ' ') + std::string(s);
}

void appendField(std::string& out, const Field& f, double v) {
    switch (f.kind) {
        case Field::Fixed: return appendFixed(out, v, f.w, f.d);
        case Field::Exponent: return appendExponent(out, v, f.w, f.d);
        case Field::General: return appendGeneral(out, v, f.w, f.d);
        case Field::Integer:
            if (!(v > -9.2e18 && v < 9.2e18)) return appendStars(out, f.w);
            return appendInteger(out, static_cast<int64_t>(v), f.w);
    }
    appendStars(out, f.w);
}

std::string formatField(const Field& f, double v) {
    std::string s;
    appendField(s, f, v);
    return s;
}

}  // namespace common
