/*
 * Gives the reading and replacing of files one set of system calls, written once for POSIX and
 * once for Windows; kindOf alone is shared by both. An open file travels as the descriptor or
 * handle in File::h, where -1 means that none is open. A failed call leaves its cause in errno or
 * GetLastError, so reason() has to be asked before another call overwrites it. A journal record is
 * held from createHeld or takeHeld until removeHeld or close, which is how a recovering process
 * tells a living writer from a dead one.
 */
#ifdef _WIN32
#define _CRT_RAND_S  // rand_s, from the system's random source
#endif
#include "common/sysfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#ifndef NOGDI
#define NOGDI  // its TextOut macro would rename common::TextOut
#endif
#include <stdlib.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>
#endif

namespace common::sys {


// Follows a symbolic link, so a link to a plain file is Regular, unlike in identify. When stat
// fails, readOnly and links stay untouched, so the caller gives them their first values.
Kind kindOf(const std::string& name, std::string& why, bool* readOnly, std::uint32_t* links) {
    struct stat st;
    if (::stat(name.c_str(), &st) != 0) {
        if (errno == ENOENT) return Kind::Absent;
        why = std::strerror(errno);
        return Kind::Unknown;
    }
    // The owner's write bit decides, whoever runs the program: mode 0464 counts as read-only
    // though the group may write.
    if (readOnly) *readOnly = (st.st_mode & S_IWUSR) == 0;
    if (links) *links = static_cast<std::uint32_t>(st.st_nlink);
    if ((st.st_mode & S_IFMT) == S_IFREG) return Kind::Regular;
    if ((st.st_mode & S_IFMT) == S_IFDIR) return Kind::Directory;
    return Kind::Other;
}

#ifndef _WIN32

namespace {
thread_local int guards = 0;  // FileSizeSignalHeld objects alive in this thread
}

// Looks in the current directory and returns the finished list before the caller removes files
// from it. A directory that cannot be opened gives an empty list, not an error.
std::vector<std::string> namesStartingWith(const std::string& prefix) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(".");
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir))
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

std::string reason() { return std::strerror(errno); }

bool lastFailureWasAbsence() { return errno == ENOENT; }

// Looks at the name itself, so a symbolic link whose target is gone still exists. An lstat that
// fails for another reason than absence gives false too.
bool exists(const std::string& name) {
    struct stat st;
    return ::lstat(name.c_str(), &st) == 0;
}

// Device and inode together tell whether two names are one file. A symbolic link gives false, and
// id is then left as it was.
bool identify(const std::string& name, FileId& id) {
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.index = static_cast<std::uint64_t>(st.st_ino);
    id.links = static_cast<std::uint32_t>(st.st_nlink);
    return true;
}

// O_NONBLOCK keeps the open from waiting for a writer if the name has become a FIFO since kindOf
// looked at it; regular() then refuses it.
bool openForReading(const std::string& name, File& f) {
    f.h = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    return f.open();
}

// Asks about the open descriptor, not the name, which may mean another file by now.
bool regular(File f, std::uint64_t& size) {
    struct stat st;
    if (::fstat(static_cast<int>(f.h), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

long readSome(File f, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(f.h), buffer, size);
        if (n >= 0 || errno != EINTR) return static_cast<long>(n);
    }
}

bool createNew(const std::string& name, File& f) {
    f.h = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    return f.open();
}

bool writeAll(File f, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(static_cast<int>(f.h), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of nothing sets no errno, and reason() would report an older failure.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The result matters after writing, as some file systems report a failed write only here. h is
// cleared even on failure, since a second close could hit a descriptor opened meanwhile.
bool close(File& f) {
    const int fd = static_cast<int>(f.h);
    f.h = -1;
    return ::close(fd) == 0;
}

// When both names are already links to one file, rename succeeds and does nothing, and from stays.
bool renameOver(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

// With flags 0 Linux links a symbolic link itself, not its target; identify then refuses the new
// name and keepOldFile makes a copy instead.
bool hardLink(const std::string& existing, const std::string& name) {
    return ::linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, name.c_str(), 0) == 0;
}

bool remove(const std::string& name) { return ::unlink(name.c_str()) == 0 || errno == ENOENT; }

bool removeExisting(const std::string& name) { return ::unlink(name.c_str()) == 0; }

// The hold is a lock on the open record, which the system drops when the
// process ends however it ends. A record removed between its opening and its
// locking has no links left and is not taken.
bool linked(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 0;
}

bool createHeld(const std::string& name, File& f) {
    // Until it is locked another process may take it, find it empty and
    // remove it as a dead writer's: it is then made again, a few times at
    // most.
    for (int attempt = 0; attempt < 8; ++attempt) {
        f.h = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (!f.open()) return false;
        const int fd = static_cast<int>(f.h);
        if (::flock(fd, LOCK_EX) != 0) {
            // unlink and close may change errno, which the caller's reason() is to read.
            const int error = errno;
            ::unlink(name.c_str());
            close(f);
            errno = error;
            return false;
        }
        if (linked(fd)) return true;
        close(f);
    }
    // No system call failed here, so the cause is set by hand for reason().
    errno = EAGAIN;
    return false;
}

// The links are counted before the lock is tried, so a record with a second name is left alone
// whether or not its writer lives. Held and Gone both make recoverRecord pass the record by.
Take takeHeld(const std::string& name, File& f, std::uint32_t& links) {
    // O_APPEND puts a later "undo" line after what the dead writer wrote.
    f.h = ::open(name.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (!f.open()) return Take::Gone;
    struct stat st;
    if (::fstat(static_cast<int>(f.h), &st) == 0 && st.st_nlink > 1) {
        links = static_cast<std::uint32_t>(st.st_nlink);
        close(f);
        return Take::Linked;
    }
    // A living writer keeps its lock until its set is ended, and LOCK_NB spares recovery the wait
    // for it.
    if (::flock(static_cast<int>(f.h), LOCK_EX | LOCK_NB) == 0 && linked(static_cast<int>(f.h))) return Take::Taken;
    const bool held = errno == EWOULDBLOCK;
    close(f);
    return held ? Take::Held : Take::Gone;
}

// The name goes while the lock is still held. Were the record closed first, another process could
// take it and work on a set already ended.
void removeHeld(const std::string& name, File& f) {
    ::unlink(name.c_str());
    close(f);
}

bool randomBytes(unsigned char* bytes, std::size_t n) {
    while (n > 0) {
        const ssize_t got = ::getrandom(bytes, n, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

// By default SIGXFSZ ends the process at a write beyond the file size limit; blocked, it leaves
// the write to fail, and the set can be given up in order. An object made while another lives in
// the thread just counts, so the outermost has to be destroyed last, in the same thread.
FileSizeSignalHeld::FileSizeSignalHeld() {
    if (guards++ > 0) return;
    sigset_t signal, previous;
    sigemptyset(&signal);
    sigaddset(&signal, SIGXFSZ);
    // True only when this object did the blocking: a signal blocked before stays blocked
    // afterwards.
    held_ = pthread_sigmask(SIG_BLOCK, &signal, &previous) == 0 && !sigismember(&previous, SIGXFSZ);
}

FileSizeSignalHeld::~FileSizeSignalHeld() {
    --guards;
    if (!held_) return;
    const int error = errno;
    sigset_t signal;
    sigemptyset(&signal);
    sigaddset(&signal, SIGXFSZ);
    // Let through before, the signal is pending only when a write of this
    // thread beyond the limit raised it meanwhile, to whatever file (a result
    // file, the console, any other); the write itself failed with EFBIG.
    const timespec now = {0, 0};
    // The zero timeout takes a pending signal without waiting; left pending, it would be delivered
    // by the unblocking below.
    while (::sigtimedwait(&signal, nullptr, &now) < 0 && errno == EINTR) {
    }
    pthread_sigmask(SIG_UNBLOCK, &signal, nullptr);
    errno = error;
}

#else

std::vector<std::string> namesStartingWith(const std::string& prefix) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(std::move(name));
    }
    return names;
}

// Windows has no SIGXFSZ, so there is nothing to block.
FileSizeSignalHeld::FileSizeSignalHeld() {}
FileSizeSignalHeld::~FileSizeSignalHeld() {}

namespace {

HANDLE handle(File f) { return reinterpret_cast<HANDLE>(f.h); }

bool opened(HANDLE h, File& f) {
    f.h = h == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(h);
    return f.open();
}

}  // namespace

// "Access is denied.\r\n" becomes "Access is denied", fit to stand inside a longer message; a code
// without a text gives its number.
std::string reason() {
    const DWORD code = GetLastError();
    char text[512];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                             MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
    // The system's sentence without its full stop and line end.
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' ' || text[n - 1] == '.')) --n;
    return n > 0 ? std::string(text, n) : "system error " + std::to_string(code);
}

bool lastFailureWasAbsence() {
    const DWORD code = GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || errno == ENOENT;
}

bool exists(const std::string& name) { return GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool identify(const std::string& name, FileId& id) {
    // Access 0 asks for attributes, not contents. The two flags open a directory, or a link itself
    // rather than its target, so that both can be refused below.
    const HANDLE h = CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool plain = GetFileInformationByHandle(h, &info) &&
                       (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    CloseHandle(h);
    if (!plain) return false;
    id.device = info.dwVolumeSerialNumber;
    // Widened before the shift, which a 32-bit value would not survive: high 1 and low 2 give
    // 4294967298.
    id.index = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    id.links = info.nNumberOfLinks;
    return true;
}

// Sharing all three lets other processes go on writing, renaming or deleting the file while it is
// read.
bool openForReading(const std::string& name, File& f) {
    return opened(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
                  f);
}

bool regular(File f, std::uint64_t& size) {
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(handle(f)) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle(f), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return true;
}

long readSome(File f, char* buffer, std::size_t size) {
    DWORD n = 0;
    if (!ReadFile(handle(f), buffer, static_cast<DWORD>(size), &n, nullptr)) return -1;
    return static_cast<long>(n);
}

bool createNew(const std::string& name, File& f) {
    return opened(CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr),
                  f);
}

bool writeAll(File f, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD n = 0;
        if (!WriteFile(handle(f), bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr)) return false;
        if (n == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        bytes.remove_prefix(n);
    }
    return true;
}

bool close(File& f) {
    const HANDLE h = handle(f);
    f.h = -1;
    return CloseHandle(h) != 0;
}

bool renameOver(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

// CreateHardLinkA takes the new name first, the reverse of this function's order.
bool hardLink(const std::string& existing, const std::string& name) {
    return CreateHardLinkA(name.c_str(), existing.c_str(), nullptr) != 0;
}

bool remove(const std::string& name) {
    return DeleteFileA(name.c_str()) != 0 || GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool removeExisting(const std::string& name) { return DeleteFileA(name.c_str()) != 0; }

// The hold is the writer's open handle, which shares neither reading nor
// writing: no other process can open the record until the writer closes it
// or dies. Creating it opens it, so there is no moment without the hold.
bool createHeld(const std::string& name, File& f) {
    // Deletion is shared because removeHeld deletes the record by name while this handle is still
    // open.
    return opened(CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr),
                  f);
}

// The handle does not append by itself: "undo" lands at the end because readRecord has read up to
// there before. Sharing neither reading nor writing, it also keeps a second recovery out.
Take takeHeld(const std::string& name, File& f, std::uint32_t& links) {
    if (opened(CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr),
               f)) {
        BY_HANDLE_FILE_INFORMATION info;
        if (GetFileInformationByHandle(handle(f), &info) && info.nNumberOfLinks > 1) {
            links = info.nNumberOfLinks;
            close(f);
            return Take::Linked;
        }
        return Take::Taken;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION ? Take::Held : Take::Gone;
}

// Deleted while held, the record goes when the handle is closed.
void removeHeld(const std::string& name, File& f) {
    DeleteFileA(name.c_str());
    close(f);
}

bool randomBytes(unsigned char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        unsigned int r;
        if (rand_s(&r) != 0) return false;
        // Keeps the low eight bits of the 32 drawn: 0x12345678 gives 0x78.
        bytes[i] = static_cast<unsigned char>(r);
    }
    return true;
}

#endif

}  // namespace common::sys
