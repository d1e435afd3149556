// Invariant checks shared by the fuzz targets. A failed check names what
// broke and aborts, so that libFuzzer keeps the input as a crash.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzcheck {

[[noreturn]] inline void fail(const char* file, int line, const char* condition, const std::string& detail) {
    std::fprintf(stderr, "INVARIANT FAILED at %s:%d: %s\n  %s\n", file, line, condition, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

// Every line ends in CR LF: the text ends in "\r\n" (or is empty), and CR and
// LF occur only as that pair.
inline bool linesEndInCrLf(std::string_view text) {
    if (text.empty()) return true;
    if (text.size() < 2 || text.substr(text.size() - 2) != "\r\n") return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    }
    return true;
}

inline int lineCount(std::string_view text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// Line i (from 0), without its CR LF.
inline std::string_view lineAt(std::string_view text, int i) {
    size_t start = 0;
    for (; i > 0; --i) start = text.find('\n', start) + 1;
    size_t end = text.find("\r\n", start);
    return text.substr(start, end - start);
}

// Every line of the text has exactly the given width (before CR LF).
inline bool allLinesWidth(std::string_view text, size_t width) {
    for (int i = 0, n = lineCount(text); i < n; ++i)
        if (lineAt(text, i).size() != width) return false;
    return true;
}

// Plain ASCII: printable characters, blanks, CR and LF only.
inline bool isPlainText(std::string_view text) {
    for (unsigned char c : text)
        if (!(c == '\r' || c == '\n' || (c >= ' ' && c <= '~'))) return false;
    return true;
}

// The first bytes of a text, printable, for a message.
inline std::string excerpt(std::string_view text) {
    std::string s;
    for (char c : text.substr(0, 200)) s += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n\n  ") : std::string(1, c);
    return s;
}

}  // namespace fuzzcheck

#define FUZZ_CHECK(condition, detail)                                                  \
    do {                                                                               \
        if (!(condition)) ::fuzzcheck::fail(__FILE__, __LINE__, #condition, (detail)); \
    } while (0)

namespace fuzzcheck {

// No line is empty: a blank line holds one blank.
inline bool noEmptyLines(std::string_view text) {
    if (text.rfind("\r\n", 0) == 0) return false;
    return text.find("\n\r\n") == std::string_view::npos;
}

// The checks every written text file passes.
inline void checkTextFile(const char* name, std::string_view text) {
    const std::string where = std::string(name) + ": ";
    FUZZ_CHECK(linesEndInCrLf(text), where + "a line does not end in CR LF:\n  " + excerpt(text));
    FUZZ_CHECK(isPlainText(text), where + "not plain ASCII text:\n  " + excerpt(text));
    FUZZ_CHECK(noEmptyLines(text), where + "an empty line (a blank line holds one blank)");
}

}  // namespace fuzzcheck
