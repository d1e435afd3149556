// seacalc-call as a user's script sees it: the exit status of every kind of
// call that does not complete, the refused modes, the files listed by --help,
// the warning before deleting a file git tracks, and --check of the exchange
// files, each in a scratch directory.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "seacalc/frame/export_names.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"
#include "tests/support/seacalc_call.h"

namespace {

namespace fs = std::filesystem;

using testsupport::readFile;
using testsupport::withLine;
using testsupport::writeFile;

// Files are read whole, so a test can plant the contents in a scratch directory and later compare
// them byte for byte.
std::string example(const std::string& name) { return readFile(fs::path(SEACALC_EXAMPLES) / name); }
std::string task(const std::string& name) { return readFile(fs::path(SEACALC_TASKS) / name); }

// An empty part is found in every text, so an empty expectation passes here. The tables below
// therefore check separately that standard error is empty where it has to be.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using Files = std::map<std::string, std::string>;

// One call of the tool in a directory that holds just the given files. A name in kept must also be
// a key of files, since its contents are looked up there afterwards.
struct StatusCase {
    const char* what;
    Files files;
    const char* args;
    int status;
    const char* err;          // part of standard error
    const char* kept;         // an input file still there afterwards, or ""
    const char* deleted;      // an input file gone afterwards, or ""
};

TEST(SeacalcCallStatus, OnlyACompletedCallIsZero) {
    const std::string notCalled = "; not called";
    // withLine puts a new value on one line of a good example, so each such row has a single cause
    // of failure; "0.3O" ends in a letter, not a zero. Ship type 11.5 rounds up to 12, past the
    // last row of the wind table. A water depth of 0 makes the speed loss in CMELKO infinity over
    // infinity, hence NaN, while a wetted surface of 0 is a plain division by zero in CBETER,
    // hence infinite.
    const StatusCase cases[] = {
        {"hcresist", {{"TMP.txt", example("TMP.txt")}}, "hcresist 15", 0, "", "TMP.txt", ""},
        {"hcresist, design speed 0", {{"TMP.txt", example("TMP.txt")}}, "hcresist 0", 0, "", "TMP.txt", ""},
        {"hcresist, no TMP.txt", {}, "hcresist 15", 1, "hcresist: TMP.txt: cannot open the file", "", ""},
        {"hcresist, a bad value", {{"TMP.txt", withLine(example("TMP.txt"), 3, "x7.2")}}, "hcresist 15", 1,
         "hcresist: TMP.txt line 3:", "TMP.txt", ""},
        {"hcresist, a negative design speed", {{"TMP.txt", example("TMP.txt")}}, "hcresist -5", 1,
         "not usable", "TMP.txt", ""},
        {"hcexfact", {{"TMPke.txt", example("TMPke.txt")}}, "hcexfact 7.5 0.0028", 0, "", "", "TMPke.txt"},
        {"hcexfact, no TMPke.txt", {}, "hcexfact 7.5 0.0028", 1, "hcexfact: TMPke.txt: cannot open the file", "", ""},
        {"hcexfact, a ship type without a row", {{"TMPke.txt", withLine(example("TMPke.txt"), 41, "11.5")}},
         "hcexfact 7.5 0.0028", 1, "ship type 11.5", "", "TMPke.txt"},
        {"hcexfact, a water depth of 0", {{"TMPke.txt", withLine(example("TMPke.txt"), 39, "0")}},
         "hcexfact 7.5 0.0028", 1, "did not complete: the factor is NaN", "", "TMPke.txt"},
        {"hcexfact, a wetted surface of 0", {{"TMPke.txt", withLine(example("TMPke.txt"), 7, "0")}},
         "hcexfact 7.5 0.0028", 1, "did not complete: the factor is infinite", "", "TMPke.txt"},
        {"hcexfact, R0 of 0", {{"TMPke.txt", example("TMPke.txt")}}, "hcexfact 7.5 0", 1,
         "did not complete: the factor is infinite", "", "TMPke.txt"},
        {"task 1", {{"TMP1.tsk", example("TMP1.tsk")}}, "hcpropel 1", 0, "", "", "TMP1.tsk"},
        {"task 2", {{"TMP2.tsk", example("TMP2.tsk")}}, "hcpropel 2.0", 0, "", "", "TMP2.tsk"},
        {"task 3", {{"TMP3.tsk", example("TMP3.tsk")}}, "hcpropel 3", 0, "", "", "TMP3.tsk"},
        {"task 1, no task file", {}, "hcpropel 1", 1, "the library reported a fault", "", ""},
        {"task 1, unreadable", {{"TMP1.tsk", withLine(example("TMP1.tsk"), 7, "0.3O")}}, "hcpropel 1", 1,
         "the library reported a fault", "TMP1.tsk", ""},
        {"task 2, unreadable", {{"TMP2.tsk", withLine(example("TMP2.tsk"), 4, "x")}}, "hcpropel 2", 1,
         "the library reported a fault", "TMP2.tsk", ""},
        {"task 3, unreadable line 7", {{"TMP3.tsk", withLine(example("TMP3.tsk"), 7, "1.0x")}}, "hcpropel 3", 1,
         "the library reported a fault", "", "TMP3.tsk"},
        {"task 1, series 10.2 refused", {{"TMP1.tsk", task("t1_series_10_2.tsk")}}, "hcpropel 1", 1,
         "RES1.tsk holds only zeros", "", "TMP1.tsk"},
        {"task 1, series 99 refused", {{"TMP1.tsk", withLine(example("TMP1.tsk"), 13, "99")}}, "hcpropel 1", 1,
         "RES1.tsk holds only zeros", "", "TMP1.tsk"},
        {"task 1, v R of 2500 or more refused", {{"TMP1.tsk", task("t1_r487.tsk")}}, "hcpropel 1", 1,
         "RES1.tsk holds only zeros", "", "TMP1.tsk"},
        {"task 1, no optimum at the first diameter", {{"TMP1.tsk", task("t1_fail_first.tsk")}}, "hcpropel 1", 1,
         "RES1.tsk holds only zeros", "", "TMP1.tsk"},
        {"task 2, power of 5000 refused", {{"TMP2.tsk", task("t2_power_5000.tsk")}}, "hcpropel 2", 1,
         "RES2.tsk holds only zeros", "", "TMP2.tsk"},
        {"task 3, unknown series", {{"TMP3.tsk", withLine(example("TMP3.tsk"), 6, "99")}}, "hcpropel 3", 1,
         "the library reported a fault", "", "TMP3.tsk"},
        {"task 3, the marker file present", {{"TMP3.tsk", example("TMP3.tsk")}, {"TMP3.tsk m", ""}}, "hcpropel 3",
         1, "the library reported a fault", "", "TMP3.tsk"},
        {"mode 4", {{"TMP1.tsk", example("TMP1.tsk")}}, "hcpropel 4", 1, "given 4; not called", "TMP1.tsk", ""},
        {"mode 1.9", {{"TMP1.tsk", example("TMP1.tsk")}}, "hcpropel 1.9", 1, "given 1.9; not called", "TMP1.tsk",
         ""},
        {"mode 0", {{"TMP1.tsk", example("TMP1.tsk")}}, "hcpropel 0", 1, "given 0; not called", "TMP1.tsk", ""},
        {"mode -1", {{"TMP1.tsk", example("TMP1.tsk")}}, "hcpropel -1", 1, "given -1; not called", "TMP1.tsk", ""},
        {"mode nan", {{"TMP1.tsk", example("TMP1.tsk")}}, "hcpropel nan", 1, "given nan; not called", "TMP1.tsk",
         ""},
    };
    for (const StatusCase& c : cases) {
        // A fresh directory for each row, so results or leftover inputs of one call cannot
        // influence the next.
        testsupport::ScratchDir dir("seacalc-call");
        for (const auto& [name, bytes] : c.files) writeFile(dir / name, bytes);
        const testsupport::Run run = testsupport::callExport(dir.path, testsupport::words(c.args));
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.out << run.err;
        EXPECT_TRUE(contains(run.err, c.err)) << c.what << ": " << run.err;
        // The empty err of a completed row matches anything in the check above, so silence is
        // demanded here.
        if (c.status == 0) {
            EXPECT_EQ(run.err, "") << c.what;
        }
        // Comparing the contents, not just the presence, shows that the input was not rewritten
        // either.
        if (*c.kept) {
            EXPECT_EQ(readFile(dir / c.kept), c.files.at(c.kept)) << c.what;
        }
        if (*c.deleted) {
            EXPECT_FALSE(fs::exists(dir / c.deleted)) << c.what;
        }
        // A refused mode must not reach the library at all. Each of those rows plants one file, so
        // a count of 1 means that nothing was written and nothing deleted.
        if (contains(c.err, "not called")) {
            EXPECT_EQ(dir.entryCount(), 1) << c.what;
        }
    }
}

// A result file that cannot be replaced (a directory in its way): the
// library reports it, and the call did not complete.
TEST(SeacalcCallStatus, AResultFileThatCannotBeWritten) {
    // One case for hcresist and one each for tasks 1 and 3, with the blocked name being a file
    // that the call has to write.
    struct Case {
        const char* input;
        const char* args;
        const char* blocked;
    } cases[] = {{"TMP.txt", "hcresist 15", "res_Pro.dat"}, {"TMP1.tsk", "hcpropel 1", "vint1.dat"},
                 {"TMP3.tsk", "hcpropel 3", "RES3.tsk"}};
    for (const Case& c : cases) {
        testsupport::ScratchDir dir("seacalc-call");
        writeFile(dir / c.input, example(c.input));
        // A directory with the name of the result file cannot be replaced by a file, which forces
        // the failure without depending on permissions.
        fs::create_directory(dir / c.blocked);
        const testsupport::Run run = testsupport::callExport(dir.path, testsupport::words(c.args));
        EXPECT_EQ(run.status, 1) << c.args << "\n" << run.out << run.err;
        EXPECT_TRUE(contains(run.err, "did not complete: the library reported a fault (above)")) << c.args;
        // The results were not delivered, so the input must survive for the call to be repeated.
        // This differs from a successful hcpropel call, which deletes its task file.
        EXPECT_EQ(readFile(dir / c.input), example(c.input)) << c.args;  // kept
    }
}

// What a call writes on standard output is passed on unchanged.
TEST(SeacalcCallStatus, TheLibrarysOutputIsPassedOn) {
    testsupport::ScratchDir dir("seacalc-call");
    // The directory is still empty, so the task file is missing. The library's own message goes to
    // standard output with its trailing blanks intact, and the verdict of the tool goes to
    // standard error, where it cannot mix with the output.
    const testsupport::Run run = testsupport::callExport(dir.path, {"hcpropel", "1"});
    EXPECT_EQ(run.out, "Data file is absent TMP1.tsk    \n");
    EXPECT_EQ(run.err, "seacalc-call: hcpropel 1 did not complete: the library reported a fault (above)\n");
    writeFile(dir / "TMP.txt", example("TMP.txt"));
    const testsupport::Run resist = testsupport::callExport(dir.path, {"hcresist", "15"});
    EXPECT_EQ(resist.out.substr(0, 10), "L,B,Tf,Ta ");
    EXPECT_EQ(resist.err, "");
}

// The fragments tie the help text to what the calls do with their files, so a change in either the
// wording or the file handling has to be carried through here.
TEST(SeacalcCallHelp, ListsTheFilesOfEveryExport) {
    testsupport::ScratchDir dir("seacalc-call");
    const testsupport::Run run = testsupport::runProgram({SEACALC_CALL, "--help"}, dir.path);
    EXPECT_EQ(run.status, 0);
    for (const char* line : {
             "reads TMP.txt (kept); writes resist.dat, resist1.txt to\n",
             "resist4.txt and res_Pro.dat",
             "reads and deletes TMPke.txt; writes no file",
             "R0, the calm-water resistance",
             "coefficient BR/q at that speed (0.0028, not kN)",
             "1: reads and deletes TMP1.tsk; writes RES1.tsk and vint1.dat",
             "2: reads and deletes TMP2.tsk; writes RES2.tsk",
             "3: reads and deletes TMP3.tsk; writes RES3.tsk",
             "seacalc-call --check [-C DIR] [SPEED]",
             "Exit status:",
         })
        EXPECT_TRUE(contains(run.out, line)) << line;
    // A row for every export of the library's list, with both its names.
    for (const SeacalcExportName& n : seacalcExportNames) {
        // The line break and four blanks in front and the blank behind anchor the search to the
        // start of a table row, so "adder" cannot match the row of "adderr" or a mention in
        // running text.
        const std::string row = std::string("\n    ") + n.plain + " ";
        const size_t at = run.out.find(row);
        // The position is used to index the text below, so the test has to stop here if the row is
        // absent.
        ASSERT_NE(at, std::string::npos) << n.plain;
        // Skips the padding between the two columns, whose width depends on the length of the
        // plain name.
        const size_t second = run.out.find_first_not_of(' ', at + row.size());
        // One character more than the decorated name is compared. The blank at its end rejects a
        // longer name that merely begins the same way.
        EXPECT_EQ(run.out.substr(second, std::string(n.decorated).size() + 1), n.decorated + std::string(" "))
            << n.plain;
    }
    // Asking for help must not create a file in the user's directory.
    EXPECT_EQ(dir.entryCount(), 0);
}

// The way README and --help tell a user to try the library: on a copy of the
// examples, which stay as they are.
TEST(SeacalcCallHelp, TheExamplesRunInACopy) {
    // All five calls share one directory, as a user would run them, and each must find its own
    // input untouched by the calls before it.
    testsupport::ScratchDir dir("seacalc-try");
    for (const char* name : {"TMP.txt", "TMPke.txt", "TMP1.tsk", "TMP2.tsk", "TMP3.tsk"})
        writeFile(dir / name, example(name));
    EXPECT_EQ(testsupport::callExport(dir.path, {"hcresist", "15"}).status, 0);
    EXPECT_EQ(testsupport::callExport(dir.path, {"hcexfact", "7.5", "0.0028"}).status, 0);
    for (const char* mode : {"1", "2", "3"}) EXPECT_EQ(testsupport::callExport(dir.path, {"hcpropel", mode}).status, 0);
    // TMP.txt is left out of this list because hcresist keeps it.
    for (const char* name : {"TMPke.txt", "TMP1.tsk", "TMP2.tsk", "TMP3.tsk"}) EXPECT_FALSE(fs::exists(dir / name));
    // The inputs just deleted from the copy must still be present in the examples directory
    // itself.
    for (const char* name : {"TMP1.tsk", "TMP2.tsk", "TMP3.tsk", "TMPke.txt"})
        EXPECT_TRUE(fs::exists(fs::path(SEACALC_EXAMPLES) / name)) << name;
}

// README's two commands as written, run from the top of the checkout with the
// scratch directory for /tmp/seacalc-try and this build's tool.
TEST(SeacalcCallHelp, TheReadmeExampleRuns) {
    // The examples lie two levels below the top of the checkout, where README.md is expected and
    // where its relative paths hold.
    const fs::path root = fs::path(SEACALC_EXAMPLES).parent_path().parent_path();
    const std::string readme = readFile(root / "README.md");
    // The command block is recognised by its indentation and first command, and it ends at the
    // next blank line. Rewording that line of the README, or putting a blank line between the
    // commands, changes what is run here.
    const size_t copy = readme.find("    mkdir -p /tmp/seacalc-try");
    ASSERT_NE(copy, std::string::npos);
    const size_t end = readme.find("\n\n", copy);
    std::string script = readme.substr(copy, end - copy);
    testsupport::ScratchDir dir("seacalc-readme");
    const std::string build = "build/tools/seacalc-call";
    // 16 is the length of "/tmp/seacalc-try". The loop searches from the start until the text is
    // gone, so the scratch path must not contain it; the prefix "seacalc-readme" sees to that,
    // whereas "seacalc-try" under /tmp would loop forever.
    for (size_t at; (at = script.find("/tmp/seacalc-try")) != std::string::npos;) script.replace(at, 16, dir.path.string());
    ASSERT_NE(script.find(build), std::string::npos) << script;
    script.replace(script.find(build), build.size(), SEACALC_CALL);
    // With -e the shell stops at the first command that fails, so a failed copy cannot be hidden
    // by the status of a later command.
    const testsupport::Run run = testsupport::runProgram({"/bin/sh", "-ec", script}, root);
    EXPECT_EQ(run.status, 0) << script << "\n" << run.err;
    EXPECT_EQ(readFile(dir / "resist.dat").size(), 5u * 62);
    // The input of a task that was not run shows that the examples arrived complete and unchanged.
    EXPECT_EQ(readFile(dir / "TMP1.tsk"), example("TMP1.tsk"));
}

// A warning before a call deletes an input file that git tracks.
TEST(SeacalcCallHelp, WarnsBeforeDeletingAFileGitTracks) {
    testsupport::ScratchDir dir("seacalc-git");
    testsupport::Run git;
    // A machine without git skips the test: either the program cannot be started, which throws, or
    // it starts and reports a failure.
    try {
        git = testsupport::runProgram({"git", "init", "-q", "."}, dir.path);
    } catch (const std::exception&) {
        GTEST_SKIP() << "no git";
    }
    if (git.status != 0) GTEST_SKIP() << "git init failed";
    writeFile(dir / "TMP1.tsk", example("TMP1.tsk"));
    writeFile(dir / "TMP2.tsk", example("TMP2.tsk"));
    // Adding to the index is enough for git to track a file, so no commit and no user identity are
    // needed. TMP2.tsk stays out of the index as the counterpart.
    ASSERT_EQ(testsupport::runProgram({"git", "add", "TMP1.tsk"}, dir.path).status, 0);
    const testsupport::Run tracked = testsupport::callExport(dir.path, {"hcpropel", "1"});
    // The warning does not hold the call back: it still completes with 0, so scripts are not
    // affected.
    EXPECT_EQ(tracked.status, 0);
    EXPECT_TRUE(contains(tracked.err, "warning: hcpropel 1 deletes TMP1.tsk, which git tracks here")) << tracked.err;
    // The way back it shows works from any directory: it names the call's.
    const std::string restore = "(git -C \"";
    // The directory is cut out of the message between two fixed pieces of text. Both positions are
    // asserted before use, since a failed search would make the lengths below meaningless.
    const size_t from = tracked.err.find(restore), to = tracked.err.find("\" checkout -- TMP1.tsk restores it)");
    ASSERT_NE(from, std::string::npos) << tracked.err;
    ASSERT_NE(to, std::string::npos) << tracked.err;
    const std::string shownDir = tracked.err.substr(from + restore.size(), to - from - restore.size());
    // The tool may spell the path differently from the test, through a symbolic link for instance,
    // so the two are compared as places in the file system and not as text.
    EXPECT_TRUE(fs::equivalent(shownDir, dir.path)) << shownDir;
    // Running the shown command from the parent directory proves that it does not rely on the
    // caller's working directory. The checkout takes the file back from the index, which is where
    // the add above put it.
    ASSERT_EQ(testsupport::runProgram({"git", "-C", shownDir, "checkout", "--", "TMP1.tsk"}, dir.path.parent_path()).status, 0);
    EXPECT_EQ(readFile(dir / "TMP1.tsk"), example("TMP1.tsk"));
    const testsupport::Run untracked = testsupport::callExport(dir.path, {"hcpropel", "2"});
    EXPECT_EQ(untracked.status, 0);
    // A file that git does not track is deleted without a word, even inside a repository.
    EXPECT_EQ(untracked.err, "");
}

// One run of --check. Status 0 means that no value counts against the input, 1 that something lies
// outside its range, and 2 that the check could not be carried out. Each string in out has to
// occur somewhere in the output, in no set order.
struct CheckCase {
    const char* what;
    Files files;
    const char* args;
    int status;
    std::vector<std::string> out;  // parts of standard output
    const char* err;               // part of standard error
};

TEST(SeacalcCallCheck, ExchangeFilesAgainstTheRanges) {
    // The complete set of inputs, used where every file is to be reported and where the command
    // line itself is at fault.
    const Files examples = {{"TMP.txt", example("TMP.txt")},
                            {"TMP1.tsk", example("TMP1.tsk")},
                            {"TMP2.tsk", example("TMP2.tsk")},
                            {"TMP3.tsk", example("TMP3.tsk")},
                            {"TMPke.txt", example("TMPke.txt")}};
    const CheckCase cases[] = {
        {"the examples", examples, "--check 15", 0,
         {"  CP       0.6911  outside  outside  outside  inside   outside", "The hull fits: D cargo liners",
          "  8.4883 m/s    0.2332    0.30  inside", "TMP1.tsk (task 1)", "TMP2.tsk (task 2)", "TMP3.tsk (task 3)",
          "  AE/A0     0.5500  inside   (tested with 4 blades: 0.40 to 1.00; interpolated)",
          "  P/D       1.0000  inside   (tested: 0.5 to 1.4)"},
         ""},
        {"no design speed", {{"TMP.txt", example("TMP.txt")}}, "--check", 0,
         {"no design speed given: the speeds are not checked", "TMP1.tsk: absent, not checked"}, ""},
        {"speeds above Fn 0.30", {{"TMP.txt", example("TMP.txt")}}, "--check 25", 1,
         {"  11.5750 m/s   0.3181    0.30  outside", "  10.2889 m/s   0.2827    0.30  inside"}, ""},
        {"eight blades", {{"TMP1.tsk", withLine(example("TMP1.tsk"), 14, "8")}}, "--check", 1,
         {"  Z              8  outside  (tested: 2 to 7 blades; the polynomials extrapolate)"}, ""},
        {"an area ratio beyond the tested", {{"TMP2.tsk", withLine(example("TMP2.tsk"), 13, "1.2")}}, "--check", 1,
         {"  AE/A0     1.2000  outside  (tested with 4 blades: 0.40 to 1.00; extrapolated)"}, ""},
        {"two blades, the one model", {{"TMP1.tsk", withLine(withLine(example("TMP1.tsk"), 14, "2"), 15, "0.3")}},
         "--check", 0, {"  AE/A0     0.3000  inside   (the one tested model of 2 blades: 0.30)"}, ""},
        {"pitch ratio 1.6", {{"TMP3.tsk", withLine(example("TMP3.tsk"), 3, "1.6")}}, "--check", 1,
         {"  P/D       1.6000  outside  (tested: 0.5 to 1.4)"}, ""},
        {"a derived set", {{"TMP1.tsk", withLine(example("TMP1.tsk"), 13, "5")}}, "--check", 0,
         {"  series 5: fitted to the B-series; its own range as in docs/series.md"}, ""},
        {"the published set 7", {{"TMP3.tsk", withLine(example("TMP3.tsk"), 6, "7")}}, "--check", 0,
         {"  series 7: published with this system, not fitted to the B-series; its own range as in docs/series.md"},
         ""},
        {"a series tasks 1 and 2 refuse", {{"TMP2.tsk", withLine(example("TMP2.tsk"), 11, "12")}}, "--check", 1,
         {"  series 12: outside (tasks 1 and 2 take sets 1 to 10; the task writes zeros)"}, ""},
        {"an unreadable task file", {{"TMP2.tsk", withLine(example("TMP2.tsk"), 4, "x")}}, "--check", 2, {},
         "seacalc-call: TMP2.tsk: input error: Data file errore"},
        {"task 3 read in part", {{"TMP3.tsk", withLine(example("TMP3.tsk"), 7, "1.0x")}}, "--check", 2, {},
         "values 7 to 15 keep their previous values"},
        {"an unreadable TMP.txt", {{"TMP.txt", withLine(example("TMP.txt"), 5, "big")}}, "--check 15", 2, {},
         "seacalc-call: TMP.txt: input error: TMP.txt line 5: \"big\" is not a number"},
        {"nothing to check", {{"RES1.tsk", ""}}, "--check", 2, {}, "no TMP.txt, TMPke.txt, TMP1.tsk"},
        {"two speeds", examples, "--check 15 16", 2, {}, "--check takes one number"},
    };
    for (const CheckCase& c : cases) {
        testsupport::ScratchDir dir("seacalc-check");
        for (const auto& [name, bytes] : c.files) writeFile(dir / name, bytes);
        // The snapshot covers names and contents, so the comparison at the end shows that a check,
        // unlike a call, neither deletes its inputs nor writes results, even when it fails.
        const auto before = dir.contents();
        const testsupport::Run run = testsupport::callExport(dir.path, testsupport::words(c.args));
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.out << run.err;
        for (const std::string& part : c.out) EXPECT_TRUE(contains(run.out, part)) << c.what << ": " << part << "\n" << run.out;
        EXPECT_TRUE(contains(run.err, c.err)) << c.what << ": " << run.err;
        // Here too an empty expectation has matched anything, so silence is checked on its own. A
        // value outside its range is a finding for standard output and puts nothing on standard
        // error.
        if (!*c.err) {
            EXPECT_EQ(run.err, "") << c.what;
        }
        EXPECT_EQ(dir.contents(), before) << c.what;
    }
}

// The directory may also follow --check.
TEST(SeacalcCallCheck, DirectoryAfterTheOption) {
    // The tool is started in a second, empty directory. If the option were ignored after --check,
    // there would be nothing to check and the status would be 2.
    testsupport::ScratchDir dir("seacalc-check"), elsewhere("seacalc-elsewhere");
    writeFile(dir / "TMP3.tsk", example("TMP3.tsk"));
    const testsupport::Run run =
        testsupport::runProgram({SEACALC_CALL, "--check", "-C", dir.path.string()}, elsewhere.path);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "TMP3.tsk (task 3)"));
    // A real task 3 call would have deleted this file; the check must leave it in place.
    EXPECT_TRUE(fs::exists(dir / "TMP3.tsk"));
}

}  // namespace
