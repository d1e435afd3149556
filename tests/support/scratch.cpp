/*
 * Gives a test its own directory and a temporary change of working directory, each undone by a
 * destructor that ignores filesystem errors instead of throwing.
 */
#include "tests/support/scratch.h"

#include <stdlib.h>

#include <cerrno>
#include <iterator>
#include <system_error>

#include "tests/support/files.h"

namespace testsupport {

ScratchDir::ScratchDir(const std::string& prefix) {
    std::string templ = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so templ holds the real name only after the call.
    if (!mkdtemp(templ.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + templ);
    path = templ;
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
}

int ScratchDir::entryCount() const {
    return static_cast<int>(std::distance(fs::directory_iterator(path), fs::directory_iterator()));
}

std::map<std::string, std::string> ScratchDir::contents() const {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& e : fs::directory_iterator(path))
        entries[e.path().filename().string()] = e.is_regular_file() ? readFile(e.path()) : "(not a file)";
    return entries;
}

// The old directory is recorded before the change, because members are initialised before the body
// runs.
WorkingDirectory::WorkingDirectory(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }

WorkingDirectory::~WorkingDirectory() {
    std::error_code ec;
    fs::current_path(previous_, ec);
}

}  // namespace testsupport
