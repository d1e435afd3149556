// Helpers of the propeller task tests: a temporary working directory, the
// real library's hcpropel export called in it with the console captured, and
// the task and expected files of tests/data/tasks.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/files.h"

namespace tasktest {

namespace fs = std::filesystem;

inline std::string dataPath(const std::string& name) { return std::string(SEACALC_TESTDATA) + "/tasks/" + name; }

using testsupport::readFile;
using testsupport::writeFile;

inline std::string data(const std::string& name) { return readFile(dataPath(name)); }

// The lines of a text file, without their CR LF.
inline std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The fields of a fixed-column line, read back as numbers.
inline double field(const std::string& line, int start, int width) {
    return std::strtod(line.substr(start, width).c_str(), nullptr);
}

using HcpropelFn = void (*)(double);

inline HcpropelFn hcpropel() {
    static HcpropelFn fn = [] {
        void* lib = dlopen(SEACALC_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!lib) return HcpropelFn(nullptr);
        return reinterpret_cast<HcpropelFn>(dlsym(lib, "hcpropel"));
    }();
    return fn;
}

// A fresh temporary directory that is the working directory while the
// object lives.
struct WorkDir {
    fs::path dir;
    fs::path previous;
    WorkDir() {
        previous = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "propel-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        fs::current_path(dir);
    }
    ~WorkDir() {
        fs::current_path(previous);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path operator/(const std::string& name) const { return dir / name; }
    bool has(const std::string& name) const { return fs::exists(dir / name); }
    std::string read(const std::string& name) const { return readFile(dir / name); }
    void put(const std::string& name, const std::string& bytes) const { writeFile(dir / name, bytes); }
    int fileCount() const {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir)) n += e.is_regular_file();
        return n;
    }

    // Calls hcpropel(mode) and returns what it wrote to standard output.
    std::string call(double mode) const {
        HcpropelFn fn = hcpropel();
        if (!fn) {
            ADD_FAILURE() << "cannot bind hcpropel in " << SEACALC_LIBRARY;
            return {};
        }
        std::fflush(stdout);
        const int saved = dup(1);
        std::FILE* capture = std::tmpfile();
        dup2(fileno(capture), 1);
        fn(mode);
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
        std::rewind(capture);
        std::string shown;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, capture)) > 0) shown.append(buf, n);
        std::fclose(capture);
        return shown;
    }
};

// Calls an export through the host tool, a separate process (a fresh copy of
// the library's static storage), in the directory of wd; returns its output.
inline std::string runHostTool(const WorkDir& wd, const std::string& name, const std::string& mode) {
    const std::string command = std::string("'") + SEACALC_CALL + "' --lib '" + SEACALC_LIBRARY + "' -C '" +
                                wd.dir.string() + "' " + name + " " + mode + " 2>&1";
    std::FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << command;
    return out;
}

// The lines of a file of zero rows: count lines of the given zero line.
inline std::string repeated(const std::string& line, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += line + "\r\n";
    return s;
}

}  // namespace tasktest
