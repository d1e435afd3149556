// NAVCALC_API marks the functions of the navcalc library; everything else in
// it stays private to the library.
#pragma once

#if defined(_WIN32)
#define NAVCALC_API
#else
#define NAVCALC_API __attribute__((visibility("default")))
#endif
