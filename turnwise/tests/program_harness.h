// Runs the built turnwise program in a scratch directory.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/files.h"

namespace turnwise_test {

namespace fs = std::filesystem;

using testsupport::readFile;
using testsupport::writeFile;

inline std::string testData(const std::string& name) { return readFile(fs::path(TURNWISE_TESTDATA) / name); }

struct ScratchDir : testsupport::ScratchDir {
    ScratchDir() : testsupport::ScratchDir("turnwise") {}
};

struct ProgramRun {
    int status = -1;
    std::string stdoutText;
    std::string stderrText;
};

// Runs the program in dir with stdinText as its standard input; an empty
// stdinText closes standard input at once (end of input at the pause).
inline ProgramRun runProgram(const ScratchDir& dir, const std::string& stdinText) {
    writeFile(dir / ".stdin", stdinText);
    std::string cmd = "cd '" + dir.path.string() + "' && '" + TURNWISE_EXE +
                      "' < .stdin > .stdout 2> .stderr";
    int raw = std::system(cmd.c_str());
    ProgramRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.stdoutText = readFile(dir / ".stdout");
    r.stderrText = readFile(dir / ".stderr");
    fs::remove(dir / ".stdin");
    fs::remove(dir / ".stdout");
    fs::remove(dir / ".stderr");
    return r;
}

}  // namespace turnwise_test
