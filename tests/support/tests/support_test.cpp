// The test support itself: arguments reach the program as given (no shell),
// statuses, standard input and output, scratch directories, CR LF lines,
// replaced lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;
using testsupport::runProgram;

TEST(RunProgram, ArgumentsArriveAsGiven) {
    testsupport::ScratchDir dir;
    // printf repeats its format for each remaining argument, so every argument ends in a bar; the
    // empty last one adds just the bar that makes the final "||".
    const testsupport::Run r = runProgram({"printf", "%s|", "a b", "it's", "$HOME", "*", ""}, dir.path);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "a b|it's|$HOME|*||");
    EXPECT_EQ(r.err, "");
}

TEST(RunProgram, StatusInputOutputAndDirectory) {
    testsupport::ScratchDir dir;
    testsupport::writeFile(dir / "IN", "from the file\r\n");
    const std::string script = "cat; cat IN; echo oops >&2; exit 3";
    // The first cat copies standard input to its end before the second copies IN, which fixes the
    // order of the expected output. The CR LF must come through unchanged.
    const testsupport::Run r = runProgram({"sh", "-c", script}, dir.path, "typed\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "typed\nfrom the file\r\n");
    EXPECT_EQ(r.err, "oops\n");
    EXPECT_EQ(dir.entryCount(), 1);  // nothing of the run is left in the directory
    // The shell kills itself, so there is no exit status to report and the result is -1.
    EXPECT_EQ(runProgram({"sh", "-c", "kill -9 $$"}, dir.path).status, -1);
    EXPECT_THROW(runProgram({(dir / "no-such-program").string()}, dir.path), std::system_error);
}

// Through pipes the run's output is not bounded by its file-size limit; a
// closed console ends a program that does not see to SIGPIPE.
TEST(RunProgram, ConsoleThroughPipesOrClosed) {
    testsupport::ScratchDir dir;
    using testsupport::Console;
    // The limit is two bytes and "typed\n" has six, so the same output sent to a file would be cut
    // short; a pipe does not count against it.
    const std::vector<std::string> script = {"prlimit", "--fsize=2", "sh", "-c", "cat; echo oops >&2; exit 3"};
    const testsupport::Run piped = runProgram(script, dir.path, "typed\n", Console::Pipes);
    EXPECT_EQ(piped.status, 3);
    EXPECT_EQ(piped.out, "typed\n");
    EXPECT_EQ(piped.err, "oops\n");
    // echo is built into the shell, so the failed write of "lost" raises SIGPIPE in the shell
    // itself: "after" is never printed and the status is that of a signal death.
    const testsupport::Run closed = runProgram({"sh", "-c", "echo >&2 before; echo lost; echo >&2 after"}, dir.path,
                                               "", Console::Closed);
    EXPECT_EQ(closed.status, -1);
    EXPECT_EQ(closed.err, "before\n");
    EXPECT_EQ(dir.entryCount(), 0);
}

TEST(Child, AnswersAPromptAndEnds) {
    testsupport::ScratchDir dir;
    testsupport::Child child({"sh", "-c", "echo 'Hit Return ...'; read answer; echo \"got $answer\""}, dir.path);
    EXPECT_EQ(child.readUntil("...\n", 10000), "Hit Return ...\n");
    child.write("yes\n");
    // The result still begins with the prompt, as readUntil returns all output since the start.
    // The answer is not echoed by a pipe, so "yes" can come only from the reply.
    EXPECT_EQ(child.readUntil("yes\n", 10000), "Hit Return ...\ngot yes\n");
    EXPECT_EQ(child.wait(), 0);
}

TEST(ScratchDir, RemovedWithItsContents) {
    fs::path kept;
    {
        testsupport::ScratchDir dir("support");
        // A copy of the path, needed after the object is gone.
        kept = dir.path;
        fs::create_directories(dir / "a" / "b");
        testsupport::writeFile(dir / "a" / "b" / "f", "x");
        EXPECT_EQ(kept.filename().string().rfind("support-", 0), 0u) << kept;
    }
    EXPECT_FALSE(fs::exists(kept));
}

// A lone LF stays inside its line, an empty line between two ends is kept, and a last piece
// without an end still counts, while an end at the close of the text opens no further line.
TEST(CrLfLines, SplitAtCrLfOnly) {
    const struct {
        const char* bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\nb\r\n", {"a\nb"}},
        {" \r\n", {" "}},
    };
    for (const auto& c : cases) EXPECT_EQ(testsupport::crlfLines(c.bytes), c.lines) << c.bytes;
}

// Lines count from 1. Number 0 and number 3 of a two-line text name no line, so the text comes
// back unchanged; the final newline does not start a third line.
TEST(WithLine, ReplacesOneLineAndKeepsItsEnd) {
    const struct {
        const char* text;
        int n;
        const char* line;
        const char* result;
    } cases[] = {
        {"a\nb\nc\n", 2, "x", "a\nx\nc\n"},
        {"a\r\nb\r\n", 1, "x", "x\r\nb\r\n"},
        {"a\nb", 2, "x", "a\nx"},
        {"a\n\nc\n", 2, "x", "a\nx\nc\n"},
        {"a\nb\n", 1, "", "\nb\n"},
        {"a\nb\n", 3, "x", "a\nb\n"},
        {"a\nb\n", 0, "x", "a\nb\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(testsupport::withLine(c.text, c.n, c.line), c.result) << c.text << c.n;
}

TEST(FirstLines, KeepTheirEnds) {
    EXPECT_EQ(testsupport::firstLines("a\r\nb\r\nc\r\n", 2), "a\r\nb\r\n");
    // A count beyond the last line gives the whole text, with no end added to an unfinished line.
    EXPECT_EQ(testsupport::firstLines("a\nb", 5), "a\nb");
    EXPECT_EQ(testsupport::firstLines("a\nb\n", 0), "");
}

}  // namespace
