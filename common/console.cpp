/*
 * Plays a recorded dialogue on the console, or gives the same text as a string. play() and shown()
 * both strip lines through shownLine(), which keeps the two in step. Output may stay buffered
 * until a pause or the end of play() flushes it, so statusAfterConsole() belongs after the last
 * output.
 */
#include "common/console.h"

#include <csignal>
#include <cstdio>

namespace common {
namespace {

std::string shownLine(std::string_view carriageControlled) {
    // substr(1) would throw on an empty view, so an empty line passes through as a bare line end.
    std::string_view rest = carriageControlled.empty() ? carriageControlled : carriageControlled.substr(1);
    return std::string(rest) + "\n";
}

}  // namespace

std::string ConsoleScript::shown() const {
    std::string s;
    for (const Step& step : steps) s += step.isPause ? step.text + "\n" : shownLine(step.text);
    return s;
}

bool ConsoleScript::replaceLine(std::string_view marker, const std::vector<std::string>& lines) {
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].isPause || steps[i].text.find(marker) == std::string::npos) continue;
        steps.erase(steps.begin() + i);
        // Inserting at i + k keeps the given order; an empty list just removes the marked line.
        for (size_t k = 0; k < lines.size(); ++k) steps.insert(steps.begin() + i + k, {false, lines[k]});
        return true;
    }
    return false;
}

void consoleLine(std::string_view carriageControlled) {
    std::string s = shownLine(carriageControlled);
    std::fwrite(s.data(), 1, s.size(), stdout);
}

void pause(std::string_view prompt) {
    std::fwrite(prompt.data(), 1, prompt.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    int c;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n') {
    }
}

void play(const ConsoleScript& script) {
    for (const ConsoleScript::Step& step : script.steps) {
        if (step.isPause)
            pause(step.text);
        else
            consoleLine(step.text);
    }
    std::fflush(stdout);
}

void keepRunningWhenWritesFail() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

int statusAfterConsole(const char* program, int status) {
    // The error flag also catches a write that failed earlier, when this flush has nothing left to
    // write and succeeds.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    std::fprintf(stderr, "%s: the console was lost: standard output could not be written\n", program);
    return status == 0 ? consoleLostStatus : status;
}

}  // namespace common
