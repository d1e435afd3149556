// "TMP.txt" through the resistance computation of hcresist, at ordinary and
// degenerate design speeds.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "seacalc/resist/hcresist.h"

using namespace seacalc;

namespace {

// Only 0.0 becomes zero as a float, so it alone takes the branch in check() that expects empty
// files for its speed. 1e-3 and 1e30 stay nonzero and finite in single precision.
const double designSpeeds[] = {
    10.0, 15.5, 0.0, -5.0, 1e-3, 1e30, std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
};


// The step counts are compared before the loop, so indexing b by a's size stays in range. The
// isPause flags are not compared; check() already rejects a pause in the first outcome of a good
// call.
bool sameOutcome(const ResistOutcome& a, const ResistOutcome& b) {
    if (a.ok != b.ok || a.error != b.error || a.notice != b.notice) return false;
    for (int i = 0; i < resistResultFiles; ++i)
        if (a.files[i] != b.files[i]) return false;
    if (a.console.steps.size() != b.console.steps.size()) return false;
    for (size_t i = 0; i < a.console.steps.size(); ++i)
        if (a.console.steps[i].text != b.console.steps[i].text) return false;
    return true;
}

// An input error must leave all files and the console empty, and it returns before the checks on
// file contents, which hold only for a good call.
void check(const ResistOutcome& o, double speed) {
    const std::string at = " (design speed " + std::to_string(speed) + ")";
    if (!o.ok) {
        FUZZ_CHECK(o.error.rfind("TMP.txt", 0) == 0, "the input error does not name TMP.txt: " + o.error);
        for (int i = 0; i < resistResultFiles; ++i)
            FUZZ_CHECK(o.files[i].empty(), std::string(resistResultNames[i]) + " has bytes after an input error");
        FUZZ_CHECK(o.console.steps.empty(), "console lines after an input error");
        return;
    }
    FUZZ_CHECK(o.error.empty(), "an error on a good call: " + o.error);
    for (const auto& s : o.console.steps) FUZZ_CHECK(!s.isPause, "a pause in the library");
    for (int i = 0; i < resistResultFiles; ++i) {
        const std::string& f = o.files[i];
        // Lines per speed and their widths, from the exchange list.
        const common::exchange::Table l = common::exchange::table(resistResultNames[i]);
        fuzzcheck::checkTextFile(resistResultNames[i].data(), f);
        // The cast matters: a double such as 1e-300 is nonzero but rounds to 0.0f and counts as no
        // speed. NaN compares unequal to zero, so without a notice its files must still have every
        // line.
        if (!o.notice.empty() || static_cast<float>(speed) == 0.0f) {
            // No speed computed: the files are created empty.
            FUZZ_CHECK(f.empty(), std::string(resistResultNames[i]) + " is not empty without speeds" + at);
            continue;
        }
        const int lines = fuzzcheck::lineCount(f);
        // For example, a table of 8 rows with 2 lines per row needs exactly 16 lines.
        FUZZ_CHECK(lines == l.rows * l.linesPerRow(),
                   std::string(resistResultNames[i]) + " holds " + std::to_string(lines) + " lines" + at);
        for (int k = 0; k < lines; ++k)
            FUZZ_CHECK(fuzzcheck::lineAt(f, k).size() == size_t(l.lineWidth(k % l.linesPerRow())),
                       std::string(resistResultNames[i]) + " line " + std::to_string(k + 1) + " has the wrong width" +
                           at + ":\n  " + fuzzcheck::excerpt(f));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view tmp(reinterpret_cast<const char*>(data), size);
    bool firstOk = false;
    for (size_t i = 0; i < sizeof designSpeeds / sizeof designSpeeds[0]; ++i) {
        const ResistOutcome o = computeResistance(tmp, designSpeeds[i]);
        check(o, designSpeeds[i]);
        // Whether the file reads does not depend on the speed.
        if (i == 0) firstOk = o.ok;
        // The first speed sets firstOk, and every later speed must read or refuse the same bytes
        // alike.
        FUZZ_CHECK(o.ok == firstOk, "the input error depends on the design speed");
        const ResistOutcome again = computeResistance(tmp, designSpeeds[i]);
        FUZZ_CHECK(sameOutcome(o, again), "a second call with the same input differs");
    }
    return 0;
}
