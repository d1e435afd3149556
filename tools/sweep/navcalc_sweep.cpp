// navcalc-sweep: a calculation over a CSV table of designs, to a CSV table of
// one row per design and result row, on every core. Streaming: the designs
// are read, computed and written block by block, so that memory does not
// grow with their number.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "common/cli.h"
#include "common/freeform.h"
#include "common/sysfile.h"
#include "common/textout.h"
#include "navcalc/check.h"
#include "tools/sweep/batch.h"
#include "tools/sweep/resultfile.h"

namespace {

const char usage[] =
    "usage: navcalc-sweep CALCULATION [options] [DESIGNS.csv]\n"
    "\n"
    "Runs CALCULATION for every design of DESIGNS.csv (standard input when not\n"
    "given) and writes one CSV row per design and result row.\n"
    "\n"
    "  --base FILE          the values that do not vary: a host file (IN, INM,\n"
    "                       TMP.txt, TMPke.txt, TMP1.tsk ...) of the calculation\n"
    "  -o, --output FILE    the result table (default: standard output); written\n"
    "                       whole or not at all\n"
    "  --design-speed KN    resistance: hcresist's five speeds around KN knots\n"
    "  --speeds V,V,...     resistance: these speeds in m/s\n"
    "  --columns A,B,...    only these result columns\n"
    "  --threads N          threads (default: one per core)\n"
    "  --progress           designs done on standard error (default: at a terminal)\n"
    "  --list               the calculations, their inputs and columns\n"
    "\n"
    "The first line of DESIGNS.csv names the inputs that vary, as in the host\n"
    "file (docs/files.md); the others come from --base. Output columns: design\n"
    "(0 for the first design), row, the input columns as given, the result\n"
    "columns (the stored single-precision values, shortest exact form) and\n"
    "error (why a design has no results; its one row is then empty: also a\n"
    "result that is not a finite number, named), then verdict (inside,\n"
    "unreliable, above the sample, outside, not physical: the program's\n"
    "--check for the design's values, docs/applicability.md) and reason, its\n"
    "first line; turnwise also imo (meets, fails, not applicable) and\n"
    "imo_reason. At the end, standard error counts the designs of each verdict.\n"
    "\n"
    "Exit status: 0 every design computed, 1 some designs have an error (the\n"
    "table is complete), 2 a usage, input or file error (no table).\n";

// More speeds than a resistance curve needs are a mistake in the list.
constexpr size_t maxSpeeds = 1000;

struct Arguments {
    std::string calculation, designs, base, output, columns;
    sweep::Options options;
    bool columnsGiven = false;
    // Set by --design-speed and --speeds alike; setUp compares it with what the calculation needs.
    bool speedGiven = false;
    // 0 means that --threads was not given, since parseArguments accepts only 1 to 1024. The
    // number goes to runBatch as it is.
    int threads = 0;
    bool progress = false;
    bool list = false;
};

// Returns the exit status 2 so that a caller can report and leave in one step, as in return
// fail(error).
int fail(const std::string& message) {
    std::fprintf(stderr, "navcalc-sweep: %s\n", message.c_str());
    return 2;
}

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part, so the
// result is never an empty list.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// The "\r" is among the blanks so that a line ending in CR LF, of which readLine removes only the
// LF, reads like any other.
std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    // A text of blanks alone must leave here: with no first character to keep, substr would be
    // given npos as its start and throw.
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// A text as a message or the table shows it: a control character (a NUL,
// say) or a byte beyond ASCII (a byte-order mark) as \xNN.
std::string visible(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", c);
            out += code;
        }
    }
    return out;
}

bool parseArguments(int argc, char** argv, Arguments& a, std::string& error) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--base") {
            if (!value(a.base)) return false;
        } else if (arg == "-o" || arg == "--output") {
            if (!value(a.output)) return false;
        } else if (arg == "--columns") {
            if (!value(a.columns)) return false;
            if (a.columnsGiven || trimmed(a.columns).empty()) {
                error = a.columnsGiven ? "give --columns once" : "--columns: name at least one column";
                return false;
            }
            a.columnsGiven = true;
        } else if (arg == "--design-speed" || arg == "--speeds" || arg == "--threads") {
            if (!value(text)) return false;
            if (arg == "--threads") {
                int32_t n = 0;
                if (common::parseInteger(text, n) != common::ParseResult::Ok || n < 1 || n > 1024) {
                    error = "--threads " + text + ": give a number of threads from 1 to 1024";
                    return false;
                }
                a.threads = n;
                continue;
            }
            if (a.speedGiven) {
                error = "give --design-speed or --speeds once";
                return false;
            }
            a.speedGiven = true;
            if (arg == "--design-speed") {
                if (common::parseReal(text, a.options.designSpeed) != common::ParseResult::Ok) {
                    error = "--design-speed " + text + " is not a number";
                    return false;
                }
            } else {
                for (const std::string& part : split(text, ',')) {
                    float v = 0;
                    if (common::parseReal(trimmed(part), v) != common::ParseResult::Ok) {
                        error = "--speeds: \"" + part + "\" is not a number";
                        return false;
                    }
                    a.options.speeds.push_back(v);
                }
                if (a.options.speeds.size() > maxSpeeds) {
                    error = "--speeds: give at most " + std::to_string(maxSpeeds) + " speeds";
                    return false;
                }
            }
        } else if (arg == "--progress") {
            a.progress = true;
        } else if (arg == "--list") {
            a.list = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (a.list) return true;
    if (positional.empty() || positional.size() > 2) {
        error = positional.empty() ? "name the calculation" : "too many arguments";
        return false;
    }
    a.calculation = positional[0];
    if (positional.size() == 2) a.designs = positional[1];
    return true;
}

// The names printed here are the ones setUp and readHeader compare with, so they can be copied
// into --columns and the first line of the designs.
void listCalculations() {
    for (const sweep::Calculation& c : sweep::calculations()) {
        std::printf("%s: %s\n  inputs (%s):", c.name, c.summary, c.layout ? c.layout : "no host file");
        for (const sweep::FlatValue& v : c.inputs) std::printf(" %s", v.name.c_str());
        std::printf("\n  columns:");
        for (const sweep::Column& col : c.columns) std::printf(" %s [%s]", col.name, col.unit);
        std::printf("\n");
    }
}

// A CSV field as written: quoted when it holds a comma, a quote or a line end.
void appendField(std::string& out, const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) {
        out += s;
        return;
    }
    out += '"';
    for (char c : s) {
        out += c;
        if (c == '"') out += '"';
    }
    out += '"';
}

std::string csvField(const std::string& s) {
    std::string q;
    appendField(q, s);
    return q;
}

// The number of fields of a CSV line, the first keep of them in fields
// (quotes removed; a quoted field may hold commas): a line of many fields
// costs no more than the ones wanted.
size_t csvFields(const std::string& line, size_t keep, std::vector<std::string>& fields) {
    // Starts with the first field open, or with none when keep is 0. An empty line therefore
    // counts as one empty field, not as none.
    fields.assign(std::min<size_t>(keep, 1), std::string());
    size_t count = 1;
    auto add = [&](char c) {
        if (count <= keep) fields.back() += c;
    };
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Two quotes inside a quoted field stand for one. This test must come before the one
            // for a closing quote, or the first of the pair would end the field.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') add('"'), ++i;
            else if (c == '"') quoted = false;
            else add(c);
        } else if (c == '"') {
            // A quote opens a quoted part anywhere in a field, not only at its start: a"b,c"d is
            // the single field ab,cd.
            quoted = true;
        } else if (c == ',') {
            if (++count <= keep) fields.emplace_back();
        } else if (c != '\r') {
            add(c);
        }
    }
    // Done after the quotes are gone, so blanks at the ends of a quoted field are removed too.
    for (std::string& f : fields) f = trimmed(f);
    return count;
}

constexpr size_t maxLine = 1 << 16;

// The designs, line by line, from a file or standard input. A read that
// fails ends the lines; failed() then says so, with the system's reason.
class Input {
   public:
    ~Input() {
        if (file_.open() && file_.h != STDIN_FILENO) common::sys::close(file_);
    }
    // The file of that name ("" for standard input); a FIFO is read as it is.
    bool open(const std::string& name) {
        file_.h = name.empty() ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
        if (!file_.open()) error_ = errno;
        return file_.open();
    }
    // One line of at most maxLine characters (the rest of a longer line is
    // skipped and tooLong set). False at the end of the input.
    bool readLine(std::string& line, bool& tooLong) {
        line.clear();
        tooLong = false;
        bool any = false;
        for (;;) {
            if (at_ == end_ && !fill()) return any;
            any = true;
            const char* from = buffer_ + at_;
            const char* newline = static_cast<const char*>(std::memchr(from, '\n', end_ - at_));
            const size_t n = (newline ? newline : buffer_ + end_) - from;
            const size_t room = maxLine - std::min(maxLine, line.size());
            line.append(from, std::min(n, room));
            tooLong = tooLong || n > room;
            at_ += n + (newline ? 1 : 0);
            if (newline) return true;
        }
    }
    bool failed() const { return error_ != 0; }
    std::string reason() const { return std::strerror(error_); }

   private:
    bool fill() {
        if (error_ != 0) return false;
        const long n = common::sys::readSome(file_, buffer_, sizeof buffer_);
        if (n < 0) error_ = errno;
        at_ = 0;
        end_ = n > 0 ? static_cast<size_t>(n) : 0;
        return end_ > 0;
    }

    common::sys::File file_;
    char buffer_[1 << 16];
    size_t at_ = 0, end_ = 0;
    int error_ = 0;
};

// The shortest text that reads back as the same float ("nan", "inf" for
// the non-finite ones).
void appendNumber(std::string& out, float v) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    out.append(text, ec == std::errc() ? end : text);
}

void appendInteger(std::string& out, size_t n) {
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, n).ptr);
}

// What setUp and then readHeader work out once for the whole run; parseDesign and writeBlock only
// read it. base and baseGiven go by the index of an input in calc->inputs, columnInput by the
// index of a CSV column in header.
struct Sweep {
    const sweep::Calculation* calc = nullptr;
    std::vector<double> base;            // the base design (NaN where not given)
    std::vector<bool> baseGiven;
    // With the inputs a, b, c and the first line "c,a" this is 2, 0: the first field of a line
    // goes to values[2], the second to values[0].
    std::vector<int> columnInput;        // for each CSV column, its input
    std::vector<std::string> header;
    // Indices into calc->columns in the order they are written, which is that of --columns when
    // given.
    std::vector<int> outputColumns;      // the result columns written
};

bool setUp(const Arguments& a, Sweep& s, std::string& error) {
    s.calc = sweep::findCalculation(a.calculation);
    if (!s.calc) {
        error = "no calculation " + a.calculation + " (navcalc-sweep --list names them)";
        return false;
    }
    if (s.calc->takesSpeeds != a.speedGiven) {
        error = std::string(s.calc->name) +
                (s.calc->takesSpeeds ? ": give --design-speed or --speeds" : " takes no --design-speed or --speeds");
        return false;
    }
    const size_t n = s.calc->inputs.size();
    s.base.assign(n, 0);
    s.baseGiven.assign(n, false);
    if (!a.base.empty()) {
        const sweep::Layout* layout = s.calc->layout ? sweep::findLayout(s.calc->layout) : nullptr;
        if (!layout) {
            error = std::string(s.calc->name) + " has no host file for --base";
            return false;
        }
        std::string bytes;
        if (!common::readWholeFile(a.base, bytes, error)) return false;
        std::vector<double> values;
        if (!sweep::readLayout(*layout, a.base, bytes, values, error)) return false;
        for (size_t k = 0; k < values.size(); ++k) s.base[k] = values[k], s.baseGiven[k] = true;
    }
    if (!a.columnsGiven) {
        for (size_t k = 0; k < s.calc->columns.size(); ++k) s.outputColumns.push_back(static_cast<int>(k));
    } else {
        for (const std::string& name : split(a.columns, ',')) {
            int found = -1;
            for (size_t k = 0; k < s.calc->columns.size(); ++k)
                if (trimmed(name) == s.calc->columns[k].name) found = static_cast<int>(k);
            if (found < 0) {
                error = "--columns: " + std::string(s.calc->name) + " has no column \"" + visible(name) + "\"";
                return false;
            }
            s.outputColumns.push_back(found);
        }
    }
    return true;
}

bool readHeader(const std::string& line, const std::string& fileName, Sweep& s, std::string& error) {
    csvFields(line, SIZE_MAX, s.header);
    std::vector<bool> varied(s.calc->inputs.size(), false);
    for (const std::string& name : s.header) {
        int found = -1;
        for (size_t k = 0; k < s.calc->inputs.size(); ++k)
            if (name == s.calc->inputs[k].name) found = static_cast<int>(k);
        if (found < 0) {
            error = fileName + " line 1: " + s.calc->name + " has no input \"" + visible(name) + "\"";
            return false;
        }
        if (varied[found]) {
            error = fileName + " line 1: the input " + name + " is given twice";
            return false;
        }
        varied[found] = true;
        s.columnInput.push_back(found);
    }
    std::string missing;
    for (size_t k = 0; k < varied.size(); ++k)
        if (!varied[k] && !s.baseGiven[k]) missing += " " + s.calc->inputs[k].name;
    if (!missing.empty()) {
        error = fileName + ": no value for" + missing + " (give them as columns or in --base)";
        return false;
    }
    return true;
}

// One design's values from its CSV line, or the error of that line.
std::string parseDesign(const std::string& line, bool tooLong, long lineNumber, const std::string& fileName,
                        const Sweep& s, double* values, std::vector<std::string>& texts) {
    std::copy(s.base.begin(), s.base.end(), values);
    const std::string where = fileName + " line " + std::to_string(lineNumber) + ": ";
    const size_t fields = csvFields(line, s.header.size(), texts);
    if (tooLong) return where + "the line is longer than " + std::to_string(maxLine) + " characters";
    if (fields != s.header.size())
        return where + std::to_string(fields) + " fields, not " + std::to_string(s.header.size());
    for (size_t c = 0; c < texts.size(); ++c) {
        const sweep::FlatValue& input = s.calc->inputs[s.columnInput[c]];
        double& v = values[s.columnInput[c]];
        common::ParseResult r;
        if (input.kind == sweep::Kind::Float) {
            float f = 0;
            r = common::parseReal(texts[c], f);
            v = f;
        } else {
            r = common::parseReal(texts[c], v);
        }
        if (r != common::ParseResult::Ok)
            return where + input.name + ": \"" + visible(texts[c]) + "\" is " +
                   (r == common::ParseResult::OutOfRange ? "out of range" : "not a number");
    }
    return "";
}

// The result table: standard output, or a result file (written whole or not
// at all; a device or pipe as it is). Lines are gathered and written in
// large pieces; after the first failed write nothing more is written, and
// failed() says so.
class Output {
   public:
    bool open(const std::string& name, std::string& error) {
        name_ = name.empty() ? "standard output" : name;
        // Room for what a write adds to a buffer that is not yet full: the
        // writing thread then needs no memory beside the designs' threads.
        buffer_.reserve(2 * bufferSize);
        if (name.empty()) {
            stdout_.h = STDOUT_FILENO;
            return true;
        }
        return file_.open(name, error);
    }
    // While there is one, the temporary file that a signal must remove.
    const char* temporary() const { return file_.temporary(); }
    void write(const std::string& text) {
        buffer_ += text;
        if (buffer_.size() >= bufferSize) flush();
    }
    // The lines of a block, written while the next block is computed.
    // A piece of a buffer's size or more goes out as it is, not copied.
    void write(const std::vector<std::string>& pieces) {
        for (const std::string& text : pieces) {
            if (text.size() < bufferSize) {
                write(text);
                continue;
            }
            flush();
            put(text);
        }
    }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool finish(std::string& error) {
        flush();
        if (!stdout_.open() && error_.empty()) file_.commit(error_);
        if (!error_.empty()) file_.abandon();
        error = error_;
        return error_.empty();
    }
    void abandon() { file_.abandon(); }
    // After a failure: what the reader of the table finds.
    std::string whatIsLeft() const {
        return stdout_.open() ? " (the table is incomplete)" : " (no table written)";
    }

   private:
    static constexpr size_t bufferSize = size_t(1) << 20;

    void flush() {
        put(buffer_);
        buffer_.clear();
    }
    void put(const std::string& text) {
        if (error_.empty() && !text.empty()) {
            if (!stdout_.open()) {
                file_.write(text, error_);
            } else if (!common::sys::writeAll(stdout_, text)) {
                error_ = name_ + ": cannot write: " + common::sys::reason();
            }
        }
    }

    std::string name_, buffer_, error_;
    common::sys::File stdout_;
    sweep::ResultFile file_;
    // A write beyond the file-size limit fails with "File too large".
    common::sys::FileSizeSignalHeld held_;
};

// The verdict columns of a design: verdict and reason, and turnwise's imo
// and imo_reason; empty for a design without a verdict (an input error).
void appendVerdictFields(const sweep::Calculation& calc, const sweep::BatchResult& r, size_t i, std::string& out) {
    if (r.verdicts[i] >= 0) out += navcalc::verdictText(static_cast<navcalc::Verdict>(r.verdicts[i]));
    out += ',';
    appendField(out, r.reasons[i]);
    if (calc.imo) {
        out += ',';
        appendField(out, navcalc::imoVerdictText(static_cast<navcalc::ImoVerdict>(r.imo[i])));
        out += ',';
        appendField(out, r.imoReasons[i]);
    }
}

// The designs of each verdict, and those with an error, counted for the summary.
struct VerdictCounts {
    size_t verdicts[5] = {};
    size_t imo[4] = {};
    size_t errors = 0;

    void add(const sweep::BatchResult& r, size_t i) {
        if (r.verdicts[i] >= 0) ++verdicts[r.verdicts[i]];
        ++imo[r.imo[i]];
        errors += !r.errors[i].empty();
    }

    void add(const VerdictCounts& c) {
        for (int v = 0; v < 5; ++v) verdicts[v] += c.verdicts[v];
        for (int v = 0; v < 4; ++v) imo[v] += c.imo[v];
        errors += c.errors;
    }

    // "navcalc-sweep turnwise: 120 designs: 80 inside, 30 outside, 10 not
    // physical; IMO turning ability: 50 meets, 60 fails, 10 not applicable;
    // 4 errors"
    std::string summary(const sweep::Calculation& calc, size_t designs) const {
        std::string text = "navcalc-sweep " + std::string(calc.name) + ": " + std::to_string(designs) +
                           (designs == 1 ? " design:" : " designs:");
        const char* separator = " ";
        for (int v = 0; v < 5; ++v) {
            text += separator + std::to_string(verdicts[v]) + " " + navcalc::verdictText(navcalc::Verdict(v));
            separator = ", ";
        }
        if (calc.imo) {
            text += "; IMO turning ability:";
            separator = " ";
            for (int v = 1; v < 4; ++v) {
                text += separator + std::to_string(imo[v]) + " " + navcalc::imoVerdictText(navcalc::ImoVerdict(v));
                separator = ", ";
            }
        }
        return text + "; " + std::to_string(errors) + (errors == 1 ? " error" : " errors");
    }
};

bool isVisible(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x7f) return false;
    return true;
}

// The rows of design i of a block (design number design) appended to out;
// what is the same on each of its rows (its inputs as given, its error and
// verdict) is formatted once into fields.
void appendDesign(const Sweep& s, const sweep::BatchResult& r, size_t i, size_t design,
                  const std::vector<std::string>& texts, std::string& out, std::string& inputs, std::string& tail) {
    inputs.clear();
    for (size_t c = 0; c < s.header.size(); ++c) {
        inputs += ',';
        if (c < texts.size()) appendField(inputs, isVisible(texts[c]) ? texts[c] : visible(texts[c]));
    }
    tail.clear();
    tail += ',';
    appendField(tail, r.errors[i]);
    if (s.calc->warns) tail += ',', appendField(tail, r.warnings[i]);
    tail += ',';
    appendVerdictFields(*s.calc, r, i, tail);
    tail += '\n';

    const size_t columns = s.calc->columns.size();
    const bool failed = !r.errors[i].empty();
    const int rows = failed ? 1 : r.rows;
    for (int row = 0; row < rows; ++row) {
        appendInteger(out, design);
        out += ',';
        appendInteger(out, static_cast<size_t>(row));
        out += inputs;
        const float* values = r.values.data() + (i * r.rows + row) * columns;
        for (int k : s.outputColumns) {
            out += ',';
            if (!failed) appendNumber(out, values[k]);
        }
        out += tail;
    }
}

// A block of designs in flight: the lines as read, then, on the threads,
// each line's values, its design's results and its rows as text, a piece of
// consecutive designs at a time.
struct Block {
    std::vector<std::string> lines;
    std::vector<long> lineNumbers;
    std::vector<char> tooLong;
    std::vector<std::vector<std::string>> texts;  // each design's fields as read
    std::vector<std::string> pieces;              // the rows of each piece
    std::vector<VerdictCounts> counts;            // of each piece
};

// The designs of a piece: enough to keep the threads' share of the text
// they write apart.
constexpr size_t pieceDesigns = 32;

// Reads, computes and formats the designs [first, last) of the block whose
// first design is firstDesign.
void runPiece(const Sweep& s, const std::string& fileName, sweep::Batch& batch, sweep::BatchResult& r,
              Block& b, size_t firstDesign, size_t first, size_t last) {
    const size_t inputs = s.calc->inputs.size();
    // The piece's text and counts are the thread's own while it writes them
    // (taken from the block and put back at the end, the text keeping its
    // room): the pieces lie side by side in the block, and threads updating
    // neighbours on one cache line would wait for each other at every field.
    const size_t p = first / pieceDesigns;
    std::string out;
    out.swap(b.pieces[p]);
    out.clear();
    VerdictCounts counts;
    std::string inputFields, tail;
    for (size_t i = first; i < last; ++i) {
        std::string lineError = parseDesign(b.lines[i], b.tooLong[i], b.lineNumbers[i], fileName, s,
                                            batch.values.data() + i * inputs, b.texts[i]);
        // A line that cannot be read has its error alone: no run on its
        // partly read values.
        if (lineError.empty()) sweep::runDesign(batch, r, i);
        else sweep::failDesign(r, i, std::move(lineError));
        counts.add(r, i);
        appendDesign(s, r, i, firstDesign + i, b.texts[i], out, inputFields, tail);
    }
    b.pieces[p].swap(out);
    b.counts[p] = counts;
}

// Writes the rows of one block on a thread of its own while the caller
// computes the next: write() waits for the block before, then takes this
// one's pieces (leaving the caller those written, to fill again). The thread
// needs little stack: it only hands text to the system.
class Writer {
   public:
    explicit Writer(Output& out) : out_(out) {}
    ~Writer() { wait(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    void write(std::vector<std::string>& pieces) {
        wait();
        if (out_.failed()) return;
        pieces.swap(pieces_);
        pthread_attr_t attributes;
        running_ = pthread_attr_init(&attributes) == 0;
        if (running_) {
            running_ = pthread_attr_setstacksize(&attributes, stackSize) == 0 &&
                       pthread_create(&thread_, &attributes, &Writer::writeOnThread, this) == 0;
            pthread_attr_destroy(&attributes);
        }
        if (!running_) writeGuarded();
        rethrow();
    }
    // Waits for the last block; memory running out while writing it is the caller's.
    void finish() {
        wait();
        rethrow();
    }
    // Whether a write has failed (nothing more is then written), known
    // without waiting for the block being written.
    bool failed() const { return failed_; }

   private:
    static constexpr size_t stackSize = size_t(256) << 10;

    static void* writeOnThread(void* writer) {
        static_cast<Writer*>(writer)->writeGuarded();
        return nullptr;
    }
    void wait() {
        if (running_) pthread_join(thread_, nullptr);
        running_ = false;
    }
    void writeGuarded() {
        try {
            out_.write(pieces_);
            failed_ = out_.failed();
        } catch (const std::bad_alloc&) {
            outOfMemory_ = true;
        }
    }
    void rethrow() {
        if (outOfMemory_) throw std::bad_alloc();
    }

    Output& out_;
    std::vector<std::string> pieces_;
    pthread_t thread_{};
    bool running_ = false;
    bool outOfMemory_ = false;
    std::atomic<bool> failed_{false};
};

// The designs of a block: at most maxBlockDesigns, and no more than
// cellBudget result floats nor rowBudget rows of text (two blocks of them in
// flight) however many rows a design has.
size_t blockDesigns(const Sweep& s, const sweep::Options& options) {
    constexpr size_t maxBlockDesigns = 8192, cellBudget = size_t(1) << 22, rowBudget = size_t(1) << 15;
    const size_t rows = std::max(s.calc->rows(options), 1);
    const size_t cells = rows * s.calc->columns.size();
    const size_t designs = std::min(cellBudget / std::max<size_t>(cells, 1), rowBudget / rows);
    return std::clamp<size_t>(designs, 1, maxBlockDesigns);
}

// The lines of a block hold at most this many characters.
constexpr size_t blockText = size_t(16) << 20;

// The temporary file of the table while there is one: a signal that ends
// the run (Ctrl-C, kill, a closed terminal) removes it first.
const char* volatile temporaryAtSignal = nullptr;
const int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};

void endBySignal(int signal) {
    if (const char* name = temporaryAtSignal) ::unlink(name);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
}

// The signals stay ignored where the caller ignores them (nohup, a
// background job). A lost standard error (a closed pipe) ends no run: the
// progress is no longer shown, and a lost standard output is a write error.
void handleSignals() {
    ::signal(SIGPIPE, SIG_IGN);
    for (int signal : endingSignals) {
        struct sigaction old {}, action {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        action.sa_handler = endBySignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

// Opens the table with the ending signals held, so that none comes between
// the temporary's creation and its name's announcement to the handler.
bool openOutput(const std::string& name, Output& out, std::string& error) {
    sigset_t signals, previous;
    sigemptyset(&signals);
    for (int signal : endingSignals) sigaddset(&signals, signal);
    ::pthread_sigmask(SIG_BLOCK, &signals, &previous);
    const bool opened = out.open(name, error);
    temporaryAtSignal = out.temporary();
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return opened;
}

int sweepDesigns(const Arguments& a, Output& out) {
    std::string error;
    Sweep s;
    if (!setUp(a, s, error)) return fail(error);

    Input in;
    const std::string fileName = a.designs.empty() ? "standard input" : a.designs;
    if (!in.open(a.designs)) return fail(a.designs + ": cannot open the file: " + in.reason());
    std::string line;
    bool tooLong = false;
    if (!in.readLine(line, tooLong))
        return fail(in.failed() ? fileName + ": cannot read the file: " + in.reason()
                                : fileName + ": the file is empty (no line of input names)");
    if (tooLong) return fail(fileName + " line 1: the line is too long");
    // A byte-order mark (a spreadsheet's "CSV UTF-8") is no part of the first name.
    if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    if (!readHeader(line, fileName, s, error)) return fail(error);

    if (!openOutput(a.output, out, error)) return fail(error);
    std::string head = "design,row";
    for (const std::string& name : s.header) head += "," + csvField(name);
    for (int k : s.outputColumns) head += "," + std::string(s.calc->columns[k].name);
    head += s.calc->warns ? ",error,warning" : ",error";
    head += s.calc->imo ? ",verdict,reason,imo,imo_reason\n" : ",verdict,reason\n";
    out.write(head);

    bool showProgress = a.progress || isatty(STDERR_FILENO);
    const auto start = std::chrono::steady_clock::now();
    auto lastShown = start;
    const size_t block = blockDesigns(s, a.options);
    const size_t inputs = s.calc->inputs.size();
    sweep::Batch batch;
    batch.calculation = s.calc;
    batch.options = a.options;
    sweep::BatchResult result;
    Block b;
    b.lines.resize(block), b.lineNumbers.resize(block), b.tooLong.resize(block), b.texts.resize(block);
    // The rows of the block before, written on their own thread while this
    // one is read and computed; on the calling thread when none can start.
    Writer writer(out);
    // The threads of every block: started once, not for each block.
    sweep::PiecePool pool(a.threads);
    size_t designs = 0;
    VerdictCounts counts;
    long lineNumber = 1;
    bool more = true, threadsNoted = false;
    while (more && !writer.failed()) {
        size_t n = 0, text = 0;
        while (n < block && text < blockText && (more = in.readLine(b.lines[n], tooLong))) {
            ++lineNumber;
            if (b.lines[n].find_first_not_of(" \t\r") == std::string::npos) continue;
            b.lineNumbers[n] = lineNumber, b.tooLong[n] = tooLong;
            text += b.lines[n].size();
            ++n;
        }
        if (n == 0) break;
        batch.designs = n;
        batch.values.resize(n * inputs);
        sweep::sizeResult(batch, result);
        const size_t pieces = (n + pieceDesigns - 1) / pieceDesigns;
        b.pieces.resize(pieces), b.counts.assign(pieces, VerdictCounts());
        sweep::BatchControl control;
        pool.forEachPiece(n, pieceDesigns, control, result, [&](size_t first, size_t last) {
            runPiece(s, fileName, batch, result, b, designs, first, last);
        });
        if (!result.threadFailure.empty() && !threadsNoted) {
            std::fprintf(stderr, "navcalc-sweep: no more threads could be started (%s): the designs run on %d\n",
                         result.threadFailure.c_str(), result.threads);
            threadsNoted = true;
        }
        for (const VerdictCounts& c : b.counts) counts.add(c);
        writer.write(b.pieces);
        designs += n;
        const auto now = std::chrono::steady_clock::now();
        if (showProgress && (a.progress || now - start > std::chrono::seconds(1)) &&
            (now - lastShown > std::chrono::milliseconds(250) || !more)) {
            const double seconds = std::chrono::duration<double>(now - start).count();
            showProgress = std::fprintf(stderr, "\rnavcalc-sweep %s: %zu designs, %.0f per second", s.calc->name,
                                        designs, seconds > 0 ? designs / seconds : 0.0) >= 0 &&
                           std::fflush(stderr) == 0;
            lastShown = now;
        }
    }
    writer.finish();
    if (showProgress && lastShown != start) std::fprintf(stderr, "\n");
    if (in.failed()) {
        out.abandon();
        temporaryAtSignal = nullptr;
        return fail(fileName + ": cannot read the file: " + in.reason() + out.whatIsLeft());
    }
    const bool finished = out.finish(error);
    temporaryAtSignal = nullptr;
    if (!finished) return fail(error + out.whatIsLeft());
    std::fprintf(stderr, "%s\n", counts.summary(*s.calc, designs).c_str());
    return counts.errors ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") ||
                      !std::strcmp(argv[1], "--version")))
        return common::answerArguments("navcalc-sweep", usage, argc, argv);
    Arguments a;
    std::string error;
    if (!parseArguments(argc, argv, a, error)) {
        std::fprintf(stderr, "navcalc-sweep: %s\n\n%s", error.c_str(), usage);
        return 2;
    }
    if (a.list) {
        listCalculations();
        return 0;
    }
    handleSignals();
    Output out;
    try {
        return sweepDesigns(a, out);
    } catch (const std::bad_alloc&) {
        out.abandon();
        temporaryAtSignal = nullptr;
        return fail("not enough memory for a block of designs" + out.whatIsLeft());
    }
}
