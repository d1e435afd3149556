#include "common/program.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "common/cli.h"
#include "common/textout.h"

namespace common {

namespace {

// Error messages go to the console with the rest of the dialogue.
void consoleError(const Program& program, const char* kind, const std::string& error) {
    std::printf("%s: %s error: %s\n", program.name, kind, error.c_str());
    std::fflush(stdout);
}

// The input file against the ranges of application; no file is written.
int check(const Program& program) {
    std::string bytes, error;
    if (!readWholeFile(program.input, bytes, error)) {
        std::fprintf(stderr, "%s: input error: %s\n", program.name, error.c_str());
        return 2;
    }
    const ProgramCheck result = program.check(bytes);
    if (result.inputError) {
        std::fprintf(stderr, "%s: input error: %s\n", program.name, result.error.c_str());
        return 2;
    }
    std::fputs(result.table.c_str(), stdout);
    return result.status;
}

// A run of the host: the input file in, the report out. A set of files an
// earlier run or call left half replaced is completed first.
int run(const Program& program) {
    std::string bytes, error;
    if (!recoverReplacements(error)) consoleError(program, "output", error);
    if (!readWholeFile(program.input, bytes, error)) {
        consoleError(program, "input", error);
        return 1;
    }
    const ProgramRun result = program.run(bytes);
    if (result.inputError) {
        consoleError(program, "input", result.error);
        return 1;
    }
    for (const std::string& warning : result.warnings)
        std::fprintf(stderr, "%s: warning: not physical: %s\n", program.name, warning.c_str());
    std::fflush(stderr);
    play(result.console);
    if (result.stopped) return 4;
    if (!replaceFile(std::string(program.report), result.report, error)) {
        consoleError(program, "output", error);
        return 2;
    }
    return result.failed ? 3 : 0;
}

}  // namespace

int programMain(const Program& program, int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--check") == 0) return check(program);
    if (argc > 1) return answerArguments(program.name, program.usage, argc, argv);
    keepRunningWhenWritesFail();
    // Every input is a few hundred bytes: memory that runs out is an input error.
    int status = 1;
    try {
        status = run(program);
    } catch (const std::bad_alloc&) {
        consoleError(program, "input", std::string(program.input) + ": not enough memory for the run");
    }
    return statusAfterConsole(program.name, status);
}

}  // namespace common
