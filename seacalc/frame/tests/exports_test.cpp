// The library's export table and the arithmetic exports, bound at run time as
// a host binds them, and every export called through seacalc-call.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "seacalc/frame/tests/e2e.h"
#include "seacalc/seacalc.h"

namespace {

struct Library {
    void* handle = dlopen(SEACALC_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ~Library() {
        if (handle) dlclose(handle);
    }
    void* bind(const char* name) const { return dlsym(handle, name); }
};

struct Names {
    const char* plain;
    const char* decorated;
};
const Names exportNames[] = {{"adder", "_adder@12"},
                             {"adderr", "_adderr@20"},
                             {"hcresist", "_hcresist@8"},
                             {"hcexfact", "_hcexfact@20"},
                             {"hcpropel", "_hcpropel@8"}};

TEST(Exports, BothNamesBindToOneFunction) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    for (const Names& n : exportNames) {
        void* plain = lib.bind(n.plain);
        EXPECT_NE(plain, nullptr) << n.plain;
        EXPECT_EQ(lib.bind(n.decorated), plain) << n.decorated;
    }
}

// The dynamic symbol table defines the ten names and nothing else.
TEST(Exports, NothingElseIsExported) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr);
    for (const char* hidden : {"_adder_12", "_hcresist_8", "_Z13hcresistEntryd", "_Z4COEFR10HullRecord",
                               "_Z7SFINEX1iPKfS0_f", "_ZN6common10fixedFieldEdii"})
        EXPECT_EQ(lib.bind(hidden), nullptr) << hidden;
    FILE* nm = popen("nm -D --defined-only " SEACALC_LIBRARY " 2>/dev/null", "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> defined;
    char line[512];
    while (std::fgets(line, sizeof line, nm)) {
        std::string s(line);
        s = s.substr(s.find_last_of(' ') + 1);
        s.erase(s.find_last_not_of("\n") + 1);
        defined.insert(s);
    }
    if (pclose(nm) != 0 || defined.empty()) GTEST_SKIP() << "no nm on this machine";
    std::set<std::string> expected;
    for (const Names& n : exportNames) expected.insert(n.plain), expected.insert(n.decorated);
    EXPECT_EQ(defined, expected);
}

TEST(Exports, AdderWrapsAround) {
    Library lib;
    struct Case {
        int32_t a, b, sum;
    } cases[] = {
        {2, 3, 5}, {-7, 3, -4}, {2147483647, 1, -2147483647 - 1}, {-2147483647 - 1, -1, 2147483647},
        {-2147483647 - 1, -2147483647 - 1, 0},
    };
    for (const Names& n : {exportNames[0]}) {
        for (const char* name : {n.plain, n.decorated}) {
            auto adder = reinterpret_cast<void (*)(int32_t, int32_t, int32_t*)>(lib.bind(name));
            ASSERT_NE(adder, nullptr);
            for (const Case& c : cases) {
                int32_t sum = 12345;
                adder(c.a, c.b, &sum);
                EXPECT_EQ(sum, c.sum) << name << " " << c.a << " + " << c.b;
            }
        }
    }
}

TEST(Exports, AdderrAddsInDoublePrecision) {
    Library lib;
    for (const char* name : {"adderr", "_adderr@20"}) {
        auto adderr = reinterpret_cast<void (*)(double, double, double*)>(lib.bind(name));
        ASSERT_NE(adderr, nullptr);
        double sum = 0;
        adderr(0.1, 0.2, &sum);
        EXPECT_EQ(sum, 0.30000000000000004);
        EXPECT_NE(sum, double(0.1f + 0.2f));
        adderr(1e308, 1e308, &sum);
        EXPECT_EQ(sum, HUGE_VAL);
    }
}

// A null result address stores nothing and does not bring the host down; the
// external-factor call still reads and deletes its input.
TEST(Exports, NullResultAddress) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr);
    reinterpret_cast<void (*)(int32_t, int32_t, int32_t*)>(lib.bind("adder"))(1, 2, nullptr);
    reinterpret_cast<void (*)(double, double, double*)>(lib.bind("_adderr@20"))(0.1, 0.2, nullptr);
    e2e::ScratchDir dir;
    e2e::writeFile(dir / "TMPke.txt", e2e::readFile(std::string(SEACALC_EXAMPLES) + "/TMPke.txt"));
    const e2e::fs::path before = e2e::fs::current_path();
    e2e::fs::current_path(dir.path);
    reinterpret_cast<void (*)(double, double, double*)>(lib.bind("hcexfact"))(7.5, 450, nullptr);
    const bool deleted = !e2e::fs::exists("TMPke.txt");
    e2e::fs::current_path(before);
    EXPECT_TRUE(deleted);
}

// Every export under both names through the host tool.
TEST(SeacalcCall, CallsEveryExportByEitherName) {
    e2e::ScratchDir dir;
    e2e::writeFile(dir / "TMP.txt", e2e::readFile(std::string(SEACALC_EXAMPLES) + "/TMP.txt"));
    for (const Names& n : exportNames) {
        for (const char* name : {n.plain, n.decorated}) {
            const std::string call(name);
            e2e::Run run{};
            if (call.find("adderr") != std::string::npos) {
                run = e2e::call(dir, call + " 0.1 0.2");
                EXPECT_EQ(run.out, "0.30000000000000004\n");
            } else if (call.find("adder") != std::string::npos) {
                run = e2e::call(dir, call + " 2147483647 1");
                EXPECT_EQ(run.out, "-2147483648\n");
            } else if (call.find("hcresist") != std::string::npos) {
                e2e::fs::remove(dir / "resist.dat");
                run = e2e::call(dir, call + " 15");
                EXPECT_EQ(run.out.substr(0, 10), "L,B,Tf,Ta ");
                EXPECT_EQ(e2e::readFile(dir / "resist.dat").size(), 5u * 62);
            } else if (call.find("hcexfact") != std::string::npos) {
                // No "TMPke.txt": an input error, and the result line is printed.
                run = e2e::call(dir, call + " 7.5 450");
                EXPECT_EQ(run.out.back(), '\n');
                EXPECT_NE(run.err, "");
            } else {
                run = e2e::call(dir, call + " 1");  // no task file: reported on the console
                EXPECT_NE(run.out + run.err, "");
            }
            EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        }
    }
}

TEST(SeacalcCall, UsageErrors) {
    e2e::ScratchDir dir;
    struct Case {
        const char* args;
        int status;
        const char* firstLine;
    } cases[] = {
        {"", 2, "seacalc-call: no export named"},
        {"hcresis 15", 2, "seacalc-call: no export \"hcresis\""},
        {"_hcresist@12 15", 2, "seacalc-call: no export \"_hcresist@12\""},
        {"hcresist", 2, "seacalc-call: hcresist takes 1 number, given 0"},
        {"adder 1 2 3", 2, "seacalc-call: adder takes 2 numbers, given 3"},
        {"adder 2147483648 1", 2, "seacalc-call: adder takes two 32-bit integers"},
        {"adder 1.5 1", 2, "seacalc-call: adder takes two 32-bit integers"},
        {"adderr 0.1 x", 2, "seacalc-call: \"x\" is not a number"},
        {"--frobnicate adder 1 2", 2, "seacalc-call: unknown option --frobnicate"},
        {"--lib", 2, "seacalc-call: --lib needs a value"},
        {"--lib /nonexistent/libseacalc.so adder 1 2", 1, "seacalc-call: cannot load /nonexistent/libseacalc.so: "},
    };
    for (const Case& c : cases) {
        const e2e::Run run = e2e::call(dir, c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_EQ(run.err.substr(0, std::string(c.firstLine).size()), c.firstLine) << c.args;
        EXPECT_EQ(run.out, "") << c.args;
    }
    // -C into a directory that does not exist.
    const std::string missing = (dir / "missing").string();
    const int raw = std::system((std::string(SEACALC_CALL) + " -C " + missing + " adder 1 2 >/dev/null 2>&1").c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 1);
}

TEST(SeacalcCall, LibraryChosenByPath) {
    e2e::ScratchDir dir;
    const e2e::Run ok = e2e::call(dir, std::string("--lib ") + SEACALC_LIBRARY + " adder -5 -3");
    EXPECT_EQ(ok.out, "-8\n");
}

}  // namespace
