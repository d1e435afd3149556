// Runs of the built programs as the host runs them: an argument vector (no
// shell), a working directory, standard input from a text.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

struct Run {
    int status = -1;  // exit status, or -1 when the program did not end normally
    std::string out;  // standard output
    std::string err;  // standard error
};

// Where a run's standard output and error go: to files read at its end; to
// pipes, which no file-size limit of the run bounds; or standard output to a
// pipe whose reading end is already closed (a console that went away; its
// error still reaches Run::err).
enum class Console { Files, Pipes, Closed };

// Runs argv[0] (a path, or a name looked up in PATH) with the arguments argv[1...] in dir; input is its
// whole standard input (an empty input is an end of file at once). Throws
// std::system_error when the program cannot be started.
Run runProgram(const std::vector<std::string>& argv, const fs::path& dir, const std::string& input = "",
               Console console = Console::Files);

// The blank-separated words of a text, for argument tables ("hcresist 22").
std::vector<std::string> words(const std::string& text);

// A program running beside the test, its standard input and output pipes to
// the test; standard error is the test's. The destructor kills a program
// that is still running.
class Child {
   public:
    Child(const std::vector<std::string>& argv, const fs::path& dir);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Reads standard output until it holds marker or timeoutMs passes
    // without output; returns everything read so far.
    std::string readUntil(const std::string& marker, int timeoutMs);
    void write(const std::string& text);
    void closeInput();
    // Waits for the end; the exit status, or -1 when it did not end normally.
    int wait();
    pid_t pid() const { return pid_; }

   private:
    pid_t pid_ = -1;
    int in_ = -1;   // the program's standard input
    int out_ = -1;  // the program's standard output
    std::string shown_;
};

}  // namespace testsupport
