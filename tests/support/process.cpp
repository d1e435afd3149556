/*
 * Starts programs with posix_spawnp and collects what they print and how they end. A single run
 * takes its input from a temporary file and gathers the output from files after the exit or from
 * pipes while it runs; a Child keeps a pipe each way open for a dialogue. Both start through spawn
 * and are reaped by statusOf. Pipe ends are close-on-exec, since a stray copy in a program would
 * hold back an end of file.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <system_error>

extern char** environ;

namespace testsupport {

namespace {

[[noreturn]] void fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// The pointers lead into the strings of the parameter, so it must outlive the result and stay
// unchanged; the closing null ends the list.
std::vector<char*> argvOf(const std::vector<std::string>& argv) {
    std::vector<char*> v;
    for (const std::string& a : argv) v.push_back(const_cast<char*>(a.c_str()));
    v.push_back(nullptr);
    return v;
}

// Starts argv[0] (a path, or a name looked up in PATH) in dir with the given descriptors as 0, 1 and 2.
pid_t spawn(const std::vector<std::string>& argv, const fs::path& dir, int in, int out, int err) {
    if (argv.empty()) fail(EINVAL, "runProgram: no program");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_adddup2(&actions, in, 0);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    // The signals of a failed write end the program unless it sees to them
    // itself, whatever the test's runner ignores.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    std::vector<char*> args = argvOf(argv);
    const int error = posix_spawnp(&pid, argv[0].c_str(), &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) fail(error, "cannot run " + argv[0] + " in " + dir.string());
    return pid;
}

// Reaps the program, retrying when a signal interrupts the wait: exit 3 gives 3, death by SIGKILL
// gives -1.
int statusOf(pid_t pid) {
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string contentOf(std::FILE* f) {
    // The program wrote through the same open file, so the offset stands after its output.
    std::rewind(f);
    std::string bytes;
    char buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    return bytes;
}

// An unnamed temporary file, closed at the end of the scope.
struct TempFile {
    std::FILE* f = std::tmpfile();
    TempFile() {
        if (!f) fail(errno, "tmpfile");
    }
    ~TempFile() { std::fclose(f); }
    int fd() const { return fileno(f); }
};

// An end of -1 is closed: closing it again does nothing, and poll skips it.
struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) fail(errno, "pipe");
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    void closeRead() {
        if (read >= 0) close(read);
        read = -1;
    }
    void closeWrite() {
        if (write >= 0) close(write);
        write = -1;
    }
};

// Reads both pipes to their ends.
void drain(Pipe& out, Pipe& err, Run& r) {
    char buffer[8192];
    // Both pipes are watched together; reading one to its end first could leave the program
    // blocked on the other, full one.
    while (out.read >= 0 || err.read >= 0) {
        pollfd p[2] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
        if (poll(p, 2, -1) < 0) {
            if (errno == EINTR) continue;
            fail(errno, "poll");
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up may come without POLLIN, so any event leads to a read, whose 0 then closes
            // the end.
            if (p[i].fd < 0 || p[i].revents == 0) continue;
            Pipe& pipe = i == 0 ? out : err;
            const ssize_t n = ::read(pipe.read, buffer, sizeof buffer);
            if (n > 0)
                (i == 0 ? r.out : r.err).append(buffer, static_cast<size_t>(n));
            else if (n == 0 || errno != EINTR)
                pipe.closeRead();
        }
    }
}

}  // namespace

Run runProgram(const std::vector<std::string>& argv, const fs::path& dir, const std::string& input, Console console) {
    TempFile in;
    if (std::fwrite(input.data(), 1, input.size(), in.f) != input.size() || std::fflush(in.f) != 0)
        fail(errno, "writing the standard input");
    // The program shares this file offset; unless it is set back, the program would start at the
    // end and read nothing.
    std::rewind(in.f);
    Run r;
    if (console == Console::Files) {
        TempFile out, err;
        r.status = statusOf(spawn(argv, dir, in.fd(), out.fd(), err.fd()));
        r.out = contentOf(out.f);
        r.err = contentOf(err.f);
        return r;
    }
    Pipe out, err;
    if (console == Console::Closed) out.closeRead();
    const pid_t pid = spawn(argv, dir, in.fd(), out.write, err.write);
    // While the test holds a write end, drain would never see the end of that pipe.
    out.closeWrite();
    err.closeWrite();
    drain(out, err, r);
    // Waiting before draining could hang on a program blocked by a full pipe.
    r.status = statusOf(pid);
    return r;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream s(text);
    std::vector<std::string> v;
    for (std::string w; s >> w;) v.push_back(w);
    return v;
}

Child::Child(const std::vector<std::string>& argv, const fs::path& dir) {
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) fail(errno, "pipe");
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        const int error = errno;
        close(toChild[0]);
        close(toChild[1]);
        fail(error, "pipe");
    }
    try {
        pid_ = spawn(argv, dir, toChild[0], fromChild[1], 2);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so all four ends are closed
        // here.
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
        throw;
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
}

Child::~Child() {
    closeInput();
    if (out_ >= 0) close(out_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        statusOf(pid_);
    }
}

// Searches everything read since the start, so a marker already seen returns at once. Each piece
// of output restarts the timeout; running out of time, end of file or an error returns the text
// without the marker.
std::string Child::readUntil(const std::string& marker, int timeoutMs) {
    char buffer[256];
    while (shown_.find(marker) == std::string::npos) {
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) break;
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) break;
        shown_.append(buffer, static_cast<size_t>(n));
    }
    return shown_;
}

void Child::write(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(errno, "writing to the program");
        done += static_cast<size_t>(n);
    }
}

void Child::closeInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

int Child::wait() {
    // A program that reads to the end of its input ends only once this pipe is closed.
    closeInput();
    const int status = statusOf(pid_);
    // Keeps the destructor from signalling a number the system may have given to another process.
    pid_ = -1;
    return status;
}

}  // namespace testsupport
