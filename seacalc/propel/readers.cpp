/*
 * Fills task records from the bytes of task files and lists the values of a record with the
 * physical rule for each. PWNT1, PWNT2 and PWNT3 each build an array of pointers into the record,
 * and the order of that array is the line order of the file. Tasks 1 and 2 share readAll, which
 * stops the task at the first value that fails, while PWNT3 calls readValues itself and goes on
 * with what it got. The physicalValues overloads repeat the same line numbers in their labels, so
 * moving a slot means changing both places.
 */
#include "seacalc/propel/readers.h"

#include "common/freeform.h"
#include "common/single.h"
#include "seacalc/propel/openwater.h"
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

// Reads the values one per line into the slots in order. Returns the number
// of values read; error is set when that is fewer than count.
int readValues(const std::string& name, std::string_view bytes, float* const* slots, int count,
               std::string& error) {
    common::FreeFormReader reader(name, bytes, count);
    // Slots are filled as the reading goes, so a failure leaves the earlier ones with new values;
    // nothing is rolled back.
    for (int i = 0; i < count; ++i) {
        if (!reader.readOne(*slots[i])) {
            error = reader.error();
            // The index of the failed value is also the number read before it: a failure on the
            // fourth line returns 3.
            return i;
        }
    }
    return count;
}

// Prints the name with its padding, as the 12-character field it was given; true means the caller
// must return 1 at once.
bool absent(std::string_view name12, const TaskFile& file, common::ConsoleScript& console) {
    if (file.present) return false;
    console.line(" Data file is absent " + std::string(name12));
    return true;
}

// Tasks 1 and 2: computed only when every value was read.
template <int count>
int readAll(std::string_view name12, const TaskFile& file, float* const (&slots)[count],
            const char* dataError, common::ConsoleScript& console) {
    if (absent(name12, file, console)) return 1;
    // Starts as the reason the file could not be read. For an unreadable file the test below stops
    // before readValues, so this text survives to be printed; otherwise readValues supplies the
    // text.
    std::string error = file.error;
    if (!file.readable || readValues(bareName(name12), file.bytes, slots, count, error) < count) {
        console.line(dataError);
        console.line(" " + error);
        return 1;
    }
    return 0;
}

}  // namespace

// Cuts a longer name to 12 characters, so bareName restores only names that fitted: "TMP1.tsk"
// gains four blanks here and loses them there.
std::string fileName12(std::string_view name) {
    std::string s(name.substr(0, 12));
    s.resize(12, ' ');
    return s;
}

std::string bareName(std::string_view name12) {
    // The position is an index, hence the + 1 for a length: in "TMP1.tsk" with four blanks it is 7
    // and 8 characters are kept. An empty or all-blank name gives npos and becomes an empty
    // string.
    size_t end = name12.find_last_not_of(' ');
    return std::string(name12.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

int PWNT1(std::string_view name12, const TaskFile& file, Task1Input& in, common::ConsoleScript& console) {
    float* const slots[] = {&in.V, &in.R, &in.Zp, &in.D1, &in.dD, &in.rho, &in.w, &in.t,
                            &in.a, &in.b, &in.c,  &in.d,  &in.s,  &in.Z,   &in.AE};
    return readAll(name12, file, slots, dataErrorTask1, console);
}

int PWNT2(std::string_view name12, const TaskFile& file, Task2Input& in, common::ConsoleScript& console) {
    float* const slots[] = {&in.Pstar, &in.N,     &in.Zp,    &in.rho,   &in.w,     &in.t,     &in.a,
                            &in.b,     &in.c,     &in.d,     &in.s,     &in.Z,     &in.AE,    &in.k,
                            &in.V0,    &in.Vc[0], &in.Vc[1], &in.Vc[2], &in.Vc[3], &in.Vc[4], &in.Rc[0],
                            &in.Rc[1], &in.Rc[2], &in.Rc[3], &in.Rc[4]};
    return readAll(name12, file, slots, dataErrorTask2, console);
}

int PWNT3(std::string_view name12, const TaskFile& file, Task3Input& in, common::ConsoleScript& console) {
    if (absent(name12, file, console)) return 1;
    if (!file.readable) {
        // Nothing could be read, so nothing is deleted and nothing computed.
        console.line(" " + file.error);
        return 1;
    }
    float* const slots[] = {&in.D,  &in.AE, &in.PD, &in.J0,           &in.Z,  &in.s, &in.mT, &in.N0,
                            &in.w,  &in.t0, &in.unusedLine11, &in.mQ, &in.c, &in.d, &in.rho};
    constexpr int count = sizeof slots / sizeof slots[0];
    std::string error;
    int read = readValues(bareName(name12), file.bytes, slots, count, error);
    // With 10 good values the message names values 11 to 15. The task still goes on, with a record
    // that mixes new values and those of an earlier run.
    if (read < count)
        console.line(" " + error + "; values " + std::to_string(read + 1) + " to " + std::to_string(count) +
                     " keep their previous values");
    return 0;
}

namespace {

using common::Physical;
using common::PhysicalValue;

std::string taskLine(int task, const char* name, int line) {
    return std::string(name) + " (TMP" + std::to_string(task) + ".tsk line " + std::to_string(line) + ")";
}

// w, t and the efficiency and power factors a, b, c, d, which every task has.
void factors(std::vector<PhysicalValue>& v, int task, std::initializer_list<std::pair<int, const float*>> lines,
             std::initializer_list<const char*> names) {
    // The two lists are walked side by side with no check of their lengths, so names needs at
    // least as many entries as lines.
    auto name = names.begin();
    for (const auto& [line, value] : lines) {
        // The rule is chosen by name: w, t and t0 are fractions of the flow, everything else must
        // be positive. The conversion to std::string makes this compare text, not pointers.
        const bool fraction = std::string(*name) == "w" || std::string(*name) == "t" || std::string(*name) == "t0";
        v.push_back({taskLine(task, *name, line), *value, "", fraction ? Physical::FlowFraction : Physical::Positive});
        ++name;
    }
}

void bSeriesPropeller(std::vector<PhysicalValue>& v, int task, float s, float Z, int zLine, float AE, int aeLine) {
    if (seriesNumber(s) != 1) return;
    v.push_back({taskLine(task, "Z", zLine), Z, "", Physical::BladeCount});
    v.push_back({taskLine(task, "AE/A0", aeLine), AE, "", Physical::BladeAreaRatio});
}

}  // namespace

std::vector<PhysicalValue> physicalValues(const Task1Input& in) {
    float D[task1Diameters];
    stepDiameters(in, D);
    std::vector<PhysicalValue> v = {
        {taskLine(1, "V", 1), in.V, "kn", Physical::Positive},
        {taskLine(1, "R", 2), in.R, "kN", Physical::Positive},
        {taskLine(1, "Zp", 3), in.Zp, "", Physical::PropellerCount},
        {taskLine(1, "D1", 4), in.D1, "m", Physical::Positive},
        {"smallest diameter D1 - 4 step", D[task1Diameters - 1], "m", Physical::Positive},
        {taskLine(1, "rho", 6), in.rho, "kg/m3", Physical::WaterDensity},
    };
    factors(v, 1, {{7, &in.w}, {8, &in.t}, {9, &in.a}, {10, &in.b}, {11, &in.c}, {12, &in.d}},
            {"w", "t", "a", "b", "c", "d"});
    bSeriesPropeller(v, 1, in.s, in.Z, 14, in.AE, 15);
    return v;
}

std::vector<PhysicalValue> physicalValues(const Task2Input& in) {
    std::vector<PhysicalValue> v = {
        {taskLine(2, "P*", 1), in.Pstar, "kW", Physical::Positive},
        {taskLine(2, "N", 2), in.N, "rpm", Physical::Positive},
        {taskLine(2, "Zp", 3), in.Zp, "", Physical::PropellerCount},
        {taskLine(2, "rho", 4), in.rho, "kg/m3", Physical::WaterDensity},
    };
    factors(v, 2, {{5, &in.w}, {6, &in.t}, {7, &in.a}, {8, &in.b}, {9, &in.c}, {10, &in.d}},
            {"w", "t", "a", "b", "c", "d"});
    bSeriesPropeller(v, 2, in.s, in.Z, 12, in.AE, 13);
    v.push_back({taskLine(2, "k", 14), in.k, "", Physical::Positive});
    v.push_back({taskLine(2, "V0", 15), in.V0, "kn", Physical::Positive});
    for (int i = 0; i < 5; ++i) v.push_back({taskLine(2, "curve speed", 16 + i), in.Vc[i], "kn", Physical::Positive});
    for (int i = 0; i < 5; ++i)
        v.push_back({taskLine(2, "curve resistance", 21 + i), in.Rc[i], "kN", Physical::Positive});
    return v;
}

std::vector<PhysicalValue> physicalValues(const Task3Input& in) {
    std::vector<PhysicalValue> v = {
        {taskLine(3, "D", 1), in.D, "m", Physical::Positive},
        {taskLine(3, "AE/A0", 2), in.AE, "", Physical::BladeAreaRatio},
        {taskLine(3, "P/D", 3), in.PD, "", Physical::Positive},
        {taskLine(3, "J0", 4), in.J0, "", Physical::Positive},
        {taskLine(3, "Z", 5), in.Z, "", Physical::BladeCount},
        {taskLine(3, "thrust multiplier", 7), in.mT, "", Physical::Positive},
        {taskLine(3, "N0", 8), in.N0, "rpm", Physical::Positive},
    };
    factors(v, 3, {{9, &in.w}, {10, &in.t0}, {12, &in.mQ}, {13, &in.c}, {14, &in.d}},
            {"w", "t0", "torque multiplier", "c", "d"});
    v.push_back({taskLine(3, "rho", 15), in.rho, "kg/m3", Physical::WaterDensity});
    return v;
}

}  // namespace seacalc
