// A stand-in for the 32-bit Windows host application: loads seacalc.dll with
// LoadLibrary, binds every export under its plain and its decorated name,
// calls each through a __stdcall function pointer with the exchange files in
// the working directory, and runs turnwise.exe and dragwise.exe with their
// input file and an answered pause.
//
//   seacalc-host CASES INPUT_DIR RESULT_DIR
//
// CASES lists the calls (tests/windows/cases.txt describes its lines). Before
// each call the host copies the call's input files from INPUT_DIR into the
// working directory and removes its result files; afterwards it stores the result files, the value
// stored through the result argument (result.txt), what became of the input
// files (inputs.txt) and, for the programs, the console output and exit
// status in RESULT_DIR/<case>/. Each library case is run through both names,
// once through the typed pointer and once through a stack probe that measures
// how many argument bytes the callee removed; every run must give the same
// files as the first, and every call must leave the stack pointer where it
// was. Exit status 0 when all of this holds.
#include <windows.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "seacalc/frame/export_names.h"

namespace {

// ---------------------------------------------------------------------------
// The exports as the host declares them.

using AdderFn = void(__stdcall*)(int32_t a, int32_t b, int32_t* c);
using AdderrFn = void(__stdcall*)(double a, double b, double* c);
using HcresistFn = void(__stdcall*)(double speed);
using HcexfactFn = void(__stdcall*)(double speed, double resistance, double* result);
using HcpropelFn = void(__stdcall*)(double mode);

// The names of the exports and the bytes of their arguments, from the
// library's export list.
using Export = SeacalcExportName;

const Export* findExport(const std::string& name) { return seacalcExportNamed(name.c_str()); }

// ---------------------------------------------------------------------------
// Stack checks.

// Pushes `bytes` bytes of arguments (a multiple of four) below a stack pointer
// lowered by `misalign` bytes, calls fn and returns how far the stack pointer
// after the call lies below the one before the arguments were pushed: 0 when
// the callee removed exactly its arguments (the standard calling convention),
// `bytes` when it removed none (a C-convention function). The stack pointer is
// restored from a saved register in either case.
extern "C" int32_t stackProbe(void* fn, const void* arguments, uint32_t bytes, uint32_t misalign);
asm(R"(
    .text
    .globl _stackProbe
    .def _stackProbe; .scl 2; .type 32; .endef
_stackProbe:
    pushl %ebp
    movl  %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    subl  20(%ebp), %esp
    movl  %esp, %ebx
    movl  16(%ebp), %ecx
    subl  %ecx, %esp
    movl  %esp, %edi
    movl  12(%ebp), %esi
    shrl  $2, %ecx
    cld
    rep movsl
    movl  8(%ebp), %eax
    call  *%eax
    movl  %ebx, %eax
    subl  %esp, %eax
    leal  -12(%ebp), %esp
    popl  %edi
    popl  %esi
    popl  %ebx
    popl  %ebp
    ret
)");

uintptr_t stackPointer() {
    uintptr_t sp;
    asm volatile("movl %%esp, %0" : "=r"(sp));
    return sp;
}

// Calls through the typed pointers; each returns how far the stack pointer
// moved across the call (0 when the callee follows the convention the
// pointer's type declares).
__attribute__((noinline)) intptr_t callAdder(AdderFn f, int32_t a, int32_t b, int32_t* c) {
    uintptr_t before = stackPointer();
    f(a, b, c);
    return static_cast<intptr_t>(before - stackPointer());
}
__attribute__((noinline)) intptr_t callAdderr(AdderrFn f, double a, double b, double* c) {
    uintptr_t before = stackPointer();
    f(a, b, c);
    return static_cast<intptr_t>(before - stackPointer());
}
__attribute__((noinline)) intptr_t callHcresist(HcresistFn f, double speed) {
    uintptr_t before = stackPointer();
    f(speed);
    return static_cast<intptr_t>(before - stackPointer());
}
__attribute__((noinline)) intptr_t callHcexfact(HcexfactFn f, double speed, double resistance, double* result) {
    uintptr_t before = stackPointer();
    f(speed, resistance, result);
    return static_cast<intptr_t>(before - stackPointer());
}
__attribute__((noinline)) intptr_t callHcpropel(HcpropelFn f, double mode) {
    uintptr_t before = stackPointer();
    f(mode);
    return static_cast<intptr_t>(before - stackPointer());
}

// Functions of known convention that prove the probe tells them apart.
void __stdcall standardThree(int32_t, int32_t, int32_t* c) { *c = 1; }
void __cdecl cThree(int32_t, int32_t, int32_t* c) { *c = 2; }

// ---------------------------------------------------------------------------
// Files.

int failures = 0;

void fail(const std::string& what) {
    std::fprintf(stderr, "seacalc-host: FAIL: %s\n", what.c_str());
    std::fflush(stderr);
    ++failures;
}

bool readFile(const std::string& name, std::string& bytes) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    bytes = content.str();
    return true;
}

bool writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

bool exists(const std::string& name) { return GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES; }

void removeIfPresent(const std::string& name) {
    if (exists(name) && !DeleteFileA(name.c_str())) fail("cannot remove " + name + " before the call");
}

std::vector<std::string> split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// ---------------------------------------------------------------------------
// Cases.

// An input file: copied from source (relative to the input folder) to name
// in the working directory ("in=SOURCE:NAME", or "in=NAME" when both are the
// same). A result file marked optional ("out=NAME?") is collected when the
// call wrote it; the others must be written.
struct Input {
    std::string source;
    std::string name;
};
struct Result {
    std::string name;
    bool optional;
};
struct Case {
    std::string name;
    std::string target;
    std::vector<std::string> arguments;
    std::vector<Input> inputs;
    std::vector<Result> results;
};

std::vector<Case> readCases(const std::string& path) {
    std::vector<Case> cases;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(path + ": cannot open the case list");
        return cases;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        Case c;
        if (!(words >> c.name) || c.name[0] == '#') continue;
        words >> c.target;
        std::string w;
        while (words >> w) {
            if (w.rfind("in=", 0) == 0) {
                for (const std::string& f : split(w.substr(3), ',')) {
                    size_t colon = f.find(':');
                    if (colon == std::string::npos)
                        c.inputs.push_back({f, f});
                    else
                        c.inputs.push_back({f.substr(0, colon), f.substr(colon + 1)});
                }
            } else if (w.rfind("out=", 0) == 0) {
                for (const std::string& f : split(w.substr(4), ',')) {
                    bool optional = f.back() == '?';
                    c.results.push_back({optional ? f.substr(0, f.size() - 1) : f, optional});
                }
            } else
                c.arguments.push_back(w);
        }
        cases.push_back(c);
    }
    return cases;
}

struct Context {
    HMODULE library;
    std::string inputDir;
    std::string resultDir;
};

bool prepareInputs(const Context& ctx, const Case& c) {
    for (const Result& r : c.results) removeIfPresent(r.name);
    for (const Input& f : c.inputs) {
        std::string bytes;
        if (!readFile(ctx.inputDir + "/" + f.source, bytes)) {
            fail(c.name + ": input file " + ctx.inputDir + "/" + f.source + " is missing");
            return false;
        }
        if (!writeFile(f.name, bytes)) {
            fail(c.name + ": cannot write " + f.name);
            return false;
        }
    }
    return true;
}

// What the call did with its input files: "deleted", "kept unchanged" or
// "kept changed", one line per file.
std::string inputsAfter(const Context& ctx, const Case& c) {
    std::string report;
    for (const Input& f : c.inputs) {
        std::string now, original;
        readFile(ctx.inputDir + "/" + f.source, original);
        if (!exists(f.name))
            report += f.name + " deleted\n";
        else if (readFile(f.name, now) && now == original)
            report += f.name + " kept unchanged\n";
        else
            report += f.name + " kept changed\n";
    }
    return report;
}

// The files one run left, by name: result files, result.txt, inputs.txt.
using Files = std::vector<std::pair<std::string, std::string>>;

Files collect(const Context& ctx, const Case& c, const std::string& value) {
    Files files;
    for (const Result& r : c.results) {
        std::string bytes;
        if (!readFile(r.name, bytes)) {
            if (!r.optional) fail(c.name + ": the call wrote no " + r.name);
            continue;
        }
        files.push_back({r.name, bytes});
    }
    if (!value.empty()) files.push_back({"result.txt", value});
    if (!c.inputs.empty()) files.push_back({"inputs.txt", inputsAfter(ctx, c)});
    return files;
}

void store(const Context& ctx, const Case& c, const Files& files) {
    std::string dir = ctx.resultDir + "/" + c.name;
    CreateDirectoryA(dir.c_str(), nullptr);
    for (const auto& f : files)
        if (!writeFile(dir + "/" + f.first, f.second)) fail("cannot write " + dir + "/" + f.first);
}

void compareRuns(const Case& c, const std::string& run, const Files& first, const Files& again) {
    if (first.size() != again.size()) {
        fail(c.name + " (" + run + "): a different set of files than the first run");
        return;
    }
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i] != again[i]) fail(c.name + " (" + run + "): " + again[i].first + " differs from the first run");
}

std::string doubleText(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g %016" PRIx64 "\n", v, bits);
    return buf;
}

double number(const Case& c, size_t i) {
    if (i >= c.arguments.size()) {
        fail(c.name + ": too few arguments");
        return 0;
    }
    return std::strtod(c.arguments[i].c_str(), nullptr);
}

// Packs the arguments of an export as the caller pushes them.
struct Arguments {
    unsigned char bytes[32];
    unsigned size = 0;
    template <typename T>
    void push(T v) {
        std::memcpy(bytes + size, &v, sizeof v);
        size += sizeof v;
    }
};

// One run of a library case through the export bound under `name`, through
// the typed pointer or the stack probe; returns the value stored through the
// result argument as text ("" when the export has none).
std::string runExport(const Context& ctx, const Case& c, const Export& e, const std::string& name, bool probe,
                      uint32_t misalign) {
    FARPROC address = GetProcAddress(ctx.library, name.c_str());
    if (!address) {
        fail("GetProcAddress(\"" + name + "\") found nothing");
        return "";
    }
    void* raw = reinterpret_cast<void*>(address);
    int32_t resultInt = 0;
    double resultDouble = 0;
    Arguments a;
    intptr_t moved = 0;
    std::string kind = e.plain;
    if (kind == "adder") {
        int32_t x = static_cast<int32_t>(std::strtol(c.arguments.at(0).c_str(), nullptr, 10));
        int32_t y = static_cast<int32_t>(std::strtol(c.arguments.at(1).c_str(), nullptr, 10));
        a.push(x), a.push(y), a.push(&resultInt);
        if (!probe) moved = callAdder(reinterpret_cast<AdderFn>(raw), x, y, &resultInt);
    } else if (kind == "adderr") {
        double x = number(c, 0), y = number(c, 1);
        a.push(x), a.push(y), a.push(&resultDouble);
        if (!probe) moved = callAdderr(reinterpret_cast<AdderrFn>(raw), x, y, &resultDouble);
    } else if (kind == "hcresist") {
        double speed = number(c, 0);
        a.push(speed);
        if (!probe) moved = callHcresist(reinterpret_cast<HcresistFn>(raw), speed);
    } else if (kind == "hcexfact") {
        double speed = number(c, 0), resistance = number(c, 1);
        a.push(speed), a.push(resistance), a.push(&resultDouble);
        if (!probe) moved = callHcexfact(reinterpret_cast<HcexfactFn>(raw), speed, resistance, &resultDouble);
    } else if (kind == "hcpropel") {
        double mode = number(c, 0);
        a.push(mode);
        if (!probe) moved = callHcpropel(reinterpret_cast<HcpropelFn>(raw), mode);
    }
    if (a.size != e.argumentBytes) fail(c.name + ": the host packed " + std::to_string(a.size) + " argument bytes");
    if (probe) moved = stackProbe(raw, a.bytes, a.size, misalign);
    std::printf("  %-12s %-14s %-6s stack moved by %d bytes\n", c.name.c_str(), name.c_str(),
                probe ? "probe" : "typed", static_cast<int>(moved));
    if (moved != 0) fail(c.name + ": " + name + " left the stack pointer " + std::to_string(moved) + " bytes off");
    if (kind == "adder") return std::to_string(resultInt) + "\n";
    if (kind == "adderr" || kind == "hcexfact") return doubleText(resultDouble);
    return "";
}

void runLibraryCase(const Context& ctx, const Case& c, const Export& e) {
    const std::string names[2] = {e.plain, e.decorated};
    Files first;
    int run = 0;
    // The probe first: it reports a wrong convention, which would make the
    // typed call corrupt the host's stack.
    const int failuresBefore = failures;
    for (bool probe : {true, false}) {
        if (!probe && failures != failuresBefore) return;
        for (const std::string& name : names) {
            if (!prepareInputs(ctx, c)) return;
            std::string value = runExport(ctx, c, e, name, probe, static_cast<uint32_t>(4 * (run % 4)));
            Files files = collect(ctx, c, value);
            if (run == 0) {
                first = files;
                store(ctx, c, files);
            } else {
                compareRuns(c, name + (probe ? " probe" : " typed"), first, files);
            }
            ++run;
        }
    }
}

// Runs a program in the working directory with its standard input a pipe that
// answers the pause with one line and is then closed; its standard output and
// standard error go to console.txt.
void runProgram(const Context& ctx, const Case& c) {
    if (!prepareInputs(ctx, c)) return;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        fail(c.name + ": CreatePipe failed");
        return;
    }
    SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
    const char* consoleName = "console.txt";
    HANDLE console = CreateFileA(consoleName, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (console == INVALID_HANDLE_VALUE) {
        fail(c.name + ": cannot create console.txt");
        return;
    }
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = readEnd;
    si.hStdOutput = console;
    si.hStdError = console;
    PROCESS_INFORMATION pi = {};
    std::string commandLine = c.target + ".exe";
    std::vector<char> mutableLine(commandLine.begin(), commandLine.end());
    mutableLine.push_back('\0');
    if (!CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        fail(c.name + ": cannot start " + commandLine + " (error " + std::to_string(GetLastError()) + ")");
        CloseHandle(readEnd), CloseHandle(writeEnd), CloseHandle(console);
        return;
    }
    CloseHandle(readEnd);
    CloseHandle(console);
    DWORD written = 0;
    WriteFile(writeEnd, "\r\n", 2, &written, nullptr);
    CloseHandle(writeEnd);
    DWORD waited = WaitForSingleObject(pi.hProcess, 120000);
    DWORD status = 0;
    if (waited != WAIT_OBJECT_0) {
        fail(c.name + ": " + commandLine + " did not end within two minutes");
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, 10000);
    }
    GetExitCodeProcess(pi.hProcess, &status);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    std::printf("  %-12s %-14s exit status %lu\n", c.name.c_str(), commandLine.c_str(), static_cast<unsigned long>(status));
    Files files = collect(ctx, c, "");
    std::string consoleBytes;
    readFile(consoleName, consoleBytes);
    files.push_back({"console.txt", consoleBytes});
    files.push_back({"status.txt", "exit " + std::to_string(status) + "\n"});
    store(ctx, c, files);
}

// Binds all ten names before any call.
bool bindAll(HMODULE library) {
    bool ok = true;
    for (const Export& e : seacalcExportNames) {
        FARPROC plain = GetProcAddress(library, e.plain);
        FARPROC decorated = GetProcAddress(library, e.decorated);
        std::printf("  bound %-9s %s   %-13s %s\n", e.plain, plain ? "yes" : "NO ", e.decorated,
                    decorated ? "yes" : "NO");
        if (!plain) fail("GetProcAddress(\"" + std::string(e.plain) + "\") found nothing"), ok = false;
        if (!decorated) fail("GetProcAddress(\"" + std::string(e.decorated) + "\") found nothing"), ok = false;
    }
    return ok;
}

bool probeSelfTest() {
    int32_t c = 0;
    Arguments a;
    a.push(int32_t(1)), a.push(int32_t(2)), a.push(&c);
    int32_t standard = stackProbe(reinterpret_cast<void*>(&standardThree), a.bytes, a.size, 0);
    int32_t cConvention = stackProbe(reinterpret_cast<void*>(&cThree), a.bytes, a.size, 8);
    std::printf("  probe self-test: __stdcall moved %d, __cdecl moved %d (expected 0 and 12)\n", standard, cConvention);
    if (standard != 0 || cConvention != 12) {
        fail("the stack probe does not tell the calling conventions apart");
        return false;
    }
    return true;
}

// The number of argument bytes the export bound under `name` removes from
// the stack differs from its declared size: measured with the probe, with
// arguments that make the call harmless.
bool wrongConvention(HMODULE library, const char* name, unsigned bytes) {
    void* f = reinterpret_cast<void*>(GetProcAddress(library, name));
    if (!f) return true;
    double result = 0;
    Arguments a;
    if (bytes == 12)
        a.push(int32_t(1)), a.push(int32_t(2)), a.push(&result);
    else
        a.push(1.0), a.push(2.0), a.push(&result);
    int32_t moved = stackProbe(f, a.bytes, a.size, 0);
    if (moved == 0) return false;
    fail(std::string(name) + " left the stack pointer " + std::to_string(moved) + " bytes off");
    return true;
}

// A wrong convention in a long loop would run the stack out.
void callInLoop(HMODULE library) {
    const Export& adder = *findExport("adder");
    for (const char* name : {adder.plain, adder.decorated}) {
        if (wrongConvention(library, name, adder.argumentBytes)) continue;
        auto f = reinterpret_cast<AdderFn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
        if (!f) continue;
        int32_t c = 0;
        bool right = true;
        uintptr_t before = stackPointer();
        for (int32_t i = 0; i < 200000; ++i) {
            f(i, 1, &c);
            right = right && c == i + 1;
        }
        uintptr_t after = stackPointer();
        std::printf("  %s called 200000 times, stack moved by %d bytes\n", name, static_cast<int>(before - after));
        if (before != after) fail(std::string(name) + " in a loop moved the stack pointer");
        if (!right) fail(std::string(name) + " in a loop gave wrong sums");
    }
    const Export& adderr = *findExport("adderr");
    for (const char* name : {adderr.plain, adderr.decorated}) {
        if (wrongConvention(library, name, adderr.argumentBytes)) continue;
        auto f = reinterpret_cast<AdderrFn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
        if (!f) continue;
        double c = 0;
        bool right = true;
        uintptr_t before = stackPointer();
        for (int i = 0; i < 200000; ++i) {
            f(i, 0.5, &c);
            right = right && c == i + 0.5;
        }
        uintptr_t after = stackPointer();
        std::printf("  %s called 200000 times, stack moved by %d bytes\n", name, static_cast<int>(before - after));
        if (before != after) fail(std::string(name) + " in a loop moved the stack pointer");
        if (!right) fail(std::string(name) + " in a loop gave wrong sums");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: seacalc-host CASES INPUT_DIR RESULT_DIR\n");
        return 2;
    }
    Context ctx;
    ctx.inputDir = argv[2];
    ctx.resultDir = argv[3];
    CreateDirectoryA(ctx.resultDir.c_str(), nullptr);
    std::vector<Case> cases = readCases(argv[1]);

    probeSelfTest();
    ctx.library = LoadLibraryA("seacalc.dll");
    if (!ctx.library) {
        fail("LoadLibrary(\"seacalc.dll\") failed (error " + std::to_string(GetLastError()) + ")");
        return 1;
    }
    std::printf("seacalc-host: seacalc.dll loaded\n");
    bindAll(ctx.library);
    callInLoop(ctx.library);

    for (const Case& c : cases) {
        std::fflush(stdout);
        if (const Export* e = findExport(c.target))
            runLibraryCase(ctx, c, *e);
        else
            runProgram(ctx, c);
    }
    FreeLibrary(ctx.library);
    std::printf("seacalc-host: %zu cases, %d failures\n", cases.size(), failures);
    return failures == 0 ? 0 : 1;
}
