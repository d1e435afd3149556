// "INM" through the whole turnwise run: input, the three option groups and the
// report "OUT".
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "turnwise/run.h"

namespace {

const char* const completion = "           Calculation Completed Successfully!    ";
const char* const failure = "           Calculation Failed: OUT holds values that are not numbers    ";
const char* const prompt = "               Hit Return to Continue ...";

bool sameConsole(const common::ConsoleScript& a, const common::ConsoleScript& b) {
    if (a.steps.size() != b.steps.size()) return false;
    for (size_t i = 0; i < a.steps.size(); ++i)
        if (a.steps[i].isPause != b.steps[i].isPause || a.steps[i].text != b.steps[i].text) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view inm(reinterpret_cast<const char*>(data), size);
    const turnwise::TurnwiseResult r = turnwise::runTurnwise(inm);

    if (!r.ok) {
        // An input error: the error, and nothing computed, shown or written.
        FUZZ_CHECK(!r.error.empty(), "an input error without a message");
        FUZZ_CHECK(r.error.rfind("INM", 0) == 0, "the input error does not name INM: " + r.error);
        FUZZ_CHECK(r.outBytes.empty(), "OUT bytes after an input error: " + r.error);
        FUZZ_CHECK(r.console.steps.empty(), "console output after an input error: " + r.error);
    } else {
        FUZZ_CHECK(r.error.empty(), "an error message on a successful run: " + r.error);
        fuzzcheck::checkTextFile("OUT", r.outBytes);
        FUZZ_CHECK(r.outBytes.find(" Input Verification:") != std::string::npos, "OUT lacks the input verification");
        // The dialogue ends with the completion message and the pause.
        const auto& steps = r.console.steps;
        FUZZ_CHECK(steps.size() >= 10, "the completion dialogue is incomplete");
        FUZZ_CHECK(steps.back().isPause && steps.back().text == prompt, "the run does not end with the pause");
        // A report holding values that are not numbers, or too wide for
        // their fields, has the failure line, a line naming each kind and
        // the cause in place of the completion message.
        const size_t named = (r.notFinite.empty() ? 0 : 1) + (r.overflowed.empty() ? 0 : 1);
        const size_t at = steps.size() - (r.failed() ? 7 + named : 6);
        FUZZ_CHECK(!steps[at].isPause && steps[at].text == (r.failed() ? failure : completion),
                   "the completion message is missing");
        FUZZ_CHECK(r.overflowed.empty() == (r.outBytes.find("=*") == std::string::npos),
                   "a field of asterisks not named, or named and not in OUT: " + r.overflowed);
        for (const auto& s : steps) FUZZ_CHECK(fuzzcheck::isPlainText(s.text), "console text not plain: " + s.text);
    }

    // The same input gives the same run.
    const turnwise::TurnwiseResult again = turnwise::runTurnwise(inm);
    FUZZ_CHECK(again.ok == r.ok && again.error == r.error && again.outBytes == r.outBytes &&
                   sameConsole(again.console, r.console),
               "a second run of the same INM differs");
    return 0;
}
