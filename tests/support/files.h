// Test helpers shared by the end-to-end tests: whole-file reads and writes and
// a scratch working directory.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fresh directory, removed with its contents at the end of the test.
struct ScratchDir {
    fs::path path;
    explicit ScratchDir(const std::string& prefix = "navcalc-test") {
        std::string templ = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
        path = mkdtemp(templ.data());
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    fs::path operator/(const std::string& name) const { return path / name; }
};

}  // namespace testsupport
