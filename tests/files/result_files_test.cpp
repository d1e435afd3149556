// Result sets and inputs under real faults, through the host's interface: the
// programs and the library's exports run in a scratch directory, the faults
// injected by the faults library (tests/support/faults.c, LD_PRELOAD), by the
// file system (an immutable file, a FIFO, a device) or by a resource limit.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/console.h"
#include "common/exchange.h"
#include "tests/support/files.h"
#include "tests/support/library.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"
#include "tests/support/seacalc_call.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::ScratchDir;
using testsupport::writeFile;

const fs::path source = SOURCE_DIR;

// A set of result files and the calls that write it from two inputs.
struct ResultSet {
    std::string what;
    std::vector<std::string> command;   // the run or call, in the scratch directory
    std::string input;                  // its input file
    fs::path inputA, inputB;            // two inputs with different results
    std::vector<std::string> files;     // the result files, in their order of writing
    std::vector<std::string> recovery;  // a later run or call that changes none of them
};

std::vector<std::string> call(std::vector<std::string> args) {
    args.insert(args.begin(), SEACALC_CALL);
    return args;
}

const std::vector<std::string> resistFiles = common::exchange::setFiles("hcresist");

// hcresist at 15 kn: A and B are one hull record at two speeds.
const ResultSet resist{"hcresist",
                       call({"hcresist", "15"}),
                       "TMP.txt",
                       source / "examples/seacalc/TMP.txt",
                       source / "seacalc/resist/tests/data/bulb_transom/TMP.txt",
                       resistFiles,
                       call({"hcexfact", "5", "100"})};
// hcpropel task m on two task files (t<m>_set1 and t<m>_set7); the next
// task, which writes none of its files, is the later call.
ResultSet propellerTask(int m, std::vector<std::string> files) {
    const std::string task = std::to_string(m), next = std::to_string(m % 3 + 1);
    const fs::path tasks = source / "seacalc/propel/tests/data/tasks";
    return {"hcpropel " + task,
            call({"hcpropel", task}),
            "TMP" + task + ".tsk",
            tasks / ("t" + task + "_set1.tsk"),
            tasks / ("t" + task + "_set7.tsk"),
            std::move(files),
            call({"hcpropel", next})};
}
const ResultSet propel = propellerTask(1, common::exchange::setFiles("hcpropel 1"));
const ResultSet propel2 = propellerTask(2, common::exchange::setFiles("hcpropel 2"));
const ResultSet propel3 = propellerTask(3, common::exchange::setFiles("hcpropel 3"));
const ResultSet turnwise{"turnwise",
                         {TURNWISE_EXE},
                         "INM",
                         source / "examples/turnwise/INM",
                         source / "turnwise/tests/data/single_shallow_all.INM",
                         common::exchange::setFiles("turnwise"),
                         {DRAGWISE_EXE}};
const ResultSet dragwise{"dragwise",
                         {DRAGWISE_EXE},
                         "IN",
                         source / "examples/dragwise/IN",
                         source / "dragwise/tests/data/openstern.IN",
                         common::exchange::setFiles("dragwise"),
                         {TURNWISE_EXE}};

// Environment variables for the runs of one test.
class Faults {
   public:
    explicit Faults(const std::map<std::string, std::string>& settings) {
        set("LD_PRELOAD", FAULTS_LIBRARY);
        // The sanitizer's runtime is not the first library loaded.
        set("ASAN_OPTIONS", "verify_asan_link_order=0");
        for (const auto& s : settings) set(s.first, s.second);
    }
    ~Faults() {
        for (const std::string& name : names_) unsetenv(name.c_str());
    }
    Faults(const Faults&) = delete;
    Faults& operator=(const Faults&) = delete;

   private:
    void set(const std::string& name, const std::string& value) {
        setenv(name.c_str(), value.c_str(), 1);
        names_.push_back(name);
    }
    std::vector<std::string> names_;
};

testsupport::Run run(const std::vector<std::string>& command, const ScratchDir& dir,
                     testsupport::Console console = testsupport::Console::Files) {
    // A run that waits on a FIFO ends here, not in the test's time-out.
    std::vector<std::string> bounded = {"timeout", "20"};
    bounded.insert(bounded.end(), command.begin(), command.end());
    return testsupport::runProgram(bounded, dir.path, "\n", console);
}

// The command with no file of it allowed to grow beyond limit bytes.
std::vector<std::string> limited(std::size_t limit, std::vector<std::string> command) {
    command.insert(command.begin(), {"prlimit", "--fsize=" + std::to_string(limit)});
    return command;
}

// The set's run or call in dir with one fault switched on.
testsupport::Run runWithFault(const ResultSet& set, const ScratchDir& dir, const std::string& fault,
                              const std::string& setting) {
    Faults faults(std::map<std::string, std::string>{{fault, setting}});
    return run(set.command, dir);
}

// The files of the set after a run with input, in a directory of their own.
std::map<std::string, std::string> resultsOf(const ResultSet& set, const fs::path& input) {
    ScratchDir dir("results");
    fs::copy_file(input, dir / set.input);
    const testsupport::Run r = run(set.command, dir);
    EXPECT_EQ(r.status, 0) << set.what << ": " << r.out << r.err;
    std::map<std::string, std::string> files;
    for (const std::string& name : set.files) files[name] = readFile(dir / name);
    return files;
}

std::map<std::string, std::string> filesIn(const ScratchDir& dir, const ResultSet& set) {
    std::map<std::string, std::string> files;
    for (const std::string& name : set.files) files[name] = readFile(dir / name);
    return files;
}

// Every name in the directory but the programs' own console files, sorted.
std::string listing(const ScratchDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& n : names) text += n + " ";
    return text;
}

std::string listingOf(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& n : names) text += n + " ";
    return text;
}

// Whether the run's standard output or error holds text.
testing::AssertionResult said(const testsupport::Run& r, const std::string& text) {
    if ((r.out + r.err).find(text) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << text << "\" is not in: " << r.out << r.err;
}

// A directory holding the results of input A and input B, ready for a call.
void prepare(const ScratchDir& dir, const ResultSet& set) {
    fs::copy_file(set.inputA, dir / set.input);
    ASSERT_EQ(run(set.command, dir).status, 0) << set.what;
    fs::copy_file(set.inputB, dir / set.input, fs::copy_options::overwrite_existing);
}

std::vector<std::string> withInput(const ResultSet& set, std::vector<std::string> names) {
    names.push_back(set.input);
    return names;
}

// The directory holds the set's files with these bytes, its input, and
// nothing else.
void expectOnlySet(const ScratchDir& dir, const ResultSet& set, const std::map<std::string, std::string>& files) {
    EXPECT_EQ(filesIn(dir, set), files);
    EXPECT_EQ(listing(dir), listingOf(withInput(set, set.files)));
}

// Names of the temporary files when the random bytes are all 0xAB.
const std::string foreseenId = "abababababababab";

// ---------------------------------------------------------------------------
// A process killed at each rename of its set: the next run or call completes
// the set, whatever it does itself.

TEST(ResultFiles, KilledAtEveryRenameTheNextCallCompletesTheSet) {
    for (const ResultSet* set : {&resist, &propel, &propel2, &propel3, &turnwise, &dragwise}) {
        const auto A = resultsOf(*set, set->inputA), B = resultsOf(*set, set->inputB);
        for (const auto& f : A) ASSERT_NE(f.second, B.at(f.first)) << set->what << " " << f.first;
        for (std::size_t k = 1; k <= set->files.size(); ++k) {
            SCOPED_TRACE(std::string(set->what) + ", killed at rename " + std::to_string(k));
            ScratchDir dir;
            prepare(dir, *set);
            {
                Faults faults({{"NAVCALC_FAULT_KILL_AT_RENAME", std::to_string(k)}});
                EXPECT_EQ(run(set->command, dir).status, -1);
            }
            // Killed: the first k - 1 files are new, the others old.
            const auto mixed = filesIn(dir, *set);
            for (std::size_t i = 0; i < set->files.size(); ++i)
                EXPECT_EQ(mixed.at(set->files[i]), (i + 1 < k ? B : A).at(set->files[i])) << set->files[i];
            run(set->recovery, dir);
            // Killed before it deleted its task file, the propeller task keeps it.
            expectOnlySet(dir, *set, B);
        }
    }
}

// A result file the user has given a second name: the writer keeps a copy
// of it, not a third name, so that a call killed mid-set is completed by the
// next one like any other, and the user's name keeps the old bytes.
TEST(ResultFiles, KilledMidSetWithAResultFileOfTwoNamesTheNextCallCompletesTheSet) {
    for (const ResultSet* set : {&resist, &propel}) {
        const auto A = resultsOf(*set, set->inputA), B = resultsOf(*set, set->inputB);
        SCOPED_TRACE(set->what);
        ScratchDir dir;
        prepare(dir, *set);
        const std::string first = set->files[0];
        fs::create_hard_link(dir / first, dir / "user-copy");
        {
            Faults faults({{"NAVCALC_FAULT_KILL_AT_RENAME", std::string("2")}});
            EXPECT_EQ(run(set->command, dir).status, -1);
        }
        const testsupport::Run r = run(set->recovery, dir);
        EXPECT_EQ(r.err.find("not ours"), std::string::npos) << r.err;
        EXPECT_EQ(readFile(dir / "user-copy"), A.at(first));
        fs::remove(dir / "user-copy");
        expectOnlySet(dir, *set, B);
    }
}

// A write that fails at any file of the set (the record included) leaves the
// old set and nothing else.
TEST(ResultFiles, AFailedWriteAtAnyFileLeavesTheOldSet) {
    for (const ResultSet* set : {&resist, &propel, &turnwise}) {
        const auto A = resultsOf(*set, set->inputA);
        // The record's title and names, each new file, the commit line.
        for (std::size_t k = 1; k <= set->files.size() + 2; ++k) {
            SCOPED_TRACE(std::string(set->what) + ", write " + std::to_string(k) + " fails");
            ScratchDir dir;
            prepare(dir, *set);
            testsupport::Run r;
            {
                Faults faults({{"NAVCALC_FAULT_WRITE_AT", std::to_string(k)}});
                r = run(set->command, dir);
            }
            const std::string failed =
                k >= 2 && k <= set->files.size() + 1 ? set->files[k - 2] : ".navcalc-";
            EXPECT_TRUE(said(r, failed));
            EXPECT_TRUE(said(r, ": cannot write the file: No space left on device"));
            // A task whose results were not written keeps its task file.
            expectOnlySet(dir, *set, A);
        }
    }
}

// A write beyond the file-size limit (RLIMIT_FSIZE) fails like any other:
// "File too large" with the file's name, the old set, nothing else. The
// programs and seacalc-call (a host that leaves SIGXFSZ as it comes) would
// otherwise be ended by the signal. Their console goes through pipes, which
// the limit does not bound.
TEST(ResultFiles, AWriteBeyondTheFileSizeLimitFailsAndLeavesTheOldSet) {
    struct Case {
        const ResultSet* set;
        std::size_t limit;
        std::string message;
        int status;
    } cases[] = {
        {&turnwise, 1000, "turnwise: output error: OUT: cannot write the file: File too large\n", 2},
        {&dragwise, 1000, "dragwise: output error: OUT: cannot write the file: File too large\n", 2},
        {&resist, 100, "hcresist: resist.dat: cannot write the file: File too large\n", 1},
        {&propel, 100, "RES1.tsk: cannot write the file: File too large\n", 1},
        // The record's first line cut short.
        {&turnwise, 10, ".journal: cannot write the file: File too large\n", 2},
        // seacalc-call's capture of the library's messages is no file: under
        // any limit the message arrives whole and the call fails.
        {&resist, 0, ".journal: cannot write the file: File too large\nseacalc-call: hcresist 15 did not complete", 1},
        {&resist, 20, ".journal: cannot write the file: File too large\nseacalc-call: hcresist 15 did not complete", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set->what + " limited to " + std::to_string(c.limit) + " bytes");
        const auto A = resultsOf(*c.set, c.set->inputA);
        ScratchDir dir;
        prepare(dir, *c.set);
        const testsupport::Run r = run(limited(c.limit, c.set->command), dir, testsupport::Console::Pipes);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_TRUE(said(r, c.message));
        expectOnlySet(dir, *c.set, A);
    }
}

// The library called in a host process under a file-size limit: the call
// fails with its message, and the host's mask, pending signals and
// disposition of SIGXFSZ are as they were (each case in a child process of
// its own, where the limit is set).
TEST(ResultFiles, TheLibraryLeavesTheHostsFileSizeSignalAsItWas) {
    struct Case {
        const char* what;
        void (*disposition)(int);
        bool blocked;
    } cases[] = {
        {"default", SIG_DFL, false},
        {"ignored", SIG_IGN, false},
        {"blocked by the host", SIG_DFL, true},
    };
    const auto A = resultsOf(propel, propel.inputA);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        prepare(dir, propel);
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child's console, the library's messages and its verdict go
            // to the pipe.
            dup2(channel[1], 1);
            dup2(channel[1], 2);
            close(channel[0]);
            signal(SIGXFSZ, c.disposition);
            sigset_t fileSize, mask, pending;
            sigemptyset(&fileSize);
            sigaddset(&fileSize, SIGXFSZ);
            sigprocmask(c.blocked ? SIG_BLOCK : SIG_UNBLOCK, &fileSize, nullptr);
            testsupport::Library library(SEACALC_LIBRARY);
            auto hcpropel = library.bind<void (*)(double)>("hcpropel");
            const rlimit limit{100, RLIM_INFINITY};
            if (!hcpropel || chdir(dir.path.c_str()) != 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
            hcpropel(1.0);
            std::fflush(stdout);
            struct sigaction now;
            sigaction(SIGXFSZ, nullptr, &now);
            sigprocmask(SIG_BLOCK, nullptr, &mask);
            sigpending(&pending);
            std::printf("blocked %d, pending %d, %s\n", sigismember(&mask, SIGXFSZ), sigismember(&pending, SIGXFSZ),
                        now.sa_handler == c.disposition ? "disposition kept" : "disposition changed");
            std::fflush(stdout);
            _exit(0);
        }
        close(channel[1]);
        std::string shown;
        char buffer[512];
        for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
            shown.append(buffer, static_cast<size_t>(n));
        close(channel[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << " " << shown;
        // A host that blocks the signal gets the one the call raised.
        const std::string signals = c.blocked ? "blocked 1, pending 1" : "blocked 0, pending 0";
        EXPECT_EQ(shown, "RES1.tsk: cannot write the file: File too large\n" + signals + ", disposition kept\n");
        expectOnlySet(dir, propel, A);
    }
}

// A process killed at any write of its replacement (the record still empty,
// a temporary file not yet written, the commit line not yet written): the
// next run or call leaves the old set and nothing else.
TEST(ResultFiles, KilledAtAnyWriteTheNextCallLeavesTheOldSet) {
    for (const ResultSet* set : {&resist, &propel, &turnwise}) {
        const auto A = resultsOf(*set, set->inputA);
        for (std::size_t k = 1; k <= set->files.size() + 2; ++k) {
            SCOPED_TRACE(std::string(set->what) + ", killed at write " + std::to_string(k));
            ScratchDir dir;
            prepare(dir, *set);
            EXPECT_EQ(runWithFault(*set, dir, "NAVCALC_FAULT_KILL_AT_WRITE", std::to_string(k)).status, -1);
            run(set->recovery, dir);
            expectOnlySet(dir, *set, A);
        }
    }
}

// A process killed in the middle of the record's first lines (its title,
// then the names), before it made any other file: the next run or call
// removes the record, whose writer nobody can finish, and leaves the old set.
TEST(ResultFiles, ARecordCutShortInItsFirstLinesIsRemoved) {
    struct Case {
        const ResultSet* set;
        int bytes;  // of the record written
    } cases[] = {
        {&turnwise, 1},   // "n"
        {&turnwise, 10},  // "navcalc re"
        {&turnwise, 21},  // "navcalc replacement 1", the title without its line end
        {&turnwise, 24},  // "navcalc replacement 1\nOU"
        {&resist, 40},    // "navcalc replacement 6\nresist.dat\nresist1."
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set->what + ", the record cut after " + std::to_string(c.bytes) + " bytes");
        const auto A = resultsOf(*c.set, c.set->inputA);
        ScratchDir dir;
        prepare(dir, *c.set);
        EXPECT_EQ(runWithFault(*c.set, dir, "NAVCALC_FAULT_CUT_AT_WRITE", "1," + std::to_string(c.bytes)).status, -1);
        const std::string left = listing(dir);
        EXPECT_NE(left.find(".journal"), std::string::npos) << left;
        const testsupport::Run r = run(c.set->recovery, dir);
        EXPECT_EQ((r.out + r.err).find(".navcalc-"), std::string::npos) << r.out << r.err;
        expectOnlySet(dir, *c.set, A);
    }
}

// Faults of another party that the call survives, replacing the set: its
// record removed before it is locked, as by a process that found it empty
// and unlocked (a dead writer's, it seemed), is made again; kept files that
// cannot be removed at the end (on Windows, old result files the host holds
// open without sharing their deletion) are removed by the next call.
TEST(ResultFiles, TheSetIsReplacedDespiteAnotherParty) {
    struct Case {
        const ResultSet* set;
        const char* fault;
        bool leavesFiles;  // until the next call
    } cases[] = {
        {&turnwise, "NAVCALC_FAULT_RECORD_REMOVED", false},
        {&resist, "NAVCALC_FAULT_KEEP_OLD", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const auto B = resultsOf(*c.set, c.set->inputB);
        ScratchDir dir;
        prepare(dir, *c.set);
        const testsupport::Run r = runWithFault(*c.set, dir, c.fault, "1");
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(filesIn(dir, *c.set), B);
        const std::string clean = listingOf(withInput(*c.set, c.set->files));
        EXPECT_EQ(listing(dir) != clean, c.leavesFiles) << listing(dir);
        run(c.set->recovery, dir);
        EXPECT_EQ(filesIn(dir, *c.set), B);
        EXPECT_EQ(listing(dir), clean);
    }
}

// Waits until the child stops or ends; true when it stopped (it stays
// stopped until it is continued). An end is left for Child::wait.
bool stoppedAgain(pid_t pid) {
    siginfo_t info{};
    while (waitid(P_PID, pid, &info, WSTOPPED | WEXITED | WNOWAIT) != 0)
        if (errno != EINTR) return false;
    if (info.si_code != CLD_STOPPED) return false;
    int raw = 0;
    waitpid(pid, &raw, WUNTRACED);  // takes the stop, not an end
    return true;
}

// Two writers of one set, both killed after their commit, in an order that
// a host running several calls in one directory can meet: the first looks
// at the old files, links the first one and is held; the second keeps the
// others as links and commits; then the first links the others too, which
// makes two kept files names of one old file, unless it keeps copies
// instead. Killed at its first rename, or just after its second link
// (before it could tell), the first leaves what the next call must still
// complete, with no file left behind. The records are found in the order of
// the directory, which their random names decide: the second case runs ten
// times, so that both orders come up.
TEST(ResultFiles, WritersKeepingTheSameOldFilesAreCompletedByTheNextCall) {
    const auto B = resultsOf(resist, resist.inputB);
    for (int attempt = 0; attempt <= 10; ++attempt) {
        const bool killedAfterSecondLink = attempt > 0;
        SCOPED_TRACE(killedAfterSecondLink ? "the first killed after its second link"
                                           : "the first killed at its first rename");
        ScratchDir dir;
        prepare(dir, resist);
        std::unique_ptr<testsupport::Child> first;
        {
            Faults faults({{"NAVCALC_FAULT_STOP_AT_LINKS", "1"}, {"NAVCALC_FAULT_KILL_AT_RENAME", "1"}});
            first = std::make_unique<testsupport::Child>(resist.command, dir.path);
        }
        ASSERT_TRUE(stoppedAgain(first->pid()));  // resist.dat linked
        {
            Faults faults({{"NAVCALC_FAULT_KILL_AT_RENAME", std::string("1")}});
            ASSERT_EQ(run(resist.command, dir).status, -1);
        }
        kill(first->pid(), SIGCONT);
        if (killedAfterSecondLink) {
            ASSERT_TRUE(stoppedAgain(first->pid()));  // resist1.txt linked
            kill(first->pid(), SIGKILL);
        } else {
            while (stoppedAgain(first->pid())) kill(first->pid(), SIGCONT);
        }
        EXPECT_EQ(first->wait(), -1);
        const testsupport::Run r = run(resist.recovery, dir);
        EXPECT_EQ((r.out + r.err).find(".navcalc-"), std::string::npos) << r.out << r.err;
        expectOnlySet(dir, resist, B);
    }
}

// ---------------------------------------------------------------------------
// A rename the file system refuses: an immutable result file.

// Sets and clears the immutable attribute; not every file system has it.
bool immutable(const fs::path& file, bool on) {
    const testsupport::Run r = testsupport::runProgram({"chattr", on ? "+i" : "-i", file.string()}, file.parent_path());
    return r.status == 0;
}

struct Immutable {
    fs::path file;
    bool set;
    explicit Immutable(const fs::path& f) : file(f), set(immutable(f, true)) {}
    ~Immutable() { lift(); }
    void lift() {
        if (set) immutable(file, false);
        set = false;
    }
};

TEST(ResultFiles, ARefusedRenameRestoresTheOldSetAndSaysSo) {
    const auto A = resultsOf(resist, resist.inputA);
    struct Case {
        const char* what;
        std::map<std::string, std::string> faults;
    } cases[] = {
        {"old files kept as links", {}},
        {"old files kept as copies", {{"NAVCALC_FAULT_NO_LINKS", "1"}}},
    };
    // The third file, and the last, for which no old file is kept.
    for (const char* refused : {"resist2.txt", "res_Pro.dat"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(refused) + " immutable, " + c.what);
            ScratchDir dir;
            prepare(dir, resist);
            Immutable locked(dir / refused);
            if (!locked.set) GTEST_SKIP() << "chattr +i is refused here (not root, or a file system without it)";
            testsupport::Run r;
            {
                Faults faults(c.faults);
                r = run(resist.command, dir);
            }
            EXPECT_EQ(r.status, 1);  // seacalc-call: the library reported an error
            EXPECT_NE(r.err.find("hcresist: " + std::string(refused) +
                                 ": cannot replace the file: Operation not permitted; the files were left as they "
                                 "were\n"),
                      std::string::npos)
                << r.err;
            expectOnlySet(dir, resist, A);
        }
    }
}

// Killed while it restores the old files: the next call, of another kind,
// ends the restoration, completes its own task and says nothing, whether
// the refused file is still immutable or not (then a set completed instead
// of restored would show).
TEST(ResultFiles, KilledWhileRestoringTheNextCallEndsTheRestoration) {
    const auto A = resultsOf(resist, resist.inputA);
    struct Case {
        const char* immutable;
        const char* fault;
        int k;
        const char* what;
        bool lifted;  // the flag cleared before the next call
    } cases[] = {
        // Renames 4 and 5 put back the two files renamed before the refused
        // third.
        {"resist2.txt", "NAVCALC_FAULT_KILL_AT_RENAME", 4, "putting back resist.dat", false},
        {"resist2.txt", "NAVCALC_FAULT_KILL_AT_RENAME", 5, "putting back resist1.txt", false},
        {"resist2.txt", "NAVCALC_FAULT_KILL_AT_RENAME", 4, "putting back resist.dat", true},
        {"resist2.txt", "NAVCALC_FAULT_KILL_AT_RENAME", 5, "putting back resist1.txt", true},
        // Unlink 1 removes the refused resist4.txt's temporary file, unlink 2
        // res_Pro.dat's: resist4.txt, never replaced, has nothing to restore.
        {"resist4.txt", "NAVCALC_FAULT_KILL_AT_UNLINK", 2, "removing res_Pro.dat's temporary file", false},
        {"resist4.txt", "NAVCALC_FAULT_KILL_AT_UNLINK", 2, "removing res_Pro.dat's temporary file", true},
        // The last file refused (rename 6), rename 7 puts back resist.dat.
        {"res_Pro.dat", "NAVCALC_FAULT_KILL_AT_RENAME", 7, "putting back resist.dat", false},
        {"res_Pro.dat", "NAVCALC_FAULT_KILL_AT_RENAME", 7, "putting back resist.dat", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.immutable) + " immutable, killed " + c.what + (c.lifted ? ", the flag lifted" : ""));
        ScratchDir dir;
        prepare(dir, resist);
        Immutable locked(dir / c.immutable);
        if (!locked.set) GTEST_SKIP() << "chattr +i is refused here (not root, or a file system without it)";
        {
            Faults faults({{c.fault, std::to_string(c.k)}});
            EXPECT_EQ(run(resist.command, dir).status, -1);
        }
        if (c.lifted) locked.lift();
        fs::copy_file(propel.inputA, dir / propel.input);
        const testsupport::Run r = run(propel.command, dir);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(r.out + r.err, "");
        EXPECT_EQ(filesIn(dir, resist), A);
        std::vector<std::string> left = withInput(resist, resistFiles);
        left.insert(left.end(), propel.files.begin(), propel.files.end());
        EXPECT_EQ(listing(dir), listingOf(left));
    }
}

// A set that cannot be completed (its fourth file immutable) and whose old
// files cannot all be put back either (the first one, or the first two, made
// immutable once new): each call says which file it could not restore and
// keeps the record, at every call while that lasts, and once the files can
// be put back the next call ends the restoration without a word.
TEST(ResultFiles, ARestoreThatFailsIsReportedUntilANextCallEndsIt) {
    const auto A = resultsOf(resist, resist.inputA), B = resultsOf(resist, resist.inputB);
    for (const std::vector<std::string>& stuck :
         {std::vector<std::string>{"resist.dat"}, std::vector<std::string>{"resist.dat", "resist1.txt"}}) {
        SCOPED_TRACE(std::to_string(stuck.size()) + " files cannot be put back");
        ScratchDir dir;
        prepare(dir, resist);
        {
            Faults faults({{"NAVCALC_FAULT_KILL_AT_RENAME", std::string("4")}});
            ASSERT_EQ(run(resist.command, dir).status, -1);
        }
        std::vector<std::unique_ptr<Immutable>> locked;
        for (const std::string& name : stuck) locked.push_back(std::make_unique<Immutable>(dir / name));
        locked.push_back(std::make_unique<Immutable>(dir / "resist3.txt"));
        for (const auto& l : locked)
            if (!l->set) GTEST_SKIP() << "chattr +i is refused here (not root, or a file system without it)";
        const std::string notRestored = "resist.dat: cannot restore the old file: Operation not permitted, the next "
                                        "call ends the replacement\n";
        // The first call is refused resist3.txt, then resist.dat.
        testsupport::Run r = run(resist.recovery, dir);
        EXPECT_TRUE(said(r, ".journal): resist3.txt: cannot replace the file: Operation not permitted; " + notRestored));
        auto mixed = A;
        for (const std::string& name : stuck) mixed[name] = B.at(name);
        EXPECT_EQ(filesIn(dir, resist), mixed);
        EXPECT_NE(listing(dir).find(".journal"), std::string::npos) << listing(dir);
        // The next one goes on restoring, and is refused again.
        r = run(resist.recovery, dir);
        EXPECT_TRUE(said(r, ".journal): " + notRestored));
        EXPECT_EQ(filesIn(dir, resist), mixed);
        // Once the flags are lifted the old set is back, without a word.
        locked.clear();
        fs::copy_file(propel.inputA, dir / propel.input);
        r = run(propel.command, dir);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(r.out + r.err, "");
        EXPECT_EQ(filesIn(dir, resist), A);
        std::vector<std::string> left = withInput(resist, resistFiles);
        left.insert(left.end(), propel.files.begin(), propel.files.end());
        EXPECT_EQ(listing(dir), listingOf(left));
    }
}

// Killed after its second rename, a set the next call cannot complete (its
// fourth file is immutable) is restored and reported.
TEST(ResultFiles, AnInterruptedSetThatCannotBeCompletedIsRestoredAndReported) {
    const auto A = resultsOf(resist, resist.inputA);
    ScratchDir dir;
    prepare(dir, resist);
    Immutable locked(dir / "resist3.txt");
    if (!locked.set) GTEST_SKIP() << "chattr +i is refused here (not root, or a file system without it)";
    {
        Faults faults({{"NAVCALC_FAULT_KILL_AT_RENAME", std::to_string(3)}});
        EXPECT_EQ(run(resist.command, dir).status, -1);
    }
    const testsupport::Run r = run(resist.recovery, dir);
    EXPECT_NE(r.err.find("hcexfact: cannot complete the replacement of an interrupted call (.navcalc-"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(".journal): resist3.txt: cannot replace the file: Operation not permitted; the files were "
                         "left as they were\n"),
              std::string::npos)
        << r.err;
    expectOnlySet(dir, resist, A);
}

// A refused rename in a directory that held only the refused file: the
// files the call had renamed into place are removed again, by the call or,
// when it was killed doing so, by the next one.
TEST(ResultFiles, ARefusedRenameWhereOnlyThatFileWasRemovesTheNewFiles) {
    const auto A = resultsOf(resist, resist.inputA);
    // Unlinks 1 and 2 remove resist.dat and resist1.txt, renamed before the
    // refused resist2.txt.
    for (int killedAt : {0, 1, 2}) {
        SCOPED_TRACE(killedAt == 0 ? "not killed" : "killed at unlink " + std::to_string(killedAt));
        ScratchDir dir;
        fs::copy_file(resist.inputB, dir / resist.input);
        writeFile(dir / "resist2.txt", A.at("resist2.txt"));
        Immutable locked(dir / "resist2.txt");
        if (!locked.set) GTEST_SKIP() << "chattr +i is refused here (not root, or a file system without it)";
        testsupport::Run r;
        {
            Faults faults({{"NAVCALC_FAULT_KILL_AT_UNLINK", std::to_string(killedAt)}});
            r = run(resist.command, dir);
        }
        if (killedAt == 0) {
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find("hcresist: resist2.txt: cannot replace the file: Operation not permitted; the files "
                                 "were left as they were\n"),
                      std::string::npos)
                << r.err;
        } else {
            EXPECT_EQ(r.status, -1);
            run(resist.recovery, dir);
        }
        EXPECT_EQ(readFile(dir / "resist2.txt"), A.at("resist2.txt"));
        EXPECT_EQ(listing(dir), listingOf({resist.input, "resist2.txt"}));
    }
}

// Two faults of one call: its record removed before it locks it (it makes
// it again), then the process killed at its second rename. The next call
// completes the set.
TEST(ResultFiles, ARecordRemovedUnderItsWriterThenAKillTheNextCallCompletesTheSet) {
    const auto A = resultsOf(resist, resist.inputA), B = resultsOf(resist, resist.inputB);
    ScratchDir dir;
    prepare(dir, resist);
    {
        Faults faults({{"NAVCALC_FAULT_RECORD_REMOVED", "1"}, {"NAVCALC_FAULT_KILL_AT_RENAME", "2"}});
        EXPECT_EQ(run(resist.command, dir).status, -1);
    }
    const auto mixed = filesIn(dir, resist);
    for (std::size_t i = 0; i < resistFiles.size(); ++i)
        EXPECT_EQ(mixed.at(resistFiles[i]), (i == 0 ? B : A).at(resistFiles[i])) << resistFiles[i];
    run(resist.recovery, dir);
    expectOnlySet(dir, resist, B);
}

// A close that fails (a file system may report a failed write only then)
// fails the call like the write itself: the old set, and no success.
TEST(ResultFiles, AFailedCloseOfATemporaryFileLeavesTheOldSet) {
    for (const ResultSet* set : {&resist, &turnwise}) {
        const auto A = resultsOf(*set, set->inputA);
        for (std::size_t k = 1; k <= set->files.size(); ++k) {
            SCOPED_TRACE(set->what + ", close " + std::to_string(k) + " fails");
            ScratchDir dir;
            prepare(dir, *set);
            const testsupport::Run r = runWithFault(*set, dir, "NAVCALC_FAULT_CLOSE_AT", std::to_string(k));
            EXPECT_EQ(r.status, set == &turnwise ? 2 : 1);
            EXPECT_TRUE(said(r, set->files[k - 1] + ": cannot write the file: Input/output error\n"));
            expectOnlySet(dir, *set, A);
        }
    }
}

// A FIFO at a result file's name is refused before anything is written, and
// stays; nothing waits on it.
TEST(ResultFiles, AFifoAtAResultFileIsRefusedAndKept) {
    struct Case {
        const ResultSet* set;
        std::string fifo;
        std::string message;
    } cases[] = {
        {&turnwise, "OUT", "turnwise: output error: OUT: cannot write the file, it is not a plain file\n"},
        {&dragwise, "OUT", "dragwise: output error: OUT: cannot write the file, it is not a plain file\n"},
        {&resist, "resist3.txt", "hcresist: resist3.txt: cannot write the file, it is not a plain file\n"},
        {&propel2, "RES2.tsk", "RES2.tsk: cannot write the file, it is not a plain file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set->what + ", a FIFO at " + c.fifo);
        ScratchDir dir;
        fs::copy_file(c.set->inputA, dir / c.set->input);
        ASSERT_EQ(::mkfifo((dir / c.fifo).c_str(), 0600), 0);
        const testsupport::Run r = run(c.set->command, dir);
        EXPECT_NE(r.status, 0);
        EXPECT_TRUE(said(r, c.message));
        EXPECT_TRUE(fs::is_fifo(dir / c.fifo));
        EXPECT_EQ(listing(dir), listingOf({c.set->input, c.fifo}));
    }
}

// The set of a writer whose file the list lacks, as a writer from before the
// list would leave it when killed after the commit: the next call leaves it
// and says why, at every call, instead of leaving it silently.
TEST(ResultFiles, AnInterruptedSetWithAFileNotOnTheListIsReported) {
    ScratchDir dir;
    const std::string id = ".navcalc-00000000000000ee";
    writeFile(dir / (id + ".journal"), "navcalc replacement 2\nRES1.tsk\nRES4.tsk\ncommit 00\n");
    writeFile(dir / (id + "-0.new"), "new RES1.tsk\r\n");
    writeFile(dir / (id + "-1.new"), "new RES4.tsk\r\n");
    const std::string before = listing(dir);
    for (int k = 0; k < 2; ++k) {  // reported again at the next call
        fs::copy_file(source / "examples/seacalc/TMPke.txt", dir / "TMPke.txt");
        const testsupport::Run r = run(call({"hcexfact", "5", "100"}), dir);
        EXPECT_EQ(r.status, 1) << r.err;  // seacalc-call: the library reported a fault
        EXPECT_NE(r.err.find("hcexfact: cannot complete the replacement of an interrupted call (" + id +
                             ".journal): RES4.tsk: not on the list of exchange files, the files were left as they "
                             "were\n"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(listing(dir), before);
    }
    EXPECT_EQ(readFile(dir / (id + "-1.new")), "new RES4.tsk\r\n");
}

// ---------------------------------------------------------------------------
// Planted names.

TEST(ResultFiles, PlantedLinksAndDirectoriesAreNeitherFollowedNorOverwritten) {
    ScratchDir elsewhere("elsewhere");
    writeFile(elsewhere / "victim", "keep\r\n");
    const std::string journal = ".navcalc-" + foreseenId + ".journal", temporary = ".navcalc-" + foreseenId + "-0.new";
    struct Case {
        const char* what;
        std::string planted;
        bool link;          // a link to the victim, else a directory
        bool foreseenNames;
        const char* message;  // "" when the run succeeds
    } cases[] = {
        {"old temporary name, link", "OUT.part", true, false, ""},
        {"old temporary name, directory", "OUT.part", false, false, ""},
        {"temporary, link", temporary, true, true, ": cannot create the temporary file of OUT: File exists"},
        {"temporary, directory", temporary, false, true, ": cannot create the temporary file of OUT: File exists"},
        {"record, link", journal, true, true, ": cannot create the file: File exists"},
    };
    const std::string report = resultsOf(turnwise, turnwise.inputA).at("OUT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        fs::copy_file(turnwise.inputA, dir / "INM");
        writeFile(dir / "OUT", "an earlier report\r\n");
        if (c.link)
            fs::create_symlink(elsewhere / "victim", dir / c.planted);
        else
            fs::create_directory(dir / c.planted);
        testsupport::Run r;
        {
            Faults faults(c.foreseenNames ? std::map<std::string, std::string>{{"NAVCALC_FAULT_FIXED_RANDOM", "1"}}
                                          : std::map<std::string, std::string>{});
            r = run(turnwise.command, dir);
        }
        if (*c.message == 0) {
            EXPECT_EQ(r.status, 0) << r.out;
            EXPECT_EQ(readFile(dir / "OUT"), report);
        } else {
            EXPECT_EQ(r.status, 2);
            EXPECT_NE(r.out.find("turnwise: output error: " + c.planted + c.message + "\n"), std::string::npos)
                << r.out;
            EXPECT_EQ(readFile(dir / "OUT"), "an earlier report\r\n");
        }
        EXPECT_EQ(readFile(elsewhere / "victim"), "keep\r\n");
        EXPECT_EQ(fs::is_symlink(dir / c.planted), c.link);
        EXPECT_EQ(listing(dir), listingOf({"INM", "OUT", c.planted}));
    }
}

// A record, temporary or kept file with a second name elsewhere is not one
// that a writer made here: recovery leaves the set alone and says so, and
// never writes to it. Once the other name is gone the set is completed.
TEST(ResultFiles, FilesWithAnotherLinkAreNotOursAndLeftAlone) {
    // Killed before its first rename, hcresist leaves every temporary and
    // the kept files of all but its last file.
    const auto A = resultsOf(resist, resist.inputA), B = resultsOf(resist, resist.inputB);
    for (const char* planted : {".journal", "-0.new", "-0.old"}) {
        SCOPED_TRACE(std::string("a second link to the ") + planted);
        ScratchDir dir, elsewhere("elsewhere");
        prepare(dir, resist);
        {
            Faults faults({{"NAVCALC_FAULT_KILL_AT_RENAME", std::string("1")}});
            ASSERT_EQ(run(resist.command, dir).status, -1);
        }
        std::string record;
        for (const auto& entry : fs::directory_iterator(dir.path))
            if (entry.path().extension() == ".journal") record = entry.path().filename().string();
        ASSERT_FALSE(record.empty()) << listing(dir);
        // The file replaced by a second name of a file outside, with its bytes.
        const std::string name = record.substr(0, record.size() - 8) + planted;
        const std::string bytes = readFile(dir / name), before = listing(dir);
        fs::remove(dir / name);
        writeFile(elsewhere / "victim", bytes);
        fs::create_hard_link(elsewhere / "victim", dir / name);

        const testsupport::Run r = run(resist.recovery, dir);
        const std::string what = std::string(planted) == ".journal" ? "the record" : name;
        EXPECT_NE(r.err.find("cannot complete the replacement of an interrupted call (" + record + "): " + what +
                             " has 2 links, it is not ours"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(readFile(elsewhere / "victim"), bytes);
        EXPECT_EQ(fs::hard_link_count(elsewhere / "victim"), 2u);
        EXPECT_EQ(filesIn(dir, resist), A);
        EXPECT_EQ(listing(dir), before);

        fs::remove(elsewhere / "victim");
        run(resist.recovery, dir);
        expectOnlySet(dir, resist, B);
    }
    // A committed record outside linked in, its rename made to fail (a
    // directory at "OUT"): nothing is added to it.
    ScratchDir dir, elsewhere("elsewhere");
    const std::string outside = "navcalc replacement 1\nOUT\ncommit 0\n", id = ".navcalc-0123456789abcdef";
    writeFile(elsewhere / "record", outside);
    fs::create_hard_link(elsewhere / "record", dir / (id + ".journal"));
    writeFile(dir / (id + "-0.new"), "x");
    fs::create_directory(dir / "OUT");
    fs::copy_file(turnwise.inputA, dir / "INM");
    const testsupport::Run r = run(turnwise.command, dir);
    EXPECT_NE(r.out.find("(" + id + ".journal): the record has 2 links, it is not ours: it was left alone"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(readFile(elsewhere / "record"), outside);
    EXPECT_EQ(listing(dir), listingOf({id + ".journal", id + "-0.new", "INM", "OUT"}));
}

// A console gone (standard output a closed pipe, SIGPIPE at its default):
// the run goes on, replaces "OUT" and ends with a status that says so; a
// run that failed keeps its own status.
TEST(ResultFiles, AClosedConsoleDoesNotLoseTheRun) {
    for (const ResultSet* set : {&turnwise, &dragwise}) {
        SCOPED_TRACE(set->what);
        const auto B = resultsOf(*set, set->inputB);
        ScratchDir dir;
        prepare(dir, *set);
        testsupport::Run r = run(set->command, dir, testsupport::Console::Closed);
        EXPECT_EQ(r.status, common::consoleLostStatus);
        EXPECT_EQ(r.err, set->what + ": the console was lost: standard output could not be written\n");
        expectOnlySet(dir, *set, B);
        fs::remove(dir / set->input);
        r = run(set->command, dir, testsupport::Console::Closed);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(filesIn(dir, *set), B);
    }
}

// ---------------------------------------------------------------------------
// Inputs that are no regular files, or too large: refused at once.

// Each input, the run or call that reads it, and how its messages begin.
struct InputCase {
    std::vector<std::string> command;
    std::string input;
    std::string prefix;
};
const InputCase inputCases[] = {
    {{TURNWISE_EXE}, "INM", "turnwise: input error: "},
    {{DRAGWISE_EXE}, "IN", "dragwise: input error: "},
    {call({"hcresist", "15"}), "TMP.txt", "hcresist: "},
    {call({"hcexfact", "5", "100"}), "TMPke.txt", "hcexfact: "},
    {call({"hcpropel", "1"}), "TMP1.tsk", ""},
};

TEST(ResultFiles, InputsThatAreNoRegularFilesAreRefusedAtOnce) {
    for (const InputCase& c : inputCases) {
        for (const char* kind : {"FIFO", "link to /dev/zero", "link to /dev/urandom", "too large"}) {
            SCOPED_TRACE(c.input + " a " + kind);
            ScratchDir dir;
            const fs::path input = dir / c.input;
            const std::string what = kind;
            if (what == "FIFO")
                ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
            else if (what == "too large")
                writeFile(input, ""), fs::resize_file(input, (64u << 20) + 1);
            else
                fs::create_symlink(what.substr(what.find('/')), input);
            const testsupport::Run r = run(c.command, dir);
            const std::string message = c.prefix + c.input + ": cannot read the file, " +
                                        (what == "too large" ? "it is larger than 64 MiB" : "it is not a plain file");
            EXPECT_TRUE(said(r, message));
            EXPECT_EQ(listing(dir), c.input + " ");
        }
    }
}

// A read that fails (here every read of /proc/self/mem at offset 0) is an
// input error with the system's reason; it is not tried again.
TEST(ResultFiles, AFailedReadOfAnInputIsAnInputError) {
    for (const InputCase& c : inputCases) {
        SCOPED_TRACE(c.input + " a link to /proc/self/mem");
        ScratchDir dir;
        fs::create_symlink("/proc/self/mem", dir / c.input);
        const testsupport::Run r = run(c.command, dir);
        EXPECT_NE(r.status, 0);
        EXPECT_TRUE(said(r, c.prefix + c.input + ": cannot read the file: Input/output error\n"));
        EXPECT_EQ(listing(dir), c.input + " ");
    }
}

// Memory that runs out while an input is read is an input error, not an
// abort (the address space is limited for the run).
TEST(ResultFiles, MemoryRunningOutIsAnInputError) {
    if (SANITIZED) GTEST_SKIP() << "the sanitizers need the address space that this test limits";
    ScratchDir dir;
    writeFile(dir / "INM", "");
    fs::resize_file(dir / "INM", 60u << 20);
    const testsupport::Run r = testsupport::runProgram({"sh", "-c", std::string("ulimit -v 40000 && exec '") + TURNWISE_EXE + "'"},
                                          dir.path, "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "turnwise: input error: INM: cannot read the file, not enough memory\n");
    EXPECT_EQ(listing(dir), "INM ");
}

// ---------------------------------------------------------------------------
// Two writers of one set in one directory, a reader beside them: every file
// it reads is one whole result file, never missing, empty or cut short.

TEST(ResultFiles, ConcurrentWritersNeverShowAMissingOrPartialFile) {
    std::vector<std::map<std::string, std::string>> versions;
    const char* speeds[] = {"10", "15"};
    for (const char* v : speeds) {
        ScratchDir d("results");
        fs::copy_file(resist.inputA, d / "TMP.txt");
        ASSERT_EQ(testsupport::callExport(d.path, {"hcresist", v}).status, 0);
        versions.push_back(filesIn(d, resist));
    }
    ScratchDir dir;
    fs::copy_file(resist.inputA, dir / "TMP.txt");
    ASSERT_EQ(testsupport::callExport(dir.path, {"hcresist", "10"}).status, 0);

    std::atomic<bool> writing{true};
    std::atomic<int> reads{0}, bad{0};
    std::thread reader([&] {
        while (writing) {
            for (const std::string& name : resistFiles) {
                const auto bytes = testsupport::readFileIfPresent(dir / name);
                const bool whole = bytes && (*bytes == versions[0].at(name) || *bytes == versions[1].at(name));
                if (!whole && bad++ == 0) ADD_FAILURE() << name << ": " << (bytes ? "\"" + *bytes + "\"" : "missing");
                ++reads;
            }
        }
    });
    std::vector<std::thread> writers;
    for (const char* v : speeds)
        writers.emplace_back([&, v] {
            for (int i = 0; i < 40; ++i) {
                const testsupport::Run r = testsupport::callExport(dir.path, {"hcresist", v});
                if (r.status != 0 || r.err != "") ADD_FAILURE() << r.err;
            }
        });
    for (std::thread& w : writers) w.join();
    writing = false;
    reader.join();
    EXPECT_EQ(bad, 0);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(listing(dir), listingOf(withInput(resist, resistFiles)));
}

}  // namespace
