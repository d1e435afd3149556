// The public interface gives what the host gets from the programs and the
// library's exports. Every example input, and a few thousand designs varied
// from the examples, go both ways: as the host runs them (the input file
// written, the program run or the export called in a scratch directory, the
// result files read back) and through navcalc, whose results are written
// with the programs' own writers. The files must be the same bytes, and
// navcalc's numbers the same bits as those the program computes from the file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dragwise/input.h"
#include "dragwise/report.h"
#include "dragwise/run.h"
#include "dragwise/speedtable.h"
#include "navcalc/dragwise.h"
#include "navcalc/exfactor.h"
#include "navcalc/openwater.h"
#include "navcalc/propeller.h"
#include "navcalc/resistance.h"
#include "navcalc/turnwise.h"
#include "seacalc/exfact/extfactor_record.h"
#include "seacalc/propel/readers.h"
#include "seacalc/propel/series_table.h"
#include "seacalc/propel/task1.h"
#include "seacalc/propel/task2.h"
#include "seacalc/propel/task3.h"
#include "seacalc/resist/hcresist.h"
#include "seacalc/resist/hull_record.h"
#include "tests/support/files.h"
#include "tests/support/library.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"
#include "turnwise/input.h"
#include "turnwise/report.h"
#include "turnwise/run.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::ScratchDir;
using testsupport::writeFile;

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// An input file of values, lineSizes[k] values on line k (the programs' groups,
// one per line, as the host writes them) or one per line (the library's
// files: lineSizes empty). Reals are written with nine significant digits,
// which read back as the same float.
std::string fileOf(const std::vector<double>& values, const std::vector<bool>& code, const std::vector<int>& lineSizes) {
    std::string text;
    size_t line = 0;
    int onLine = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        char field[40];
        if (code[i])
            std::snprintf(field, sizeof field, "%d", int(values[i]));
        else
            std::snprintf(field, sizeof field, "%.9g", float(values[i]));
        text += field;
        const bool lineEnds = line >= lineSizes.size() || ++onLine == lineSizes[line];
        if (lineEnds) {
            text += "\r\n";
            ++line;
            onLine = 0;
        } else {
            text += " ";
        }
    }
    return text;
}

// The values of a bare example file.
std::vector<double> exampleValues(const fs::path& file) {
    std::vector<double> values;
    std::string text = readFile(file);
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == ',') c = ' ';
    size_t pos = 0;
    while ((pos = text.find_first_not_of(' ', pos)) != std::string::npos) {
        const size_t end = text.find(' ', pos);
        values.push_back(std::stod(text.substr(pos, end - pos)));
        pos = end;
    }
    return values;
}

// The integer code at position i of a file, or nothing for a real value.
using CodeChoice = std::function<std::optional<int>(size_t i, std::mt19937&)>;

// Designs varied from an example: each real scaled by a factor from 0.6 to
// 1.4, an occasional one set to zero or negated (to reach the estimates, the
// defaults, the stops and the refusals), each integer code from its choices.
std::vector<std::string> variedFiles(const fs::path& example, int count, const std::vector<int>& lineSizes,
                                     const CodeChoice& code) {
    const std::vector<double> example0 = exampleValues(example);
    std::mt19937 random(20261220);
    std::uniform_real_distribution<double> factor(0.6, 1.4), pick(0, 1);
    std::vector<std::string> files;
    for (int n = 0; n < count; ++n) {
        std::vector<double> v = example0;
        std::vector<bool> isCode(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            if (const std::optional<int> c = code(i, random)) {
                v[i] = *c;
                isCode[i] = true;
                continue;
            }
            const double p = pick(random);
            v[i] = p < 0.02 ? 0.0 : p < 0.03 ? -v[i] : v[i] * factor(random);
        }
        files.push_back(fileOf(v, isCode, lineSizes));
    }
    return files;
}

int oneOf(std::mt19937& random, std::initializer_list<int> choices) {
    std::uniform_int_distribution<size_t> k(0, choices.size() - 1);
    return choices.begin()[k(random)];
}

const fs::path examples = NAVCALC_EXAMPLES;

// The example inputs of a kind: examples/, its bare copies and the published
// worked examples.
std::vector<fs::path> exampleFiles(const char* folder, const char* name, const char* validationSuffix) {
    std::vector<fs::path> files = {examples / folder / name, examples / folder / "bare" / name};
    if (validationSuffix)
        for (const fs::directory_entry& e : fs::directory_iterator(examples / "validation")) {
            const std::string file = e.path().filename().string();
            if (file.size() > std::strlen(validationSuffix) && file.find(validationSuffix) != std::string::npos)
                files.push_back(e.path());
        }
    return files;
}

// ---------------------------------------------------------------- dragwise

const char* const checks[] = {dragwise::bulbFactorCheck, dragwise::bulbImmersionCheck, dragwise::sternPrismaticCheck};

std::string dragwiseByNavcalc(const std::string& inBytes) {
    dragwise::PowerInput read;
    std::string error;
    if (!dragwise::readPowerInput(inBytes, read, error)) return "input error";
    // The values as read, the derived ones left to navcalc.
    navcalc::dragwise::PowerInput values = read;
    values.g = values.T = values.CP = values.volume = values.LR = 0;
    const navcalc::dragwise::PowerResult r = navcalc::dragwise::power(values);

    dragwise::SpeedPoint table[dragwise::speedCount] = {};
    const char* stop = dragwise::computeSpeedTable(read, table);
    EXPECT_TRUE(sameBits(r.input, read));
    EXPECT_TRUE(sameBits(r.table, table));
    EXPECT_STREQ(r.stop, stop);
    if (r.stop) return std::string("stop") + r.stop;
    return dragwise::writePowerReport(r.input, r.table);
}

std::string dragwiseByProgram(const std::string& inBytes) {
    ScratchDir dir("navcalc-parity");
    writeFile(dir / "IN", inBytes);
    const testsupport::Run run = testsupport::runProgram({DRAGWISE_EXE}, dir.path, "\n\n");
    if (fs::exists(dir / "OUT")) return readFile(dir / "OUT");
    // A stop shows the check's text (without its carriage-control blank).
    for (const char* check : checks)
        if (run.out.find(std::string(check).substr(1)) != std::string::npos) return std::string("stop") + check;
    return "input error";
}

std::string dragwiseInProcess(const std::string& inBytes) {
    const dragwise::DragwiseResult r = dragwise::runDragwise(inBytes);
    if (r.outcome == dragwise::DragwiseResult::InputError) return "input error";
    if (r.outcome == dragwise::DragwiseResult::NegativeRootStop) {
        for (const common::ConsoleScript::Step& s : r.console.steps)
            for (const char* check : checks)
                if (s.text == check) return std::string("stop") + check;
        return "stop without a check";
    }
    return r.outBytes;
}

std::vector<std::string> dragwiseDesigns(int count) {
    return variedFiles(examples / "dragwise" / "bare" / "IN", count, {10, 7, 7, 4},
                       [](size_t i, std::mt19937& g) -> std::optional<int> {
                           if (i == 16 || i == 23) return oneOf(g, {1, 2, 3});  // propType, waterType
                           return std::nullopt;
                       });
}

// ---------------------------------------------------------------- turnwise

std::string turnwiseByNavcalc(const std::string& inmBytes) {
    turnwise::ManoeuvringRun read;
    std::string error;
    if (!turnwise::readManoeuvringInput(inmBytes, read.in, error)) return "input error";
    navcalc::turnwise::ManoeuvringInput values = read.in;
    values.T = values.nabla = values.V = values.TEp = 0;
    const navcalc::turnwise::ManoeuvringResult r = navcalc::turnwise::manoeuvring(values);

    common::ConsoleScript console;
    turnwise::runSelectedOptions(read, console);
    EXPECT_TRUE(sameBits(r.run.in, read.in));
    EXPECT_TRUE(sameBits(r.run.derivatives, read.derivatives));
    EXPECT_TRUE(sameBits(r.run.nomoto, read.nomoto));
    EXPECT_TRUE(sameBits(r.run.stability, read.stability));
    EXPECT_TRUE(sameBits(r.run.turning, read.turning));
    EXPECT_TRUE(sameBits(r.run.state, read.state));
    // The warnings are the console lines of the run, before its completion message.
    std::string warnings;
    for (const std::string& w : r.warnings) warnings += w + "\n";
    common::ConsoleScript report;
    return warnings + "|" + turnwise::writeManoeuvringReport(r.run, report);
}

// The line after the search warnings: the completion message, or the
// failure message of a report holding values that are not numbers.
bool endOfWarnings(const std::string& line) {
    return line.find("Calculation Completed") != std::string::npos ||
           line.find("Calculation Failed") != std::string::npos;
}

std::string turnwiseByProgram(const std::string& inmBytes) {
    ScratchDir dir("navcalc-parity");
    writeFile(dir / "INM", inmBytes);
    const testsupport::Run run = testsupport::runProgram({TURNWISE_EXE}, dir.path, "\n");
    // Status 3: OUT written, holding values that are not numbers.
    if (run.status != 0 && run.status != 3) return "input error";
    // The console up to the completion (or failure) message holds the search warnings.
    std::string warnings;
    for (size_t pos = 0, end; (end = run.out.find('\n', pos)) != std::string::npos; pos = end + 1) {
        const std::string line = run.out.substr(pos, end - pos);
        if (endOfWarnings(line)) break;
        if (!line.empty()) warnings += line + "\n";
    }
    return warnings + "|" + readFile(dir / "OUT");
}

std::string turnwiseInProcess(const std::string& inmBytes) {
    const turnwise::TurnwiseResult r = turnwise::runTurnwise(inmBytes);
    if (!r.ok) return "input error";
    std::string warnings;
    for (const common::ConsoleScript::Step& s : r.console.steps) {
        if (s.isPause || endOfWarnings(s.text)) break;
        if (s.text.size() > 1) warnings += s.text.substr(1) + "\n";
    }
    return warnings + "|" + r.outBytes;
}

std::vector<std::string> turnwiseDesigns(int count) {
    return variedFiles(examples / "turnwise" / "bare" / "INM", count, {8, 8, 6},
                       [](size_t i, std::mt19937& g) -> std::optional<int> {
                           switch (i) {
                               case 7: return oneOf(g, {1, 2, 3});      // waterType
                               case 14: return oneOf(g, {1, 2});        // propellerCount
                               case 15: return oneOf(g, {0, 1, 2, 3});  // stern type or rudder count
                               case 19:
                               case 20:
                               case 21: return oneOf(g, {0, 1, 1, 1});  // the option flags
                               default: return std::nullopt;
                           }
                       });
}

// ---------------------------------------------------------------- the library

// The exports bound by name, called in a scratch directory as the host does.
struct Exports {
    testsupport::Library library{SEACALC_LIBRARY};
    void (*hcresist)(double) = library.bind<void (*)(double)>("hcresist");
    void (*hcexfact)(double, double, double*) = library.bind<void (*)(double, double, double*)>("hcexfact");
    void (*hcpropel)(double) = library.bind<void (*)(double)>("hcpropel");
};

Exports& exports() {
    static Exports e;
    return e;
}

// The files an export writes, named, in the order given.
std::string resultFiles(const ScratchDir& dir, std::initializer_list<const char*> names) {
    std::string all;
    for (const char* n : names)
        if (fs::exists(dir / n)) all += std::string(n) + ":" + readFile(dir / n);
    return all;
}

constexpr double designSpeed = 15.0;

std::string hcresistByExport(const std::string& tmpBytes) {
    ScratchDir dir("navcalc-parity");
    testsupport::WorkingDirectory here(dir.path);
    writeFile(dir / "TMP.txt", tmpBytes);
    testsupport::capturedStdout([&] { exports().hcresist(designSpeed); });
    std::string all;
    for (std::string_view n : seacalc::resistResultNames) all += std::string(n) + ":" + readFile(dir / std::string(n));
    return all;
}

std::string hcresistByNavcalc(const std::string& tmpBytes) {
    seacalc::HullRecord hull;
    std::string error;
    if (!seacalc::readHullRecord("TMP.txt", tmpBytes, hull, error)) return "input error";
    const navcalc::resistance::ResistanceResult r = navcalc::resistance::atDesignSpeed(hull, designSpeed);
    // The same five speeds as a list.
    std::vector<float> speeds;
    for (const navcalc::resistance::ResistancePoint& p : r.points) speeds.push_back(p.v);
    const navcalc::resistance::ResistanceResult list = navcalc::resistance::atSpeeds(hull, speeds);
    EXPECT_EQ(list.points.size(), r.points.size());
    for (size_t i = 0; i < r.points.size() && i < list.points.size(); ++i)
        EXPECT_TRUE(sameBits(list.points[i], r.points[i]));

    std::string files[seacalc::resistResultFiles];
    seacalc::writeResistanceFiles(r.points, files);
    std::string all;
    for (int i = 0; i < seacalc::resistResultFiles; ++i) all += std::string(seacalc::resistResultNames[i]) + ":" + files[i];
    return all;
}

std::vector<std::string> hullDesigns(int count) {
    return variedFiles(examples / "seacalc" / "bare" / "TMP.txt", count, {},
                       [](size_t, std::mt19937&) -> std::optional<int> { return std::nullopt; });
}

std::string hcexfactByExport(const std::string& tmpkeBytes) {
    ScratchDir dir("navcalc-parity");
    testsupport::WorkingDirectory here(dir.path);
    writeFile(dir / "TMPke.txt", tmpkeBytes);
    double K = -1;
    testsupport::capturedStdout([&] { exports().hcexfact(7.5, 0.0028, &K); });
    char bits[40];
    std::snprintf(bits, sizeof bits, "%a", K);
    return bits;
}

std::string hcexfactByNavcalc(const std::string& tmpkeBytes) {
    seacalc::ExtFactorRecord read;
    std::string error;
    if (!seacalc::readExtFactorRecord(tmpkeBytes, read, error)) return "input error";
    float lines[seacalc::hullGroupLines + seacalc::conditionsLines];
    std::memcpy(lines, read.hullGroup, sizeof read.hullGroup);
    std::memcpy(lines + seacalc::hullGroupLines, read.conditions, sizeof read.conditions);
    const navcalc::exfactor::ExtFactorRecord record = navcalc::exfactor::recordFromLines(lines);
    EXPECT_TRUE(sameBits(record, read));
    char bits[40];
    std::snprintf(bits, sizeof bits, "%a", double(navcalc::exfactor::factor(record, 7.5, 0.0028).K));
    return bits;
}

std::vector<std::string> conditionDesigns(int count) {
    // The ship type (conditions line 11) is a whole number.
    return variedFiles(examples / "seacalc" / "bare" / "TMPke.txt", count, {},
                       [](size_t i, std::mt19937& g) -> std::optional<int> {
                           if (i == 40) return oneOf(g, {1, 3, 5, 8, 11});
                           return std::nullopt;
                       });
}

// Propeller tasks: the export on the task file, navcalc on the values its
// reader takes from it.
std::string hcpropelByExport(int task, const std::string& tskBytes) {
    ScratchDir dir("navcalc-parity");
    testsupport::WorkingDirectory here(dir.path);
    writeFile(dir / ("TMP" + std::to_string(task) + ".tsk"), tskBytes);
    testsupport::capturedStdout([&] { exports().hcpropel(task); });
    return resultFiles(dir, {"RES1.tsk", "vint1.dat", "RES2.tsk", "RES3.tsk"});
}

seacalc::TaskFile taskFile(const std::string& bytes) {
    seacalc::TaskFile f;
    f.present = f.readable = true;
    f.bytes = bytes;
    return f;
}

// The task records of the library keep the values of the previous call that
// a reader does not read again; these mirror them, call by call.
struct TaskRecords {
    seacalc::Task1Input task1{};
    seacalc::Task2Input task2{};
    seacalc::Task3Input task3{};
};

std::string hcpropelByNavcalc(int task, const std::string& tskBytes, TaskRecords& records) {
    common::ConsoleScript console;
    common::TextOut out;
    const std::string name12 = seacalc::fileName12("TMP" + std::to_string(task) + ".tsk");
    if (task == 1) {
        if (seacalc::PWNT1(name12, taskFile(tskBytes), records.task1, console) == 1) return "";
        const navcalc::propeller::Task1Result r = navcalc::propeller::task1(records.task1);
        seacalc::Task1Files files;
        seacalc::writeTask1(r, files);
        if (r.status == navcalc::propeller::TaskStatus::OptimisationFailed) seacalc::task1ZeroLines(files);
        return "RES1.tsk:" + files.res1.bytes + (files.vint1Written ? "vint1.dat:" + files.vint1.bytes : "");
    }
    if (task == 2) {
        if (seacalc::PWNT2(name12, taskFile(tskBytes), records.task2, console) == 1) return "";
        seacalc::writeTask2(navcalc::propeller::task2(records.task2), out);
        return "RES2.tsk:" + out.bytes;
    }
    seacalc::PWNT3(name12, taskFile(tskBytes), records.task3, console);
    seacalc::writeTask3(navcalc::propeller::task3(records.task3), out);
    return "RES3.tsk:" + out.bytes;
}

std::vector<std::string> taskDesigns(int task, int count) {
    const fs::path example = examples / "seacalc" / "bare" / ("TMP" + std::to_string(task) + ".tsk");
    return variedFiles(example, count, {}, [task](size_t i, std::mt19937& g) -> std::optional<int> {
        const bool series = (task == 1 && i == 12) || (task == 2 && i == 10) || (task == 3 && i == 5);
        if (series) return oneOf(g, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17});
        const bool blades = (task == 1 && i == 13) || (task == 2 && i == 11) || (task == 3 && i == 4);
        if (blades) return oneOf(g, {3, 4, 5, 6, 7});
        if (task != 3 && i == 2) return oneOf(g, {1, 2});  // number of propellers
        return std::nullopt;
    });
}

// ---------------------------------------------------------------- the cases

struct ParityCase {
    std::string name;
    std::function<std::vector<std::string>()> inputs;
    std::function<std::string(const std::string&)> host;     // as the host runs it
    std::function<std::string(const std::string&)> navcalc;  // through the public interface
};

void PrintTo(const ParityCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> filesOf(const std::vector<fs::path>& paths) {
    std::vector<std::string> bytes;
    for (const fs::path& p : paths) bytes.push_back(readFile(p));
    return bytes;
}

// The programs run as processes for the examples and a few hundred designs;
// the thousands more through the run function their main() is a shell over.
constexpr int programDesigns = 150, inProcessDesigns = 2000, libraryDesigns = 400;

std::vector<std::string> firstOf(std::vector<std::string> v, int n) {
    v.resize(std::min<size_t>(v.size(), n));
    return v;
}

const ParityCase parityCases[] = {
    {"dragwise_examples", [] { return filesOf(exampleFiles("dragwise", "IN", ".IN")); }, dragwiseByProgram,
     dragwiseByNavcalc},
    {"dragwise_designs", [] { return firstOf(dragwiseDesigns(inProcessDesigns), programDesigns); }, dragwiseByProgram,
     dragwiseByNavcalc},
    {"dragwise_designs_in_process", [] { return dragwiseDesigns(inProcessDesigns); }, dragwiseInProcess,
     dragwiseByNavcalc},
    {"turnwise_examples", [] { return filesOf(exampleFiles("turnwise", "INM", nullptr)); }, turnwiseByProgram,
     turnwiseByNavcalc},
    {"turnwise_designs", [] { return firstOf(turnwiseDesigns(inProcessDesigns), programDesigns); }, turnwiseByProgram,
     turnwiseByNavcalc},
    {"turnwise_designs_in_process", [] { return turnwiseDesigns(inProcessDesigns); }, turnwiseInProcess,
     turnwiseByNavcalc},
    {"hcresist_examples", [] { return filesOf(exampleFiles("seacalc", "TMP.txt", "-TMP.txt")); }, hcresistByExport,
     hcresistByNavcalc},
    {"hcresist_designs", [] { return hullDesigns(libraryDesigns); }, hcresistByExport, hcresistByNavcalc},
    {"hcexfact_examples", [] { return filesOf(exampleFiles("seacalc", "TMPke.txt", nullptr)); }, hcexfactByExport,
     hcexfactByNavcalc},
    {"hcexfact_designs", [] { return conditionDesigns(libraryDesigns); }, hcexfactByExport, hcexfactByNavcalc},
};

class Parity : public testing::TestWithParam<ParityCase> {};

TEST_P(Parity, PublicInterfaceGivesTheHostsFiles) {
    const ParityCase& c = GetParam();
    const std::vector<std::string> inputs = c.inputs();
    ASSERT_FALSE(inputs.empty());
    int compared = 0;
    for (const std::string& input : inputs) {
        const std::string host = c.host(input);
        ASSERT_EQ(c.navcalc(input), host) << "input:\n" << input;
        ++compared;
    }
    EXPECT_EQ(compared, int(inputs.size()));
}

INSTANTIATE_TEST_SUITE_P(Navcalc, Parity, testing::ValuesIn(parityCases),
                         [](const testing::TestParamInfo<ParityCase>& i) { return i.param.name; });

// The three propeller tasks on their examples, the task files of the tests
// and varied designs.
struct TaskCase {
    int task;
    const char* name;
};

class TaskParity : public testing::TestWithParam<TaskCase> {};
void PrintTo(const TaskCase& c, std::ostream* os) { *os << "task " << c.task; }

TEST_P(TaskParity, PublicInterfaceGivesTheHostsFiles) {
    const int task = GetParam().task;
    const std::string name = "TMP" + std::to_string(task) + ".tsk";
    std::vector<std::string> inputs = filesOf({examples / "seacalc" / name, examples / "seacalc" / "bare" / name});
    for (const fs::directory_entry& e : fs::directory_iterator(SEACALC_TASKS)) {
        const std::string file = e.path().filename().string();
        if (file.rfind("t" + std::to_string(task) + "_", 0) == 0 && e.path().extension() == ".tsk")
            inputs.push_back(readFile(e.path()));
    }
    for (std::string& design : taskDesigns(task, libraryDesigns)) inputs.push_back(std::move(design));
    // The export's records start as zeros in this process, as these do.
    TaskRecords records;
    for (const std::string& input : inputs) {
        const std::string host = hcpropelByExport(task, input);
        ASSERT_EQ(hcpropelByNavcalc(task, input, records), host) << "input:\n" << input;
    }
}

INSTANTIATE_TEST_SUITE_P(Navcalc, TaskParity, testing::Values(TaskCase{1, "task1"}, TaskCase{2, "task2"}, TaskCase{3, "task3"}),
                         [](const testing::TestParamInfo<TaskCase>& i) { return std::string(i.param.name); });

// The open-water model is the one the tasks evaluate: at the design point of
// the task 3 example, KT and KQ are those of the first row of "RES3.tsk".
TEST(OpenWater, IsTheModelOfTheTasks) {
    navcalc::propeller::Task3Input in{};
    in.D = 5.0f;
    in.AE = 0.55f;
    in.PD = 1.0f;
    in.J0 = 0.6f;
    in.Z = 4;
    in.mT = in.mQ = in.c = in.d = 1;
    in.N0 = 120;
    in.w = 0.3f;
    in.t0 = 0.2f;
    in.rho = 1025;
    for (int series = 1; series <= navcalc::openwater::seriesCount; ++series) {
        in.s = float(series);
        const navcalc::propeller::Task3Result r = navcalc::propeller::task3(in);
        for (const navcalc::propeller::Task3Row& row : r.rows) {
            const navcalc::openwater::OpenWaterPoint p =
                navcalc::openwater::characteristics(series, row.J, in.PD, in.AE, in.Z);
            EXPECT_TRUE(sameBits(p.KT, row.KT)) << series;
            EXPECT_TRUE(sameBits(p.KQ, row.KQ)) << series;
        }
    }
    EXPECT_TRUE(std::isnan(navcalc::openwater::characteristics(seacalc::unknownSeries, 0.6f, 1.0f, 0.55f, 4).KT));
}

// A set passed in whose polynomials no evaluation may read (an exponent
// beyond 6, more terms than the lists hold) gives NaN, not a read outside.
TEST(Parity, OpenWaterOfAnUnusableSetIsNaN) {
    navcalc::openwater::SeriesSet good;
    ASSERT_TRUE(navcalc::openwater::selectSet(1, good));
    EXPECT_FALSE(std::isnan(navcalc::openwater::characteristics(good, 0.6f, 1.0f, 0.55f, 4).KT));
    navcalc::openwater::SeriesSet exponent = good;
    exponent.KT.exponents[4] = 9;
    navcalc::openwater::SeriesSet terms = good;
    terms.KQ.exponents[1] = 1000;
    for (const navcalc::openwater::SeriesSet* set : {&exponent, &terms}) {
        const navcalc::openwater::OpenWaterPoint p = navcalc::openwater::characteristics(*set, 0.6f, 1.0f, 0.55f, 4);
        EXPECT_TRUE(std::isnan(p.KT) && std::isnan(p.KQ) && std::isnan(p.eta0));
    }
}

}  // namespace
