/* Faults injected into a real program run: loaded with LD_PRELOAD, it steps
 * in front of the C library's calls that the file replacement makes. Each
 * fault is switched on by an environment variable:
 *
 *   NAVCALC_FAULT_KILL_AT_RENAME=K  the process is killed (SIGKILL) at its
 *                                   K-th rename, before the rename is made
 *   NAVCALC_FAULT_KILL_AT_UNLINK=K  the process is killed (SIGKILL) at its
 *                                   K-th unlink, before the file is removed
 *   NAVCALC_FAULT_WRITE_AT=K        the K-th write to a file of the
 *                                   replacement (".navcalc-...") fails with
 *                                   "No space left on device"
 *   NAVCALC_FAULT_KILL_AT_WRITE=K   the process is killed (SIGKILL) at its
 *                                   K-th write to a file of the replacement,
 *                                   before the write is made
 *   NAVCALC_FAULT_CUT_AT_WRITE=K,N  the K-th write to a file of the
 *                                   replacement writes its first N bytes
 *                                   only, then the process is killed
 *                                   (SIGKILL): a file cut short
 *   NAVCALC_FAULT_CLOSE_AT=K        the K-th close of a file of the
 *                                   replacement fails with "Input/output
 *                                   error" (the file is closed), as a file
 *                                   system may report a failed write late
 *   NAVCALC_FAULT_RECORD_REMOVED=1  the first commit record is removed just
 *                                   before its writer locks it, as another
 *                                   process that found it empty and unlocked
 *                                   would remove it
 *   NAVCALC_FAULT_KEEP_OLD=1        kept files (".navcalc-...old") cannot be
 *                                   removed ("Device or resource busy"), as
 *                                   on Windows a file held open without
 *                                   sharing its deletion
 *   NAVCALC_FAULT_NO_LINKS=1        hard links fail as on a file system
 *                                   without them ("Operation not permitted")
 *   NAVCALC_FAULT_STOP_AT_LINKS=1   the process stops (SIGSTOP) after each
 *                                   hard link it makes, until it is continued
 *                                   (SIGCONT): another process can act
 *                                   between a link and what follows it
 *   NAVCALC_FAULT_FIXED_RANDOM=1    random bytes are all 0xAB, so the names
 *                                   of the temporary files can be foreseen
 *   NAVCALC_FAULT_READ_AT=K         the K-th read from a file whose name
 *                                   ends in ".csv" (a table of designs)
 *                                   fails with "Input/output error"
 *
 * Under AddressSanitizer run with ASAN_OPTIONS=verify_asan_link_order=0: the
 * sanitizer's own versions of these calls come after this library's. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/types.h>
#include <unistd.h>

static long setting(const char* name) {
    const char* text = getenv(name);
    return text ? atol(text) : 0;
}

static void* next(const char* name) { return dlsym(RTLD_NEXT, name); }

int rename(const char* from, const char* to) {
    static long renames;
    const long killAt = setting("NAVCALC_FAULT_KILL_AT_RENAME");
    if (killAt > 0 && ++renames == killAt) raise(SIGKILL);
    int (*real)(const char*, const char*) = (int (*)(const char*, const char*))next("rename");
    return real(from, to);
}

/* Whether fd is open on a file whose name starts with ".navcalc-"; its
 * path goes to path. */
static int replacementFile(int fd, char path[4096]) {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, 4095);
    if (n <= 0) return 0;
    path[n] = 0;
    const char* base = strrchr(path, '/');
    return strncmp(base ? base + 1 : path, ".navcalc-", 9) == 0;
}

ssize_t write(int fd, const void* bytes, size_t size) {
    static long writes;
    const long failAt = setting("NAVCALC_FAULT_WRITE_AT"), killAt = setting("NAVCALC_FAULT_KILL_AT_WRITE");
    const char* cut = getenv("NAVCALC_FAULT_CUT_AT_WRITE");
    const long cutAt = cut ? atol(cut) : 0, cutAfter = cut && strchr(cut, ',') ? atol(strchr(cut, ',') + 1) : 0;
    ssize_t (*real)(int, const void*, size_t) = (ssize_t (*)(int, const void*, size_t))next("write");
    char path[4096];
    if ((failAt > 0 || killAt > 0 || cutAt > 0) && replacementFile(fd, path)) {
        ++writes;
        if (writes == killAt) raise(SIGKILL);
        if (writes == failAt) {
            errno = ENOSPC;
            return -1;
        }
        if (writes == cutAt) {
            real(fd, bytes, (size_t)cutAfter < size ? (size_t)cutAfter : size);
            raise(SIGKILL);
        }
    }
    return real(fd, bytes, size);
}

int flock(int fd, int operation) {
    static int removed;
    char path[4096];
    if (setting("NAVCALC_FAULT_RECORD_REMOVED") && !removed && (operation & LOCK_NB) == 0 && replacementFile(fd, path)) {
        removed = 1;
        unlink(path);
    }
    int (*real)(int, int) = (int (*)(int, int))next("flock");
    return real(fd, operation);
}

int unlink(const char* name) {
    static long unlinks;
    const long killAt = setting("NAVCALC_FAULT_KILL_AT_UNLINK");
    if (killAt > 0 && ++unlinks == killAt) raise(SIGKILL);
    const size_t n = strlen(name);
    if (setting("NAVCALC_FAULT_KEEP_OLD") && strncmp(name, ".navcalc-", 9) == 0 && n > 4 &&
        strcmp(name + n - 4, ".old") == 0) {
        errno = EBUSY;
        return -1;
    }
    int (*real)(const char*) = (int (*)(const char*))next("unlink");
    return real(name);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    if (setting("NAVCALC_FAULT_NO_LINKS")) {
        errno = EPERM;
        return -1;
    }
    int (*real)(int, const char*, int, const char*, int) =
        (int (*)(int, const char*, int, const char*, int))next("linkat");
    const int result = real(fromDir, from, toDir, to, flags);
    if (result == 0 && setting("NAVCALC_FAULT_STOP_AT_LINKS")) raise(SIGSTOP);
    return result;
}

ssize_t getrandom(void* bytes, size_t size, unsigned int flags) {
    if (setting("NAVCALC_FAULT_FIXED_RANDOM")) {
        memset(bytes, 0xAB, size);
        return (ssize_t)size;
    }
    ssize_t (*real)(void*, size_t, unsigned int) = (ssize_t (*)(void*, size_t, unsigned int))next("getrandom");
    return real(bytes, size, flags);
}

int close(int fd) {
    static long closes;
    const long failAt = setting("NAVCALC_FAULT_CLOSE_AT");
    char path[4096];
    const int failing = failAt > 0 && replacementFile(fd, path) && ++closes == failAt;
    int (*real)(int) = (int (*)(int))next("close");
    const int result = real(fd);
    if (!failing) return result;
    errno = EIO;
    return -1;
}

ssize_t read(int fd, void* bytes, size_t size) {
    static long reads;
    const long failAt = setting("NAVCALC_FAULT_READ_AT");
    char path[4096];
    if (failAt > 0) {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t n = readlink(link, path, sizeof path - 1);
        path[n > 0 ? n : 0] = 0;
        if (n > 4 && strcmp(path + n - 4, ".csv") == 0 && ++reads == failAt) {
            errno = EIO;
            return -1;
        }
    }
    ssize_t (*real)(int, void*, size_t) = (ssize_t (*)(int, void*, size_t))next("read");
    return real(fd, bytes, size);
}
