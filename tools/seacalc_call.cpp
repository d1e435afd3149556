// seacalc-call: calls one export of the seacalc library as a host would.
//
//   seacalc-call [--lib PATH] [-C DIR] EXPORT [NUMBER...]
//
// Loads the library (by default the one this build made), binds EXPORT by its
// plain or decorated name ("hcresist" or "_hcresist@8"), changes to DIR when
// given, calls the export with the numbers and prints what it stores through
// its result argument:
//   seacalc-call hcresist 15
//   seacalc-call _adderr@20 0.1 0.2      prints 0.30000000000000004
//   seacalc-call adder 2147483647 1      prints -2147483648
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(_WIN32)
#include <direct.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

#include "seacalc/frame/export_names.h"
#include "seacalc/seacalc.h"

#ifndef SEACALC_DEFAULT_LIBRARY
#define SEACALC_DEFAULT_LIBRARY ""
#endif

namespace {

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
    "  EXPORT, plain or decorated, and its numbers:\n"
    "    adder    _adder@12     A B    two 32-bit integers; prints A + B (wrapped)\n"
    "    adderr   _adderr@20    A B    two reals; prints A + B\n"
    "    hcresist _hcresist@8   SPEED  design speed, knots; reads TMP.txt, writes the result files\n"
    "    hcexfact _hcexfact@20  V R    speed (m/s), calm-water resistance; reads TMPke.txt; prints the factor\n"
    "    hcpropel _hcpropel@8   MODE   propeller task 1, 2 or 3\n"
    "  --lib PATH  the library to load (default: %s)\n"
    "  -C DIR      the working directory of the call\n";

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
#else
void* openLibrary(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
void* bindExport(void* library, const char* name) { return dlsym(library, name); }
std::string loaderError() {
    const char* e = dlerror();
    return e ? e : "unknown error";
}
bool changeDirectory(const char* dir) { return chdir(dir) == 0; }
#endif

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
    if (e.kind == Kind::Adderr || e.kind == Kind::Hcexfact) {
        // A result the export does not store shows as nan.
        double result = std::nan("");
        as<AdderrFn>(symbol)(x[0], x[1], &result);
        std::printf("%.17g\n", result);
    } else {
        as<SpeedFn>(symbol)(x[0]);
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string library = SEACALC_DEFAULT_LIBRARY;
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
            std::printf(usageText, SEACALC_DEFAULT_LIBRARY);
            return 0;
        }
        if (option != "--lib" && option != "-C") return usage(("unknown option " + option).c_str());
        if (i + 1 >= argc) return usage((option + " needs a value").c_str());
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
    if (library.empty()) return usage("no library: give --lib PATH");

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
