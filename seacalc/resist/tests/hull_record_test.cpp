#include "seacalc/resist/hull_record.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

using namespace seacalc;

namespace {

// A record file of 22 values, one per line.
std::string record(std::vector<std::string> lines, const std::string& end = "\r\n") {
    std::string s;
    for (const std::string& l : lines) s += l + end;
    return s;
}

std::vector<std::string> shipLines() {
    return {"135.0", "21.5", "8.0", "8.4", "16184.0", "4350.0", "0.3", "0.68", "0.691", "0.78", "0.984",
            "9.0",   "1.5",  "3.0", "0.0", "1.025",   "1.188",  "0.0", "1.0",  "1.15",  "150.0", "0.0"};
}

TEST(HullRecord, ReadsTheTwentyTwoLinesInOrder) {
    HullRecord h{};
    std::string error;
    ASSERT_TRUE(readHullRecord("TMP.txt", record(shipLines()), h, error)) << error;
    EXPECT_EQ(h.L, 135.0f);
    EXPECT_EQ(h.Tf, 8.0f);
    EXPECT_EQ(h.Ta, 8.4f);
    EXPECT_EQ(h.S, 4350.0f);
    EXPECT_EQ(h.Cwp, 0.78f);
    EXPECT_EQ(h.Abt, 9.0f);
    EXPECT_EQ(h.At, 1.5f);
    EXPECT_EQ(h.hb, 3.0f);
    EXPECT_EQ(h.Ro, 1.025f);
    EXPECT_EQ(h.Np, 1.0f);
    EXPECT_EQ(h.Ke, 1.15f);
    EXPECT_EQ(h.Ks, 150.0f);
}

// Line 17 is divided in 64 bits before it is narrowed: for 1.188 the result
// differs from dividing the single-precision 1.188.
TEST(HullRecord, ViscosityIsConvertedInDoublePrecision) {
    struct Case {
        const char* text;
        float Nu;
    } cases[] = {
        {"1.188", static_cast<float>(1.188 / 1000000.0)},
        {"10", 0.00001f},
        {"1.0D0", 0.000001f},
        {"+1.188", static_cast<float>(1.188 / 1000000.0)},
    };
    ASSERT_NE(static_cast<float>(1.188 / 1000000.0), static_cast<float>(double(1.188f) / 1000000.0));
    for (const Case& c : cases) {
        std::vector<std::string> lines = shipLines();
        lines[16] = c.text;
        HullRecord h{};
        std::string error;
        ASSERT_TRUE(readHullRecord("TMP.txt", record(lines), h, error)) << error;
        EXPECT_EQ(h.Nu, c.Nu) << c.text;
    }
}

// One value per line: blank lines are skipped and whatever follows the first
// item of a line is ignored, also when it counts the lines differently.
TEST(HullRecord, OneValuePerNonBlankLine) {
    std::vector<std::string> lines = shipLines();
    lines[0] = "135.0, 99 L";
    lines[14] = "  \t";       // a blank line: line 15 follows
    lines.insert(lines.begin() + 15, "-7.5E+03");
    lines[17] = "1.188 0.5";  // viscosity, with a second item
    HullRecord h{};
    std::string error;
    ASSERT_TRUE(readHullRecord("TMP.txt", record(lines, "\n"), h, error)) << error;
    EXPECT_EQ(h.L, 135.0f);
    EXPECT_EQ(h.line15, -7500.0f);
    EXPECT_EQ(h.Nu, static_cast<float>(1.188 / 1000000.0));
    EXPECT_EQ(h.Ks, 150.0f);
}

TEST(HullRecord, InputErrorsNameFileAndLine) {
    struct Case {
        int line;             // 0-based line to replace, or -1 to cut the file
        const char* text;
        const char* message;
    } cases[] = {
        {4, "16184.0x", "TMP.txt line 5: \"16184.0x\" is not a number"},
        {16, "nan", "TMP.txt line 17: \"nan\" is not a number"},
        {20, "1e39", "TMP.txt line 21: the value is out of range"},
        {7, "-3.40282357e38", "TMP.txt line 8: the value is out of range"},  // rounds to -infinity
        {16, "1e300", "TMP.txt line 17: the value is out of range"},         // 1e294 m2/s
        {-1, "", "TMP.txt: file ends after 21 of 22 values"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = shipLines();
        if (c.line < 0)
            lines.pop_back();
        else
            lines[c.line] = c.text;
        HullRecord h{};
        std::string error;
        EXPECT_FALSE(readHullRecord("TMP.txt", record(lines), h, error));
        EXPECT_EQ(error, c.message);
    }
}

// The largest values that round to a finite single-precision value.
TEST(HullRecord, LargestValuesInRange) {
    std::vector<std::string> lines = shipLines();
    lines[0] = "3.4028235e38";
    lines[1] = "-3.40282356e38";  // just below the midpoint to infinity
    HullRecord h{};
    std::string error;
    ASSERT_TRUE(readHullRecord("TMP.txt", record(lines), h, error)) << error;
    EXPECT_EQ(h.L, FLT_MAX);
    EXPECT_EQ(h.B, -FLT_MAX);
}

TEST(HullRecord, EchoShowsTheRecordAsRead) {
    std::vector<std::string> lines = shipLines();
    lines[5] = "0";
    HullRecord h{};
    std::string error;
    ASSERT_TRUE(readHullRecord("TMP.txt", record(lines), h, error));
    common::ConsoleScript console;
    echoHullRecord(h, console);
    ASSERT_EQ(console.steps.size(), 6u);
    EXPECT_EQ(console.steps[0].text, " L,B,Tf,Ta 135 21.5 8 8.4");
    EXPECT_EQ(console.steps[1].text, " V,S,lcb,Cb 16184 0 0.3 0.68");
    EXPECT_EQ(console.steps[2].text, " Cp,Cwp,Cm 0.691 0.78 0.984");
    EXPECT_EQ(console.steps[3].text, " At,Abt,hb 1.5 9 3");
    EXPECT_EQ(console.steps[4].text, " Ro,Nu 1.025 1.188e-06");
    EXPECT_EQ(console.steps[5].text, " Cstrn,Np,Ke,Ks 0 1 1.15 150");
}

}  // namespace
