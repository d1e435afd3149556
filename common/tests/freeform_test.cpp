/*
 * Checks a reader that takes numbers from text held in memory and keeps its place between calls. A
 * read fills a group of real and integer variables, running over as many lines as it needs, then
 * drops the rest of the line where it stopped; readOne does the same for one value. Both return
 * false on failure and leave the message in error(), so the tests look at the result before the
 * values. The name given to the constructor appears in the messages, and the optional count gives
 * the total in "file ends after 1 of 3 values".
 */
#include "common/freeform.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

using common::FreeFormReader;

TEST(FreeFormReader, ReadsGroupsAcrossLinesAndIgnoresTheRestOfTheLastLine) {
    FreeFormReader r("INM", "1, 2.5\r\n\r\n  -3.0E+01 4.5d-1 7 extra text\n\n8\n");
    float a, b, c, d;
    int32_t code, next;
    ASSERT_TRUE(r.read({a, b, c, d, code})) << r.error();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.5f);
    EXPECT_EQ(c, -30.0f);
    EXPECT_EQ(d, 0.45f);
    EXPECT_EQ(code, 7);
    ASSERT_TRUE(r.read({next})) << r.error();
    EXPECT_EQ(next, 8);
}

TEST(FreeFormReader, EveryReadStartsOnANewLine) {
    FreeFormReader r("IN", "1 2 3\n4\n");
    float a, b;
    ASSERT_TRUE(r.read({a}));
    // The first read was satisfied by the 1, so "2 3" is lost and b gets 4, not 2.
    ASSERT_TRUE(r.read({b}));
    EXPECT_EQ(b, 4.0f);
}

TEST(FreeFormReader, AcceptsTheNumberForms) {
    // Either side of the point may lack digits, but not both, and D in either case marks an
    // exponent like E. These texts have no line end, so the last number may close the file.
    struct Case {
        const char* text;
        float value;
    } cases[] = {{"1.0E-06", 1.0e-6f}, {"1.0e-6", 1.0e-6f}, {"1D3", 1000.0f},  {"+.5", 0.5f},
                 {"-7.", -7.0f},       {"12", 12.0f},       {"0.51444", 0.51444f}, {"1.5d+0", 1.5f}};
    for (const Case& c : cases) {
        FreeFormReader r("TMP.txt", c.text);
        float v = 0;
        ASSERT_TRUE(r.readOne(v)) << c.text << ": " << r.error();
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(FreeFormReader, ReportsFileLineAndOffendingText) {
    // Real and integer targets follow different rules: 2.5 is refused where an integer is wanted.
    // Range is that of the target: 1e39 is beyond float's maximum of about 3.4e38, and 99999999999
    // beyond 32 bits. A message about a missing value names no line, as there is no text to point
    // at.
    struct Case {
        const char* text;
        bool integerSecond;
        const char* error;
    } cases[] = {
        {"1\n1.5x\n", false, "INM line 2: \"1.5x\" is not a number"},
        {"1 2.5\n", true, "INM line 1: \"2.5\" is not an integer"},
        {"1\n", false, "INM: file ends after 1 of 3 values"},
        {"", false, "INM: file ends after 0 of 3 values"},
        {"1 E5\n", false, "INM line 1: \"E5\" is not a number"},
        {"1 1e39\n", false, "INM line 1: \"1e39\" is out of range"},
        {"1 99999999999\n", true, "INM line 1: \"99999999999\" is out of range"},
        {"1 nan\n", false, "INM line 1: \"nan\" is not a number"},
        {"1 .\n", false, "INM line 1: \".\" is not a number"},
        {"1 1e\n", false, "INM line 1: \"1e\" is not a number"},
    };
    for (const Case& c : cases) {
        // The 3 affects the wording of the end-of-file message; the reads below ask for two
        // values.
        FreeFormReader r("INM", c.text, 3);
        float a = 0, b = 0;
        int32_t i = 0;
        bool ok = c.integerSecond ? r.read({a, i}) : r.read({a, b});
        EXPECT_FALSE(ok) << c.text;
        EXPECT_EQ(r.error(), c.error) << c.text;
    }
}

TEST(FreeFormReader, OneValuePerLineDiscardsTheRestOfEachLine) {
    // "12 (L)" would not parse as a number; it passes because readOne leaves the line after its
    // first value.
    FreeFormReader r("TMP.txt", "150.0, 12 (L)\n\n  23.5 B\n");
    float L, B;
    ASSERT_TRUE(r.readOne(L));
    ASSERT_TRUE(r.readOne(B));
    EXPECT_EQ(L, 150.0f);
    EXPECT_EQ(B, 23.5f);
    float more;
    EXPECT_FALSE(r.readOne(more));
    // Without a total in the constructor, the message gives just the number of values read so far.
    EXPECT_EQ(r.error(), "TMP.txt: file ends after 2 values");
}

TEST(FreeFormReader, ShowsUnprintableTextSafely) {
    std::string text("\x01\x7f" + std::string(100, 'x'));
    FreeFormReader r("IN", text);
    float v;
    EXPECT_FALSE(r.readOne(v));
    // Unprintable characters become question marks, and the quoted text stops after 40 characters,
    // here 2 + 38, followed by dots.
    EXPECT_EQ(r.error(), "IN line 1: \"??" + std::string(38, 'x') + "...\" is not a number");
}

}  // namespace

namespace {

TEST(FreeFormReader, ReadsSixtyFourBitValuesForLaterNarrowing) {
    // With a double as target the limits are those of double: 1e-320 is kept as a subnormal,
    // 1e-400 becomes zero, -1e-400 becomes a zero that keeps its sign, and 1e309 is refused.
    common::FreeFormReader r("TMP.txt", "1.188\n1e-320\n1e-400\n-1e-400\n1e309\n");
    double a, b, c, d, e;
    ASSERT_TRUE(r.readOne(a) && r.readOne(b) && r.readOne(c) && r.readOne(d)) << r.error();
    EXPECT_EQ(a, 1.188);
    EXPECT_EQ(b, 1e-320);
    EXPECT_EQ(c, 0.0);
    EXPECT_TRUE(std::signbit(d));
    EXPECT_FALSE(r.readOne(e));
    EXPECT_EQ(r.error(), "TMP.txt line 5: \"1e309\" is out of range");
}

TEST(FreeFormReader, RoundsTinyRealsToSubnormalsOrZero) {
    // Too small is no error, unlike too large. The smallest float subnormal is about 1.4e-45:
    // 0.000001e-39 is 1e-45 and rounds up to it, while 0.000001e-40 is 1e-46, less than half of
    // it, and becomes 0.
    struct Case {
        const char* text;
        float value;
    } cases[] = {{"1e-40", 1e-40f}, {"1e-50", 0.0f}, {"0.000001e-40", 0.0f}, {"0.000001e-39", 1.4e-45f}, {"3.4028235e38", 3.4028235e38f}};
    for (const Case& c : cases) {
        common::FreeFormReader r("IN", c.text);
        // Starts at -1 so that a stored zero can be told from a variable left untouched.
        float v = -1;
        ASSERT_TRUE(r.readOne(v)) << c.text << ": " << r.error();
        EXPECT_EQ(v, c.value) << c.text;
    }
    // A value too large for a float is refused as well when it is written out in digits without an
    // exponent.
    common::FreeFormReader big("IN", "100000000000000000000000000000000000000000.0\n");
    float v;
    EXPECT_FALSE(big.readOne(v));
}

TEST(FreeFormReader, IgnoresTheHostLocale) {
    // A host may set a locale whose decimal separator is a comma.
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // On a system without that locale, setlocale returns null and changes nothing; the read then
    // runs under the locale already in force.
    common::FreeFormReader r("IN", "2.5\n");
    float v = 0;
    EXPECT_TRUE(r.readOne(v));
    EXPECT_EQ(v, 2.5f);
    // The setting holds for the whole process, so it is put back to "C", the locale a program
    // starts in, before other tests run.
    if (previous) std::setlocale(LC_NUMERIC, "C");
}

}  // namespace

namespace {

// Layouts of one read of three values (two reals and an integer code) and the
// value of the read after it.
TEST(FreeFormReader, ReadsEveryLayoutOfAGroup) {
    // Commas, blanks, tabs and line ends separate values, and a run of them counts as one:
    // "1,,2,,,3" is three values, with no empty ones between. In "1,2,3,junk !" the group is
    // complete before the junk is reached.
    struct Case {
        const char* text;
        float a, b;
        int32_t code;
        float next;
    } cases[] = {
        {"1 , 2 , +3\n4\n", 1, 2, 3, 4},
        {"\t1\t2\t-3\t\n4", 1, 2, -3, 4},
        {"\r\n  \r\n1\r\n\r\n2\r\n3 \r\n  \t\r\n4\r\n", 1, 2, 3, 4},
        {"1,2,3,junk !\n4\n", 1, 2, 3, 4},
        {"1,,2,,,3\n,4,\n", 1, 2, 3, 4},
        {"+.5 5. -0\n-4.", 0.5f, 5, 0, -4},
        {"1D2 -2.5d-1 7\n1.5E+1", 100, -0.25f, 7, 15},
        {"1e38 1e-46 +2147483647\n-3.4028235e38", 1e38f, 0, 2147483647, -3.4028235e38f},
    };
    for (const Case& c : cases) {
        FreeFormReader r("IN", c.text, 4);
        float a = -1, b = -1, next = -1;
        int32_t code = -1;
        ASSERT_TRUE(r.read({a, b, code})) << c.text << ": " << r.error();
        ASSERT_TRUE(r.readOne(next)) << c.text << ": " << r.error();
        EXPECT_EQ(a, c.a) << c.text;
        EXPECT_EQ(b, c.b) << c.text;
        EXPECT_EQ(code, c.code) << c.text;
        EXPECT_EQ(next, c.next) << c.text;
    }
}

TEST(FreeFormReader, NamesTheLineOfTheFaultyValue) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"1\r\n\r\n2 3.5\r\n", "IN line 3: \"3.5\" is not an integer"},
        {"1 2\n\n3x\n", "IN line 3: \"3x\" is not a number"},
        {"1 2,-2147483649\n", "IN line 1: \"-2147483649\" is out of range"},
        {"1 3.5e38 2\n", "IN line 1: \"3.5e38\" is out of range"},
        {"1 2.0.0 2\n", "IN line 1: \"2.0.0\" is not a number"},
        {"1 1.5e+ 2\n", "IN line 1: \"1.5e+\" is not a number"},
        {"1 1.5-3 2\n", "IN line 1: \"1.5-3\" is not a number"},
        {"1 2\n \t\n", "IN: file ends after 2 of 4 values"},
    };
    for (const Case& c : cases) {
        // The total of 4 stands for the three values of this group and one after it, so a text
        // that ends after two reports "2 of 4".
        FreeFormReader r("IN", c.text, 4);
        float a, b;
        int32_t code;
        EXPECT_FALSE(r.read({a, b, code})) << c.text;
        EXPECT_EQ(r.error(), c.error) << c.text;
    }
}

}  // namespace
