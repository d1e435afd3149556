// Console lines and pauses. A console line as the programs give it begins with
// a carriage-control blank that marks the start of a new line and is not
// shown; a pause prompt is shown in full and then one line of standard input
// is awaited (end of input counts as an empty line).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common {

// A dialogue recorded by a computation and played on the console by the
// program, so that the computation itself stays free of input and output.
struct ConsoleScript {
    struct Step {
        bool isPause;
        std::string text;  // the line as given (with its leading blank), or the prompt
    };
    std::vector<Step> steps;

    void line(std::string_view carriageControlled) { steps.push_back({false, std::string(carriageControlled)}); }
    void pause(std::string_view prompt) { steps.push_back({true, std::string(prompt)}); }

    // Exactly what play() writes to standard output.
    std::string shown() const;

    // Puts the lines in place of the first line that holds marker (the
    // completion message of a run whose results are not numbers); false
    // when no line holds it.
    bool replaceLine(std::string_view marker, const std::vector<std::string>& lines);
};

// Writes a line without its carriage-control character, then a line end.
void consoleLine(std::string_view carriageControlled);
// Writes the prompt and a line end, flushes, waits for one line of input.
void pause(std::string_view prompt);
void play(const ConsoleScript& script);

// For the programs: a write beyond the file-size limit (to "OUT", or to a
// console redirected to a file) fails with "File too large", and a write to
// a console that is a closed pipe fails too, instead of ending the process:
// the run goes on and writes its files.
void keepRunningWhenWritesFail();

// The console was lost when standard output could not be written. The
// status of a run then: a run that did all it had to do (status 0) ends
// with consoleLostStatus, any other keeps its own; standard error says why.
constexpr int consoleLostStatus = 5;
int statusAfterConsole(const char* program, int status);

}  // namespace common
