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
    void blankLines(int n);

    // A formatted write: the values go through the fields in order; when the
    // values outnumber the fields, the list is used again from its start on a
    // new line.
    void values(std::initializer_list<Field> fields, std::initializer_list<double> v);
    void values(const Field* fields, int fieldCount, const double* v, int valueCount);
};

// Reads a whole file. On failure returns false and sets error ("INM: cannot
// open the file").
bool readWholeFile(const std::string& name, std::string& bytes, std::string& error);

// Replaces (or creates) the file with bytes, written to a temporary file in
// the same directory and renamed over the old one, so that the file is never
// left half written. A read-only file is not replaced. On failure the old
// file is unchanged.
bool replaceFile(const std::string& name, std::string_view bytes, std::string& error);

// A set of files replaced together: every new content is written to its
// temporary file first, and only when all are written are they renamed over
// the old files. A read-only file or a failed write changes none of them.
struct FileContent {
    std::string name;
    std::string bytes;
};
bool replaceFiles(const FileContent* files, int count, std::string& error);

}  // namespace common
