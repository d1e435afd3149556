// The few operating-system file calls that reading and replacing files need,
// on POSIX systems and on Windows. Names are plain names in the working
// directory. Every call that fails leaves the system's reason in reason().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common::sys {

// An open file: a descriptor, or a Windows handle.
struct File {
    std::intptr_t h = -1;
    bool open() const { return h != -1; }
};

// The system's words for the last failure ("Operation not permitted").
std::string reason();
bool lastFailureWasAbsence();

enum class Kind { Absent, Regular, Directory, Other, Unknown };
// What the name is, following a symbolic link; Unknown, with the system's
// reason in why, when it cannot be told. readOnly, when given, says whether
// a regular file lacks its owner's permission to write.
Kind kindOf(const std::string& name, std::string& why, bool* readOnly = nullptr, std::uint32_t* links = nullptr);
bool exists(const std::string& name);  // not following a symbolic link

// Which file a plain file is, and how many names it has (not following a
// symbolic link); false when there is none or it is no plain file.
struct FileId {
    std::uint64_t device = 0, index = 0;
    std::uint32_t links = 0;
    bool operator==(const FileId& o) const { return device == o.device && index == o.index; }
};
bool identify(const std::string& name, FileId& id);

// Opens an existing file for reading without blocking on a FIFO or device;
// then regular() says whether what was opened is a regular file.
bool openForReading(const std::string& name, File& f);
bool regular(File f, std::uint64_t& size);
// Bytes read into buffer, 0 at the end, -1 on failure.
long readSome(File f, char* buffer, std::size_t size);

// Creates a new file, never following or reusing what is there already.
bool createNew(const std::string& name, File& f);
bool writeAll(File f, std::string_view bytes);
bool close(File& f);

bool renameOver(const std::string& from, const std::string& to);
bool hardLink(const std::string& existing, const std::string& name);
bool remove(const std::string& name);  // true also when nothing was there
bool removeExisting(const std::string& name);  // false also when nothing was there

// A record held by its live writer: created exclusively and held so that no
// other process can take it until the writer closes it or dies.
bool createHeld(const std::string& name, File& f);
enum class Take { Taken, Held, Gone, Linked };
// Takes a record whose writer has ended; Held while a live process holds it,
// Gone when it was removed meanwhile or cannot be opened, Linked (and not
// held) when the file has more names than this one, and so is not a record
// that a writer made: links sets the number.
Take takeHeld(const std::string& name, File& f, std::uint32_t& links);
// Removes a held record and lets it go.
void removeHeld(const std::string& name, File& f);

// The names in the working directory that start with prefix.
std::vector<std::string> namesStartingWith(const std::string& prefix);

bool randomBytes(unsigned char* bytes, std::size_t n);

// While one lives, a write beyond the file-size limit (RLIMIT_FSIZE) fails
// with "File too large" instead of ending the process by SIGXFSZ: the signal
// is blocked in the calling thread, and one raised meanwhile, by a write to
// any file, is taken before the signal is let through again. The signal's disposition is never
// changed, and a caller that blocks the signal itself keeps it blocked and
// gets what its writes raise. Guards nest; the outermost acts. Nothing to do
// on Windows.
class FileSizeSignalHeld {
   public:
    FileSizeSignalHeld();
    ~FileSizeSignalHeld();
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

   private:
    bool held_ = false;  // blocked here, to be let through at the end
};

}  // namespace common::sys
