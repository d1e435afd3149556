// The library's exports. Each is a thin shell over its module's entry; the
// arithmetic exports are complete here.
#include "seacalc/seacalc.h"

#include <cstdio>
#include <exception>
#include <string>

#include "common/sysfile.h"
#include "common/textout.h"
#include "seacalc/exfact/hcexfact.h"
#include "seacalc/propel/hcpropel.h"
#include "seacalc/resist/hcresist.h"

namespace {

// No C++ exception (out of memory, say) may unwind into the host: it is
// reported on standard error and the call returns. A set of result files an
// earlier call left half replaced is completed first. A write beyond the
// host's file-size limit, to a result file or the console, fails instead of
// ending the host; so the call's console lines are written before it
// returns, not left in the host's buffer.
template <typename Entry>
void guarded(const char* name, Entry entry) {
    common::sys::FileSizeSignalHeld held;
    try {
        std::string report;
        if (!common::recoverReplacements(report)) std::fprintf(stderr, "%s: %s\n", name, report.c_str());
        entry();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: unexpected failure\n", name);
    }
    std::fflush(stdout);
}

}  // namespace

extern "C" {

// A null result address stores nothing.
void SEACALC_CONVENTION adder(int32_t a, int32_t b, int32_t* c) {
    // Unsigned arithmetic wraps; the conversion back is two's complement.
    if (c) *c = static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void SEACALC_CONVENTION adderr(double a, double b, double* c) {
    if (c) *c = a + b;
}

void SEACALC_CONVENTION hcresist(double speed) {
    guarded("hcresist", [=] { seacalc::hcresistEntry(speed); });
}

// With a null result address the call reads and deletes "TMPke.txt" as usual
// and the factor is dropped.
void SEACALC_CONVENTION hcexfact(double speed, double resistance, double* result) {
    guarded("hcexfact", [=] {
        double dropped = 0;
        seacalc::hcexfactEntry(speed, resistance, result ? result : &dropped);
    });
}

void SEACALC_CONVENTION hcpropel(double mode) {
    guarded("hcpropel", [=] { seacalc::hcpropelEntry(mode); });
}

}  // extern "C"

#if !defined(_WIN32)
namespace {

// The bytes of arguments a 32-bit Windows caller pushes: four for a pointer,
// each argument in whole four-byte slots.
template <typename T>
constexpr unsigned slotBytes = (sizeof(T) + 3) / 4 * 4;
template <typename T>
constexpr unsigned slotBytes<T*> = 4;

template <typename F>
struct ArgumentBytes;
template <typename... A>
struct ArgumentBytes<void(A...)> {
    static constexpr unsigned value = (0u + ... + slotBytes<A>);
};

}  // namespace

// Each export of the list is declared in seacalc.h with the arguments its
// decorated name counts.
#define SEACALC_EXPORT_ENTRY(name, bytes)                        \
    static_assert(ArgumentBytes<decltype(name)>::value == bytes, \
                  #name ": the arguments of seacalc.h do not make " #bytes " bytes");
#include "seacalc/frame/export_list.h"
#undef SEACALC_EXPORT_ENTRY

// The decorated names "_name@bytes" of the Windows tool chain. ELF linkers
// read "@" in a symbol name as a symbol version, so the library is linked
// with these placeholders of the same length ("_" for "@") and the build
// renames them in the dynamic symbol table afterwards (tools/elf-rename).
extern "C" {
#define SEACALC_EXPORT_ENTRY(name, bytes) \
    SEACALC_EXPORT decltype(name) decorated_##name __asm__("_" #name "_" #bytes) __attribute__((alias(#name)));
#include "seacalc/frame/export_list.h"
#undef SEACALC_EXPORT_ENTRY
}
#else
#include <windows.h>

// The library asks not to be told of thread creation and exit.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
    return TRUE;
}
#endif
