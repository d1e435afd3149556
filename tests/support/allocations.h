// Heap allocations counted: a program linked with testsupport_allocations
// has its counting operator new in place of the standard one, for itself and
// the shared libraries it loads (their calls of operator new bind to it).
// Not for the sanitizer build's checks of new and delete.
#pragma once

namespace testsupport {

// The operator new calls of the process so far (all threads).
long allocations();

// The allocations made by f.
template <typename F>
long allocationsOf(F f) {
    const long before = allocations();
    f();
    return allocations() - before;
}

}  // namespace testsupport
