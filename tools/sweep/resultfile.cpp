/*
 * Writes a file under a temporary name and renames it into place, or writes straight to a device.
 * The calls go open, write as often as needed, then commit. An empty temporary_ marks the direct
 * case, and commit and abandon go by it. Most messages name path_, as the user gave it, while the
 * rename goes to target_, where links are resolved.
 */
#include "tools/sweep/resultfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace sweep {

namespace sys = common::sys;

namespace {

std::string systemReason(int error) { return std::strerror(error); }

// The folder part of a path, with its slash ("" for a plain name).
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Each byte gives two digits, the high half first: 0x3f becomes "3f". The name stays in the
// target's folder because a rename cannot cross file systems.
bool freshName(const std::string& folder, std::string& name) {
    unsigned char bytes[8];
    if (!sys::randomBytes(bytes, sizeof bytes)) return false;
    const char* digits = "0123456789abcdef";
    name = folder + ".navcalc-";
    for (unsigned char b : bytes) {
        name += digits[b >> 4];
        name += digits[b & 15];
    }
    name += ".tmp";
    return true;
}

}  // namespace

bool ResultFile::open(const std::string& path, std::string& error) {
    // Drops a file still in progress, so that one object can be opened again.
    abandon();
    path_ = target_ = path;
    std::string why;
    bool readOnly = false;
    switch (sys::kindOf(path, why, &readOnly)) {
        case sys::Kind::Unknown: error = path + ": cannot write the file: " + why; return false;
        case sys::Kind::Directory: error = path + ": cannot write the file: " + systemReason(EISDIR); return false;
        case sys::Kind::Other:  // also through a link (/dev/stdout on a pipe names no file)
            // O_NOCTTY keeps a terminal from becoming the controlling one. temporary_ stays empty,
            // so commit has only to close.
            file_.h = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (!file_.open()) error = path + ": cannot open the file: " + sys::reason();
            return file_.open();
        case sys::Kind::Regular:
            if (readOnly) {
                error = path + ": the file is read-only";
                return false;
            }
            break;
        case sys::Kind::Absent: break;
    }
    struct stat st;
    // Renaming over the link would replace the link itself, hence the resolved path as target.
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved) {
            error = path + ": cannot follow the link: " + systemReason(errno);
            return false;
        }
        target_ = resolved;
        std::free(resolved);
    }
    const bool replacing = ::stat(target_.c_str(), &st) == 0;
    // Another name is tried only when the last one was taken (EEXIST), at most eight in all; any
    // other failure ends the loop.
    for (int attempt = 0; attempt < 8 && !file_.open(); ++attempt) {
        if (!freshName(folderOf(target_), temporary_)) {
            error = path + ": cannot choose a name for the temporary file: " + sys::reason();
            temporary_.clear();
            return false;
        }
        if (!sys::createNew(temporary_, file_) && errno != EEXIST) break;
    }
    if (!file_.open()) {
        error = temporary_ + ": cannot create the temporary file of " + path + ": " + sys::reason();
        temporary_.clear();
        return false;
    }
    // st still holds the old file's mode from the stat above; 07777 keeps its permission and
    // set-ID bits and drops the file type.
    if (replacing && ::fchmod(static_cast<int>(file_.h), st.st_mode & 07777) != 0) {
        error = path + ": cannot give the new file the permissions of the old one: " + sys::reason();
        abandon();
        return false;
    }
    return true;
}

bool ResultFile::write(std::string_view bytes, std::string& error) {
    sys::FileSizeSignalHeld held;
    if (sys::writeAll(file_, bytes)) return true;
    error = path_ + ": cannot write the file: " + sys::reason();
    return false;
}

// A close can report a write that failed late, so the rename waits for its result.
bool ResultFile::commit(std::string& error) {
    sys::FileSizeSignalHeld held;
    const bool closed = sys::close(file_);
    if (!closed) error = path_ + ": cannot write the file: " + sys::reason();
    if (temporary_.empty()) return closed;
    if (closed && !sys::renameOver(temporary_, target_)) {
        error = path_ + ": cannot replace the file: " + sys::reason();
        sys::remove(temporary_);
        temporary_.clear();
        return false;
    }
    if (!closed) sys::remove(temporary_);
    temporary_.clear();
    return closed;
}

void ResultFile::abandon() {
    if (file_.open()) sys::close(file_);
    if (!temporary_.empty()) sys::remove(temporary_);
    temporary_.clear();
}

// Stops at the first failure; the destructor of file then removes any temporary left.
bool replaceResultFile(const std::string& path, std::string_view bytes, std::string& error) {
    ResultFile file;
    return file.open(path, error) && file.write(bytes, error) && file.commit(error);
}

}  // namespace sweep
