// Helpers of the propeller task tests: a temporary working directory, the
// real library's hcpropel export called in it with the console captured, and
// the task and expected files of tests/data/tasks.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/library.h"
#include "tests/support/scratch.h"
#include "tests/support/seacalc_call.h"

namespace tasktest {

namespace fs = std::filesystem;

inline std::string dataPath(const std::string& name) { return std::string(SEACALC_TESTDATA) + "/tasks/" + name; }

using testsupport::firstLines;
using testsupport::readFile;
using testsupport::withLine;
using testsupport::writeFile;

inline std::string data(const std::string& name) { return readFile(dataPath(name)); }

// The lines of a text file, without their CR LF.
inline std::vector<std::string> linesOf(const std::string& bytes) { return testsupport::crlfLines(bytes); }

// The fields of a fixed-column line, read back as numbers.
inline double field(const std::string& line, int start, int width) {
    return std::strtod(line.substr(start, width).c_str(), nullptr);
}

using HcpropelFn = void (*)(double);

inline HcpropelFn hcpropel() {
    static const testsupport::Library library(SEACALC_LIBRARY);
    return library.bind<HcpropelFn>("hcpropel");
}

// A fresh temporary directory that is the working directory while the
// object lives.
struct WorkDir : testsupport::ScratchDir {
    testsupport::WorkingDirectory inDir{path};
    WorkDir() : testsupport::ScratchDir("propel") {}
    bool has(const std::string& name) const { return fs::exists(path / name); }
    std::string read(const std::string& name) const { return readFile(path / name); }
    void put(const std::string& name, const std::string& bytes) const { writeFile(path / name, bytes); }
    int fileCount() const {
        int n = 0;
        for (auto& e : fs::directory_iterator(path)) n += e.is_regular_file();
        return n;
    }

    // Calls hcpropel(mode) and returns what it wrote to standard output.
    std::string call(double mode) const {
        HcpropelFn fn = hcpropel();
        if (!fn) {
            ADD_FAILURE() << "cannot bind hcpropel in " << SEACALC_LIBRARY;
            return {};
        }
        return testsupport::capturedStdout([&] { fn(mode); });
    }
};

// Calls an export through the host tool, a separate process (a fresh copy of
// the library's static storage), in the directory of wd; returns its
// standard output and then its standard error, and expects the exit status
// given.
inline std::string runHostTool(const WorkDir& wd, const std::string& name, const std::string& mode,
                               int expectedStatus = 0) {
    const testsupport::Run run = testsupport::callExport(wd.path, {"--lib", SEACALC_LIBRARY, name, mode});
    EXPECT_EQ(run.status, expectedStatus) << name << " " << mode;
    return run.out + run.err;
}

// The lines of a file of zero rows: count lines of the given zero line.
inline std::string repeated(const std::string& line, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += line + "\r\n";
    return s;
}

// A case given by the name of its task file is named after it.
inline std::string taskFileName(const testing::TestParamInfo<const char*>& info) { return info.param; }

}  // namespace tasktest
