// Whole files, the CR LF lines of the result files, and input files with
// a line replaced.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

// The bytes of a file; empty when there is no such file.
std::string readFile(const fs::path& p);

// The bytes of a file, or nothing when it cannot be opened.
std::optional<std::string> readFileIfPresent(const fs::path& p);

// Replaces the file's content; throws std::runtime_error when it cannot.
void writeFile(const fs::path& p, const std::string& bytes);

// The lines of a text, each without its CR LF; a last line without CR LF
// counts as a line.
std::vector<std::string> crlfLines(const std::string& bytes);

// The first n lines of a text (lines end in LF or CR LF), with their ends.
std::string firstLines(const std::string& text, int n);

// The text with its line n (from 1) replaced by line, which takes over the
// old line's end (LF, CR LF or none); a text of fewer lines comes back as it
// is.
std::string withLine(const std::string& text, int n, const std::string& line);

}  // namespace testsupport
