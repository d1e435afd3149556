// The names of the library's exports (export_list.h) as a table, for the
// programs and tests that bind them.
#pragma once

#include <cstring>

struct SeacalcExportName {
    const char* plain;      // "hcresist"
    const char* decorated;  // "_hcresist@8"
    unsigned argumentBytes;
};

inline constexpr SeacalcExportName seacalcExportNames[] = {
#define SEACALC_EXPORT_ENTRY(name, bytes) {#name, "_" #name "@" #bytes, bytes},
#include "seacalc/frame/export_list.h"
#undef SEACALC_EXPORT_ENTRY
};

// The entry of the export with that plain name, or null.
inline const SeacalcExportName* seacalcExportNamed(const char* plain) {
    for (const SeacalcExportName& e : seacalcExportNames)
        if (std::strcmp(e.plain, plain) == 0) return &e;
    return nullptr;
}
