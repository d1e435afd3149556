// "IN" through the whole dragwise run: input, eight speeds, the negative-root
// stop and the report "OUT".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dragwise/run.h"
#include "fuzz/check.h"

namespace {

using Steps = std::vector<common::ConsoleScript::Step>;

// The stop prints exactly one of these, so the texts must agree with the program's to the
// character.
const char* const checkTexts[] = {
    "  Check data for HB, TF and ABT.",
    "  Check data for HB, TF, ABT and V.",
    "  Check data for CB, CM and LCB.",
};

// Both helpers check the kind of step as well as its text, so a pause cannot pass for an output
// line with the same words.
bool line(const common::ConsoleScript::Step& s, std::string_view text) { return !s.isPause && s.text == text; }
bool pause(const common::ConsoleScript::Step& s, std::string_view prompt) { return s.isPause && s.text == prompt; }

// The completion dialogue, or that of a report holding values that are not
// numbers: the failure line and the two lines naming them in its place.
bool completionDialogue(const Steps& s, bool notFinite) {
    // The usual ten steps are blanks at 0 to 3, the message at 4, blanks at 5 to 8 and the pause
    // at 9. With values that are not finite, two lines follow the message, moving the blanks to 7
    // to 10 and the pause to 11. The wording of those two lines is not compared.
    const size_t extra = notFinite ? 2 : 0;
    if (s.size() != 10 + extra) return false;
    for (size_t i : {0, 1, 2, 3})
        if (!line(s[i], " ") || !line(s[i + 5 + extra], " ")) return false;
    const char* message = notFinite ? "           Calculation Failed: OUT holds values that are not numbers    "
                                    : "           Calculation Completed Successfully!    ";
    return line(s[4], message) && pause(s[9 + extra], "               Hit Return to Continue ...");
}

// Seven steps in a fixed order: pause, blank, error line, one of the check texts, two blanks,
// pause. The size is tested first because the steps are then indexed directly. Spelling and
// trailing blanks count.
bool stopDialogue(const Steps& s) {
    if (s.size() != 7) return false;
    bool known = false;
    for (const char* t : checkTexts) known = known || line(s[3], t);
    return pause(s[0], "Run time error. Hit Return to see error message ...") && line(s[1], " ") &&
           line(s[2], "  Error of taking sqare root of a negative number. ") && known && line(s[4], " ") &&
           line(s[5], " ") && pause(s[6], "Hit Return to terminate computation ...");
}

// A value that is not a number is written "NaN", "Infinity" or "-Infinity";
// where that does not fit its field (a "-Infinity" in eight columns) the
// field is all asterisks.
bool showsNotFinite(std::string_view out) {
    return out.find("NaN") != std::string_view::npos || out.find("Infinity") != std::string_view::npos ||
           out.find("********") != std::string_view::npos;
}

// Moves on by one character after each hit, so overlapping matches count too: "aa" occurs twice in
// "aaa".
size_t count(std::string_view text, std::string_view what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The step counts are compared before the loop, which indexes both lists with the same i.
bool sameRun(const dragwise::DragwiseResult& a, const dragwise::DragwiseResult& b) {
    if (a.outcome != b.outcome || a.error != b.error || a.outBytes != b.outBytes) return false;
    if (a.console.steps.size() != b.console.steps.size()) return false;
    for (size_t i = 0; i < a.console.steps.size(); ++i)
        if (a.console.steps[i].isPause != b.console.steps[i].isPause || a.console.steps[i].text != b.console.steps[i].text)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const dragwise::DragwiseResult r = dragwise::runDragwise(in);
    switch (r.outcome) {
        case dragwise::DragwiseResult::InputError:
            FUZZ_CHECK(r.error.rfind("IN", 0) == 0, "the input error does not name IN: " + r.error);
            FUZZ_CHECK(r.outBytes.empty(), "OUT bytes after an input error");
            FUZZ_CHECK(r.console.steps.empty(), "console output after an input error");
            break;
        case dragwise::DragwiseResult::NegativeRootStop:
            // The stop ends the run before "OUT" is opened.
            FUZZ_CHECK(r.error.empty(), "an input error on a stop: " + r.error);
            FUZZ_CHECK(r.outBytes.empty(), "OUT bytes after a negative-root stop");
            FUZZ_CHECK(stopDialogue(r.console.steps), "the negative-root dialogue is not as fixed:\n" + r.console.shown());
            break;
        case dragwise::DragwiseResult::Completed:
            FUZZ_CHECK(r.error.empty(), "an input error on a completed run: " + r.error);
            fuzzcheck::checkTextFile("OUT", r.outBytes);
            FUZZ_CHECK(completionDialogue(r.console.steps, !r.notFinite.empty()),
                       "the completion dialogue is not as fixed:\n" + r.console.shown());
            FUZZ_CHECK(r.notFinite.empty() || showsNotFinite(r.outBytes),
                       "values named not finite that OUT does not show: " + r.notFinite);
            // Two pages, each with its heading; the note on the margin closes the report.
            FUZZ_CHECK(count(r.outBytes, " Input Verification:") == 1, "OUT lacks the input verification");
            FUZZ_CHECK(count(r.outBytes, std::string(fuzzcheck::lineAt(r.outBytes, 0)) + "\r\n") >= 2,
                       "OUT lacks the heading of its second page");
            FUZZ_CHECK(r.outBytes.find("Design Margin Has Been Included") != std::string::npos,
                       "OUT ends early:\n  " + fuzzcheck::excerpt(r.outBytes.substr(r.outBytes.size() > 400 ? r.outBytes.size() - 400 : 0)));
            break;
        default:
            FUZZ_CHECK(false, "an unknown outcome");
    }
    FUZZ_CHECK(sameRun(r, dragwise::runDragwise(in)), "a second run of the same IN differs");
    return 0;
}
