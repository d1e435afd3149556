/*
 * Pins the exact text, blanks included, that the field writers return for a value, a width and a
 * digit count. The tables pair literal values with expected strings, so a new case is one more
 * row, and the tests share no state and can run in any order. Three rules run through the
 * expectations: a result fills its width exactly, a number that does not fit becomes asterisks
 * instead of being cut, and the layout is chosen from the rounded value.
 */
#include "common/fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using common::exponentField;
using common::fixedField;
using common::generalField;

// w is the total number of columns. d counts the digits after the point in a fixed field, the
// significant digits in a general one and the mantissa digits in an exponent one. v is a float, so
// a row tests the float nearest its literal: 12345.6f is 12345.599609375, hence 12345.5996 in four
// decimals.
struct Case {
    float v;
    int w, d;
    const char* expected;
};

// Cross-checked against gfortran's edit descriptors, except that a value
// rounding to zero carries no sign here.
TEST(GeneralField, WritesFixedInsideItsRangeAndExponentOutside) {
    // Fixed form leaves four blank columns where an exponent would stand, so the number has w - 4.
    // The d digits are shared out by magnitude: with d = 5, 3.6 gets four decimals and 12345.6
    // none. 99999.5 rounds to 100000, which needs six digits, and goes to exponent form. Zero in 9
    // columns has five left for 0.0000 and gives up its leading zero.
    const Case cases[] = {
        {3.6f, 12, 5, "  3.6000    "},     {123.456f, 12, 5, "  123.46    "},
        {0.5f, 12, 5, " 0.50000    "},     {-5.0f, 12, 5, " -5.0000    "},
        {12345.6f, 12, 5, "  12346.    "}, {1.437e8f, 12, 5, " 0.14370E+09"},
        {-0.0025f, 12, 5, "-0.25000E-02"}, {0.0f, 12, 5, "  0.0000    "},
        {-0.0f, 12, 5, "  0.0000    "},    {99999.5f, 12, 5, " 0.10000E+06"},
        {0.099999f, 12, 5, " 0.99999E-01"}, {0.1f, 12, 5, " 0.10000    "},
        {5.14444f, 12, 5, "  5.1444    "}, {9.99996f, 12, 5, "  10.000    "},
        {0.0f, 1, 8, "*"},                 {1.5f, 3, 5, "***"},
        {0.0f, 8, 13, "********"},         {0.0f, 5, 5, "*****"},
        {0.0f, 9, 5, ".0000    "},
    };
    for (const Case& c : cases) EXPECT_EQ(generalField(c.v, c.w, c.d), c.expected) << c.v;
}

TEST(FixedField, RoundsPadsAndOverflows) {
    // -0.0025 rounds to zero at two decimals and loses its sign, but keeps it at four. The zero
    // before the point goes when one column is short: -0.50 needs five, so four give -.50 and
    // three give asterisks.
    const Case cases[] = {
        {3.6f, 10, 2, "      3.60"},   {12345.6f, 10, 4, "12345.5996"}, {1.437e8f, 10, 2, "**********"},
        {-0.0025f, 10, 2, "      0.00"}, {-0.0025f, 10, 4, "   -0.0025"}, {0.5f, 4, 2, "0.50"},
        {-0.5f, 4, 2, "-.50"},          {-0.5f, 3, 2, "***"},            {0.5f, 3, 2, ".50"},
        {3.6f, 5, 0, "   4."},          {0.4f, 5, 0, "   0."},          {-0.4f, 5, 0, "   0."},
        {-5.0f, 5, 0, "  -5."},         {12345.6f, 5, 0, "*****"},      {0.0f, 8, 3, "   0.000"},
    };
    for (const Case& c : cases) EXPECT_EQ(fixedField(c.v, c.w, c.d), c.expected) << c.v << " " << c.w << "." << c.d;
}

TEST(ExponentField, WritesZeroPointMantissaAndTwoDigitExponent) {
    // The mantissa lies from 0.1 up to 1, so 3.6 becomes 0.36 with exponent +01; zero takes
    // exponent +00.
    const Case cases[] = {
        {1.0e-6f, 15, 6, "   0.100000E-05"}, {3.6f, 15, 6, "   0.360000E+01"}, {-0.0025f, 15, 6, "  -0.250000E-02"},
        {0.0f, 15, 6, "   0.000000E+00"},   {-0.0f, 15, 6, "   0.000000E+00"}, {1.437e8f, 12, 5, " 0.14370E+09"},
        {-1.437e8f, 11, 5, "-.14370E+09"},  {-1.437e8f, 10, 5, "**********"},   {3.0e38f, 12, 5, " 0.30000E+39"},
        {1.4e-45f, 12, 5, " 0.14013E-44"},
    };
    for (const Case& c : cases) EXPECT_EQ(exponentField(c.v, c.w, c.d), c.expected) << c.v;
}

// A double beyond the float range, as gfortran writes it: an exponent of
// three digits takes the place of the letter.
TEST(ExponentField, WritesAThreeDigitExponentInPlaceOfTheLetter) {
    // v is a double because 1e99 has no finite float. 1e98 is 0.1E+99 and keeps its letter, while
    // 1e99 is 0.1+100, in the same number of columns.
    const struct {
        double v;
        const char* expected;
    } cases[] = {
        {1e98, " 0.10000E+99"}, {1e99, " 0.10000+100"},  {1.5e-101, " 0.15000-100"},
        {1e198, " 0.10000+199"}, {1e-300, " 0.10000-299"}, {-2.5e250, "-0.25000+251"},
    };
    for (const auto& c : cases) EXPECT_EQ(exponentField(c.v, 12, 5), c.expected) << c.v;
}

TEST(NumberFields, WriteNonFiniteValuesRightJustified) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(fixedField(nan, 10, 2), "       NaN");
    EXPECT_EQ(fixedField(inf, 10, 2), "  Infinity");
    EXPECT_EQ(fixedField(-inf, 10, 2), " -Infinity");
    // The word ends in the last column, without the four trailing blanks of a fixed general field.
    EXPECT_EQ(generalField(-inf, 12, 5), "   -Infinity");
    EXPECT_EQ(exponentField(nan, 15, 6), "            NaN");
    // With its sign the word has nine characters, one too many.
    EXPECT_EQ(fixedField(-inf, 8, 2), "********");
    EXPECT_EQ(fixedField(nan, 2, 0), "**");
}

TEST(IntegerAndTextFields, RightJustifyAndCut) {
    EXPECT_EQ(common::integerField(2, 10), "         2");
    EXPECT_EQ(common::integerField(-12, 3), "-12");
    EXPECT_EQ(common::integerField(-123, 3), "***");
    EXPECT_EQ(common::textField("A", 1), "A");
    EXPECT_EQ(common::textField("Closed", 10), "    Closed");
    // Text that is too long keeps its first characters, where a number would turn to asterisks.
    EXPECT_EQ(common::textField("Closed", 3), "Clo");
    // NaN has no integer value, and converting it to an integer type is undefined in C++, so it
    // needs its own path. A fraction is cut toward zero: -7.9 gives -7, not -8.
    EXPECT_EQ(common::formatField(common::integerF(4), std::nan("")), "****");
    EXPECT_EQ(common::formatField(common::integerF(4), -7.9), "  -7");
}

// Values at the rounding boundaries, as gfortran writes them in F10.2, F8.3,
// E15.6, E12.5, G12.5 and G10.3.
TEST(NumberFields, MatchTheEditDescriptorsAtRoundingBoundaries) {
    struct Row {
        float v;
        const char *f10_2, *f8_3, *e15_6, *e12_5, *g12_5, *g10_3;
    };
    // Each column rounds the value afresh to its own digit count. 0.099995 stays below 0.1 in five
    // digits and takes exponent form in G12.5, but three digits make it 0.100, which G10.3 writes
    // fixed. 9.9999996f is already 10 as a float.
    const Row rows[] = {
        {9.9999996f, "     10.00", "  10.000", "   0.100000E+02", " 0.10000E+02", "  10.000    ", "  10.0    "},
        {0.099999999f, "      0.10", "   0.100", "   0.100000E+00", " 0.10000E+00", " 0.10000    ", " 0.100    "},
        {0.09999995f, "      0.10", "   0.100", "   0.999999E-01", " 0.10000E+00", " 0.10000    ", " 0.100    "},
        {99999.5f, "  99999.50", "********", "   0.999995E+05", " 0.10000E+06", " 0.10000E+06", " 0.100E+06"},
        {99999.49f, "  99999.49", "********", "   0.999995E+05", " 0.99999E+05", "  99999.    ", " 0.100E+06"},
        {-99999.5f, " -99999.50", "********", "  -0.999995E+05", "-0.10000E+06", "-0.10000E+06", "-0.100E+06"},
        {3.4028235e38f, "**********", "********", "   0.340282E+39", " 0.34028E+39", " 0.34028E+39", " 0.340E+39"},
        {-3.4028235e38f, "**********", "********", "  -0.340282E+39", "-0.34028E+39", "-0.34028E+39", "-0.340E+39"},
        {1.17549435e-38f, "      0.00", "   0.000", "   0.117549E-37", " 0.11755E-37", " 0.11755E-37", " 0.118E-37"},
        {0.099995f, "      0.10", "   0.100", "   0.999950E-01", " 0.99995E-01", " 0.99995E-01", " 0.100    "},
        {999.5f, "    999.50", " 999.500", "   0.999500E+03", " 0.99950E+03", "  999.50    ", " 0.100E+04"},
        {-0.0999f, "     -0.10", "  -0.100", "  -0.999000E-01", "-0.99900E-01", "-0.99900E-01", "-0.999E-01"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(fixedField(r.v, 10, 2), r.f10_2) << r.v;
        EXPECT_EQ(fixedField(r.v, 8, 3), r.f8_3) << r.v;
        EXPECT_EQ(exponentField(r.v, 15, 6), r.e15_6) << r.v;
        EXPECT_EQ(exponentField(r.v, 12, 5), r.e12_5) << r.v;
        EXPECT_EQ(generalField(r.v, 12, 5), r.g12_5) << r.v;
        EXPECT_EQ(generalField(r.v, 10, 3), r.g10_3) << r.v;
    }
}

// The optional zero before the point stays when it is the only digit: a field
// too narrow for "0." is asterisks, never a bare point.
TEST(NumberFields, KeepTheZeroThatIsTheOnlyDigit) {
    // -0.3 rounds to zero and drops its sign, so two columns are enough; -2.4 needs a third for
    // the sign.
    const Case cases[] = {
        {0.3f, 1, 0, "*"}, {0.3f, 2, 0, "0."}, {-0.3f, 2, 0, "0."}, {-2.4f, 3, 0, "-2."}, {0.0f, 1, 0, "*"},
    };
    for (const Case& c : cases) EXPECT_EQ(fixedField(c.v, c.w, c.d), c.expected) << c.v << " " << c.w << "." << c.d;
    // Less the four blanks, one column is left, too few for "0."; a width of 6 leaves the two it
    // needs.
    EXPECT_EQ(generalField(0.0f, 5, 1), "*****");
    EXPECT_EQ(generalField(0.0f, 6, 1), "0.    ");
    EXPECT_EQ(generalField(0.3f, 5, 1), "*****");
}

// A value whose exact magnitude lies just below a rounding boundary keeps its
// digits: 0.99999499 (the float nearest 0.999995) rounds to 0.99999 in five
// digits, and 0.0999999940 to 0.9999999E-01 in seven.
TEST(GeneralField, RoundsTheExactValueJustBelowABoundary) {
    EXPECT_EQ(generalField(0.999995f, 12, 5), " 0.99999    ");
    EXPECT_EQ(generalField(-99.9995f, 12, 5), " -99.999    ");
    EXPECT_EQ(generalField(9.995f, 10, 3), "  9.99    ");
    EXPECT_EQ(generalField(0.099999995f, 15, 7), "  0.9999999E-01");
    // 0.095f lies just below 0.095, so one digit gives 0.09, not 0.10, and the value stays in
    // exponent form. Six columns hold it without the leading zero.
    EXPECT_EQ(generalField(0.095f, 6, 1), ".9E-01");
}

}  // namespace
