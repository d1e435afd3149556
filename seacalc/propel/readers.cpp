/*
 * Turns the bytes of a task file into a task record and decides whether the task may run. The
 * three readers share the check for an absent file; tasks 1 and 2 go through readAll and need
 * every value, while task 3 accepts a partial read. The physicalValues overloads then pair a
 * filled record with the rules its values are checked against, so they belong after a successful
 * read.
 */
#include "seacalc/propel/readers.h"

#include "seacalc/propel/openwater.h"
#include "seacalc/propel/task_lists.h"
#include "seacalc/propel/task1.h"

namespace seacalc {

namespace {

#ifdef _WIN32
// " ОШИБКА В ДАННЫХ" (error in data) in the Windows Cyrillic code page 1251.
constexpr const char* dataErrorTask1 = " \xCE\xD8\xC8\xC1\xCA\xC0 \xC2 \xC4\xC0\xCD\xCD\xDB\xD5";
#else
constexpr const char* dataErrorTask1 = " ОШИБКА В ДАННЫХ";
#endif
constexpr const char* dataErrorTask2 = " Data file errore";

bool absent(std::string_view name12, const TaskFile& file, common::ConsoleScript& console) {
    if (file.present) return false;
    console.line(" Data file is absent " + std::string(name12));
    return true;
}

// Tasks 1 and 2: computed only when every value was read.
template <class Task>
int readAll(std::string_view name12, const TaskFile& file, const common::InputList<Task>& list, Task& in,
            const char* dataError, common::ConsoleScript& console) {
    if (absent(name12, file, console)) return 1;
    // Starts with the file's own error, because the condition below skips the parsing of an
    // unreadable file and this text is then what the second console line shows.
    std::string error = file.error;
    if (!file.readable ||
        common::readInputValues(list, bareName(name12), file.bytes, in, error) < common::valueCount(list)) {
        console.line(dataError);
        console.line(" " + error);
        return 1;
    }
    return 0;
}

}  // namespace

// A longer name is cut to 12 characters and a shorter one padded: "TMP1.tsk" gets four blanks.
std::string fileName12(std::string_view name) {
    std::string s(name.substr(0, 12));
    s.resize(12, ' ');
    return s;
}

std::string bareName(std::string_view name12) {
    // For "TMP1.tsk" and four blanks the last other character is at 7, giving length 8. A name of
    // blanks only gives npos and so an empty name.
    size_t end = name12.find_last_not_of(' ');
    return std::string(name12.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

int PWNT1(std::string_view name12, const TaskFile& file, Task1Input& in, common::ConsoleScript& console) {
    return readAll(name12, file, task1List, in, dataErrorTask1, console);
}

int PWNT2(std::string_view name12, const TaskFile& file, Task2Input& in, common::ConsoleScript& console) {
    return readAll(name12, file, task2List, in, dataErrorTask2, console);
}

int PWNT3(std::string_view name12, const TaskFile& file, Task3Input& in, common::ConsoleScript& console) {
    if (absent(name12, file, console)) return 1;
    if (!file.readable) {
        // Nothing could be read, so nothing is deleted and nothing computed.
        console.line(" " + file.error);
        return 1;
    }
    constexpr int count = common::valueCount(task3List);
    std::string error;
    const int read = common::readInputValues(task3List, bareName(name12), file.bytes, in, error);
    // read counts the values taken, so the first one missing is read + 1: with 4 of 6 read, the
    // line names values 5 to 6. The return is 0 all the same.
    if (read < count)
        console.line(" " + error + "; values " + std::to_string(read + 1) + " to " + std::to_string(count) +
                     " keep their previous values");
    return 0;
}

std::vector<common::PhysicalValue> physicalValues(const Task1Input& in) {
    // The smallest of the five diameters after the values that make it.
    constexpr size_t afterStep = common::indexOf(task1Values, "dD");
    // The smallest diameter is not in the file but derived from the record. It is placed right
    // behind the step because noteNotFinite names the first failing value, which makes the order
    // of this list visible to the user.
    float D[task1Diameters];
    stepDiameters(in, D);
    return common::PhysicalValues<Task1Input>(task1List, in)
        .through(afterStep)
        .add({"smallest diameter D1 - 4 step", D[task1Diameters - 1], "m", common::Physical::Positive})
        .rest();
}

std::vector<common::PhysicalValue> physicalValues(const Task2Input& in) {
    return common::PhysicalValues<Task2Input>(task2List, in).rest();
}

std::vector<common::PhysicalValue> physicalValues(const Task3Input& in) {
    return common::PhysicalValues<Task3Input>(task3List, in).rest();
}

}  // namespace seacalc
