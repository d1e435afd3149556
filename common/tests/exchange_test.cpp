// The list of exchange files: the sets, and the line layouts that the host
// reads (docs/files.md), as the writers see them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/exchange.h"

namespace {

using common::exchange::setFiles;
using common::exchange::table;

TEST(ExchangeList, HoldsEverySetOnceInTheOrderItIsWritten) {
    EXPECT_EQ(setFiles("turnwise"), std::vector<std::string>{"OUT"});
    EXPECT_EQ(setFiles("dragwise"), std::vector<std::string>{"OUT"});
    EXPECT_EQ(setFiles("hcresist"), (std::vector<std::string>{"resist.dat", "resist1.txt", "resist2.txt",
                                                              "resist3.txt", "resist4.txt", "res_Pro.dat"}));
    EXPECT_EQ(setFiles("hcpropel 1"), (std::vector<std::string>{"RES1.tsk", "vint1.dat"}));
    EXPECT_EQ(setFiles("hcpropel 2"), std::vector<std::string>{"RES2.tsk"});
    EXPECT_EQ(setFiles("hcpropel 3"), std::vector<std::string>{"RES3.tsk"});
    // The sets above name twelve files, but OUT is shared by turnwise and dragwise and counts
    // once: 1 + 6 + 2 + 1 + 1 = 11.
    EXPECT_EQ(common::exchange::allNames().size(), 11u);
    EXPECT_EQ(common::exchange::nameCount(), 11);
    EXPECT_FALSE(common::exchange::known("TMP1.tsk"));
    // Names are compared with their case, so "out" is not OUT.
    EXPECT_FALSE(common::exchange::known("out"));
}

// Lines per row and the width of each line of a row.
TEST(ExchangeList, GivesTheLineWidthsOfEveryTable) {
    const struct {
        const char* file;
        const char* table;
        std::vector<int> widths;
    } cases[] = {
        {"resist.dat", "speeds", {60}},         {"resist1.txt", "speeds", {24}},
        {"resist4.txt", "speeds", {24}},        {"res_Pro.dat", "speeds", {96, 84}},
        {"RES1.tsk", "diameters", {79}},        {"vint1.dat", "diameters", {55}},
        {"RES2.tsk", "iterations", {110}},      {"RES3.tsk", "grid", {180, 180, 36}},
        {"RES3.tsk", "by-revolution", {180}},
    };
    // Widths leave out the line ending. For res_Pro.dat they are 8 fields of 12 columns, 96, and 7
    // fields of 12, 84.
    for (const auto& c : cases) {
        const common::exchange::Table t = table(c.file, c.table);
        std::vector<int> widths;
        for (int k = 0; k < t.linesPerRow(); ++k) widths.push_back(t.lineWidth(k));
        EXPECT_EQ(widths, c.widths) << c.file << " " << c.table;
        EXPECT_EQ(t.rows, 5) << c.file;
    }
}

TEST(ExchangeList, WritesARowInItsColumnsAndRefusesAnotherCount) {
    common::TextOut out;
    const common::exchange::Table t = table("res_Pro.dat");
    // One value for each field of the row, 8 + 7 = 15. The first differs from the rest, so a
    // shifted column would show.
    double v[15] = {};
    v[0] = 15;
    common::exchange::writeRow(out, t, v, 15);
    // Seven zero fields fill up the first line after the 15 and also make the whole second line,
    // so one string serves for both.
    std::string zeros;
    for (int k = 0; k < 7; ++k) zeros += "  0.0000    ";
    // Eight general(12,5) fields on the first line, seven on the second.
    EXPECT_EQ(out.bytes, "  15.000    " + zeros + "\r\n" + zeros + "\r\n");
    // The count has to match the table exactly; a short row is refused with an exception, not
    // padded with blanks.
    EXPECT_THROW(common::exchange::writeRow(out, t, v, 14), std::logic_error);
}

}  // namespace
