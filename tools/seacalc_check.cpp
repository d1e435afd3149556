/*
 * Checks the input files found in the working directory against ranges of application and turns
 * the findings into an exit status. checkWorkingDirectory drives it: it hands the bytes of TMP.txt
 * to checkHullRecord and each task file present to checkTaskFile, which reads it with that task's
 * own reader and passes the propeller values to checkPropeller. Each check returns an
 * ExchangeCheck, an outcome with its text, and one report step prints it and folds it into the
 * flags behind the status. An input error in one file does not stop the checks of the others.
 */
#include "tools/seacalc_check.h"

#include <cstdio>
#include <filesystem>

#include "common/applicability.h"
#include "common/textout.h"
#include "seacalc/propel/drivers.h"
#include "seacalc/propel/openwater.h"
#include "seacalc/resist/hcresist.h"
#include "seacalc/resist/hull_record.h"
#include "seacalc/resist/method.h"

using seacalc::HullRecord;
using seacalc::TaskFile;

namespace {

ExchangeCheck inputError(std::string text) { return {ExchangeCheck::InputError, std::move(text)}; }

// The series a task file selects, and the B-series checks when it is set 1.
struct TaskPropeller {
    float s, Z, AEA0;
    // Null for tasks 1 and 2, which skips the pitch check. For task 3 it points into the input
    // record local to checkTaskFile, so it must not be kept beyond that call.
    const float* PD;  // the pitch ratio of task 3
};

ExchangeCheck checkPropeller(int task, const TaskPropeller& p) {
    // The outcome starts as Inside, and series 7 and the other sets besides 1 return it unchanged:
    // their text refers to the documented range, but no value is compared and the exit status is
    // not raised.
    ExchangeCheck check{ExchangeCheck::Inside, {}};
    char line[160];
    const int32_t m = seacalc::seriesNumber(p.s);
    // Tasks 1 and 2 refuse a series number above 10 and write zeros.
    if ((task != 3 && p.s > 10.0f) || m == 0) {
        // The number is printed as read, since m may be 0 here. A 12 in task 1 with m not 0 gets
        // the text about sets 1 to 10; the same 12 in task 3 goes on to the checks below.
        std::snprintf(line, sizeof line, "  series %g: outside (%s; the task writes zeros)\n", double(p.s),
                      m == 0 ? "no set of the 17" : "tasks 1 and 2 take sets 1 to 10");
        check.text = line;
        check.outcome = ExchangeCheck::Outside;
        return check;
    }
    // Set 7 is the one set besides the B-series that was published; the
    // others are fitted to the B-series.
    if (m == 7) {
        check.text = "  series 7: published with this system, not fitted to the B-series; its own range as in "
                     "docs/series.md\n";
        return check;
    }
    if (m != 1) {
        std::snprintf(line, sizeof line, "  series %d: fitted to the B-series; its own range as in docs/series.md\n", m);
        check.text = line;
        return check;
    }
    check.text = "  series 1: Wageningen B-series, against the tested models\n";
    common::RangeCheck propeller = common::checkBSeriesPropeller(p.Z, p.AEA0);
    check.text += propeller.text;
    bool inside = propeller.inside;
    if (p.PD) {
        const common::RangeCheck pitch = common::checkBSeriesPitch(*p.PD);
        check.text += pitch.text;
        // The pitch text is added even when the first check already failed, so one run shows both
        // findings.
        inside = inside && pitch.inside;
    }
    check.outcome = inside ? ExchangeCheck::Inside : ExchangeCheck::Outside;
    return check;
}

const char* taskFileName(int task) {
    return task == 1 ? seacalc::task1FileName : task == 2 ? seacalc::task2FileName : seacalc::task3FileName;
}

}  // namespace

ExchangeCheck checkHullRecord(std::string_view tmpBytes, const double* designSpeed) {
    HullRecord hull;
    std::string error;
    if (!seacalc::readHullRecord("TMP.txt", tmpBytes, hull, error)) return inputError(error);
    // The mean draught and the prismatic coefficient as the method forms them.
    HullRecord formed = hull;
    // COEF works on the copy, and Cp is taken from that copy after the call, so this line must
    // stay before the next. The length and breadth come from the record as read.
    const seacalc::ResistCoefficients c = seacalc::COEF(formed);
    const common::HullForm form = common::hullForm(hull.L, hull.B, c.T, formed.Cp);

    common::CheckedSpeed speeds[seacalc::resistSpeedCount];
    int speedCount = 0;
    std::string heading = "TMP.txt against the ranges of application of the Holtrop and Mennen method\n"
                          "(docs/applicability.md; L the ship length, T the mean draught)\n";
    if (designSpeed) {
        const float speedKnots = static_cast<float>(*designSpeed);
        char text[120];
        // The test is on the single-precision value: 1e-50 knots narrows to 0 and takes the other
        // branch, which therefore prints the number as given. A NaN fails the comparison and lands
        // there too. In both cases speedCount stays 0.
        if (speedKnots > 0) {
            float v[seacalc::resistSpeedCount];
            seacalc::formSpeeds(speedKnots, v);
            for (int i = 0; i < seacalc::resistSpeedCount; ++i) {
                char label[40];
                std::snprintf(label, sizeof label, "%.4f m/s", double(v[i]));
                speeds[speedCount++] = {label, seacalc::froudeNumber(v[i], hull.L)};
            }
            std::snprintf(text, sizeof text, "design speed %g knots: the five speeds of hcresist\n", double(speedKnots));
        } else {
            std::snprintf(text, sizeof text, "design speed %g knots: hcresist computes no speed\n", *designSpeed);
        }
        heading += text;
    } else {
        heading += "no design speed given: the speeds are not checked\n";
    }
    const common::RangeCheck range = common::checkHullForm(form, speeds, speedCount);
    return {range.inside ? ExchangeCheck::Inside : ExchangeCheck::Outside, heading + "\n" + range.text};
}

ExchangeCheck checkTaskFile(int task, const TaskFile& file) {
    const std::string name12 = seacalc::fileName12(taskFileName(task));
    common::ConsoleScript console;
    // Stays 1 unless a reader returns 0, so a task number other than 1 to 3 ends as an input
    // error.
    int refused = 1;
    TaskPropeller p{};
    seacalc::Task1Input in1{};
    seacalc::Task2Input in2{};
    seacalc::Task3Input in3{};
    if (task == 1 && (refused = seacalc::PWNT1(name12, file, in1, console)) == 0) p = {in1.s, in1.Z, in1.AE, nullptr};
    if (task == 2 && (refused = seacalc::PWNT2(name12, file, in2, console)) == 0) p = {in2.s, in2.Z, in2.AE, nullptr};
    if (task == 3 && (refused = seacalc::PWNT3(name12, file, in3, console)) == 0) p = {in3.s, in3.Z, in3.AE, &in3.PD};
    // Every line a reader writes reports a fault, also task 3's partial read
    // (the task would run on the values of an earlier call).
    if (refused || !console.steps.empty()) return inputError(console.shown());
    ExchangeCheck check = checkPropeller(task, p);
    check.text = std::string(taskFileName(task)) + " (task " + std::to_string(task) + ")\n" + check.text;
    return check;
}

int checkWorkingDirectory(const double* designSpeed) {
    bool found = false, outside = false, failed = false;
    auto report = [&](const char* name, const ExchangeCheck& check) {
        found = true;
        if (check.outcome == ExchangeCheck::InputError) {
            failed = true;
            std::string text = check.text;
            // The format below adds a newline, so one at the end of the text is dropped to avoid a
            // blank line.
            if (!text.empty() && text.back() == '\n') text.pop_back();
            std::fprintf(stderr, "seacalc-call: %s: input error: %s\n", name, text.c_str());
            return;
        }
        outside = outside || check.outcome == ExchangeCheck::Outside;
        std::printf("%s\n", check.text.c_str());
    };
    // With an error code, exists returns false on failure instead of throwing, so a path that
    // cannot be examined counts as absent.
    std::error_code ec;
    if (std::filesystem::exists("TMP.txt", ec)) {
        std::string bytes, error;
        if (!common::readWholeFile("TMP.txt", bytes, error))
            report("TMP.txt", inputError(error));
        else
            report("TMP.txt", checkHullRecord(bytes, designSpeed));
    } else {
        std::printf("TMP.txt: absent, not checked\n\n");
    }
    for (int task = 1; task <= 3; ++task) {
        const TaskFile file = seacalc::findTaskFile(taskFileName(task));
        if (file.present)
            report(taskFileName(task), checkTaskFile(task, file));
        else
            std::printf("%s: absent, not checked\n", taskFileName(task));
    }
    if (!found) {
        std::fprintf(stderr, "seacalc-call: --check: no TMP.txt, TMP1.tsk, TMP2.tsk or TMP3.tsk here\n");
        return 2;
    }
    std::fflush(stdout);
    // An input error outranks a value outside: TMP.txt outside its range together with an
    // unreadable TMP2.tsk gives 2, not 1.
    return failed ? 2 : outside ? 1 : 0;
}
