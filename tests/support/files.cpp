/*
 * Reads and writes whole files in binary mode, so line ends stay as stored, and takes texts apart
 * by line. firstLines and withLine both cut at the byte offset that pastLine finds, which stops at
 * the text's end when lines run out.
 */
#include "tests/support/files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {
namespace {

// The offset just past the end of line n (from 1), or the text's size.
size_t pastLine(const std::string& text, int n) {
    size_t at = 0;
    for (int i = 0; i < n && at < text.size(); ++i) {
        const size_t end = text.find('\n', at);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return at;
}

}  // namespace

std::string readFile(const fs::path& p) { return readFileIfPresent(p).value_or(std::string()); }

std::optional<std::string> readFileIfPresent(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closing flushes the buffer, so a write that fails only then still shows in the check below.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::vector<std::string> crlfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        // After a last line without CR LF this passes the size and ends the loop: "a\r\nb" gives
        // "a" and "b".
        start = end + 2;
    }
    return lines;
}

std::string firstLines(const std::string& text, int n) { return text.substr(0, pastLine(text, n)); }

std::string withLine(const std::string& text, int n, const std::string& line) {
    const size_t start = pastLine(text, n - 1);
    if (n < 1 || start == text.size()) return text;
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
        end = text.size();
    else if (end > start && text[end - 1] == '\r')
        --end;
    return text.substr(0, start) + line + text.substr(end);
}

}  // namespace testsupport
