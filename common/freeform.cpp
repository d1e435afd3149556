#include "common/freeform.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace common {
namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number: [sign] digits [. [digits]] or [sign] . digits, then an
// optional exponent: E or D (either case), [sign], digits.
bool isDecimal(std::string_view t) {
    size_t i = 0, n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    size_t mantissaDigits = 0;
    while (i < n && isDigit(t[i])) ++i, ++mantissaDigits;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && isDigit(t[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (i == n) return true;
    if (t[i] != 'E' && t[i] != 'e' && t[i] != 'D' && t[i] != 'd') return false;
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < n && isDigit(t[i])) ++i, ++exponentDigits;
    return exponentDigits > 0 && i == n;
}

// The offending text as an error message shows it: printable, and cut short.
std::string shown(std::string_view t) {
    std::string s;
    for (char c : t.substr(0, 40)) s += (c >= ' ' && c <= '~') ? c : '?';
    if (t.size() > 40) s += "...";
    return s;
}

// Whether a decimal beyond the range of a double lies below it rather than
// above it: its decimal exponent, counting the digits before the point and
// the zeros after it, is negative.
bool isTiny(const std::string& s) {
    size_t e = s.find_first_of("Ee");
    long exponent = 0;
    if (e != std::string::npos) {
        std::string_view digits(s.c_str() + e + 1);
        bool negative = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
        for (char c : digits) exponent = exponent > 100000 ? exponent : exponent * 10 + (c - '0');
        if (negative) exponent = -exponent;
    }
    // Digits before the point (from the first non-zero one) raise the
    // magnitude; zeros after the point before any non-zero digit lower it.
    long shift = 0;
    bool seenDigit = false, afterPoint = false;
    for (size_t i = (s[0] == '-') ? 1 : 0; i < e && i < s.size(); ++i) {
        if (s[i] == '.') {
            afterPoint = true;
        } else if (s[i] != '0' || seenDigit) {
            seenDigit = true;
            if (!afterPoint) ++shift;
        } else if (afterPoint) {
            --shift;
        }
    }
    return !seenDigit || exponent + shift < 0;
}

bool isInteger(std::string_view t) {
    size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    if (i == t.size()) return false;
    for (; i < t.size(); ++i)
        if (!isDigit(t[i])) return false;
    return true;
}

// The token in the form std::from_chars takes: no "+" sign, "E" exponents.
std::string plainDecimal(std::string_view token) {
    std::string s(token.substr(token[0] == '+' ? 1 : 0));
    for (char& c : s)
        if (c == 'D' || c == 'd') c = 'E';
    return s;
}

}  // namespace

ParseResult parseReal(std::string_view token, double& value) {
    if (!isDecimal(token)) return ParseResult::NotANumber;
    const std::string s = plainDecimal(token);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Overflow is refused; underflow becomes a signed zero.
        if (!isTiny(s)) return ParseResult::OutOfRange;
        v = (s[0] == '-') ? -0.0 : 0.0;
    } else if (ec != std::errc() || end != s.data() + s.size()) {
        return ParseResult::NotANumber;
    }
    value = v;
    return ParseResult::Ok;
}

ParseResult parseReal(std::string_view token, float& value) {
    double d = 0;
    ParseResult r = parseReal(token, d);
    if (r != ParseResult::Ok) return r;
    // Converted straight to the nearest float, as a single-precision read does.
    const std::string s = plainDecimal(token);
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc::result_out_of_range) {
        if (std::fabs(d) >= 1) return ParseResult::OutOfRange;
        v = static_cast<float>(d);  // below the float range: a subnormal or zero
    } else if (ec != std::errc() || end != s.data() + s.size()) {
        return ParseResult::NotANumber;
    }
    value = v;
    return ParseResult::Ok;
}

ParseResult parseInteger(std::string_view token, int32_t& value) {
    if (!isInteger(token)) return isDecimal(token) ? ParseResult::NotAnInteger : ParseResult::NotANumber;
    std::string s(token);
    errno = 0;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return ParseResult::OutOfRange;
    value = static_cast<int32_t>(v);
    return ParseResult::Ok;
}

FreeFormReader::FreeFormReader(std::string fileName, std::string_view bytes, int expectedValues)
    : fileName_(std::move(fileName)), bytes_(bytes), expectedValues_(expectedValues) {}

bool FreeFormReader::nextLine() {
    if (next_ >= bytes_.size()) return false;
    size_t end = bytes_.find('\n', next_);
    if (end == std::string_view::npos) end = bytes_.size();
    current_ = bytes_.substr(next_, end - next_);
    if (!current_.empty() && current_.back() == '\r') current_.remove_suffix(1);
    next_ = end + 1;
    column_ = 0;
    ++lineNumber_;
    return true;
}

bool FreeFormReader::fail(std::string message) {
    error_ = std::move(message);
    return false;
}

bool FreeFormReader::read(std::initializer_list<Slot> slots) {
    return read(slots.begin(), static_cast<int>(slots.size()));
}

bool FreeFormReader::read(const Slot* slots, int count) {
    if (!error_.empty()) return false;
    // Every read starts on a new line.
    bool haveLine = false;
    for (int k = 0; k < count; ++k) {
        std::string_view token;
        for (;;) {
            if (!haveLine) {
                if (!nextLine()) {
                    if (expectedValues_ > 0)
                        return fail(fileName_ + ": file ends after " + std::to_string(valuesRead_) + " of " +
                                    std::to_string(expectedValues_) + " values");
                    return fail(fileName_ + ": file ends after " + std::to_string(valuesRead_) + " values");
                }
                haveLine = true;
            }
            while (column_ < current_.size() && isSeparator(current_[column_])) ++column_;
            if (column_ < current_.size()) break;
            haveLine = false;
        }
        size_t start = column_;
        while (column_ < current_.size() && !isSeparator(current_[column_])) ++column_;
        token = current_.substr(start, column_ - start);
        ParseResult r = slots[k].real     ? parseReal(token, *slots[k].real)
                        : slots[k].real64 ? parseReal(token, *slots[k].real64)
                                          : parseInteger(token, *slots[k].integer);
        if (r != ParseResult::Ok) {
            std::string where = fileName_ + " line " + std::to_string(lineNumber_) + ": \"" + shown(token) + "\"";
            if (r == ParseResult::NotANumber) return fail(where + " is not a number");
            if (r == ParseResult::NotAnInteger) return fail(where + " is not an integer");
            return fail(where + " is out of range");
        }
        ++valuesRead_;
    }
    return true;
}

}  // namespace common
