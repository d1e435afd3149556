/*
 * Both options are matched only when they stand alone, so each one returns early and whatever is
 * left falls through to the error exit.
 */
#include "common/cli.h"

#include <cstdio>
#include <cstring>

namespace common {

const char* projectVersion() { return NAVCALC_VERSION; }

int answerArguments(const char* program, const char* usage, int argc, char** argv) {
    const char* argument = argc > 1 ? argv[1] : "";
    if (argc == 2 && (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argument, "--version") == 0) {
        std::printf("%s %s\n", program, projectVersion());
        return 0;
    }
    // argc counts the program name too, so "--help --version" arrives as 3 and is reported as 2
    // given.
    if (argc == 2)
        std::fprintf(stderr, "%s: unknown argument \"%s\"\n", program, argument);
    else
        std::fprintf(stderr, "%s: takes at most one argument, given %d\n", program, argc - 1);
    std::fputs(usage, stderr);
    return 2;
}

}  // namespace common
