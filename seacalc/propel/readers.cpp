#include "seacalc/propel/readers.h"

#include "common/freeform.h"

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
    for (int i = 0; i < count; ++i) {
        if (!reader.readOne(*slots[i])) {
            error = reader.error();
            return i;
        }
    }
    return count;
}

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
    std::string error = file.error;
    if (!file.readable || readValues(bareName(name12), file.bytes, slots, count, error) < count) {
        console.line(dataError);
        console.line(" " + error);
        return 1;
    }
    return 0;
}

}  // namespace

std::string fileName12(std::string_view name) {
    std::string s(name.substr(0, 12));
    s.resize(12, ' ');
    return s;
}

std::string bareName(std::string_view name12) {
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
    if (read < count)
        console.line(" " + error + "; values " + std::to_string(read + 1) + " to " + std::to_string(count) +
                     " keep their previous values");
    return 0;
}

}  // namespace seacalc
