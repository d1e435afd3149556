// Where a formula's result is stored: every named quantity is a 32-bit
// float, the formula evaluated in double and rounded once, here.
#pragma once

namespace common {

// The rounding must survive the optimiser. GCC's vectoriser has been seen to
// fuse two neighbouring roundings into one double vector operation and leave
// the narrowing out (c and d of the Nomoto step at -O2 and -O3), so the float
// is passed through an empty asm statement: the compiler has to produce the
// 32-bit value in a register (SSE) or in memory before it may use it, and
// cannot see through the statement to fold the narrowing away.
inline float single(double x) {
    float f = static_cast<float>(x);
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__)) && defined(__SSE__)
    __asm__("" : "+x"(f));
#elif defined(__GNUC__)
    __asm__("" : "+m"(f));
#else
    volatile float stored = f;
    f = stored;
#endif
    return f;
}

}  // namespace common
