// The frame of the console programs turnwise and dragwise: the host's run
// without arguments (the interrupted replacement completed, the input file
// read, the dialogue played, the report written), --check for a user at a
// terminal, the other arguments, and the exit statuses. Each program gives
// its names, its usage and the two computations, free of input and output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"

namespace common {

// What --check found, for the terminal.
struct ProgramCheck {
    bool inputError = false;  // the input file could not be read: status 2
    std::string error;        // then the message, naming the line
    std::string table;        // else the check, on standard output
    int status = 0;           // 0 inside, 1 outside, 3 a value not physical
};

// The check of a program in the frame's terms; Check is a program's
// InputCheck (outcome InputError, Inside, Outside or NotPhysical).
template <class Check>
ProgramCheck programCheck(const Check& check) {
    const int status = check.outcome == Check::Inside ? 0 : check.outcome == Check::Outside ? 1 : 3;
    return {check.outcome == Check::InputError, check.error, check.table, status};
}

// What a run computed, for the frame to show and write.
struct ProgramRun {
    bool inputError = false;  // the input file could not be read: status 1
    std::string error;        // then the message, naming the line
    std::vector<std::string> warnings;  // values no ship has, before the dialogue
    ConsoleScript console;
    bool stopped = false;     // the run stopped: the dialogue, no report, status 4
    std::string report;       // the bytes of the report
    bool failed = false;      // the report holds values that are not numbers: status 3
};

struct Program {
    const char* name;        // "turnwise"
    const char* input;       // the input file, "INM"
    std::string_view report; // the report, the one file of the program's set
    const char* usage;       // --help
    ProgramCheck (*check)(const std::string& inputBytes);
    ProgramRun (*run)(const std::string& inputBytes);
};

// The program's main: the host's run without arguments, --check, or the
// answer to other arguments (cli.h). Returns the exit status.
int programMain(const Program& program, int argc, char** argv);

}  // namespace common
