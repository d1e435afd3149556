// Scratch directories for the tests that run programs and exports.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace testsupport {

namespace fs = std::filesystem;

// A fresh directory under the system's temporary directory ($TMPDIR),
// removed with its contents at the end of the test.
struct ScratchDir {
    fs::path path;
    explicit ScratchDir(const std::string& prefix = "navcalc-test");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    fs::path operator/(const std::string& name) const { return path / name; }
    // The number of entries in the directory.
    int entryCount() const;
    // Every entry's name and the bytes of each file, to tell that a run left
    // the directory as it was.
    std::map<std::string, std::string> contents() const;
};

// The process's working directory is dir while the object lives; an export
// of the library works in the directory it is called in.
class WorkingDirectory {
   public:
    explicit WorkingDirectory(const fs::path& dir);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

   private:
    fs::path previous_;
};

}  // namespace testsupport
