// Runs the built turnwise program in a scratch directory.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace turnwise_test {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

inline std::string testData(const std::string& name) { return readFile(fs::path(TURNWISE_TESTDATA) / name); }

// A fresh working directory, removed with the object.
struct ScratchDir {
    fs::path path;
    ScratchDir() {
        std::string tmpl = (fs::temp_directory_path() / "turnwise-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path operator/(const std::string& name) const { return path / name; }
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
