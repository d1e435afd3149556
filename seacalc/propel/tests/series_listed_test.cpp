// Every set of the series table is known wherever the sets are listed: the
// fitted sets with their area ratios (fittedSets), the rows of the figures in
// docs/series.md, and the number of sets in the pages and interfaces that
// name it. A set added to the table and missed in one of them fails here,
// naming the place.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "seacalc/propel/openwater.h"
#include "seacalc/propel/series_table.h"

using namespace seacalc;

namespace {

// Set 1 is the B-series and set 7 was published with this system; every
// other set is fitted to the B-series.
const std::set<int32_t> notFitted = {1, 7};

std::string source(const std::string& path) {
    std::ifstream in(std::string(NAVCALC_ROOT) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream row(line);
    std::string cell;
    std::getline(row, cell, '|');  // before the first bar
    while (std::getline(row, cell, '|')) {
        const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
        out.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    return out;
}

TEST(SeriesListed, FittedSetsAreEverySetFittedToTheBSeries) {
    std::vector<int32_t> expected, listed;
    for (int32_t m = 1; m <= seriesCount; ++m)
        if (!notFitted.count(m)) expected.push_back(m);
    for (int i = 0; i < fittedSetCount; ++i) listed.push_back(fittedSets[i].set);
    EXPECT_EQ(listed, expected) << "fittedSets (written by tools/fit_series.cpp after the table) must list every "
                                   "set of the table but 1 and 7, in order, with the area ratios of its fit";
}

// The table of achieved figures in docs/series.md: a row per fitted set, with
// the set's variables and its numbers of KT and KQ terms as the table has them.
TEST(SeriesListed, DocsGiveTheFiguresOfEveryFittedSet) {
    const std::string page = source("docs/series.md");
    const std::string heading = "| set | NV | Z | AE/A0 | P/D fitted | J from | KT terms |";
    const size_t at = page.find(heading);
    ASSERT_NE(at, std::string::npos) << "docs/series.md: the table of achieved figures begins \"" << heading << "\"";
    std::istringstream lines(page.substr(at));
    std::string line;
    std::getline(lines, line), std::getline(lines, line);  // heading and rule
    std::vector<int32_t> documented;
    ActiveSet active;
    while (std::getline(lines, line) && line.rfind("| ", 0) == 0) {
        const std::vector<std::string> c = cells(line);
        ASSERT_GE(c.size(), 11u) << line;
        const int32_t m = std::stoi(c[0]);
        documented.push_back(m);
        ASSERT_TRUE(BSM4(m, active)) << "docs/series.md: set " << m << " is not in the table";
        ORDER(active);
        EXPECT_EQ(c[1], std::to_string(active.set.KT.exponents[0])) << "docs/series.md, set " << m << ": NV";
        EXPECT_EQ(c[6], std::to_string(active.set.KT.exponents[1])) << "docs/series.md, set " << m << ": KT terms";
        EXPECT_EQ(c[10], std::to_string(active.set.KQ.exponents[1])) << "docs/series.md, set " << m << ": KQ terms";
    }
    std::vector<int32_t> fitted;
    for (int i = 0; i < fittedSetCount; ++i) fitted.push_back(fittedSets[i].set);
    EXPECT_EQ(documented, fitted) << "docs/series.md: a row of figures for every fitted set (fit-series prints them)";
}

// The pages and interfaces that give the number of sets, each where it says it.
TEST(SeriesListed, PagesNameTheNumberOfSets) {
    const std::string n = std::to_string(seriesCount);
    const struct {
        const char* file;
        std::string phrase;
    } places[] = {
        {"README.md", "on " + n + " open-water series"},
        {"docs/series.md", "holds\n" + n + " sets"},
        {"docs/series.md", "| 4-6, 8-" + n + " |"},
        {"docs/files.md", "series number 1 to " + n},
        {"docs/python.md", "a series number 1 to " + n},
        {"docs/cpp.md", "any of the " + n + " series"},
        {"docs/propellers.md", "series 2 to " + n + " are the other sets"},
        {"docs/propellers.md", "of any of its\n" + n + " sets"},
        {"docs/applicability.md", "8 to " + n},
        {"include/navcalc/openwater.h", "its " + n + " propeller series"},
        {"include/navcalc/openwater.h", "(1 to " + n + ")"},
        {"python/navcalc/__init__.py", "(1 to " + n + ";"},
    };
    for (const auto& p : places)
        EXPECT_NE(source(p.file).find(p.phrase), std::string::npos)
            << p.file << ": no \"" << p.phrase << "\"; the table holds " << n << " sets (seriesCount)";
}

}  // namespace
