/*
 * Builds test names from letters, digits and underscores, and prints numbers by trying one more
 * digit at a time until the text reads back to the same value.
 */
#include "tests/support/names.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testsupport {

// Each part is cleaned on its own and then joined, so {"x y", "-0.95"} gives "x_y_minus0p95". A
// run of dropped characters leaves one underscore between words and none at either end.
std::string caseName(std::initializer_list<std::string> parts) {
    std::string name;
    for (const std::string& part : parts) {
        std::string word;
        for (std::size_t i = 0; i < part.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(part[i]);
            const bool digitFollows = i + 1 < part.size() && std::isdigit(static_cast<unsigned char>(part[i + 1]));
            if (std::isalnum(c))
                word += static_cast<char>(c);
            else if (c == '-' && digitFollows)
                word += "minus";
            else if (c == '.' && digitFollows)
                word += 'p';
            else if (!word.empty() && word.back() != '_')
                word += '_';
        }
        while (!word.empty() && word.back() == '_') word.pop_back();
        // A part with nothing left adds no underscore: {"a", "--", "b"} gives "a_b".
        if (word.empty()) continue;
        if (!name.empty()) name += '_';
        name += word;
    }
    return name;
}

namespace {

// An exponent only for a very large or small value: 10 is "10", not "1e+01".
template <typename T>
std::string shortestOf(T v, int maxDigits) {
    const double a = std::fabs(static_cast<double>(v));
    const bool exponentAllowed = a >= 1e15 || (a > 0 && a < 1e-5);
    char text[40];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
        // The comparison is made in T: 0.1f widened to double is not 0.1, yet "0.1" reads back to
        // the same float. A NaN never compares equal and leaves the loop with its last text.
        const bool exact = static_cast<T>(std::strtod(text, nullptr)) == v;
        if (exact && (exponentAllowed || !std::strchr(text, 'e'))) break;
    }
    return text;
}

}  // namespace

// 17 significant digits are enough to read back any finite double, 9 any finite float.
std::string shortest(double v) { return shortestOf(v, 17); }
std::string shortest(float v) { return shortestOf(v, 9); }

}  // namespace testsupport
