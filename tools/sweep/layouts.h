// The host's input files as lists of named values: the names (those of
// docs/files.md), the order and the reads in which the programs read them,
// made from the files' lists (common/input_list.h).
// The sweeps take the values of a design by these names, the Python module
// reads and writes the files by them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/input_list.h"

namespace sweep {

// How the program stores a value: a 32-bit float, a value read in 64 bits
// and narrowed by the program (the lines of TMP.txt), or an integer code.
using Kind = common::InputKind;

struct Value {
    const char* name;
    Kind kind;
    const char* unit;  // "-" for a ratio, "code" for an integer code, "unused" for a line not read
    int count = 1;     // a list (the resistance curve of TMP2.tsk), one value a line
};

// One free-form read per entry of reads; a read of one list is count reads.
struct Layout {
    const char* file;  // the host's name of the file
    std::vector<std::vector<Value>> reads;
};

const std::vector<Layout>& layouts();
// nullptr when no file has that name.
const Layout* findLayout(std::string_view file);

// A layout's values one by one, a list as name1, name2, ...
struct FlatValue {
    std::string name;
    Kind kind;
    const char* unit = "-";
};
std::vector<FlatValue> flatValues(const Layout& layout);

// The values of a file's bytes in the order of flatValues, or false with the
// programs' message (file, line, fault).
bool readLayout(const Layout& layout, const std::string& fileName, std::string_view bytes,
                std::vector<double>& values, std::string& error);

}  // namespace sweep
