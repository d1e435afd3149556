#include "common/textout.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/scratch.h"

namespace {

TEST(TextOut, EndsLinesWithCrLfAndWritesBlankLinesAsOneBlank) {
    common::TextOut out;
    out.line("  References:");
    out.line("");
    out.blankLines(2);
    EXPECT_EQ(out.bytes, "  References:\r\n \r\n \r\n \r\n");
}

TEST(TextOut, ReusesTheFieldListOnANewLineForExtraValues) {
    common::TextOut out;
    // Five values through two fields: 1.5 and 2 fill the first line, -0.25 and 7 the second, and
    // 3.0 goes alone through the first field on a third line, which is ended as well.
    out.values({common::fixedF(6, 2), common::integerF(3)}, {1.5, 2, -0.25, 7, 3.0});
    EXPECT_EQ(out.bytes, "  1.50  2\r\n -0.25  7\r\n  3.00\r\n");
}

TEST(TextOut, EveryLineOfFieldsWithoutColumnsHoldsOneBlank) {
    common::TextOut out;
    out.values({common::fixedF(0, 2)}, {1.5, 2.5, 3.5});
    EXPECT_EQ(out.bytes, " \r\n \r\n \r\n");
    // No values, no line.
    common::TextOut none;
    none.values({common::fixedF(6, 2)}, {});
    EXPECT_EQ(none.bytes, "");
}

// The replacement works on plain names in the working directory: each test
// runs in a scratch directory of its own.
struct InScratchDir : testing::Test {
    // dir must stay declared before cd: members are built in this order, so cd is given an
    // existing path, and destroyed in reverse, so cd goes while dir still exists.
    testsupport::ScratchDir dir{"textout"};
    testsupport::WorkingDirectory cd{dir.path};
    // Every name in the directory, sorted.
    std::string listing() const {
        // The iteration order is unspecified, hence the sort. Names beginning with a dot are
        // included, so a leftover .navcalc file shows. Each name is followed by a blank, so an
        // expected listing ends in one: "OUT ".
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string text;
        for (const std::string& n : names) text += n + " ";
        return text;
    }
};

using ReplaceFile = InScratchDir;
using ReplaceFiles = InScratchDir;
using ReadWholeFile = InScratchDir;

TEST_F(ReplaceFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
    namespace fs = std::filesystem;
    std::string error, bytes;
    ASSERT_TRUE(common::replaceFile("OUT", "a much longer first content\r\n", error)) << error;
    // The new content is shorter than the old, so overwriting without cutting the file would leave
    // the old tail behind it.
    ASSERT_TRUE(common::replaceFile("OUT", "short\r\n", error)) << error;
    ASSERT_TRUE(common::readWholeFile("OUT", bytes, error)) << error;
    EXPECT_EQ(bytes, "short\r\n");
    EXPECT_EQ(listing(), "OUT ");
    // The directory stays writable, and a rename over a read-only file needs no more than that, so
    // the refusal has to come from a test of the file itself.
    fs::permissions("OUT", fs::perms::owner_read);
    EXPECT_FALSE(common::replaceFile("OUT", "new\r\n", error));
    EXPECT_EQ(error, "OUT: the file is read-only");
    ASSERT_TRUE(common::readWholeFile("OUT", bytes, error)) << error;
    EXPECT_EQ(bytes, "short\r\n");
    EXPECT_EQ(listing(), "OUT ");
}

TEST_F(ReadWholeFile, RefusesWhatIsNotARegularFileAndSaysWhy) {
    namespace fs = std::filesystem;
    std::string error, bytes;
    fs::create_directory("sub");
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    fs::create_symlink("/dev/zero", "zero");
    testsupport::writeFile(dir / "plain", "1\r\n");
    fs::create_symlink("plain", "link");
    struct Case {
        const char* name;
        const char* error;  // "" when read
    } cases[] = {
        {"absent", "absent: cannot open the file: No such file or directory"},
        {"sub", "sub: cannot read the file, it is not a plain file"},
        {"fifo", "fifo: cannot read the file, it is not a plain file"},
        {"zero", "zero: cannot read the file, it is not a plain file"},
        {"/dev/null", "/dev/null: cannot read the file, it is not a plain file"},
        {"plain/x", "plain/x: cannot open the file: Not a directory"},
        {"link", ""},
    };
    for (const Case& c : cases) {
        bytes = "untouched";
        error.clear();
        EXPECT_EQ(common::readWholeFile(c.name, bytes, error), *c.error == 0) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(bytes, *c.error ? "untouched" : "1\r\n") << c.name;
        // Asked whether it is there: the same, and absent only where no file could be looked at.
        bytes = "untouched";
        error.clear();
        bool absent = true;
        EXPECT_EQ(common::readWholeFile(c.name, bytes, error, &absent), *c.error == 0) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(bytes, *c.error ? "untouched" : "1\r\n") << c.name;
        EXPECT_EQ(absent, c.name == std::string("absent") || c.name == std::string("plain/x")) << c.name;
    }
}

// A sparse file past the bound is refused from its size, without reading it.
TEST_F(ReadWholeFile, RefusesAFileLargerThanTheBound) {
    std::string error, bytes;
    testsupport::writeFile(dir / "TMP.txt", "");
    std::filesystem::resize_file(dir / "TMP.txt", common::inputLimit + 1);
    EXPECT_FALSE(common::readWholeFile("TMP.txt", bytes, error));
    EXPECT_EQ(error, "TMP.txt: cannot read the file, it is larger than 64 MiB");
    // The bound itself is allowed: 64 << 20 = 67108864 bytes are read, one more is refused.
    std::filesystem::resize_file(dir / "TMP.txt", common::inputLimit);
    EXPECT_TRUE(common::readWholeFile("TMP.txt", bytes, error)) << error;
    EXPECT_EQ(bytes.size(), common::inputLimit);
}

TEST_F(ReplaceFiles, ChangesNoneWhenOneCannotBeWritten) {
    namespace fs = std::filesystem;
    std::string error, bytes;
    common::FileContent first[] = {{"RES1.tsk", "a1\r\n"}, {"vint1.dat", "b1\r\n"}};
    ASSERT_TRUE(common::replaceFiles(first, 2, error)) << error;

    // A read-only second file: neither is replaced.
    fs::permissions("vint1.dat", fs::perms::owner_read);
    // The read-only file comes second, so replacing one by one without looking ahead would already
    // have changed RES1.tsk.
    common::FileContent readOnly[] = {{"RES1.tsk", "a3\r\n"}, {"vint1.dat", "b3\r\n"}};
    EXPECT_FALSE(common::replaceFiles(readOnly, 2, error));
    EXPECT_EQ(error, "vint1.dat: the file is read-only");
    ASSERT_TRUE(common::readWholeFile("RES1.tsk", bytes, error));
    EXPECT_EQ(bytes, "a1\r\n");
    // A directory in the way of the second file: neither is replaced.
    fs::permissions("vint1.dat", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory("RES2.tsk");
    // vint1.dat is writable again and comes first, so the directory is the one obstacle and a
    // replacement begun too early would show in vint1.dat.
    common::FileContent blocked[] = {{"vint1.dat", "b4\r\n"}, {"RES2.tsk", "c4\r\n"}};
    EXPECT_FALSE(common::replaceFiles(blocked, 2, error));
    EXPECT_EQ(error, "RES2.tsk: cannot write the file, it is not a plain file");
    ASSERT_TRUE(common::readWholeFile("vint1.dat", bytes, error));
    EXPECT_EQ(bytes, "b1\r\n");
    EXPECT_EQ(listing(), "RES1.tsk RES2.tsk vint1.dat ");
}

// A set with a file that is not on the list of exchange files is refused
// before anything is written: recovery would not complete it.
TEST_F(ReplaceFiles, RefusesANameNotOnTheList) {
    std::string error, bytes;
    common::FileContent first[] = {{"RES1.tsk", "a1\r\n"}};
    ASSERT_TRUE(common::replaceFiles(first, 1, error)) << error;
    // vint1.dat is accepted in the test above, but a directory in front of it makes it a name that
    // is not on the list.
    for (const char* name : {"RES4.tsk", "missing/vint1.dat", "res_pro.dat", "OUT.txt"}) {
        common::FileContent set[] = {{"RES1.tsk", "a2\r\n"}, {name, "b2\r\n"}};
        EXPECT_FALSE(common::replaceFiles(set, 2, error)) << name;
        EXPECT_EQ(error, std::string(name) + ": cannot write the file, it is not on the list of exchange files");
        ASSERT_TRUE(common::readWholeFile("RES1.tsk", bytes, error));
        EXPECT_EQ(bytes, "a1\r\n") << name;
        EXPECT_EQ(listing(), "RES1.tsk ") << name;
    }
}

// What used to be the fixed temporary name, planted as a link to a file
// elsewhere and as a directory, is neither followed nor in the way.
TEST_F(ReplaceFile, IgnoresPlantedTemporaryNames) {
    namespace fs = std::filesystem;
    testsupport::ScratchDir elsewhere{"textout-elsewhere"};
    testsupport::writeFile(elsewhere / "victim", "keep\r\n");
    fs::create_symlink(elsewhere / "victim", "OUT.part");
    fs::create_directory("OUT.tmp");
    std::string error;
    ASSERT_TRUE(common::replaceFile("OUT", "report\r\n", error)) << error;
    EXPECT_EQ(testsupport::readFile(dir / "OUT"), "report\r\n");
    EXPECT_EQ(testsupport::readFile(elsewhere / "victim"), "keep\r\n");
    EXPECT_TRUE(fs::is_symlink("OUT.part"));
    EXPECT_EQ(listing(), "OUT OUT.part OUT.tmp ");
}

// A record is outside input: one that names a file that is not a result
// file, or a result file twice, or fewer files than its title counts (its
// last line complete, so not a writer's record cut short), is left alone,
// and so is every file it names.
// A file the list lacks is reported: a writer's set that recovery cannot
// complete stays visible.
TEST(RecoverReplacements, LeavesAloneARecordNamingOtherFiles) {
    const std::string id = ".navcalc-0123456789abcdef";
    const std::string notListed = "cannot complete the replacement of an interrupted call (" + id + ".journal): ";
    const struct {
        const char* record;
        std::string report;
    } cases[] = {
        {"navcalc replacement 2\nINM\nnotes.doc\ncommit 00\nundo\n",
         notListed + "INM: not on the list of exchange files, the files were left as they were"},
        {"navcalc replacement 1\nINM\ncommit 1\n",
         notListed + "INM: not on the list of exchange files, the files were left as they were"},
        {"navcalc replacement 2\nRES1.tsk\nRES4.tsk\ncommit 10\n",
         notListed + "RES4.tsk: not on the list of exchange files, the files were left as they were"},
        {"navcalc replacement 2\nOUT\nOUT\ncommit 10\nundo\n", ""},
        {"navcalc replacement 2\nOUT\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        testsupport::ScratchDir dir{"textout"};
        testsupport::WorkingDirectory cd{dir.path};
        for (const std::string name : {"INM", "notes.doc", "OUT", "RES1.tsk", "RES4.tsk"})
            testsupport::writeFile(dir / name, name + "\r\n");
        testsupport::writeFile(dir / (id + "-0.new"), "new\r\n");
        testsupport::writeFile(dir / (id + "-0.old"), "old\r\n");
        testsupport::writeFile(dir / (id + ".journal"), c.record);
        const auto before = dir.contents();
        std::string report;
        EXPECT_EQ(common::recoverReplacements(report), c.report.empty());
        EXPECT_EQ(report, c.report);
        EXPECT_EQ(dir.contents(), before);
    }
}

// A committed set that recovery leaves alone (a kept file with a name
// elsewhere) is let go: its record is not held once the call returns.
TEST(RecoverReplacements, LetsGoOfARecordItLeavesAlone) {
    const std::string id = ".navcalc-0123456789abcdef";
    testsupport::ScratchDir dir{"textout"}, elsewhere{"elsewhere"};
    testsupport::WorkingDirectory cd{dir.path};
    testsupport::writeFile(dir / (id + ".journal"), "navcalc replacement 2\nRES1.tsk\nvint1.dat\ncommit 11\n");
    testsupport::writeFile(dir / (id + "-0.new"), "new\r\n");
    testsupport::writeFile(elsewhere / "victim", "old\r\n");
    std::filesystem::create_hard_link(elsewhere / "victim", dir / (id + "-0.old"));
    std::string report;
    EXPECT_FALSE(common::recoverReplacements(report));
    EXPECT_NE(report.find("-0.old has 2 links, it is not ours"), std::string::npos) << report;
    const int fd = ::open((id + ".journal").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the record is still held";
    ::close(fd);
}

TEST_F(ReplaceFile, DeletesAndSaysWhyNot) {
    std::string error;
    testsupport::writeFile(dir / "TMPke.txt", "x");
    EXPECT_TRUE(common::deleteFile("TMPke.txt", error));
    EXPECT_FALSE(common::deleteFile("TMPke.txt", error));
    EXPECT_EQ(error, "TMPke.txt: cannot delete the file: No such file or directory");
}

}  // namespace
