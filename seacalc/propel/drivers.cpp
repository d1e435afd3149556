/*
 * Takes a propeller task from its task file in the working directory to its result files. A core
 * such as task1 has the file's values read into the records, computes, and gathers what is to be
 * written, deleted or said in a TaskOutcome; apply then carries that out. The records outlive the
 * call, so a value, active set or optimum left by one task can reach the next. taskAftermath
 * stands apart from this path and judges a finished call from the files on disk alone.
 */
#include "seacalc/propel/drivers.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/exchange.h"
#include "common/textout.h"
#include "seacalc/propel/task1.h"
#include "seacalc/propel/task2.h"
#include "seacalc/propel/task3.h"

namespace seacalc {

// A const at namespace scope would be local to its translation unit; the extern declarations in
// drivers.h are what make these names visible elsewhere.
const char* const task1FileName = "TMP1.tsk";
const char* const task2FileName = "TMP2.tsk";
const char* const task3FileName = "TMP3.tsk";

namespace {

// The result files of each task: "RES1.tsk" and "vint1.dat", "RES2.tsk",
// "RES3.tsk".
constexpr auto task1Results = common::exchange::setNames<2>("hcpropel 1");
constexpr auto task2Results = common::exchange::setNames<1>("hcpropel 2");
constexpr auto task3Results = common::exchange::setNames<1>("hcpropel 3");

// The name is kept as a view, so its characters must outlive the outcome. The index is not
// checked: files has room for two entries, and task1, which adds the most, adds at most two.
void addFile(TaskOutcome& out, std::string_view name, std::string bytes) {
    out.files[out.fileCount++] = {name, std::move(bytes)};
}

// The error_code overload reports a failed lookup without throwing; a status of type none then
// counts as no file.
bool exists(const std::string& name) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(name, ec);
    return std::filesystem::exists(st);
}

// "hcpropel: task N: ..." lines of the values that are not physical.
std::vector<std::string> warnings(int task, const std::vector<common::PhysicalValue>& values) {
    std::vector<std::string> lines;
    for (const std::string& why : common::notPhysical(values))
        lines.push_back("hcpropel: task " + std::to_string(task) + ": warning: not physical: " + why);
    return lines;
}

// The result files' lines that are not numbers, with the first value that
// is not physical.
void noteNotFinite(int task, TaskOutcome& out, const std::vector<std::string>& notPhysical) {
    std::string lines;
    for (int i = 0; i < out.fileCount; ++i) {
        const std::string where = common::notFiniteLines(out.files[i].name, out.files[i].bytes);
        if (!where.empty()) lines += (lines.empty() ? "" : ", ") + where;
    }
    if (lines.empty()) return;
    std::string text = "hcpropel: task " + std::to_string(task) + ": not finite: " + lines;
    // The warnings were built as "hcpropel: task 1: warning: not physical: " and the reason.
    // Skipping the 10 characters of "physical: " leaves the reason alone, so this offset depends
    // on the wording in warnings().
    text += notPhysical.empty() ? "; every value is physical"
                                : "; first value that is not physical: " +
                                      notPhysical.front().substr(notPhysical.front().find("physical: ") + 10);
    out.resultNotes.push_back(text);
}

// An empty reason leaves out.refusal empty, which apply reads as "not refused". A refusal does not
// end the task here: the core goes on and still produces a result file.
void refusal(int task, const std::string& why, std::string_view resultFile, TaskOutcome& out) {
    if (why.empty()) return;
    out.refusal = "hcpropel: task " + std::to_string(task) + " refused its input: " + why;
    out.refusalFile = resultFile;
}

// Files come first, messages after, because the messages depend on whether writing and deleting
// succeeded. A failure of either adds its line behind the task's own console lines, and the
// console is played before anything goes to standard error.
void apply(const char* taskFileName, const TaskOutcome& out) {
    common::ConsoleScript console = out.console;
    // The result files of a task are replaced together or not at all.
    common::FileContent files[2];
    for (int i = 0; i < out.fileCount; ++i) files[i] = {std::string(out.files[i].name), out.files[i].bytes};
    std::string error;
    const bool written = common::replaceFiles(files, out.fileCount, error);
    if (!written) console.line(" " + error);
    // A task whose results could not be written keeps its task file.
    if (out.deleteTaskFile && written && !common::deleteFile(taskFileName, error)) console.line(" " + error);
    common::play(console);
    for (const std::string& line : out.diagnostics) std::fprintf(stderr, "%s\n", line.c_str());
    // What the result files hold is said only of files that were written.
    if (!out.refusal.empty())
        std::fprintf(stderr, "%s%s\n", out.refusal.c_str(),
                     written ? ("; " + out.refusalFile + " holds zeros").c_str() : "");
    if (written)
        for (const std::string& line : out.resultNotes) std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace

TaskFile findTaskFile(const std::string& name) {
    TaskFile file;
    bool absent = false;
    file.readable = common::readWholeFile(name, file.bytes, file.error, &absent);
    // Present but not readable is a state of its own: the error text is then kept for the reader
    // to show. For an absent file it is cleared, since absence has its own message.
    file.present = !absent;
    if (absent) file.error.clear();
    return file;
}

namespace {

// A result file whose every field is zero.
bool onlyZeros(const std::string& name) {
    // A file that cannot be read, is empty or holds only blanks gives false, as any is set by a
    // parsed number only. So "0.0 0.00" gives true, "0.0 1.5" false.
    std::string bytes, error;
    if (!common::readWholeFile(name, bytes, error)) return false;
    const char* p = bytes.c_str();
    bool any = false;
    while (true) {
        while (*p == ' ' || *p == '\r' || *p == '\n') ++p;
        if (!*p) return any;
        char* end = nullptr;
        const double x = std::strtod(p, &end);
        // No progress by strtod means text that is not a number. A NaN also ends here, because it
        // compares unequal to 0.
        if (end == p || x != 0) return false;
        any = true;
        p = end;
    }
}

}  // namespace

// task must be 1, 2 or 3, as it indexes the arrays unchecked. For task 1 only the first result
// file is examined, not "vint1.dat".
TaskAftermath taskAftermath(int task) {
    const std::string_view resultFiles[3] = {task1Results[0], task2Results[0], task3Results[0]};
    const char* const taskFiles[3] = {task1FileName, task2FileName, task3FileName};
    TaskAftermath after{taskFiles[task - 1], std::string(resultFiles[task - 1])};
    after.taskFileLeft = exists(after.taskFile);
    after.onlyZeros = onlyZeros(after.resultFile);
    return after;
}

std::string task3MarkerName12() {
    std::string name = fileName12(task3FileName);
    // Index 9 is the tenth column. "TMP3.tsk" fills indexes 0 to 7 and blanks fill 8 to 11, so the
    // name becomes "TMP3.tsk m" and two trailing blanks, which bareName removes before the lookup.
    name[9] = 'm';
    return name;
}

TaskOutcome task1(const TaskFile& file, PropellerRecords& records) {
    TaskOutcome out;
    // The outcome returned here has no files and deleteTaskFile still false, so apply leaves the
    // task file in place and only shows the reader's lines.
    if (PWNT1(fileName12(task1FileName), file, records.task1, out.console) == 1) return out;
    out.deleteTaskFile = true;
    out.diagnostics = warnings(1, physicalValues(records.task1));
    const std::vector<std::string> notPhysical = out.diagnostics;
    refusal(1, task1Refusal(records.task1), task1Results[0], out);
    Task1Files files;
    // A return of 1 means there are no results to format, and task1ZeroLines supplies the zero
    // lines in their place.
    if (RWNT01(records.task1, records.activeSet, records.optimum, files) == 1) task1ZeroLines(files);
    addFile(out, task1Results[0], std::move(files.res1.bytes));
    // Without this file fileCount stays 1, and apply hands only the first result file to
    // replaceFiles.
    if (files.vint1Written) addFile(out, task1Results[1], std::move(files.vint1.bytes));
    noteNotFinite(1, out, notPhysical);
    return out;
}

TaskOutcome task2(const TaskFile& file, PropellerRecords& records) {
    TaskOutcome out;
    if (PWNT2(fileName12(task2FileName), file, records.task2, out.console) == 1) return out;
    out.deleteTaskFile = true;
    out.diagnostics = warnings(2, physicalValues(records.task2));
    const std::vector<std::string> notPhysical = out.diagnostics;
    refusal(2, task2Refusal(records.task2), task2Results[0], out);
    common::TextOut res2;
    Task2Result rows;
    RWNT02(records.task2, records.activeSet, records.optimum, res2, &rows);
    addFile(out, task2Results[0], std::move(res2.bytes));
    noteNotFinite(2, out, notPhysical);
    // This warning describes the computed rows, so it goes to resultNotes, which apply prints only
    // once the file was written, and not to diagnostics, which it prints regardless.
    if (const std::string beyond = task2Extrapolation(rows); !beyond.empty())
        out.resultNotes.push_back("hcpropel: task 2: warning: " + beyond);
    return out;
}

TaskOutcome task3(const TaskFile& file, bool markerFileExists, PropellerRecords& records) {
    TaskOutcome out;
    if (PWNT3(fileName12(task3FileName), file, records.task3, out.console) == 1) return out;
    // PWNT3 also returns 0 after a partial read, so a task file that ends early is marked for
    // deletion too.
    out.deleteTaskFile = true;
    // This comes after the read, so the records already hold the new values although nothing is
    // computed from them.
    if (markerFileExists) {
        out.console.line(" File of results" + task3MarkerName12() + "do not find ");
        return out;
    }
    out.diagnostics = warnings(3, physicalValues(records.task3));
    const std::vector<std::string> notPhysical = out.diagnostics;
    common::TextOut res3;
    RWNT03(records.task3, records.activeSet, res3, out.console);
    addFile(out, task3Results[0], std::move(res3.bytes));
    noteNotFinite(3, out, notPhysical);
    return out;
}

void CALW01(PropellerRecords& records) { apply(task1FileName, task1(findTaskFile(task1FileName), records)); }

void CALW02(PropellerRecords& records) { apply(task2FileName, task2(findTaskFile(task2FileName), records)); }

void CALW03(PropellerRecords& records) {
    const TaskFile file = findTaskFile(task3FileName);
    // The marker file is looked up after the task file was read.
    TaskOutcome out = task3(file, file.present && exists(bareName(task3MarkerName12())), records);
    apply(task3FileName, out);
}

}  // namespace seacalc
