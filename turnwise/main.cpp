// turnwise: reads "INM" in the working directory, shows the completion
// dialogue, then writes the manoeuvring report "OUT".
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/console.h"
#include "common/textout.h"
#include "turnwise/run.h"

namespace {

// A read-only file of the report's name cannot be written: it is left as it
// is and reported, rather than replaced by the rename of a new file.
bool isReadOnlyFile(const char* name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(name, ec);
    return !ec && fs::is_regular_file(st) && (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace

int main() {
    std::string inm, error;
    if (!common::readWholeFile("INM", inm, error)) {
        std::fprintf(stderr, "turnwise: input error: %s\n", error.c_str());
        return 1;
    }
    const turnwise::TurnwiseResult result = turnwise::runTurnwise(inm);
    if (!result.ok) {
        std::fprintf(stderr, "turnwise: input error: %s\n", result.error.c_str());
        return 1;
    }
    common::play(result.console);
    if (isReadOnlyFile("OUT")) {
        std::fprintf(stderr, "turnwise: output error: OUT: the file is read-only\n");
        return 2;
    }
    if (!common::replaceFile("OUT", result.outBytes, error)) {
        std::fprintf(stderr, "turnwise: output error: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
