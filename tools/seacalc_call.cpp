// seacalc-call: calls one export of the seacalc library as a host would.
//
//   seacalc-call [--lib PATH] [-C DIR] EXPORT [NUMBER...]
//   seacalc-call --check [-C DIR] [SPEED]
//
// Loads the library (by default the one this build made), binds EXPORT by its
// plain or decorated name ("hcresist" or "_hcresist@8"), changes to DIR when
// given, calls the export with the numbers and prints what it stores through
// its result argument:
//   seacalc-call hcresist 15
//   seacalc-call _adderr@20 0.1 0.2      prints 0.30000000000000004
//   seacalc-call adder 2147483647 1      prints -2147483648
//
// The exports return nothing, so the exit status says what the call left: the
// library's messages of the call are captured (and passed on), and a call
// that wrote any, or a propeller task that kept its task file or wrote only
// zeros, did not complete (status 1).
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#if defined(_WIN32)
#include <fcntl.h>
#include <direct.h>
#include <io.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "common/cli.h"
#include "common/textout.h"
#include "seacalc/frame/export_names.h"
#include "seacalc/propel/drivers.h"
#include "seacalc/seacalc.h"
#include "seacalc/check/exchange_check.h"

#ifndef SEACALC_DEFAULT_LIBRARY
#error "SEACALC_DEFAULT_LIBRARY: the path of the library this build makes"
#endif

namespace {

// The library this program loads without --lib: the installed one beside it
// (SEACALC_INSTALLED_LIBRARY, relative to the program's folder) when the
// program runs from an installed tree, else the one of its build.
std::string defaultLibrary() {
#if defined(SEACALC_INSTALLED_LIBRARY) && defined(__linux__)
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = self.parent_path() / SEACALC_INSTALLED_LIBRARY;
        if (std::filesystem::is_regular_file(installed, error)) return installed.lexically_normal().string();
    }
#endif
    return SEACALC_DEFAULT_LIBRARY;
}

enum class Kind { Adder, Adderr, Hcresist, Hcexfact, Hcpropel };

// How to call each export of the library's list (the decorated names come
// from the list).
struct ExportInfo {
    const char* plain;
    Kind kind;
    int arguments;
};

const ExportInfo exportTable[] = {
    {"adder", Kind::Adder, 2},       {"adderr", Kind::Adderr, 2},     {"hcresist", Kind::Hcresist, 1},
    {"hcexfact", Kind::Hcexfact, 2}, {"hcpropel", Kind::Hcpropel, 1},
};

// The export of that name, plain or decorated, or null.
const ExportInfo* findExport(const char* name) {
    for (const SeacalcExportName& n : seacalcExportNames)
        if (std::strcmp(name, n.plain) == 0 || std::strcmp(name, n.decorated) == 0)
            for (const ExportInfo& x : exportTable)
                if (std::strcmp(n.plain, x.plain) == 0) return &x;
    return nullptr;
}

const char* usageText =
    "usage: seacalc-call [--lib PATH] [-C DIR] EXPORT [NUMBER...]\n"
    "       seacalc-call --check [-C DIR] [SPEED]\n"
    "       seacalc-call --help | -h | --version\n"
    "\n"
    "Calls one export of the seacalc library as the host application does. The\n"
    "exchange files are in the working directory (-C DIR); their layout is in\n"
    "docs/files.md.\n"
    "\n"
    "  EXPORT, plain or decorated, its numbers and its files:\n"
    "    adder    _adder@12     A B    two 32-bit integers; prints A + B (wrapped)\n"
    "    adderr   _adderr@20    A B    two reals; prints A + B\n"
    "    hcresist _hcresist@8   SPEED  design speed, knots\n"
    "             reads TMP.txt (kept); writes resist.dat, resist1.txt to\n"
    "             resist4.txt and res_Pro.dat\n"
    "    hcexfact _hcexfact@20  V R0   speed (m/s); R0, the calm-water resistance\n"
    "             coefficient BR/q at that speed (0.0028, not kN); prints the factor\n"
    "             reads and deletes TMPke.txt; writes no file\n"
    "    hcpropel _hcpropel@8   MODE   propeller task 1, 2 or 3\n"
    "             1: reads and deletes TMP1.tsk; writes RES1.tsk and vint1.dat\n"
    "             2: reads and deletes TMP2.tsk; writes RES2.tsk\n"
    "             3: reads and deletes TMP3.tsk; writes RES3.tsk\n"
    "  A call that fails on its input file keeps it and leaves the result files as\n"
    "  they were, except task 3: it computes with the values read before a bad one\n"
    "  and deletes TMP3.tsk. hcexfact and hcpropel delete their input, so try\n"
    "  them on a copy:\n"
    "    mkdir -p /tmp/seacalc-try && cp examples/seacalc/TMP* /tmp/seacalc-try/\n"
    "    seacalc-call -C /tmp/seacalc-try hcpropel 1\n"
    "\n"
    "  --lib PATH  the library to load (default: %s)\n"
    "  -C DIR      the working directory of the call\n"
    "  --check     TMP.txt (with the five speeds of design speed SPEED, knots),\n"
    "              TMPke.txt (with the speed losses at SPEED) and each task file\n"
    "              present against the ranges of application of the methods and\n"
    "              the values no ship has (docs/applicability.md); writes and\n"
    "              deletes nothing\n"
    "\n"
    "Exit status:\n"
    "  0  the call completed\n"
    "  1  it did not: the library reported an input or file error, a result that\n"
    "     is not a number, or why a task refused its input (a result of zeros);\n"
    "     the factor of hcexfact is not a finite number, the mode is not 1, 2 or\n"
    "     3 (the library is not called), or the library could not be loaded\n"
    "     (the library's warnings of values no ship has do not count)\n"
    "  2  a usage error\n"
    "  --check: 0 everything inside, 1 something outside, 2 an input error or no\n"
    "  file to check, 3 a value that is not physical\n";

// A usage error: the problem and the synopsis on standard error, status 2.
int usage(const char* problem) {
    std::fprintf(stderr, "seacalc-call: %s\nusage: seacalc-call [--lib PATH] [-C DIR] EXPORT [NUMBER...] (--help lists the exports)\n", problem);
    return 2;
}

bool parseDouble(const char* text, double& value) {
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text, &end);
    // Underflow gives a subnormal or zero and is kept; overflow is refused.
    return *text && end && *end == '\0' && (errno != ERANGE || std::fabs(value) < 1);
}

bool parseInt32(const char* text, int32_t& value) {
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (!*text || !end || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<int32_t>(v);
    return true;
}

#if defined(_WIN32)
void* openLibrary(const char* path) { return reinterpret_cast<void*>(LoadLibraryA(path)); }
void* bindExport(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
std::string loaderError() { return "error " + std::to_string(GetLastError()); }
bool changeDirectory(const char* dir) { return _chdir(dir) == 0; }
int duplicate(int fd) { return _dup(fd); }
int duplicateOnto(int from, int to) { return _dup2(from, to); }
int closeDescriptor(int fd) { return _close(fd); }
int makePipe(int ends[2]) { return _pipe(ends, 65536, _O_BINARY | _O_NOINHERIT); }
long readDescriptor(int fd, char* buffer, unsigned size) { return _read(fd, buffer, size); }
#else
void* openLibrary(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
void* bindExport(void* library, const char* name) { return dlsym(library, name); }
std::string loaderError() {
    const char* e = dlerror();
    return e ? e : "unknown error";
}
bool changeDirectory(const char* dir) { return chdir(dir) == 0; }
int duplicate(int fd) { return dup(fd); }
int duplicateOnto(int from, int to) { return dup2(from, to); }
int closeDescriptor(int fd) { return close(fd); }
int makePipe(int ends[2]) { return pipe2(ends, O_CLOEXEC); }
long readDescriptor(int fd, char* buffer, unsigned size) { return static_cast<long>(read(fd, buffer, size)); }
#endif

// What one stream of the process receives during a call: the stream goes to
// a pipe, which no file-size limit cuts, drained by a thread of its own so
// that no amount of output stalls the call; the bytes are passed on,
// unchanged, when the call has returned.
class Capture {
   public:
    explicit Capture(std::FILE* stream) : stream_(stream) {
        std::fflush(stream_);
        int ends[2];
        if (makePipe(ends) != 0) return;
        readEnd_ = ends[0];
        saved_ = duplicate(fileno(stream_));
        const bool redirected = saved_ >= 0 && duplicateOnto(ends[1], fileno(stream_)) >= 0;
        closeDescriptor(ends[1]);
        if (redirected) {
            try {
                reader_ = std::thread([this] { drain(); });
                return;
            } catch (const std::system_error& e) {
                restore();
                errno = e.code().value();
            }
        }
        const int error = errno;
        if (saved_ >= 0) closeDescriptor(saved_);
        saved_ = -1;
        closeDescriptor(readEnd_);
        readEnd_ = -1;
        errno = error;
    }
    ~Capture() { finish(); }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    bool active() const { return saved_ >= 0; }
    // Whether everything the stream received was read (false when the pipe
    // failed or memory ran out).
    bool whole() const { return whole_; }

    // Ends the capture, passes the captured bytes on and returns them.
    std::string finish() {
        if (saved_ < 0) return std::string();
        std::fflush(stream_);
        // The last writing end closes: the reader sees the end of the pipe.
        restore();
        reader_.join();
        closeDescriptor(readEnd_);
        readEnd_ = -1;
        if (std::fwrite(bytes_.data(), 1, bytes_.size(), stream_) != bytes_.size() || std::fflush(stream_) != 0)
            whole_ = false;
        return bytes_;
    }

   private:
    void restore() {
        duplicateOnto(saved_, fileno(stream_));
        closeDescriptor(saved_);
        saved_ = -1;
    }

    void drain() {
        char buffer[4096];
        for (;;) {
            const long n = readDescriptor(readEnd_, buffer, sizeof buffer);
            if (n == 0) return;
            if (n < 0) {
                if (errno == EINTR) continue;
                whole_ = false;
                return;
            }
            // Bytes that do not fit are still read, so that the call never waits.
            try {
                if (whole_) bytes_.append(buffer, static_cast<size_t>(n));
            } catch (const std::bad_alloc&) {
                whole_ = false;
            }
        }
    }

    std::FILE* stream_;
    int readEnd_ = -1;
    int saved_ = -1;
    std::thread reader_;
    std::string bytes_;
    bool whole_ = true;
};

bool fileExists(const char* name) {
    std::error_code ec;
    return std::filesystem::exists(name, ec);
}

// Whether git tracks the file in the working directory; git is asked only
// inside a checkout.
bool trackedByGit(const char* name) {
#if defined(_WIN32)
    (void)name;
    return false;
#else
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::current_path(ec);
    if (ec) return false;
    bool inCheckout = false;
    for (; !inCheckout; dir = dir.parent_path()) {
        inCheckout = std::filesystem::exists(dir / ".git", ec);
        if (dir == dir.parent_path()) break;
    }
    if (!inCheckout) return false;
    // git ls-files --error-unmatch -- name, run without a shell, its output
    // discarded: exit status 0 when git tracks the file.
    char* const argv[] = {const_cast<char*>("git"), const_cast<char*>("ls-files"),
                          const_cast<char*>("--error-unmatch"), const_cast<char*>("--"), const_cast<char*>(name),
                          nullptr};
    posix_spawn_file_actions_t quiet;
    if (posix_spawn_file_actions_init(&quiet) != 0) return false;
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&quiet, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid;
    const bool started = posix_spawnp(&pid, "git", &quiet, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    if (!started) return false;
    int status;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

// A line of the library's standard error that is not a warning ("name:
// warning: ..."): a warning names a value no ship has, the call still
// completes.
bool reportsAFault(const std::string& reported) {
    size_t start = 0;
    while (start < reported.size()) {
        size_t end = reported.find('\n', start);
        if (end == std::string::npos) end = reported.size();
        if (reported.substr(start, end - start).find(": warning: ") == std::string::npos) return true;
        start = end + 1;
    }
    return false;
}

using AdderFn = void(SEACALC_CONVENTION*)(int32_t, int32_t, int32_t*);
using AdderrFn = void(SEACALC_CONVENTION*)(double, double, double*);
using SpeedFn = void(SEACALC_CONVENTION*)(double);

template <typename F>
F as(void* symbol) {
    F f;
    static_assert(sizeof f == sizeof symbol, "function and data pointers differ in size");
    std::memcpy(&f, &symbol, sizeof f);
    return f;
}

int didNotComplete(const std::string& call, const std::string& why) {
    std::fprintf(stderr, "seacalc-call: %s did not complete: %s\n", call.c_str(), why.c_str());
    return 1;
}

void warnIfTracked(const char* deleted, const std::string& call) {
    if (!fileExists(deleted) || !trackedByGit(deleted)) return;
    // The way back names the directory: the user's own is not the call's under -C.
    std::error_code ec;
    const std::string here = std::filesystem::current_path(ec).string();
    std::fprintf(stderr,
                 "seacalc-call: warning: %s deletes %s, which git tracks here; work in a copy "
                 "(git -C \"%s\" checkout -- %s restores it)\n",
                 call.c_str(), deleted, ec ? "." : here.c_str(), deleted);
}

int call(const ExportInfo& e, void* symbol, char** numbers) {
    if (e.kind == Kind::Adder) {
        int32_t a, b, c = 0;
        if (!parseInt32(numbers[0], a) || !parseInt32(numbers[1], b))
            return usage("adder takes two 32-bit integers");
        as<AdderFn>(symbol)(a, b, &c);
        std::printf("%d\n", static_cast<int>(c));
        return 0;
    }
    double x[2] = {0, 0};
    for (int i = 0; i < e.arguments; ++i)
        if (!parseDouble(numbers[i], x[i])) {
            std::string problem = std::string("\"") + numbers[i] + "\" is not a number";
            return usage(problem.c_str());
        }
    if (e.kind == Kind::Adderr) {
        double result = std::nan("");
        as<AdderrFn>(symbol)(x[0], x[1], &result);
        std::printf("%.17g\n", result);
        return 0;
    }

    std::string callText = std::string(e.plain) + " " + numbers[0];
    if (e.kind == Kind::Hcexfact) callText += std::string(" ") + numbers[1];
    int task = 0;
    if (e.kind == Kind::Hcpropel) {
        // The library would truncate the mode and ignore anything but 1 to 3.
        const double mode = x[0];
        if (!(mode == 1 || mode == 2 || mode == 3)) {
            std::fprintf(stderr, "seacalc-call: hcpropel takes the task 1, 2 or 3, given %s; not called\n",
                         numbers[0]);
            return 1;
        }
        task = static_cast<int>(mode);
        warnIfTracked(seacalc::taskAftermath(task).taskFile, callText);
    }
    if (e.kind == Kind::Hcexfact) warnIfTracked("TMPke.txt", callText);

    Capture out(stdout), err(stderr);
    if (!out.active() || !err.active()) {
        std::fprintf(stderr, "seacalc-call: cannot capture the library's messages: %s\n", std::strerror(errno));
        return 1;
    }
    // A result the export does not store shows as nan; this one has low
    // mantissa bits that no widened single-precision value has, so a NaN
    // the library stores can be told from it.
    const uint64_t unstoredBits = 0x7FF80000DEADBEEFull;
    double result;
    std::memcpy(&result, &unstoredBits, sizeof result);
    if (e.kind == Kind::Hcexfact)
        as<AdderrFn>(symbol)(x[0], x[1], &result);
    else
        as<SpeedFn>(symbol)(x[0]);
    const std::string shown = out.finish();
    const std::string reported = err.finish();
    if (!out.whole() || !err.whole())
        return didNotComplete(callText, "the library's messages could not be captured and passed on whole");
    if (e.kind == Kind::Hcexfact) {
        std::printf("%.17g\n", result);
        std::fflush(stdout);
    }

    // hcresist writes its echo on standard output; every message of the
    // library that reports a fault goes to standard error (its warnings
    // aside), and the propeller tasks write to the console only to report one.
    if (e.kind == Kind::Hcexfact && !std::isfinite(result)) {
        uint64_t bits;
        std::memcpy(&bits, &result, sizeof bits);
        if (bits == unstoredBits) return didNotComplete(callText, "no factor stored");
        return didNotComplete(callText, std::string("the factor is ") + (std::isnan(result) ? "NaN" : "infinite") +
                                            ": the speed, R0, the wetted surface (hull line 7) and the water"
                                            " depth must be greater than 0");
    }
    if (task && !shown.empty()) return didNotComplete(callText, "the library reported a fault (above)");
    const seacalc::TaskAftermath after = task ? seacalc::taskAftermath(task) : seacalc::TaskAftermath{};
    if (task && !after.taskFileLeft && after.onlyZeros)
        return didNotComplete(callText, std::string(after.resultFile) + " holds only zeros: no result (the task refused its input or found no optimum)");
    if (reportsAFault(reported)) return didNotComplete(callText, "the library reported a fault (above)");
    if (task && after.taskFileLeft) return didNotComplete(callText, std::string(after.taskFile) + " was not taken");
    return 0;
}

// --check [-C DIR] [SPEED] in the working directory.
int check(std::string directory, int count, char** args) {
    double speed = 0;
    const char* speedText = nullptr;
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(args[i], "-C") == 0) {
            if (i + 1 >= count || !*args[i + 1]) return usage("-C needs a value");
            directory = args[++i];
        } else if (speedText) {
            return usage("--check takes one number, the design speed");
        } else if (!parseDouble(speedText = args[i], speed)) {
            return usage((std::string("\"") + args[i] + "\" is not a number").c_str());
        }
    }
    if (!directory.empty() && !changeDirectory(directory.c_str())) {
        std::fprintf(stderr, "seacalc-call: cannot change to %s: %s\n", directory.c_str(), std::strerror(errno));
        return 2;
    }
    return seacalc::checkWorkingDirectory(speedText ? &speed : nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    std::string library = defaultLibrary();
    std::string directoryText;
    // Options come before the export; the numbers after it may be negative.
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        const std::string option = argv[i];
        if (option == "--") {
            ++i;
            break;
        }
        if (option == "--help" || option == "-h") {
            std::printf(usageText, defaultLibrary().c_str());
            return 0;
        }
        if (option == "--version") {
            std::printf("seacalc-call %s\n", common::projectVersion());
            return 0;
        }
        if (option == "--check") return check(directoryText, argc - i - 1, argv + i + 1);
        if (option != "--lib" && option != "-C") return usage(("unknown option " + option).c_str());
        // An empty value is none: -C "" would silently work where the tool was started.
        if (i + 1 >= argc || !*argv[i + 1]) return usage((option + " needs a value").c_str());
        (option == "--lib" ? library : directoryText) = argv[++i];
    }
    if (i >= argc) return usage("no export named");
    const char* name = argv[i++];
    const ExportInfo* e = findExport(name);
    if (!e) return usage((std::string("no export \"") + name + "\"").c_str());
    if (argc - i != e->arguments) {
        std::string problem = std::string(name) + " takes " + std::to_string(e->arguments) + " number" +
                              (e->arguments == 1 ? "" : "s") + ", given " + std::to_string(argc - i);
        return usage(problem.c_str());
    }

    void* handle = openLibrary(library.c_str());
    if (!handle) {
        std::fprintf(stderr, "seacalc-call: cannot load %s: %s\n", library.c_str(), loaderError().c_str());
        return 1;
    }
    void* symbol = bindExport(handle, name);
    if (!symbol) {
        std::fprintf(stderr, "seacalc-call: %s has no export \"%s\": %s\n", library.c_str(), name,
                     loaderError().c_str());
        return 1;
    }
    if (!directoryText.empty() && !changeDirectory(directoryText.c_str())) {
        std::fprintf(stderr, "seacalc-call: cannot change to %s: %s\n", directoryText.c_str(), std::strerror(errno));
        return 1;
    }
    return call(*e, symbol, argv + i);
}
