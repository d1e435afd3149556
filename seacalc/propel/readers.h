// The task files of the propeller entry and their readers PWNT1 to PWNT3.
//
// A task file holds one value per line, read by free-form numeric reads of
// one value each: a second value on a line is never read. The readers keep
// the driver free of file handling: they are given the file as the driver
// found it (absent, or its bytes) and say whether the task goes on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/applicability.h"
#include "common/console.h"
#include "navcalc/propeller.h"

namespace seacalc {

using navcalc::propeller::Task1Input;
using navcalc::propeller::Task2Input;
using navcalc::propeller::Task3Input;

// A task file as the driver found it in the working directory.
struct TaskFile {
    bool present = false;   // a file of that name exists
    bool readable = false;  // its bytes could be read
    std::string bytes;
    std::string error;      // why it could not be read
};

// The values of a task record no ship or propeller has, with the rule of
// each, in the order of the file. Z and AE/A0 of tasks 1 and 2 only for the
// B-series (series 1): the other sets of those tasks bring their own.
std::vector<common::PhysicalValue> physicalValues(const Task1Input& in);
std::vector<common::PhysicalValue> physicalValues(const Task2Input& in);
std::vector<common::PhysicalValue> physicalValues(const Task3Input& in);

// File names are 12-character fields padded with blanks.
std::string fileName12(std::string_view name);
// The name as opened: without its trailing blanks.
std::string bareName(std::string_view name12);

// PWNT1 to PWNT3 read the task file into the record in: a value that a
// reader does not read keeps the value it had.
// Each reader returns 0 when the record was read (the task file is then to be
// deleted and the task computed) and 1 when the task must not run; the task
// file then stays where it is. Console lines go to console.
//
// Absent file: " Data file is absent " and the 12-character name, 1.
// Unreadable value (a file that ends early counts as one):
//   PWNT1: " ОШИБКА В ДАННЫХ", 1;  PWNT2: " Data file errore", 1;
//   PWNT3: stops reading, the values not read keep their previous contents, 0.
int PWNT1(std::string_view name12, const TaskFile& file, Task1Input& in, common::ConsoleScript& console);
int PWNT2(std::string_view name12, const TaskFile& file, Task2Input& in, common::ConsoleScript& console);
int PWNT3(std::string_view name12, const TaskFile& file, Task3Input& in, common::ConsoleScript& console);

}  // namespace seacalc
