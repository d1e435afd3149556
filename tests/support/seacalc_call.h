// Calls of the library's exports through seacalc-call, the host tool, each in
// a fresh process (a fresh copy of the library's static storage). The test
// target defines SEACALC_CALL, the path of the built tool.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/process.h"

#ifndef SEACALC_CALL
#error "SEACALC_CALL: the path of the built seacalc-call"
#endif

namespace testsupport {

// Runs seacalc-call with args in dir (given as its -C directory as well).
inline Run callExport(const std::filesystem::path& dir, std::vector<std::string> args) {
    args.insert(args.begin(), {SEACALC_CALL, "-C", dir.string()});
    return runProgram(args, dir);
}

}  // namespace testsupport
