#include "common/textout.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;

TEST(TextOut, EndsLinesWithCrLfAndWritesBlankLinesAsOneBlank) {
    common::TextOut out;
    out.line("  References:");
    out.line("");
    out.blankLines(2);
    EXPECT_EQ(out.bytes, "  References:\r\n \r\n \r\n \r\n");
}

TEST(TextOut, ReusesTheFieldListOnANewLineForExtraValues) {
    common::TextOut out;
    out.values({common::fixedF(6, 2), common::integerF(3)}, {1.5, 2, -0.25, 7, 3.0});
    EXPECT_EQ(out.bytes, "  1.50  2\r\n -0.25  7\r\n  3.00\r\n");
}

TEST(ReplaceFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
    const testsupport::ScratchDir scratch("textout");
    const fs::path& dir = scratch.path;
    std::string name = (dir / "OUT").string();
    std::string error, bytes;
    ASSERT_TRUE(common::replaceFile(name, "a much longer first content\r\n", error)) << error;
    ASSERT_TRUE(common::replaceFile(name, "short\r\n", error)) << error;
    ASSERT_TRUE(common::readWholeFile(name, bytes, error)) << error;
    EXPECT_EQ(bytes, "short\r\n");
    EXPECT_FALSE(fs::exists(name + ".part"));
    EXPECT_FALSE(common::readWholeFile((dir / "absent").string(), bytes, error));
    EXPECT_EQ(error, (dir / "absent").string() + ": cannot open the file");
    EXPECT_FALSE(common::readWholeFile(dir.string(), bytes, error));
    EXPECT_EQ(error, dir.string() + ": cannot read the file, it is not a plain file");
    EXPECT_FALSE(common::replaceFile((dir / "no" / "such" / "dir").string(), "x", error));
    fs::permissions(name, fs::perms::owner_read);
    EXPECT_FALSE(common::replaceFile(name, "new\r\n", error));
    EXPECT_EQ(error, name + ": the file is read-only");
    ASSERT_TRUE(common::readWholeFile(name, bytes, error)) << error;
    EXPECT_EQ(bytes, "short\r\n");
    EXPECT_FALSE(fs::exists(name + ".part"));
}

TEST(ReplaceFiles, ChangesNoneWhenOneCannotBeWritten) {
    const testsupport::ScratchDir scratch("replacefiles");
    const fs::path& dir = scratch.path;
    fs::create_directories(dir / "sub");
    const std::string a = (dir / "a").string(), b = (dir / "b").string();
    std::string error, bytes;
    common::FileContent first[] = {{a, "a1\r\n"}, {b, "b1\r\n"}};
    ASSERT_TRUE(common::replaceFiles(first, 2, error)) << error;

    // The second name cannot be created: the first file stays as it was.
    common::FileContent unwritable[] = {{a, "a2\r\n"}, {(dir / "missing" / "b").string(), "b2\r\n"}};
    EXPECT_FALSE(common::replaceFiles(unwritable, 2, error));
    ASSERT_TRUE(common::readWholeFile(a, bytes, error));
    EXPECT_EQ(bytes, "a1\r\n");

    // A read-only second file: neither is replaced.
    fs::permissions(b, fs::perms::owner_read);
    common::FileContent readOnly[] = {{a, "a3\r\n"}, {b, "b3\r\n"}};
    EXPECT_FALSE(common::replaceFiles(readOnly, 2, error));
    EXPECT_EQ(error, b + ": the file is read-only");
    ASSERT_TRUE(common::readWholeFile(a, bytes, error));
    EXPECT_EQ(bytes, "a1\r\n");
    // A directory in the way of the first file: neither is replaced.
    fs::permissions(b, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory(dir / "c");
    common::FileContent blocked[] = {{b, "b4\r\n"}, {(dir / "c").string(), "c4\r\n"}};
    EXPECT_FALSE(common::replaceFiles(blocked, 2, error));
    EXPECT_EQ(error, (dir / "c").string() + ": cannot write the file, it is not a plain file");
    ASSERT_TRUE(common::readWholeFile(b, bytes, error));
    EXPECT_EQ(bytes, "b1\r\n");
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().extension(), "") << entry.path();
}

}  // namespace
