// navcalc-sweep: a calculation over a CSV table of designs, to a CSV table of
// one row per design and result row, on every core. Streaming: the designs
// are read, computed and written block by block, so that memory does not
// grow with their number.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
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
    bool speedGiven = false;
    int threads = 0;
    bool progress = false;
    bool list = false;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "navcalc-sweep: %s\n", message.c_str());
    return 2;
}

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

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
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
std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) q += (c == '"') ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// The number of fields of a CSV line, the first keep of them in fields
// (quotes removed; a quoted field may hold commas): a line of many fields
// costs no more than the ones wanted.
size_t csvFields(const std::string& line, size_t keep, std::vector<std::string>& fields) {
    fields.assign(std::min<size_t>(keep, 1), std::string());
    size_t count = 1;
    auto add = [&](char c) {
        if (count <= keep) fields.back() += c;
    };
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') add('"'), ++i;
            else if (c == '"') quoted = false;
            else add(c);
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            if (++count <= keep) fields.emplace_back();
        } else if (c != '\r') {
            add(c);
        }
    }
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
std::string number(float v) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return std::string(text, ec == std::errc() ? end : text);
}

struct Sweep {
    const sweep::Calculation* calc = nullptr;
    std::vector<double> base;            // the base design (NaN where not given)
    std::vector<bool> baseGiven;
    std::vector<int> columnInput;        // for each CSV column, its input
    std::vector<std::string> header;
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
        if (buffer_.size() >= (size_t(1) << 20)) flush();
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
    void flush() {
        if (error_.empty() && !buffer_.empty()) {
            if (!stdout_.open()) {
                file_.write(buffer_, error_);
            } else if (!common::sys::writeAll(stdout_, buffer_)) {
                error_ = name_ + ": cannot write: " + common::sys::reason();
            }
        }
        buffer_.clear();
    }

    std::string name_, buffer_, error_;
    common::sys::File stdout_;
    sweep::ResultFile file_;
    // A write beyond the file-size limit fails with "File too large".
    common::sys::FileSizeSignalHeld held_;
};

// The verdict columns of a design: verdict and reason, and turnwise's imo
// and imo_reason; empty for a design without a verdict (an input error).
std::string verdictFields(const sweep::Calculation& calc, const sweep::BatchResult& r, size_t i) {
    const bool judged = r.verdicts[i] >= 0;
    std::string text = judged ? navcalc::verdictText(static_cast<navcalc::Verdict>(r.verdicts[i])) : "";
    text += "," + csvField(r.reasons[i]);
    if (calc.imo)
        text += "," + csvField(navcalc::imoVerdictText(static_cast<navcalc::ImoVerdict>(r.imo[i]))) + "," +
                csvField(r.imoReasons[i]);
    return text;
}

// The designs of each verdict, and those with an error, counted for the summary.
struct VerdictCounts {
    size_t verdicts[5] = {};
    size_t imo[4] = {};
    size_t errors = 0;

    void add(const sweep::BatchResult& r, size_t designs) {
        for (size_t i = 0; i < designs; ++i) {
            if (r.verdicts[i] >= 0) ++verdicts[r.verdicts[i]];
            ++imo[r.imo[i]];
            errors += !r.errors[i].empty();
        }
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

// Writes the rows of a block of designs.
void writeBlock(const Sweep& s, const sweep::BatchResult& r, size_t firstDesign,
                const std::vector<std::vector<std::string>>& texts, Output& out) {
    const size_t columns = s.calc->columns.size();
    std::string text;
    for (size_t i = 0; i < r.errors.size(); ++i) {
        const bool failed = !r.errors[i].empty();
        const int rows = failed ? 1 : r.rows;
        for (int row = 0; row < rows; ++row) {
            text = std::to_string(firstDesign + i) + "," + std::to_string(row);
            for (size_t c = 0; c < s.header.size(); ++c)
                text += "," + csvField(c < texts[i].size() ? visible(texts[i][c]) : "");
            const float* values = r.values.data() + (i * r.rows + row) * columns;
            for (int k : s.outputColumns) text += "," + (failed ? std::string() : number(values[k]));
            text += "," + csvField(r.errors[i]);
            if (s.calc->warns) text += "," + csvField(r.warnings[i]);
            text += "," + verdictFields(*s.calc, r, i);
            text += "\n";
            out.write(text);
        }
    }
}

// The designs of a block: at most maxBlockDesigns, and no more than
// cellBudget result floats however many rows a design has.
size_t blockDesigns(const Sweep& s, const sweep::Options& options) {
    constexpr size_t maxBlockDesigns = 8192, cellBudget = size_t(1) << 22;
    const size_t cells = static_cast<size_t>(s.calc->rows(options)) * s.calc->columns.size();
    return std::clamp<size_t>(cellBudget / std::max<size_t>(cells, 1), 1, maxBlockDesigns);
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
    sweep::Batch batch;
    batch.calculation = s.calc;
    batch.options = a.options;
    sweep::BatchResult result;
    std::vector<std::vector<std::string>> texts;
    std::vector<std::string> lineErrors;
    size_t designs = 0, failed = 0;
    VerdictCounts counts;
    long lineNumber = 1;
    bool more = true, threadsNoted = false;
    while (more && !out.failed()) {
        const size_t inputs = s.calc->inputs.size();
        batch.values.assign(block * inputs, 0);
        texts.assign(block, {});
        lineErrors.assign(block, "");
        size_t n = 0, text = 0;
        while (n < block && text < blockText && (more = in.readLine(line, tooLong))) {
            ++lineNumber;
            if (trimmed(line).empty()) continue;
            lineErrors[n] = parseDesign(line, tooLong, lineNumber, fileName, s, batch.values.data() + n * inputs,
                                        texts[n]);
            text += line.size();
            ++n;
        }
        if (n == 0) break;
        batch.designs = n;
        batch.values.resize(n * inputs);
        sweep::BatchControl control;
        sweep::runBatch(batch, result, a.threads, control);
        if (!result.threadFailure.empty() && !threadsNoted) {
            std::fprintf(stderr, "navcalc-sweep: no more threads could be started (%s): the designs run on %d\n",
                         result.threadFailure.c_str(), result.threads);
            threadsNoted = true;
        }
        // A line that cannot be read has its error alone: nothing of a run
        // on its partly read values.
        for (size_t i = 0; i < n; ++i)
            if (!lineErrors[i].empty()) {
                result.errors[i] = lineErrors[i], result.warnings[i].clear();
                result.verdicts[i] = -1, result.reasons[i].clear(), result.imo[i] = 0, result.imoReasons[i].clear();
            }
        for (size_t i = 0; i < n; ++i) failed += !result.errors[i].empty();
        counts.add(result, n);
        writeBlock(s, result, designs, texts, out);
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
    return failed ? 1 : 0;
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
