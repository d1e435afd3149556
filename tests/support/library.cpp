/*
 * Keeps a shared library open as long as its Library object lives, so functions bound from it must
 * not be called afterwards. Output is captured by pointing descriptor 1 at a temporary file during
 * the call.
 */
#include "tests/support/library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace testsupport {

Library::Library(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) error_ = dlerror();
}

Library::~Library() {
    if (handle_) dlclose(handle_);
}

void* Library::symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

std::string capturedStdout(const std::function<void()>& call) {
    // Text buffered earlier must go to the real output, not into the capture.
    std::fflush(stdout);
    const int saved = dup(1);
    std::FILE* capture = std::tmpfile();
    if (saved < 0 || !capture) {
        // Kept at once, since the clean-up calls below may change errno.
        const int error = errno;
        if (saved >= 0) close(saved);
        if (capture) std::fclose(capture);
        throw std::system_error(error, std::generic_category(), "capturing standard output");
    }
    dup2(fileno(capture), 1);
    call();
    // What the call left in the buffer must reach the temporary file before descriptor 1 is put
    // back.
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::rewind(capture);
    std::string shown;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, capture)) > 0) shown.append(buffer, n);
    std::fclose(capture);
    return shown;
}

}  // namespace testsupport
