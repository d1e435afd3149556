// The command line of the console programs. The host starts them without
// arguments and that run is untouched; a user at a terminal may ask for the
// usage or the version, and nothing else is accepted.
#pragma once

namespace common {

// The project's version, as in "turnwise 1.0.0".
const char* projectVersion();

// Answers a command line that has arguments, without reading, writing or
// deleting any file: "--help" or "-h" prints usage on standard output and
// gives 0; "--version" prints "<program> <version>" and gives 0; anything else
// (also more than one argument) prints the argument and usage on standard
// error and gives 2. Returns the exit status.
int answerArguments(const char* program, const char* usage, int argc, char** argv);

}  // namespace common
