// The number fields on any value, width and decimal count: every field is
// exactly w characters, and a field that is not asterisks reads back as the
// value rounded as its form says.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "fuzz/check.h"

namespace {

bool allStars(const std::string& s) { return s.find_first_not_of('*') == std::string::npos; }

// A value that does not fit is written as w asterisks, and only then.
bool starsOrNone(const std::string& s) { return allStars(s) || s.find('*') == std::string::npos; }

std::string describe(const char* form, double v, int w, int d, const std::string& s) {
    char text[160];
    std::snprintf(text, sizeof text, "%s(%d,%d) of %.17g gave \"", form, w, d, v);
    return text + s + "\"";
}

// The number a field shows; exponent fields with three exponent digits drop
// the "E" ("0.12345+100").
double readBack(std::string s) {
    size_t start = s.find_first_not_of(' ');
    s = s.substr(start, s.find_last_not_of(' ') - start + 1);
    size_t sign = s.find_last_of("+-");
    if (sign != std::string::npos && sign > 0 && s[sign - 1] != 'E') s.insert(sign, "E");
    return std::strtod(s.c_str(), nullptr);
}

void checkFixed(double v, int w, int d) {
    const std::string s = common::fixedField(v, w, d);
    FUZZ_CHECK(static_cast<int>(s.size()) == w && starsOrNone(s), describe("fixed", v, w, d, s));
    if (!std::isfinite(v) || allStars(s)) return;
    const double r = readBack(s);
    // Rounded to d decimals (printf rounds the exact binary value).
    FUZZ_CHECK(std::fabs(r - v) <= 0.5 * std::pow(10.0, -d) * (1 + 1e-12) + std::fabs(v) * 1e-15,
               describe("fixed", v, w, d, s));
    if (s.find('-') != std::string::npos) FUZZ_CHECK(r != 0, "a zero with a sign: " + describe("fixed", v, w, d, s));
}

void checkExponent(double v, int w, int d) {
    const std::string s = common::exponentField(v, w, d);
    FUZZ_CHECK(static_cast<int>(s.size()) == w && starsOrNone(s), describe("exponent", v, w, d, s));
    if (!std::isfinite(v) || allStars(s) || v == 0) return;
    const double r = readBack(s);
    // (Rounded up near the top of the double range, the field reads back as infinity.)
    FUZZ_CHECK(std::fabs(r / v - 1) <= 0.5 * std::pow(10.0, 1 - d) * (1 + 1e-6) + 1e-15 || std::fabs(v) > 1e307,
               describe("exponent", v, w, d, s));
    // "0." and d digits: the leading digit is not zero.
    const size_t point = s.find('.');
    FUZZ_CHECK(point != std::string::npos && point + 1 < s.size() && s[point + 1] != '0',
               describe("exponent", v, w, d, s));
}

void checkGeneral(double v, int w, int d) {
    const std::string s = common::generalField(v, w, d);
    FUZZ_CHECK(static_cast<int>(s.size()) == std::max(w, 0) && starsOrNone(s), describe("general", v, w, d, s));
    if (!std::isfinite(v) || allStars(s) || v == 0) return;
    const double r = readBack(s);
    FUZZ_CHECK(std::fabs(r / v - 1) <= 0.5 * std::pow(10.0, 1 - d) * (1 + 1e-6) + 1e-15 || std::fabs(v) > 1e307,
               describe("general", v, w, d, s));
    // Fixed-point form (four trailing blanks, no exponent) exactly for
    // 0.1 <= |rounded| < 10^d.
    const bool fixedForm = s.compare(s.size() - 4, 4, "    ") == 0 && s.find('E') == std::string::npos &&
                           s.find('+') == std::string::npos && s.find('-', 1) == std::string::npos;
    if (fixedForm) FUZZ_CHECK(std::fabs(r) >= 0.1 && std::fabs(r) < std::pow(10.0, d), describe("general", v, w, d, s));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 10) return 0;
    double v;
    std::memcpy(&v, data, sizeof v);
    const int w = 1 + data[8] % 40;
    const int d = data[9] % 16;
    // Stored quantities are floats: the value widened from single precision too.
    float f;
    std::memcpy(&f, data, sizeof f);
    for (double x : {v, static_cast<double>(f)}) {
        checkFixed(x, w, d);
        checkExponent(x, w, d);
        checkGeneral(x, w, d);
        const std::string i = common::formatField(common::integerF(w), x);
        FUZZ_CHECK(static_cast<int>(i.size()) == w && starsOrNone(i), describe("integer", x, w, 0, i));
    }
    return 0;
}
