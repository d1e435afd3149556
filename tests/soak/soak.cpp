// Soak test of the seacalc library as a host uses it: the library is loaded
// with dlopen, its five exports are bound by name, and each export is called
// many times in one process with valid and invalid inputs, in a temporary
// working directory.
//
// Checked throughout:
//  - the same input gives the same results (result argument and every result
//    file, byte for byte) at every call;
//  - an input error writes no result and deletes nothing (the result files
//    hold what they held before, the input file stays);
//  - result files end every line in CR LF and no temporary file is left;
//  - no file descriptor stays open (/proc/self/fd);
//  - resident memory is flat after the warm-up (/proc/self/statm).
//
// Usage: seacalc_soak --lib PATH [--iterations N]
//   N calls of each export (default 100000), in a new directory under $TMPDIR
//   (default /tmp), removed at the end.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/exchange.h"
#include "seacalc/frame/export_names.h"
#include "tests/support/files.h"
#include "tests/support/library.h"
#include "tests/support/scratch.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer through a predefined macro, tested first. The macro set here
// switches off only the memory limit at the end of main; every other check stays active.
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in an #if of its own because a preprocessor without __has_feature can't
// parse the call, even behind a && that is already false.
#define SOAK_UNDER_ASAN 1
#endif
#endif

namespace {

// ---- Files of the working directory --------------------------------------

const char* const staleBytes = "stale result of an earlier call\r\n";

using testsupport::firstLines;
using testsupport::withLine;
using testsupport::writeFile;

// When the file is missing, bytes keeps its old content. The callers pass a new empty string each
// time, so a missing file adds nothing to the text they collect.
bool readFile(const char* name, std::string& bytes) {
    std::optional<std::string> content = testsupport::readFileIfPresent(name);
    if (content) bytes = std::move(*content);
    return content.has_value();
}

bool exists(const char* name) { return access(name, F_OK) == 0; }

// "absent" or the file's bytes, as one comparable text.
std::string state(const char* name) {
    // The prefix keeps an empty file apart from a missing one: "present:" against "absent".
    std::string bytes;
    return readFile(name, bytes) ? "present:" + bytes : std::string("absent");
}

// Accepts a text in which CR and LF occur only as pairs and which ends in such a pair. An empty
// text passes, since hcresist leaves empty result files for a speed it can't use. The stale marker
// text passes as well, so untouched files don't fail here.
bool crlfLines(const std::string& text) {
    if (text.empty()) return true;
    // The size test comes first because size() - 2 would wrap around for a text of one byte.
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Catches a bare LF inside the text: "a\nb\r\n" ends correctly but is refused at its first
        // LF. The next line does the same for a CR without its LF.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    }
    return true;
}

int lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// ---- Failures --------------------------------------------------------------

int report = 2;  // the real standard error; 1 and 2 go to /dev/null during the calls
// Counts every failure, printed or not. It decides the exit status, and the loop in main stops
// once it passes 20.
long failures = 0;

void fail(const std::string& what) {
    // Only the first 20 are printed. dprintf writes straight to the descriptor in report, so
    // messages still appear while 1 and 2 point to /dev/null.
    if (++failures <= 20) dprintf(report, "soak: FAILED: %s\n", what.c_str());
}

// ---- Inputs ------------------------------------------------------------------

std::string linesOf(const std::vector<const char*>& values) {
    std::string s;
    for (const char* v : values) s += std::string(v) + "\r\n";
    return s;
}

const std::string hull = linesOf({"140.0", "21.5", "8.0", "8.6", "0", "0", "-1.5", "0.70", "0.71", "0.80", "0.98",
                                  "10.0", "5.0", "3.5", "0", "1.025", "1.1883", "0", "1", "1.1", "150", "0"});
const std::string twinHull = linesOf({"120.0", "18.0", "7.0", "7.0", "9800", "3200", "0.5", "0.65", "0.66", "0.78",
                                      "0.985", "0", "0", "0", "0", "1.025", "1.19", "10", "2", "1", "0", "0"});
const std::string extFactors =
    linesOf({"0",  "140", "22",   "8.0", "8.6", "17500", "4200", "-0.5", "0.7", "0.71", "0.8", "0.985",
             "12", "5",   "3.5",  "0",   "1.025", "1.188", "0",  "1",    "1.1", "150",  "0",   "0",
             "0",  "0",   "0",    "0",   "0",   "0",     "3",    "1.5",  "30",  "12",   "20",  "10",
             "1.226", "15", "40", "0",   "3",   "0",     "0",    "0",    "0"});
// Chosen to pass task 1's limit: 14 kn is about 7.2 m/s, and times 300 this gives about 2160 kW,
// below 2500.
const std::string task1 = linesOf({"14", "300", "1", "5.0", "0.25", "1025", "0.3", "0.2", "1", "1", "1", "1", "7", "4", "0.55"});
// The first value, 3322, is below the 5000 from which task 2 refuses. The refused case puts
// exactly 5000 there to test the limit itself.
const std::string task2 = linesOf({"3322", "120", "1", "1025", "0.3", "0.2", "1", "1", "0.98", "1", "7", "4", "0.55",
                                   "1", "14", "10", "12", "14", "16", "18", "150", "220", "300", "420", "600"});
const std::string task3 = linesOf({"5", "0.55", "1.0", "0.6", "4", "1", "1", "120", "0.3", "0.2", "0", "1", "1", "1", "1025"});

// ---- The exports ---------------------------------------------------------------

using AdderFn = void (*)(int32_t, int32_t, int32_t*);
using AdderrFn = void (*)(double, double, double*);
using SpeedFn = void (*)(double);
using ExfactFn = void (*)(double, double, double*);

// Plain pointers into the loaded library, usable only while the testsupport::Library they came
// from is alive. main creates that handle first, so it is destroyed last.
struct Library {
    AdderFn adder;
    AdderrFn adderr;
    SpeedFn hcresist;
    ExfactFn hcexfact;
    SpeedFn hcpropel;
};

// The export of that plain name; its decorated name must bind the same function.
void* bind(const testsupport::Library& library, const char* plain) {
    void* p = library.symbol(plain);
    const SeacalcExportName* names = seacalcExportNamed(plain);
    // Ends the program with status 2 when the symbol is missing or the name is not in the export
    // table. Nothing could be tested without the function, and a null pointer would crash at the
    // first call.
    if (!p || !names) {
        std::fprintf(stderr, "soak: the library does not export %s\n", plain);
        std::exit(2);
    }
    // A wrong decorated name is only counted as a failure, since the plain name still gives a
    // function to test.
    if (library.symbol(names->decorated) != p)
        fail(std::string(names->decorated) + " is not bound to the same function as " + plain);
    return p;
}

// Results of the first call of each case, compared with every later call.
std::map<std::string, std::string> firstResults;

// The key joins the export and the case name, so two cases of one export must not share a name.
// The number of keys is also the count of distinct inputs in the final summary.
void sameAsFirst(const std::string& key, const std::string& result) {
    // emplace leaves an existing entry alone. The first result stays the reference, so a result
    // that changes once and then stays changed is reported at every later call.
    auto [it, inserted] = firstResults.emplace(key, result);
    if (!inserted && it->second != result) fail(key + ": the result differs from the first call's");
}

// Comparing bit patterns is stricter than == for zeros, as -0.0 and 0.0 differ, and it lets a NaN
// equal a NaN with the same bits.
std::string bits(double v) {
    char s[40];
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(u));
    return s;
}

// adder and adderr: the stored sum.
void callAdders(const Library& lib, unsigned pick) {
    // The smallest int is written as a difference because 2147483648 alone does not fit an int.
    static const int32_t a[] = {0, 1, -1, 2147483647, -2147483647 - 1, 123456789, -98765};
    static const double x[] = {0.1, 0.2, -0.0, 1e308, -1e-308, std::numeric_limits<double>::infinity(), 3.5};
    // The two indexes walk through all 49 pairs. A pick of 24 gives 24 % 7 = 3 and 24 / 7 % 7 = 3,
    // the largest int added to itself.
    const int32_t ia = a[pick % 7], ib = a[(pick / 7) % 7];
    // None of the pairs sums to this value, so an export that stores nothing is noticed.
    int32_t c = 0x5a5a5a5a;
    lib.adder(ia, ib, &c);
    // The expected sum is formed in unsigned arithmetic, which wraps, because signed overflow is
    // undefined in C++. The largest int twice must come out as -2.
    if (c != static_cast<int32_t>(static_cast<uint32_t>(ia) + static_cast<uint32_t>(ib)))
        fail("adder(" + std::to_string(ia) + ", " + std::to_string(ib) + ") stored " + std::to_string(c));
    const double xa = x[pick % 7], xb = x[(pick / 7) % 7];
    double r = 0;
    lib.adderr(xa, xb, &r);
    // The bits are compared so that the sign of -0.0 + -0.0 counts. 1e308 + 1e308 exceeds the
    // range of double and must give infinity.
    if (bits(r) != bits(xa + xb)) fail("adderr stored " + bits(r) + " for " + bits(xa) + " + " + bits(xb));
}

// hcresist: "TMP.txt" (or none) and a design speed.
struct ResistCase {
    const char* name;
    std::string tmp;  // empty: no "TMP.txt"
    // This flag decides whether the file exists. The empty file and the missing file are separate
    // cases, and both have an empty tmp.
    bool present;
    double speed;
    // The expected outcome: full means result files with lines in them, none means files emptied
    // of all lines, and inputError means files left exactly as they were.
    enum Kind { full, none, inputError } kind;
};

// The result files of the library's sets, from the exchange list, whose
// names are literals.
std::vector<const char*> resultFiles(std::initializer_list<std::string_view> sets) {
    std::vector<const char*> names;
    for (std::string_view set : sets)
        for (const common::exchange::Entry& e : common::exchange::entries)
            if (e.kind == common::exchange::Entry::File && e.set == set) names.push_back(e.name.data());
    return names;
}

const std::vector<const char*> resistFiles = resultFiles({"hcresist"});

std::vector<ResistCase> resistCases() {
    return {
        {"hull at 10 kn", hull, true, 10.0, ResistCase::full},
        {"hull at 15.5 kn", hull, true, 15.5, ResistCase::full},
        {"twin hull at 12 kn", twinHull, true, 12.0, ResistCase::full},
        {"hull at 0 kn", hull, true, 0.0, ResistCase::none},
        {"hull at -4 kn", hull, true, -4.0, ResistCase::none},
        {"hull at NaN kn", hull, true, std::numeric_limits<double>::quiet_NaN(), ResistCase::none},
        {"hull at 1e300 kn", hull, true, 1e300, ResistCase::none},
        {"short TMP.txt", firstLines(hull, 21), true, 10.0, ResistCase::inputError},
        {"TMP.txt with a bad line 8", withLine(hull, 8, "0.7O"), true, 10.0, ResistCase::inputError},
        {"empty TMP.txt", "", true, 10.0, ResistCase::inputError},
        {"no TMP.txt", "", false, 10.0, ResistCase::inputError},
    };
}

void callResist(const Library& lib, const ResistCase& c) {
    // The marker text goes in before every call. Afterwards it tells a file that was left alone
    // from one that was rewritten, even if it was rewritten as empty.
    for (const char* f : resistFiles) writeFile(f, staleBytes);
    // The earlier case may have left its TMP.txt behind, so a case without the file has to remove
    // it.
    if (c.present)
        writeFile("TMP.txt", c.tmp);
    else
        unlink("TMP.txt");
    lib.hcresist(c.speed);
    std::string result;
    for (const char* f : resistFiles) {
        std::string bytes;
        const bool there = readFile(f, bytes);
        result += std::string(f) + "=" + bytes;
        const std::string where = std::string("hcresist, ") + c.name + ": " + f;
        if (c.kind == ResistCase::inputError) {
            // Here the stale text is the correct outcome, and the line counts below don't apply to
            // it.
            if (!there || bytes != staleBytes) fail(where + " was touched by an input error");
            continue;
        }
        if (!there) fail(where + " is missing");
        if (!crlfLines(bytes)) fail(where + " has a line without CR LF");
        // A speed that gives no results must leave 0 lines. Otherwise res_Pro.dat holds 10 lines
        // and each of the other files 5.
        const int expected = c.kind == ResistCase::none ? 0 : (std::strcmp(f, "res_Pro.dat") == 0 ? 10 : 5);
        if (lines(bytes) != expected) fail(where + " holds " + std::to_string(lines(bytes)) + " lines");
    }
    // hcresist must leave its input in place whether it succeeds or fails, unlike hcexfact, which
    // deletes TMPke.txt after a success.
    if (state("TMP.txt") != (c.present ? "present:" + c.tmp : std::string("absent")))
        fail(std::string("hcresist, ") + c.name + ": TMP.txt was changed");
    sameAsFirst(std::string("hcresist, ") + c.name, result);
}

// hcexfact: "TMPke.txt" (or none), speed and resistance.
struct ExfactCase {
    const char* name;
    std::string tmpke;
    bool present;
    double speed, R0;
    bool inputError;
};

std::vector<ExfactCase> exfactCases() {
    return {
        {"example at 7.7 m/s", extFactors, true, 7.7, 0.0025, false},
        {"example at 5 m/s", extFactors, true, 5.0, 0.003, false},
        {"calm, no wind, deep", withLine(withLine(withLine(extFactors, 32, "0.5"), 34, "0"), 39, "100000"), true, 7.7,
         0.0025, false},
        {"ship type 12", withLine(extFactors, 41, "12"), true, 7.7, 0.0025, false},
        {"zero resistance", extFactors, true, 7.7, 0.0, false},
        {"NaN speed, huge resistance", extFactors, true, std::numeric_limits<double>::quiet_NaN(), 1e300, false},
        {"short TMPke.txt", firstLines(extFactors, 44), true, 7.7, 0.0025, true},
        {"TMPke.txt with a bad line 20", withLine(extFactors, 20, "1.O"), true, 7.7, 0.0025, true},
        {"no TMPke.txt", "", false, 7.7, 0.0025, true},
    };
}

void callExfact(const Library& lib, const ExfactCase& c) {
    if (c.present)
        writeFile("TMPke.txt", c.tmpke);
    else
        unlink("TMPke.txt");
    // A marker that shows whether the result was stored. It has no exact single-precision form, so
    // it can't equal a result that passes the check further down.
    const double untouched = -12345.678;
    double K = untouched;
    lib.hcexfact(c.speed, c.R0, &K);
    const std::string where = std::string("hcexfact, ") + c.name;
    if (c.inputError) {
        if (bits(K) != bits(untouched)) fail(where + ": the result was written after an input error");
        if (state("TMPke.txt") != (c.present ? "present:" + c.tmpke : std::string("absent")))
            fail(where + ": TMPke.txt was changed by an input error");
    } else {
        if (bits(K) == bits(untouched)) fail(where + ": no result");
        // A success consumes the input file, so the next case that needs one has to write it
        // again.
        if (exists("TMPke.txt")) fail(where + ": TMPke.txt was not deleted");
        // A value that survives the trip through float and back was single precision already. NaN
        // is left out because it compares unequal even to itself.
        if (static_cast<double>(static_cast<float>(K)) != K && !std::isnan(K))
            fail(where + ": the result is not a single-precision value");
    }
    sameAsFirst(where, bits(K));
}

// hcpropel: a mode and the task file it reads (or none).
struct PropelCase {
    const char* name;
    // The fraction is ignored: 1.9 still runs task 1 and 2.99 task 2, while 0.5 counts as mode 0
    // and does nothing.
    double mode;
    const char* taskFile;  // nullptr: no task file written
    std::string bytes;
    bool sameEveryCall;    // false where unread values come from the previous call
};

const std::vector<const char*> propelFiles = resultFiles({"hcpropel 1", "hcpropel 2", "hcpropel 3"});
const char* const taskFiles[] = {"TMP1.tsk", "TMP2.tsk", "TMP3.tsk"};

std::vector<PropelCase> propelCases() {
    return {
        {"task 1", 1.0, "TMP1.tsk", task1, true},
        {"task 1, refused series", 1.0, "TMP1.tsk", withLine(task1, 13, "10.2"), true},
        {"task 1, failing search", 1.0, "TMP1.tsk", withLine(task1, 1, "0.05"), true},
        {"task 1, bad line 5", 1.0, "TMP1.tsk", withLine(task1, 5, "0.2S"), true},
        {"task 1, short file", 1.9, "TMP1.tsk", firstLines(task1, 9), true},
        {"task 1, no file", 1.0, nullptr, "", true},
        {"task 2", 2.0, "TMP2.tsk", task2, true},
        {"task 2, refused power", 2.99, "TMP2.tsk", withLine(task2, 1, "5000"), true},
        {"task 2, bad line 22", 2.0, "TMP2.tsk", withLine(task2, 22, "--3"), true},
        {"task 2, no file", 2.0, nullptr, "", true},
        {"task 3", 3.0, "TMP3.tsk", task3, true},
        {"task 3, series 7", 3.0, "TMP3.tsk", withLine(task3, 6, "7"), true},
        {"task 3, bad line 7", 3.0, "TMP3.tsk", withLine(task3, 7, "x"), false},
        {"task 3, no file", 3.0, nullptr, "", true},
        {"mode 0 with a task file", 0.5, "TMP1.tsk", task1, true},
        {"mode 4 with a task file", 4.0, "TMP3.tsk", task3, true},
        {"mode -1", -1.0, nullptr, "", true},
        {"mode NaN", std::numeric_limits<double>::quiet_NaN(), "TMP2.tsk", task2, true},
        {"mode 1e300", 1e300, "TMP3.tsk", task3, true},
        {"mode -1e300", -1e300, "TMP1.tsk", task1, true},
    };
}

void callPropel(const Library& lib, const PropelCase& c) {
    for (const char* f : propelFiles) writeFile(f, staleBytes);
    // All three task files are removed, so the one written next is the only input the call can
    // find.
    for (const char* f : taskFiles) unlink(f);
    if (c.taskFile) writeFile(c.taskFile, c.bytes);
    lib.hcpropel(c.mode);
    std::string result;
    const std::string where = std::string("hcpropel, ") + c.name;
    for (const char* f : propelFiles) {
        std::string bytes;
        // Holds for every mode and every kind of error: a result file may be rewritten or left
        // alone, but it must still exist.
        if (!readFile(f, bytes)) fail(where + ": " + f + " was deleted");
        if (!crlfLines(bytes)) fail(where + ": " + f + " has a line without CR LF");
        result += std::string(f) + "=" + bytes;
    }
    // What became of the task files is part of the compared result, so a case that deletes its
    // input once and keeps it another time is caught.
    for (const char* f : taskFiles) result += std::string(f) + "=" + state(f);
    // Written as a negation so that NaN enters this branch. Both comparisons are false for NaN,
    // and the form mode < 1 || mode >= 4 would leave it out.
    if (!(c.mode >= 1 && c.mode < 4)) {
        for (const char* f : propelFiles)
            if (state(f) != "present:" + std::string(staleBytes)) fail(where + ": " + f + " was touched");
        if (c.taskFile && !exists(c.taskFile)) fail(where + ": the task file was deleted");
    }
    if (c.sameEveryCall) sameAsFirst(where, result);
}

// ---- Resources of the process -------------------------------------------------------

int openDescriptors() {
    int n = 0;
    DIR* d = opendir("/proc/self/fd");
    if (!d) return -1;
    // The entries "." and ".." are skipped. The descriptor that opendir itself holds is in the
    // list, which is why one is taken off at the end.
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') ++n;
    closedir(d);
    return n - 1;  // the directory's own descriptor
}

long residentKiB() {
    long size = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    // The second field of statm counts pages. With pages of 4096 bytes the factor is 4, so 2500
    // pages are 10000 KiB. If the file can't be read, the result is 0.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Only the exchange files may be in the working directory after a call.
void checkDirectory() {
    // Built once, at the first call, from the input names and the two lists of result files.
    static const std::vector<const char*> known = [] {
        std::vector<const char*> names = {"TMP.txt", "TMPke.txt", "TMP1.tsk", "TMP2.tsk", "TMP3.tsk"};
        names.insert(names.end(), resistFiles.begin(), resistFiles.end());
        names.insert(names.end(), propelFiles.begin(), propelFiles.end());
        return names;
    }();
    DIR* d = opendir(".");
    while (dirent* e = readdir(d)) {
        // Only the names "." and ".." are passed over. Any other name that starts with a dot is
        // reported as a stray file.
        if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0))) continue;
        bool ok = false;
        for (const char* k : known) ok = ok || std::strcmp(k, e->d_name) == 0;
        if (!ok) fail(std::string("a stray file is left in the working directory: ") + e->d_name);
    }
    closedir(d);
}

}  // namespace

// The order of the steps matters: the library is found and bound first, then the process moves to
// a scratch directory, and only then is the output redirected, so that early errors reach the real
// standard error. Status 2 means the test could not start, 1 that a check failed and 0 that all
// passed.
int main(int argc, char** argv) {
    const char* libraryPath = nullptr;
    long iterations = 100000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lib") == 0 && i + 1 < argc)
            libraryPath = argv[++i];
        else if (std::strcmp(argv[i], "--iterations") == 0 && i + 1 < argc)
            iterations = std::atol(argv[++i]);
        else {
            std::fprintf(stderr, "usage: seacalc_soak --lib PATH [--iterations N]\n");
            return 2;
        }
    }
    // atol returns 0 for a text that is not a number, so that input ends here as well.
    if (!libraryPath || iterations < 1) {
        std::fprintf(stderr, "usage: seacalc_soak --lib PATH [--iterations N]\n");
        return 2;
    }
    char absolute[4096];
    // The absolute path contains a slash, which makes dlopen open that very file. A bare file name
    // would be looked up in the library search path instead.
    if (!realpath(libraryPath, absolute)) {
        std::fprintf(stderr, "soak: no library at %s\n", libraryPath);
        return 2;
    }
    const testsupport::Library handle(absolute);
    if (!handle.loaded()) {
        std::fprintf(stderr, "soak: %s\n", handle.error().c_str());
        return 2;
    }
    const Library lib{
        reinterpret_cast<AdderFn>(bind(handle, "adder")),
        reinterpret_cast<AdderrFn>(bind(handle, "adderr")),
        reinterpret_cast<SpeedFn>(bind(handle, "hcresist")),
        reinterpret_cast<ExfactFn>(bind(handle, "hcexfact")),
        reinterpret_cast<SpeedFn>(bind(handle, "hcpropel")),
    };

    const testsupport::ScratchDir directory("seacalc-soak");
    const testsupport::WorkingDirectory inDirectory(directory.path);

    // The library's console echo goes to /dev/null; reports to the real stderr.
    std::fflush(stdout);
    // This copy must be taken before 2 is redirected; afterwards it would lead to /dev/null, and
    // every failure would be lost.
    report = dup(2);
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int realOut = dup(1);
    dup2(devNull, 1);
    dup2(devNull, 2);
    // Descriptors 1 and 2 keep /dev/null open, so this one is no longer needed.
    close(devNull);

    const std::vector<ResistCase> resist = resistCases();
    const std::vector<ExfactCase> exfact = exfactCases();
    const std::vector<PropelCase> propel = propelCases();

    // One tenth of a short run and 1000 calls of a longer one: 5000 iterations give 500. Below 10
    // iterations it is 0, and the baseline is then taken anew in each iteration.
    const long warmUp = iterations < 10000 ? iterations / 10 : 1000;
    int descriptors = -1;
    long rssWarm = 0, rssMax = 0;
    const auto start = std::chrono::steady_clock::now();
    // The fixed start value makes each run go through the same sequence of cases, so a failure can
    // be repeated.
    uint64_t random = 0x9e3779b97f4a7c15ull;
    for (long i = 0; i < iterations; ++i) {
        random = random * 6364136223846793005ull + 1442695040888963407ull;
        // The upper 31 bits are used because the low bits of such a generator repeat after short
        // periods; the lowest one simply alternates.
        const unsigned r = static_cast<unsigned>(random >> 33);
        // Each export once per iteration, with its cases in a varied order.
        callAdders(lib, r);
        callResist(lib, resist[r % resist.size()]);
        callExfact(lib, exfact[(r / 16) % exfact.size()]);
        callPropel(lib, propel[(r / 256) % propel.size()]);

        if (i + 1 == warmUp || warmUp == 0) {
            std::fflush(stdout);
            descriptors = openDescriptors();
            rssWarm = residentKiB();
        }
        // The resources are checked every 1000 iterations and after the last one, whatever its
        // number.
        if (i + 1 > warmUp && ((i + 1) % 1000 == 0 || i + 1 == iterations)) {
            std::fflush(stdout);
            const int now = openDescriptors();
            // The baseline is not moved after a failure, so a single leaked descriptor is reported
            // again at each later check.
            if (now != descriptors)
                fail("open descriptors went from " + std::to_string(descriptors) + " to " + std::to_string(now) +
                     " by iteration " + std::to_string(i + 1));
            const long rss = residentKiB();
            // The peak is kept and not the last value, so growth that is given back before the end
            // still counts.
            if (rss > rssMax) rssMax = rss;
            checkDirectory();
        }
        if (failures > 20) break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fflush(stdout);
    const int descriptorsAtEnd = openDescriptors();
    // Only standard output is restored. Descriptor 2 stays on /dev/null, and the summary goes out
    // through report.
    dup2(realOut, 1);
    close(realOut);

    // Resident memory flat after the warm-up: allow 1 MiB of noise. (Under
    // AddressSanitizer freed memory is held in quarantine, so there it grows.)
    const long growthKiB = rssMax - rssWarm;
#ifndef SOAK_UNDER_ASAN
    if (growthKiB > 1024) fail("resident memory grew by " + std::to_string(growthKiB) + " KiB after the warm-up");
#endif

    for (const char* f : resistFiles) unlink(f);
    for (const char* f : propelFiles) unlink(f);
    for (const char* f : {"TMP.txt", "TMPke.txt", "TMP1.tsk", "TMP2.tsk", "TMP3.tsk"}) unlink(f);
    // The known names are gone by now, so anything still counted here was created under another
    // name.
    if (directory.entryCount() != 0) fail("files are left in " + directory.path.string());

    dprintf(report,
            "soak: %ld iterations: %ld calls of each of adder, adderr, hcresist, hcexfact, hcpropel in %.1f s\n"
            "soak: %zu distinct inputs; open descriptors %d after warm-up, %d at the end; resident memory %ld KiB "
            "after warm-up, %ld KiB at most (growth %ld KiB)\n",
            iterations, iterations, seconds, firstResults.size(), descriptors, descriptorsAtEnd, rssWarm, rssMax,
            growthKiB);
    if (failures > 0) {
        dprintf(report, "soak: FAILED (%ld failures)\n", failures);
        return 1;
    }
    dprintf(report, "soak: passed\n");
    return 0;
}
