// End-to-end helpers: a scratch working directory and runs of seacalc-call.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace e2e {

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
    ScratchDir() {
        std::string templ = (fs::temp_directory_path() / "seacalc-test-XXXXXX").string();
        path = mkdtemp(templ.data());
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path operator/(const std::string& name) const { return path / name; }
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
