// Free-form numeric input. Each read starts at the beginning of the next line,
// skips blank lines, takes values separated by blanks, commas or line ends,
// continues over further lines while it needs more values, and ignores the
// rest of the line of its last value. A real is a decimal number with optional
// sign, point and exponent ("E" or "D", either case); an integer code is an
// optional sign and digits. LF and CR LF line ends both read.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace common {

// Where a read stores one value: a 32-bit float, a 64-bit real (for a value
// read in 64 bits and narrowed later) or a 32-bit integer.
struct Slot {
    float* real = nullptr;
    double* real64 = nullptr;
    int32_t* integer = nullptr;
    Slot() = default;
    Slot(float& r) : real(&r) {}
    Slot(double& r) : real64(&r) {}
    Slot(int32_t& i) : integer(&i) {}
};

struct FreeFormReader {
    // fileName names the file in error messages; expectedValues, when given,
    // is the file's total number of values for the "file ends" message.
    FreeFormReader(std::string fileName, std::string_view bytes, int expectedValues = 0);

    // One read operation. Returns false on an input error (see error()); the
    // slots of a failed read may hold values read before the fault.
    bool read(std::initializer_list<Slot> slots);
    bool read(const Slot* slots, int count);

    // The library's form: one value on the next non-blank line.
    bool readOne(float& value) { return read({Slot(value)}); }
    bool readOne(double& value) { return read({Slot(value)}); }

    // For example: INM line 2: "1.5x" is not a number
    //              IN: file ends after 23 of 28 values
    //              INM line 1: "2.5" is not an integer
    const std::string& error() const { return error_; }
    int valuesRead() const { return valuesRead_; }
    // The line of the last value read (1-based).
    int lineNumber() const { return lineNumber_; }

   private:
    bool nextLine();
    bool fail(std::string message);

    std::string fileName_;
    std::string_view bytes_;
    int expectedValues_;
    size_t next_ = 0;           // start of the next unread line
    std::string_view current_;  // the line being read, without its line end
    size_t column_ = 0;
    int lineNumber_ = 0;
    int valuesRead_ = 0;
    std::string error_;
};

// Token conversions used by the reader, independent of the host's locale.
// parseReal rejects a value outside the float (or double) range and rounds a
// tiny one to a subnormal or zero; parseInteger rejects one outside the
// 32-bit range.
enum class ParseResult { Ok, NotANumber, NotAnInteger, OutOfRange };
ParseResult parseReal(std::string_view token, float& value);
ParseResult parseReal(std::string_view token, double& value);
ParseResult parseInteger(std::string_view token, int32_t& value);

}  // namespace common
