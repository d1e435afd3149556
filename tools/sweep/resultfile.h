// A result file at a path its user names (navcalc-sweep -o, navcalc.save),
// replaced as the exchange files are: written under a fresh temporary name
// beside it and renamed over it once whole, so that a reader finds the old
// file or the new one, never part of one, and a run that fails or is
// stopped leaves the old file as it was.
#pragma once

#include <string>
#include <string_view>

#include "common/sysfile.h"

namespace sweep {

class ResultFile {
   public:
    ResultFile() = default;
    ~ResultFile() { abandon(); }
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    // Opens path for writing, or false with error (the path, what failed
    // and the system's reason), nothing written:
    // - a plain file (or none) is written as ".navcalc-ID.tmp" in its
    //   folder, ID 16 random hexadecimal digits, and renamed over it by
    //   commit; the file replaced keeps its permissions. A read-only file is
    //   refused ("out.csv: the file is read-only"), as an exchange file is,
    //   and so is a directory ("out.csv: cannot write the file: Is a
    //   directory");
    // - a symbolic link is followed: the file it names is replaced, the link
    //   stays; a link to nothing is refused;
    // - a device or FIFO (a terminal, a pipe, /dev/null) cannot be replaced:
    //   it is written as it is.
    bool open(const std::string& path, std::string& error);
    bool write(std::string_view bytes, std::string& error);
    // Puts the file in place; false with error, the temporary removed.
    bool commit(std::string& error);
    // Removes the temporary of a file not committed.
    void abandon();
    // The temporary's name while there is one, else nullptr: what a signal
    // handler removes.
    const char* temporary() const { return temporary_.empty() ? nullptr : temporary_.c_str(); }

   private:
    std::string path_, target_, temporary_;
    common::sys::File file_;
};

// A whole result file at once (navcalc.save).
bool replaceResultFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace sweep
