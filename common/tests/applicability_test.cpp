// The ranges of application in the code against the published data file
// (docs/data/applicability.md): every row of its two tables, as parsed from
// the Markdown, equals the code's table.
#include "common/applicability.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '|') {
            inTable = false;
            continue;
        }
        std::vector<std::string> cells;
        std::istringstream row(line.substr(1));
        std::string cell;
        while (std::getline(row, cell, '|')) {
            const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
            cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
        }
        if (!inTable) {
            inTable = !cells.empty() && cells[0] == firstHeader;
            continue;
        }
        if (cells[0].find("---") == 0) continue;
        rows.push_back(cells);
    }
    return rows;
}

float number(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

const std::string data = testsupport::readFile(NAVCALC_DOCS "/data/applicability.md");

TEST(Applicability, HoltropMennenRangesAsPublished) {
    const auto rows = tableRows(data, "ship type");
    ASSERT_EQ(rows.size(), size_t(common::shipTypeCount));
    for (size_t k = 0; k < rows.size(); ++k) {
        const common::ShipTypeRange& r = common::holtropMennenRanges[k];
        ASSERT_EQ(rows[k].size(), 8u);
        EXPECT_EQ(rows[k][0], r.shipType);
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
        std::istringstream list(rows[k][1]);
        std::string item;
        while (std::getline(list, item, ',')) published.push_back(number(item));
        ASSERT_EQ(published.size(), size_t(m.count)) << "Z = " << m.Z;
        for (int i = 0; i < m.count; ++i) EXPECT_EQ(published[i], m.AEA0[i]) << "Z = " << m.Z;
    }
    EXPECT_NE(data.find("Pitch ratio P/D of the tested models: 0.5 to 1.4"), std::string::npos);
    EXPECT_EQ(common::bSeriesPDmin, 0.5f);
    EXPECT_EQ(common::bSeriesPDmax, 1.4f);
}

// The verdicts at and just beyond the limits.
TEST(Applicability, LimitsBelongToTheRange) {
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
}

}  // namespace
