// The ranges of application in the code against the published data file
// (docs/data/applicability.md): every row of its two tables, as parsed from
// the Markdown, equals the code's table.
#include "common/applicability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace {

// The cells of the table rows that follow the header whose first cell is
// firstHeader (the separator row skipped).
std::vector<std::vector<std::string>> tableRows(const std::string& markdown, const std::string& firstHeader) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(markdown);
    std::string line;
    // True from the matching header row up to the next line that is empty or does not start with a
    // bar. A later table whose first header cell has the same text would add its rows to the same
    // result.
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '|') {
            inTable = false;
            continue;
        }
        std::vector<std::string> cells;
        // The leading bar is dropped, or the row would begin with an empty cell. The closing bar
        // ends the last cell and getline finds nothing after it, so "| 4 | 0.40 |" gives the two
        // cells "4" and "0.40". Text after the closing bar would count as one more cell.
        std::istringstream row(line.substr(1));
        std::string cell;
        while (std::getline(row, cell, '|')) {
            // A cell of blanks alone has no first character to find; it becomes an empty string,
            // because substr would throw on npos.
            const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
            cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
        }
        if (!inTable) {
            // Outside the wanted table each row is tried as a header, so the rows of other tables
            // are passed over one by one.
            inTable = !cells.empty() && cells[0] == firstHeader;
            continue;
        }
        // The separator is recognised by dashes at the very start of its first cell; with an
        // alignment colon in front it would be kept as a data row.
        if (cells[0].find("---") == 0) continue;
        rows.push_back(cells);
    }
    return rows;
}

// Parses straight to float, so that a published "0.45" becomes the same float as 0.45f in the code
// and EXPECT_EQ can compare exactly. Leading blanks are skipped and text after the number is
// ignored; text without a number gives 0.
float number(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

// Read during static initialisation, before a test runs, and shared by the tests that parse
// tables. NAVCALC_DOCS has to be a string literal, since it is joined to the path by the
// preprocessor.
const std::string data = testsupport::readFile(NAVCALC_DOCS "/data/applicability.md");

TEST(Applicability, HoltropMennenRangesAsPublished) {
    const auto rows = tableRows(data, "ship type");
    // Fatal on a mismatch, because k indexes the code's table below.
    ASSERT_EQ(rows.size(), size_t(common::shipTypeCount));
    for (size_t k = 0; k < rows.size(); ++k) {
        const common::ShipTypeRange& r = common::holtropMennenRanges[k];
        ASSERT_EQ(rows[k].size(), 8u);
        EXPECT_EQ(rows[k][0], r.shipType);
        // The limits stand in the order of the published columns, since they are paired by
        // position. Cell 0 is the name, so value i is in cell i + 1; the message counts columns
        // from 1, which makes i = 0 column 2.
        const float code[] = {r.FnMax, r.CPmin, r.CPmax, r.LBmin, r.LBmax, r.BTmin, r.BTmax};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(number(rows[k][i + 1]), code[i]) << r.shipType << " column " << i + 2;
    }
}

TEST(Applicability, BSeriesModelsAsPublished) {
    const auto rows = tableRows(data, "Z");
    ASSERT_EQ(rows.size(), size_t(common::bSeriesBladeNumbers));
    for (size_t k = 0; k < rows.size(); ++k) {
        const common::BSeriesModels& m = common::bSeriesModels[k];
        EXPECT_EQ(number(rows[k][0]), float(m.Z));
        std::vector<float> published;
        // The second cell lists the area ratios of one blade number, separated by commas. The
        // count is checked before the values, as both lists are indexed by i.
        std::istringstream list(rows[k][1]);
        std::string item;
        while (std::getline(list, item, ',')) published.push_back(number(item));
        ASSERT_EQ(published.size(), size_t(m.count)) << "Z = " << m.Z;
        for (int i = 0; i < m.count; ++i) EXPECT_EQ(published[i], m.AEA0[i]) << "Z = " << m.Z;
    }
    // The pitch limits stand in a sentence of the data file, not in a table, so the wording itself
    // is searched for. A new limit has to be changed in the data file, in the code and in this
    // test.
    EXPECT_NE(data.find("Pitch ratio P/D of the tested models: 0.5 to 1.4"), std::string::npos);
    EXPECT_EQ(common::bSeriesPDmin, 0.5f);
    EXPECT_EQ(common::bSeriesPDmax, 1.4f);
}

// The speed bands of the wave resistance, the IMO turning standards and the
// ranges of the external-factor diagrams as the data file gives them.
TEST(Applicability, SpeedBandsTurningStandardsAndDiagramsAsPublished) {
    std::map<std::string, float> quantities;
    // at() throws on a row with fewer than two cells, and the lookups below throw on a missing
    // name, so a renamed quantity fails the test instead of comparing as 0.
    for (const auto& row : tableRows(data, "quantity")) quantities[row.at(0)] = number(row.at(1));
    EXPECT_EQ(quantities.at("largest Fn max of the ship types"), common::sampleFnMax);
    EXPECT_EQ(quantities.at("high-speed formula from Fn"), common::highSpeedFn);
    EXPECT_EQ(quantities.at("smallest ship length, m"), common::imoMinimumLength);
    EXPECT_EQ(quantities.at("advance, ship lengths, at most"), common::imoAdvanceMax);
    EXPECT_EQ(quantities.at("tactical diameter, ship lengths, at most"), common::imoTacticalDiameterMax);
    EXPECT_EQ(quantities.at("rudder angle of the turning test, degrees"), common::imoRudderAngle);
    // The maximum is worked out again from the ranges, so sampleFnMax has to agree with the code's
    // own table as well as with the published number.
    float FnMax = 0;
    for (const common::ShipTypeRange& r : common::holtropMennenRanges) FnMax = std::max(FnMax, r.FnMax);
    EXPECT_EQ(FnMax, common::sampleFnMax);

    // Paired with the published rows by position, so the order here has to be that of the data
    // file. Cells 2 and 3 hold the lower and upper limit; cell 1 serves to name the row in a
    // failure.
    const common::DiagramRange* code[] = {&common::waveLengthRange,       &common::seaStateRange,
                                          &common::blockCoefficientRange, &common::headingRange,
                                          &common::windDirectionRange,    &common::windHeightRange};
    const auto rows = tableRows(data, "diagram");
    ASSERT_EQ(rows.size(), std::size(code));
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(number(rows[k].at(2)), code[k]->lo) << rows[k].at(1);
        EXPECT_EQ(number(rows[k].at(3)), code[k]->hi) << rows[k].at(1);
    }
}

// The verdicts at and just beyond the limits.
TEST(Applicability, LimitsBelongToTheRange) {
    // Both ends of a range are inside: for Z = 4, 0.40 and 1.00 pass while 0.39 and 1.01 fail. Z =
    // 2 accepts 0.30 but not 0.31. Blade numbers 1 and 8 are refused, and so is 4.5, which is not
    // whole.
    struct Case {
        float Z, AEA0;
        bool inside;
    } cases[] = {{4, 0.40f, true},  {4, 1.00f, true},  {4, 0.39f, false}, {4, 1.01f, false},
                 {2, 0.30f, true},  {2, 0.31f, false}, {7, 0.85f, true},  {1, 0.30f, false},
                 {8, 0.55f, false}, {4.5f, 0.55f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(common::checkBSeriesPropeller(c.Z, c.AEA0).inside, c.inside) << c.Z << " " << c.AEA0;
    EXPECT_TRUE(common::checkBSeriesPitch(0.5f).inside);
    EXPECT_TRUE(common::checkBSeriesPitch(1.4f).inside);
    EXPECT_FALSE(common::checkBSeriesPitch(1.41f).inside);
    EXPECT_FALSE(common::checkBSeriesPitch(0.49f).inside);
    // Fn 0.45 belongs to the sample, 0.55 to the high-speed formulas.
    using common::SpeedVerdict;
    // The second argument is the upper speed limit to judge against. The values beside 0.45 and
    // 0.55 lie a few float steps away, which pins down which side owns the limit. With the limit
    // 0.30, a speed of 0.31 is Outside although it is below 0.45.
    EXPECT_EQ(common::speedVerdict(0.45f, 0.45f), SpeedVerdict::Inside);
    EXPECT_EQ(common::speedVerdict(0.4500001f, 0.45f), SpeedVerdict::Interpolated);
    EXPECT_EQ(common::speedVerdict(0.5499999f, 0.45f), SpeedVerdict::Interpolated);
    EXPECT_EQ(common::speedVerdict(0.55f, 0.45f), SpeedVerdict::HighSpeed);
    EXPECT_EQ(common::speedVerdict(0.31f, 0.30f), SpeedVerdict::Outside);
    EXPECT_EQ(common::speedVerdict(0.0f, 0.30f), SpeedVerdict::NotPhysical);
    // The value is rounded to a whole number, and the minus sign does not count as a digit when
    // groups of three are formed.
    EXPECT_EQ(common::groupedThousands(4812.4), "4 812");
    EXPECT_EQ(common::groupedThousands(-1234567), "-1 234 567");
    EXPECT_EQ(common::groupedThousands(999), "999");
    // v*R of a task file at the float range: the number, not 63 digits cut short.
    EXPECT_EQ(common::groupedThousands(4.6296e76), "4.6296e+76");
    // Fifteen digits are still written out in groups, so the change to the exponent form lies
    // above this value.
    EXPECT_EQ(common::groupedThousands(999999999999999.0), "999 999 999 999 999");
}

}  // namespace
