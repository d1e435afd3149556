// The library's exports. Each is a thin shell over its module's entry; the
// arithmetic exports are complete here.
#include "seacalc/seacalc.h"

#include <cstdio>
#include <exception>

#include "seacalc/exfact/hcexfact.h"
#include "seacalc/propel/hcpropel.h"
#include "seacalc/resist/hcresist.h"

namespace {

// No C++ exception (out of memory, say) may unwind into the host: it is
// reported on standard error and the call returns.
template <typename Entry>
void guarded(const char* name, Entry entry) {
    try {
        entry();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: unexpected failure\n", name);
    }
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
// The decorated names "_name@bytes" of the Windows tool chain. ELF linkers
// read "@" in a symbol name as a symbol version, so the library is linked
// with these placeholders of the same length ("_" for "@") and the build
// renames them in the dynamic symbol table afterwards (tools/elf-rename).
extern "C" {
SEACALC_EXPORT void decoratedAdder(int32_t, int32_t, int32_t*) __asm__("_adder_12") __attribute__((alias("adder")));
SEACALC_EXPORT void decoratedAdderr(double, double, double*) __asm__("_adderr_20") __attribute__((alias("adderr")));
SEACALC_EXPORT void decoratedHcresist(double) __asm__("_hcresist_8") __attribute__((alias("hcresist")));
SEACALC_EXPORT void decoratedHcexfact(double, double, double*) __asm__("_hcexfact_20")
    __attribute__((alias("hcexfact")));
SEACALC_EXPORT void decoratedHcpropel(double) __asm__("_hcpropel_8") __attribute__((alias("hcpropel")));
}
#else
#include <windows.h>

// The library asks not to be told of thread creation and exit.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
    return TRUE;
}
#endif
