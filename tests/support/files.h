// Whole files and the CR LF lines of the result files.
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

}  // namespace testsupport
