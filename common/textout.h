// Text files of lines ending in CR LF, built in memory and written whole.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "fields.h"

namespace common {

struct TextOut {
    std::string bytes;

    // Writes s followed by CR LF; an empty s is written as one blank, so a
    // blank line always holds exactly one blank.
    void line(std::string_view s);
    // Ends the line whose text was appended to bytes from start on, as line()
    // would have written it.
    void endLine(std::size_t start);
    void blankLines(int n);

    // A formatted write: the values go through the fields in order; when the
    // values outnumber the fields, the list is used again from its start on a
    // new line.
    void values(std::initializer_list<Field> fields, std::initializer_list<double> v);
    void values(const Field* fields, int fieldCount, const double* v, int valueCount);
};

// Reads a whole input file. Only a regular file (or a link to one) is read:
// a FIFO, device, socket or directory is refused at once, without waiting on
// it, and so is a file larger than inputLimit. On failure returns false and
// sets error to the file's name, what failed and the system's reason ("INM:
// cannot open the file: No such file or directory").
// With absent given, a file that is not there (or cannot be looked at) is
// said so there too, from the one look that precedes the opening; the
// message is the same.
constexpr unsigned long inputLimit = 64ul << 20;
bool readWholeFile(const std::string& name, std::string& bytes, std::string& error, bool* absent = nullptr);

// Deletes a file; on failure error says why ("TMPke.txt: cannot delete the
// file: Permission denied").
bool deleteFile(const std::string& name, std::string& error);

// A set of result files replaced together, by plain names in the working
// directory: the whole set is new, or the whole set as it was, and a reader
// never finds one of the files missing or half written.
//
// Every new content goes to a temporary file created exclusively under a
// fresh name (".navcalc-ID-K.new"); an existing file is kept under a second
// name (".navcalc-ID-K.old"); the commit record ".navcalc-ID.journal" lists
// the set; then each temporary is renamed over its file. The record is held
// by the writing process while it lives, and removed, with the kept files,
// after the last rename. When a rename is refused the files already renamed
// are restored from the kept ones. On failure returns false and sets error
// (the file's name, what failed, the system's reason): a name that is not on
// the list of exchange files (exchange_list.h), a read-only file or a
// directory in the way is found before anything is written.
struct FileContent {
    std::string name;
    std::string bytes;
};
bool replaceFiles(const FileContent* files, int count, std::string& error);
bool replaceFile(const std::string& name, std::string_view bytes, std::string& error);

// Completes the replacements that earlier calls in the working directory
// began but did not end (the process was killed, say): a committed set is
// renamed into place, or restored when a rename is refused; an uncommitted
// one is removed, and so is an empty record (its writer died before writing
// it). Records held by live processes are left to them, and so are records
// that name a file twice, or a file that is not on the list of exchange
// files: such a record is reported. A temporary or kept file whose record is gone
// (its removal had failed) is removed. Each run and call that writes or reads
// exchange files calls this first. Returns false, with what failed in report,
// when a set could not be completed or restored; its record stays for the
// next call.
bool recoverReplacements(std::string& report);

}  // namespace common
