// The list of exchange files: the sets, and the line layouts that the host
// reads (docs/files.md), as the writers see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/exchange.h"
#include "tests/support/files.h"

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

// The report tables of OUT: each in the file of its program's set, the
// dragwise rows of 76 characters under a line headed " V(kts)", every
// turnwise value after a label of its own that ends in "=".
TEST(ExchangeList, HoldsTheReportTablesOfEachProgram) {
    for (const char* name : {"coefficients", "components", "propulsion"}) {
        const common::exchange::Table t = table("OUT", name);
        EXPECT_EQ(t.set, "dragwise") << name;
        EXPECT_EQ((std::vector<int>{t.rows, t.count, t.linesPerRow()}), (std::vector<int>{8, 8, 1})) << name;
        ASSERT_GE(t.headings, 1) << name;
        EXPECT_EQ(t.heading(t.headings - 1).substr(0, 7), " V(kts)") << name;
        EXPECT_EQ(t.lineWidth(0), 76) << name;
        for (int k = 0; k < t.count; ++k) EXPECT_TRUE(t.column(k).label.empty()) << name;
    }
    std::vector<std::string> labels;
    for (const char* name : {"ship", "derivatives", "nomoto", "criteria", "turning", "state"}) {
        const common::exchange::Table t = table("OUT", name);
        EXPECT_EQ(t.set, "turnwise") << name;
        EXPECT_EQ((std::vector<int>{t.rows, t.perLine, t.headings}), (std::vector<int>{1, 1, 0})) << name;
        for (int k = 0; k < t.count; ++k) {
            const std::string label(t.column(k).label);
            EXPECT_EQ(label.back(), '=') << name << " " << t.column(k).name;
            EXPECT_EQ(std::count(labels.begin(), labels.end(), label), 0) << label;
            labels.push_back(label);
        }
    }
    EXPECT_EQ(table("OUT", "criteria").column("P").label, " Clarke\"s Turning Index                     P =");
    EXPECT_THROW(table("OUT", "speeds"), std::logic_error);
    EXPECT_THROW(table("OUT", "nomoto").column("K"), std::logic_error);
}

// A lookup the list cannot answer says whether the file or its table is missing.
TEST(ExchangeList, NamesWhatALookupDoesNotFind) {
    const auto message = [](const char* file, const char* name) {
        try {
            table(file, name);
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("found");
    };
    EXPECT_EQ(message("OUT.dat", ""), "a file that is not on the exchange list");
    EXPECT_EQ(message("OUT", "speeds"), "a table that is not on the exchange list");
    EXPECT_EQ(message("RES3.tsk", "by-revolution"), "found");
}

// A table of the dragwise report as its writer writes it: the heading lines,
// then each row in the fields of the list.
TEST(ExchangeList, WritesAReportTableUnderItsHeadings) {
    common::TextOut out;
    const common::exchange::Table t = table("OUT", "components");
    common::exchange::writeHeadings(out, t);
    common::exchange::writeRow(out, t, {22, 61137.5, 23669.7, 201246.4, 554.1, 758, 99124.7, 20191.7});
    EXPECT_EQ(out.bytes,
              "          Form    Appendage   Wave       Bulb    Transom Correlation Air Drag\r\n"
              " V(kts)   RF*K1      RAPP      RW         RB       RTR       RA       RAIR\r\n"
              " 22.00   61137.5   23669.7  201246.4     554.1     758.0   99124.7   20191.7\r\n");
}

// The cells of a Markdown table row, trimmed.
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) {
        const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
        out.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    return out;
}

// docs/files.md's table of the columns of dragwise's OUT (table, column,
// quantity, unit, field, ends in column) is the list's, column by column.
TEST(ExchangeList, DragwiseReportTablesAsDocumented) {
    const std::string page = testsupport::readFile(NAVCALC_DOCS "/files.md");
    const size_t start = page.find("## OUT of dragwise");
    ASSERT_NE(start, std::string::npos);
    std::istringstream in(page.substr(start, page.find("\n## ", start + 1) - start));
    std::vector<std::vector<std::string>> documented[3];
    for (std::string line; std::getline(in, line);)
        if (line.size() > 4 && line[0] == '|' && line[2] >= '1' && line[2] <= '3' && line[3] == ' ')
            documented[line[2] - '1'].push_back(cells(line));
    const char* names[] = {"coefficients", "components", "propulsion"};
    for (int k = 0; k < 3; ++k) {
        const common::exchange::Table t = table("OUT", names[k]);
        ASSERT_EQ(documented[k].size(), std::size_t(t.count)) << names[k];
        int end = 0;
        for (int c = 0; c < t.count; ++c) {
            const common::Field f = t.column(c).field;
            const std::vector<std::string>& row = documented[k][c];
            end += f.w;
            ASSERT_EQ(row.size(), 6u) << names[k];
            EXPECT_NE(t.heading(t.headings - 1).find(row[1]), std::string_view::npos) << row[1];
            EXPECT_EQ(row[4], "F" + std::to_string(f.w) + "." + std::to_string(f.d)) << row[1];
            EXPECT_EQ(row[5], std::to_string(end)) << row[1];
        }
    }
}

}  // namespace
