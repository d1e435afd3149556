// End-to-end helpers: a scratch working directory and runs of seacalc-call.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/files.h"

namespace e2e {

namespace fs = std::filesystem;

using testsupport::readFile;
using testsupport::writeFile;

struct ScratchDir : testsupport::ScratchDir {
    ScratchDir() : testsupport::ScratchDir("seacalc-test") {}
};

struct Run {
    int status;  // exit status, or -1 when the program did not end normally
    std::string out;
    std::string err;
};

inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs seacalc-call with args (already separated by blanks) in dir.
inline Run call(const ScratchDir& dir, const std::string& args) {
    const std::string out = (dir.path.parent_path() / (dir.path.filename().string() + ".out")).string();
    const std::string err = out + ".err";
    const std::string command = quoted(SEACALC_CALL) + " -C " + quoted(dir.path.string()) + " " + args + " >" +
                                quoted(out) + " 2>" + quoted(err) + " </dev/null";
    int raw = std::system(command.c_str());
    Run r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err)};
    fs::remove(out);
    fs::remove(err);
    return r;
}

}  // namespace e2e
