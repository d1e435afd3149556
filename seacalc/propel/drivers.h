// The task drivers CALW01 to CALW03 of the propeller entry.
//
// Each task has a core that takes the task file as found (absent, or its
// bytes) and returns the result files and console lines without touching the
// file system, and a driver that does the file work around it: look up and
// read the task file, run the core, write the result files whole, delete the
// task file when it was read, and show the console lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "seacalc/propel/openwater.h"
#include "seacalc/propel/readers.h"
#include "seacalc/propel/search.h"

namespace seacalc {

// The library's working records of the propeller tasks. They keep their
// values from one call to the next: a value a reader did not read keeps the
// previous call's (zero before the first), the ActiveSet the last set
// selected, the OptimumPoint the last optimum found.
struct PropellerRecords {
    Task1Input task1;
    Task2Input task2;
    Task3Input task3;
    ActiveSet activeSet;
    OptimumPoint optimum;
};

struct TaskResultFile {
    std::string_view name;  // of the exchange list
    std::string bytes;
};

struct TaskOutcome {
    bool deleteTaskFile = false;  // the reader took the task file
    int fileCount = 0;            // result files to write, in order
    TaskResultFile files[2];
    common::ConsoleScript console;
    // For standard error: the values no propeller has (warnings), why the
    // task refused its input (and, once written, the file that holds its
    // zeros), and the result lines that are not numbers, once written.
    std::vector<std::string> diagnostics;
    std::string refusal;
    std::string refusalFile;
    std::vector<std::string> resultNotes;
};

// Task files and result files.
extern const char* const task1FileName;  // "TMP1.tsk"
extern const char* const task2FileName;  // "TMP2.tsk"
extern const char* const task3FileName;  // "TMP3.tsk"

// A task file of the working directory as the readers take it; nothing is
// deleted.
TaskFile findTaskFile(const std::string& name);

// Task 1: "RES1.tsk" and, unless the task was refused, "vint1.dat".
TaskOutcome task1(const TaskFile& file, PropellerRecords& records);
// Task 2: "RES2.tsk".
TaskOutcome task2(const TaskFile& file, PropellerRecords& records);
// Task 3: "RES3.tsk". markerFileExists: whether the file named like the task
// file with an "m" in its tenth column ("TMP3.tsk m") exists; the task is
// then not computed.
TaskOutcome task3(const TaskFile& file, bool markerFileExists, PropellerRecords& records);
// The 12-character name of that file.
std::string task3MarkerName12();

// What a call of task 1, 2 or 3 left in the working directory, as a host can
// tell it afterwards: the task file still there (the reader did not take
// it), and the first result file holding only zeros (the task refused its
// input, found no optimum at the first diameter, or task 3 knew no series).
struct TaskAftermath {
    const char* taskFile;
    std::string resultFile;
    bool taskFileLeft = false;
    bool onlyZeros = false;
};
TaskAftermath taskAftermath(int task);

// The drivers: the cores above on the files of the working directory.
void CALW01(PropellerRecords& records);
void CALW02(PropellerRecords& records);
void CALW03(PropellerRecords& records);

}  // namespace seacalc
