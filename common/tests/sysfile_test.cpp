// The hold of the file-size signal (SIGXFSZ), in child processes under a
// real file-size limit with the signal at its default, which ends the
// process: each hold, nested or not, lets the writes made meanwhile fail
// with "File too large", whatever file they went to, and leaves the signal
// as it found it.
#include "common/sysfile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/scratch.h"

namespace {

namespace sys = common::sys;

// 20 bytes: beyond a 10-byte limit.
const std::string twenty = "twenty bytes, 20 B\r\n";

// A file of the scratch directory written through the replacement's own call.
std::string writeThroughTheReplacement(const char* name) {
    sys::File f;
    if (!sys::createNew(name, f)) return std::string("cannot create: ") + std::strerror(errno);
    const bool ok = sys::writeAll(f, twenty);
    const std::string why = ok ? "written" : std::strerror(errno);
    sys::close(f);
    return why;
}

// Any other file, written by a plain write.
std::string writeElsewhere(const char* name) {
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return std::string("cannot create: ") + std::strerror(errno);
    // The first write stops at the limit, the next one fails.
    ssize_t n = 0;
    for (size_t done = 0; done < twenty.size() && (n = ::write(fd, twenty.data() + done, twenty.size() - done)) > 0;)
        done += static_cast<size_t>(n);
    const std::string why = n > 0 ? "written" : std::strerror(errno);
    ::close(fd);
    return why;
}

// What body returns, then whether SIGXFSZ is blocked and pending, from a
// child process limited to 10-byte files; or how the child ended.
std::string inLimitedChild(const testsupport::ScratchDir& dir, std::string (*body)()) {
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid < 0) return "no child";
    if (pid == 0) {
        close(channel[0]);
        signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{10, RLIM_INFINITY};
        if (chdir(dir.path.c_str()) != 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        std::string shown = body();
        sigset_t mask, pending;
        sigprocmask(SIG_BLOCK, nullptr, &mask);
        sigpending(&pending);
        shown += ", blocked " + std::to_string(sigismember(&mask, SIGXFSZ)) + ", pending " +
                 std::to_string(sigismember(&pending, SIGXFSZ));
        if (write(channel[1], shown.data(), shown.size()) < 0) _exit(4);
        _exit(0);
    }
    close(channel[1]);
    std::string shown;
    char buffer[256];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return "lost the child";
    if (WIFSIGNALED(status)) return shown + "ended by signal " + std::to_string(WTERMSIG(status));
    return WEXITSTATUS(status) == 0 ? shown : shown + "exit " + std::to_string(WEXITSTATUS(status));
}

struct Case {
    const char* what;
    std::string (*body)();
    const char* shown;
};

const Case cases[] = {
    {"a result file",
     [] {
         const sys::FileSizeSignalHeld held;
         return writeThroughTheReplacement("resist.dat");
     },
     "File too large, blocked 0, pending 0"},
    // An inner hold finds the signal blocked and leaves it blocked.
    {"after an inner hold",
     [] {
         const sys::FileSizeSignalHeld outer;
         { const sys::FileSizeSignalHeld inner; }
         return writeThroughTheReplacement("resist.dat");
     },
     "File too large, blocked 0, pending 0"},
    // The signal raised before an inner hold is still taken by the outer one.
    {"before an inner hold",
     [] {
         const sys::FileSizeSignalHeld outer;
         const std::string why = writeThroughTheReplacement("resist.dat");
         { const sys::FileSizeSignalHeld inner; }
         return why;
     },
     "File too large, blocked 0, pending 0"},
    // One call after another: the first hold is over when the second begins.
    {"in a second hold",
     [] {
         { const sys::FileSizeSignalHeld first; }
         const sys::FileSizeSignalHeld second;
         return writeThroughTheReplacement("resist.dat");
     },
     "File too large, blocked 0, pending 0"},
    {"a file the replacement does not know",
     [] {
         const sys::FileSizeSignalHeld held;
         return writeElsewhere("notes.txt");
     },
     "File too large, blocked 0, pending 0"},
    {"the console, a file",
     [] {
         const sys::FileSizeSignalHeld held;
         const int fd = ::open("console.txt", O_WRONLY | O_CREAT | O_EXCL, 0644);
         if (fd < 0 || dup2(fd, 2) < 0) return std::string("no console file");
         std::fputs(twenty.c_str(), stderr);
         return std::string(std::ferror(stderr) ? "File too large" : "written");
     },
     "File too large, blocked 0, pending 0"},
    // A caller that blocks the signal itself keeps it, and what its writes raised.
    {"blocked by the caller",
     [] {
         sigset_t fileSize;
         sigemptyset(&fileSize);
         sigaddset(&fileSize, SIGXFSZ);
         sigprocmask(SIG_BLOCK, &fileSize, nullptr);
         const sys::FileSizeSignalHeld held;
         return writeElsewhere("notes.txt");
     },
     "File too large, blocked 1, pending 1"},
};

// With nothing raised, the hold ends at once: it takes a pending signal
// without waiting for one.
TEST(FileSizeSignalHeld, EndsAtOnceWhenNothingWasRaised) {
    const auto start = std::chrono::steady_clock::now();
    { const sys::FileSizeSignalHeld held; }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST(FileSizeSignalHeld, AWriteBeyondTheLimitFailsAndTheSignalIsLeftAsItWas) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScratchDir dir("sysfile");
        EXPECT_EQ(inLimitedChild(dir, c.body), c.shown);
    }
}

}  // namespace
