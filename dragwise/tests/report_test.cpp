// The conditional lines and page lengths of "OUT", whole runs through the
// core function, and runs on non-finite and arbitrary inputs.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "dragwise/input.h"
#include "dragwise/report.h"
#include "dragwise/run.h"
#include "dragwise/speedtable.h"
#include "tests/support/files.h"
#include "tests/support/names.h"

namespace dragwise {
namespace {

// The lines of a report that ends every line in CR LF.
std::vector<std::string> lines(const std::string& bytes) {
    // Empty bytes pass, because a run that ends without a report has none. The check is non-fatal,
    // so the split below still happens and the test can go on to report its own differences.
    const bool endsInCrLf = bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0;
    EXPECT_TRUE(bytes.empty() || endsInCrLf) << "line without CR LF";
    return testsupport::crlfLines(bytes);
}

// The values of "IN" as 28 texts, in the order they are read.
struct InValues {
    // The defaults describe a run that completes, so a test changes only the values it is about.
    // The rows here are not the input lines: text() regroups them. Values 17 and 24 are whole
    // numbers without a decimal point, as they are read as integers.
    std::vector<std::string> v{"140.0", "22.0", "13.0", "6.6",  "7.0",  "250.0", "0.56", "0.97", "0.72", "0.05",
                               "0.04",  "0.0",  "12.0", "2.8",  "10.0", "10.0",  "1",    "-1.2", "0.0",  "0.0",
                               "5.2",   "0.75", "1.0",  "1",    "18.0", "2.0",   "1025.9", "1.18831E-06"};
    // Returns the object itself so that calls can be chained on a temporary. Numbers count from 1,
    // so 17 reaches v[16]; at() throws for 0 or 29 instead of writing outside the vector.
    InValues& set(int number, const std::string& text) {  // number 1 to 28
        v.at(number - 1) = text;
        return *this;
    }
    // Writes four lines of 10, 7, 7 and 4 values, 28 in all, with one blank between values and a
    // line feed after the last of each group. The grouping matters, because each read starts on a
    // new line and drops what is left of its last one.
    std::string text() const {
        std::string s;
        const int groups[] = {10, 7, 7, 4};
        int k = 0;
        for (int n : groups) {
            for (int i = 0; i < n; ++i) s += v[k++] + (i + 1 < n ? " " : "\n");
        }
        return s;
    }
};

// Runs the input and expects it to complete. A failure shows the error text but still returns the
// result, since a fatal assertion cannot be used in a function that returns a value.
DragwiseResult completed(const InValues& in) {
    DragwiseResult r = runDragwise(in.text());
    EXPECT_EQ(r.outcome, DragwiseResult::Completed) << r.error;
    return r;
}

// Counts the lines that contain the text, not its occurrences: a line holding it twice adds one.
// An empty text is found in every line, so callers need a real one.
int countOf(const std::vector<std::string>& l, const std::string& text) {
    int n = 0;
    for (const std::string& s : l) n += s.find(text) != std::string::npos;
    return n;
}

// Page 1 ends where the second heading begins.
size_t pageOneLength(const std::vector<std::string>& l) {
    for (size_t i = 1; i < l.size(); ++i)
        if (l[i] == l[0]) return i;
    return l.size();
}

struct PageCase {
    const char* label;
    int propType;
    const char* XAPP;
    size_t pageOne;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// case; without it the struct would be printed as raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) { *os << "propulsion type " << c.propType << ", XAPP " << c.XAPP; }

class PageLength : public testing::TestWithParam<PageCase> {};
TEST_P(PageLength, FillMakesTheFirstPage) {
    const DragwiseResult r = completed(InValues().set(17, std::to_string(GetParam().propType)).set(11, GetParam().XAPP));
    const std::vector<std::string> l = lines(r.outBytes);
    EXPECT_EQ(pageOneLength(l), GetParam().pageOne);
    // The second page is 57 lines whatever the options are, as they change only the echo of the
    // input on the first page.
    EXPECT_EQ(l.size() - pageOneLength(l), 57u);
}
// Type 1: 14 heading + 40 echo + 13 fill; type 2: no propeller lines, one
// more blank, 16 fill; type 0: no type line, no propeller lines; XAPP >= 1
// adds the appendage-area and tunnel lines in place of the percentage.
INSTANTIATE_TEST_SUITE_P(Types, PageLength,
                         testing::Values(PageCase{"conventional", 1, "0.04", 67}, PageCase{"open", 2, "0.04", 68},
                                         PageCase{"twin", 3, "0.04", 67}, PageCase{"other", 0, "0.04", 64},
                                         PageCase{"area", 1, "1.0", 68}),
                         [](const testing::TestParamInfo<PageCase>& i) { return std::string(i.param.label); });

// A label is padded to 45 columns, the equals sign stands in column 46 and a field of 10 follows,
// which gives 56. The fixed indices 16, 35 and 36 hold only while no line is added or dropped
// above them.
TEST(Report, ValueLinesEndInColumn56) {
    const std::vector<std::string> l = lines(completed(InValues()).outBytes);
    EXPECT_EQ(l[16], "      Length of Waterline LWL (m)            =    140.00");
    // The viscosity is the exception in width: its field takes 15 columns after the equals sign
    // and ends in column 61. The mantissa starts with "0." and a nonzero digit, so 1.18831E-06
    // appears as 0.118831E-05.
    EXPECT_EQ(l[36], "      Kinematic Viscosity (m^2/s)            =   0.118831E-05");
    EXPECT_EQ(l[35].size(), 56u);
    EXPECT_EQ(countOf(l, "      Water Type                             =  Salt@15C"), 1);
    EXPECT_EQ(countOf(l, "      Stern Type                             =  U-Shaped"), 1);
    EXPECT_EQ(countOf(l, "      Propulsion Type                        =  SS, Conv."), 1);
}

// Value 11 has two meanings. Below 1 it is a fraction of the bare hull resistance, printed times
// 100 (0.05 gives 5.00); from 1 on it is an area, printed unchanged, and value 12 is then shown as
// well. The second input uses 1.0 to pin the limit itself to the area side.
TEST(Report, AppendagePercentageOrAreaWithTunnel) {
    std::vector<std::string> l = lines(completed(InValues().set(11, "0.05")).outBytes);
    EXPECT_EQ(countOf(l, "      Appen. Drag (% Bare Hull Resistance)   =      5.00"), 1);
    EXPECT_EQ(countOf(l, "SAPP(1+K2)"), 0);
    EXPECT_EQ(countOf(l, "Bow Thruster"), 0);
    l = lines(completed(InValues().set(11, "1.0").set(12, "0.25")).outBytes);
    EXPECT_EQ(countOf(l, "Appen. Drag"), 0);
    EXPECT_EQ(countOf(l, "      Appendage Total SAPP(1+K2) (m^2 )      =      1.00"), 1);
    EXPECT_EQ(countOf(l, "      Bow Thruster Tunnel CBTO*DT^2 (m^2)    =    0.2500"), 1);
}

// The centre is given in percent of the length from midships, positive forward. With a length of
// 100 and -1.5 it lies 1.5 m aft of midships, so 50 + 1.5 = 51.50 m from the forward end.
TEST(Report, MarginAndCentreOfBuoyancy) {
    const std::vector<std::string> l = lines(completed(InValues().set(1, "100").set(18, "-1.5")).outBytes);
    EXPECT_EQ(countOf(l, "      Center of Buoyancy LCB (% LWL; + Fwd)  =   -1.5000"), 1);
    EXPECT_EQ(countOf(l, "      Center of Buoyancy LCB (m from FP)     =     51.50"), 1);
    EXPECT_EQ(countOf(l, "      Design Margin on RT,PE,REQ.THR (%)     =      5.00"), 1);
}

// One input value and its effect on the echo. A case with a line leaves the label empty; a case
// without one must name a label, because the test then searches for that label.
struct Coded {
    int number;
    const char* value;
    const char* line;  // nullptr: the labelled line is absent
    const char* label;
};

void PrintTo(const Coded& c, std::ostream* os) { *os << "value " << c.number << " = " << c.value; }

class CodedLine : public testing::TestWithParam<Coded> {};
TEST_P(CodedLine, WrittenOnlyForItsCodes) {
    const Coded& c = GetParam();
    const std::vector<std::string> l = lines(completed(InValues().set(c.number, c.value)).outBytes);
    // An expected line must appear exactly once, which also catches a duplicate. For a code
    // without a line, the label may not appear with other text either.
    if (c.line)
        EXPECT_EQ(countOf(l, c.line), 1);
    else
        EXPECT_EQ(countOf(l, c.label), 0);
}
// Value 16 is a real but is matched as an exact code: 10 gives a line, while 5 and 10.01 give
// none. Type 3 occurs twice in a row because it is checked for both its type line and its pitch
// ratio.
INSTANTIATE_TEST_SUITE_P(
    Codes, CodedLine,
    testing::Values(Coded{24, "1", "      Water Type                             =  Salt@15C", ""},
                    Coded{24, "2", "      Water Type                             = Fresh@15C", ""},
                    Coded{24, "3", "      Water Type                             =  Input by User", ""},
                    Coded{24, "4", nullptr, "Water Type"}, Coded{24, "0", nullptr, "Water Type"},
                    Coded{16, "-25", "      Stern Type                             = Pram w/ Gondola", ""},
                    Coded{16, "-10", "      Stern Type                             =  V-Shaped", ""},
                    Coded{16, "0", "      Stern Type                             = Normally Shaped", ""},
                    Coded{16, "10", "      Stern Type                             =  U-Shaped", ""},
                    Coded{16, "5", nullptr, "Stern Type"}, Coded{16, "10.01", nullptr, "Stern Type"},
                    Coded{17, "2", "      Propulsion Type                        =  SS, Open", ""},
                    Coded{17, "3", "      Propulsion Type                        = Twin Screw", ""},
                    Coded{17, "3", "      Propeller Pitch Diameter Ratio P/Dp    =    1.0000", ""},
                    Coded{17, "2", nullptr, "Propeller"}, Coded{17, "0", nullptr, "Propeller"},
                    Coded{17, "3", nullptr, "Area Ratio"}, Coded{17, "1", nullptr, "Pitch"}),
    // "Water_Type_1" for the line written, "no_Water_Type_at_4" for its absence.
    [](const testing::TestParamInfo<Coded>& i) {
        // Test names must be unique within the suite. Taking the label from the expected line
        // keeps the two cases for type 3 apart, although number and value are the same.
        const Coded& c = i.param;
        if (!c.line) return testsupport::caseName({"no", c.label, "at", c.value});
        const std::string line = c.line;
        return testsupport::caseName({line.substr(0, line.find('=')), c.value});
    });

// Code 4 prints no water type line, and the fill does not make up for it, so the report is one
// line shorter. Comparing the last 57 lines from the end leaves that shift out and shows that the
// results do not depend on the code.
TEST(Report, WaterTypeChangesOnlyTheLabel) {
    const std::vector<std::string> salt = lines(completed(InValues()).outBytes);
    const std::vector<std::string> other = lines(completed(InValues().set(24, "4")).outBytes);
    ASSERT_EQ(salt.size(), other.size() + 1);
    EXPECT_TRUE(std::equal(salt.end() - 57, salt.end(), other.end() - 57));
}

// Value 26 is the step between speeds. With 0 all eight rows are computed for the starting speed
// of 18, so a row that differs would carry something over from the row before it.
TEST(Report, ConstantSpeedGivesEightEqualRows) {
    const std::vector<std::string> l = lines(completed(InValues().set(26, "0")).outBytes);
    const size_t firstRow = pageOneLength(l) + 18;
    for (int i = 1; i < 8; ++i) EXPECT_EQ(l[firstRow + i], l[firstRow]);
    EXPECT_EQ(l[firstRow].substr(0, 6), " 18.00");
}

// The second page has three tables of eight rows, starting 18, 32 and 45 lines after its heading.
// Each begins with the speed in six columns, so 8.5 reads "  8.50".
TEST(Report, RowsAre76WideAndStartWithTheSpeed) {
    const std::vector<std::string> l = lines(completed(InValues().set(25, "8.5").set(26, "0.5")).outBytes);
    const size_t page = pageOneLength(l);
    for (size_t first : {page + 18, page + 32, page + 45}) {
        EXPECT_EQ(l[first].substr(0, 6), "  8.50");
        for (size_t i = first; i < first + 8; ++i) EXPECT_EQ(l[i].size(), 76u) << l[i];
    }
}

// Calls reading, computing and writing one by one, so that the table can be altered before the
// report is written. A null result from the computation means that no negative root stopped it.
TEST(Report, OverflowingFieldsAreAsterisks) {
    PowerInput in;
    std::string error;
    ASSERT_TRUE(readPowerInput(InValues().text(), in, error));
    SpeedPoint table[speedCount];
    ASSERT_EQ(computeSpeedTable(in, table), nullptr);
    table[0].RT = 1.0e8f;
    // Floats near 1.0e8 are 8 apart, so this constant is stored as 1.0e8 too. Its nine digits
    // leave no room in ten columns for a point and decimals, and the field is filled with
    // asterisks.
    table[0].RW = 99999999.0f;
    const std::vector<std::string> l = lines(writePowerReport(in, table));
    const size_t page = pageOneLength(l);
    EXPECT_EQ(l[page + 45].substr(6, 10), "**********");
    EXPECT_EQ(l[page + 32].substr(26, 10), "**********");
}

// In the shown text each output line loses its first character: a step of one blank becomes an
// empty line, and the 11 blanks before the message become 10. The pause keeps its text whole. The
// ten steps are four blanks, the message, four blanks and the pause.
TEST(Run, ConsoleOfACompletedRun) {
    const DragwiseResult r = completed(InValues());
    EXPECT_EQ(r.console.shown(),
              "\n\n\n\n          Calculation Completed Successfully!    \n\n\n\n\n"
              "               Hit Return to Continue ...\n");
    ASSERT_EQ(r.console.steps.size(), 10u);
    EXPECT_TRUE(r.console.steps.back().isPause);
    EXPECT_EQ(r.console.steps[4].text, "           Calculation Completed Successfully!    ");
}

TEST(Run, InputErrorGivesNoReportAndNoDialogue) {
    const DragwiseResult r = runDragwise("140 22 13\n");
    EXPECT_EQ(r.outcome, DragwiseResult::InputError);
    EXPECT_EQ(r.error, "IN: file ends after 3 of 28 values");
    EXPECT_TRUE(r.console.steps.empty());
    EXPECT_TRUE(r.outBytes.empty());
}

// The second pair defaults to type 1, which is already the default input, so cases that name only
// one value change nothing else.
struct NonFinite {
    const char* label;
    int number;
    const char* value;
    int number2 = 17;  // a second value, the propulsion type by default
    const char* value2 = "1";
};

void PrintTo(const NonFinite& c, std::ostream* os) {
    *os << "value " << c.number << " = " << c.value << ", value " << c.number2 << " = " << c.value2;
}

class NonFiniteRun : public testing::TestWithParam<NonFinite> {};
// A value that is not finite does not stop the run: it still completes, shows the value in the
// report and keeps the second page at 57 lines.
TEST_P(NonFiniteRun, FlowsOnIntoTheReport) {
    const NonFinite& c = GetParam();
    const DragwiseResult r = completed(InValues().set(c.number, c.value).set(c.number2, c.value2));
    EXPECT_TRUE(r.outBytes.find("NaN") != std::string::npos || r.outBytes.find("Infinity") != std::string::npos);
    const std::vector<std::string> l = lines(r.outBytes);
    EXPECT_EQ(l.size() - pageOneLength(l), 57u);
}
// The prismatic case sets value 8 to 0.56, the default of value 7, so their quotient is exactly 1,
// and combines it with propulsion type 2.
INSTANTIATE_TEST_SUITE_P(Values, NonFiniteRun,
                         testing::Values(NonFinite{"zeroSpeed", 25, "0"}, NonFinite{"entranceAngle90", 20, "90"},
                                         NonFinite{"prismaticOneOpenStern", 8, "0.56", 17, "2"},
                                         NonFinite{"blockCoefficient095", 7, "0.95", 8, "1.4"},
                                         NonFinite{"zeroLength", 1, "0"}, NonFinite{"negativeSpeed", 25, "-18"}),
                         [](const testing::TestParamInfo<NonFinite>& i) { return std::string(i.param.label); });

// The seed is fixed, so a failure can be repeated with the same standard library. The pool mixes
// ordinary numbers with zeros of both signs and magnitudes near the ends of the float range.
TEST(Run, ArbitraryInputsNeverCrash) {
    std::mt19937 gen(12345);
    const char* pool[] = {"0", "-0", "1", "-1", "0.5", "90", "1E38", "-3.4E38", "1E-38", "1E-45", "5", "12", "0.95",
                          "2", "3", "1000", "-25", "0.001", "0.1", "28", "7.5"};
    std::uniform_int_distribution<int> pick(0, sizeof pool / sizeof pool[0] - 1);
    std::uniform_real_distribution<float> any(-200.0f, 200.0f);
    int outcomes[3] = {0, 0, 0};
    for (int run = 0; run < 3000; ++run) {
        InValues in;
        for (int k = 1; k <= 28; ++k) {
            // These two are read as integers, and a text such as "0.5" would be an input error.
            // They get -1 to 5, codes outside the known ones included; the cast comes before the
            // subtraction because an unsigned 0 - 1 would wrap.
            if (k == 17 || k == 24) {
                in.set(k, std::to_string(static_cast<int>(gen() % 7) - 1));
            } else if (gen() % 3 == 0) {
                // Each remaining value comes from the pool in about a third of the cases, is a
                // random number in another third (half of the remaining two) and otherwise keeps
                // its default, so that some runs stay near a plausible ship.
                in.set(k, pool[pick(gen)]);
            } else if (gen() % 2 == 0) {
                in.set(k, std::to_string(any(gen)));
            }
        }
        const DragwiseResult r = runDragwise(in.text());
        ++outcomes[r.outcome];
        if (r.outcome == DragwiseResult::Completed) {
            const std::vector<std::string> l = lines(r.outBytes);
            ASSERT_EQ(l.size() - pageOneLength(l), 57u) << in.text();
        } else {
            ASSERT_TRUE(r.outBytes.empty());
        }
    }
    // Every generated input is well formed, so an input error here would mean that a valid number
    // was refused. The two checks after it make sure that the loop reached both a completed run
    // and a stop.
    EXPECT_EQ(outcomes[DragwiseResult::InputError], 0);
    EXPECT_GT(outcomes[DragwiseResult::Completed], 0);
    EXPECT_GT(outcomes[DragwiseResult::NegativeRootStop], 0);
}

// Builds texts of 0 to 199 characters from digits, signs, exponent letters, separators, line ends
// and an "x" that fits no number. Most of what is tested is that the call returns; only an input
// error has further conditions, a message that starts with "IN".
TEST(Run, ArbitraryBytesGiveAnErrorOrAResult) {
    std::mt19937 gen(7);
    const std::string alphabet = "0123456789 .,-+eEdD\n\r\tx";
    for (int run = 0; run < 2000; ++run) {
        std::string bytes(gen() % 200, ' ');
        for (char& c : bytes) c = alphabet[gen() % alphabet.size()];
        const DragwiseResult r = runDragwise(bytes);
        if (r.outcome == DragwiseResult::InputError) {
            EXPECT_FALSE(r.error.empty());
            EXPECT_EQ(r.error.rfind("IN", 0), 0u);
        }
    }
}

}  // namespace
}  // namespace dragwise
