// The ranges of application in the code against the published data file
// (docs/data/applicability.md): every row of its two tables, as parsed from
// the Markdown, equals the code's table.
#include "common/applicability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    // The scan goes on after a match, so two tables with the same first header cell give their
    // rows in one list. A header that is not found gives an empty list, which shows up as a failed
    // size check or a throwing at() in the tests.
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(markdown);
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        // The bar must be the very first character: blank lines, prose and indented rows all end
        // the table, and the next row with a bar is then tried as a header.
        if (line.empty() || line[0] != '|') {
            inTable = false;
            continue;
        }
        std::vector<std::string> cells;
        // Dropping the leading bar keeps an empty cell from coming first. The closing bar adds
        // none either, because getline has nothing left to read after it: "| 4 | 0.5 |" gives "4"
        // and "0.5".
        std::istringstream row(line.substr(1));
        std::string cell;
        while (std::getline(row, cell, '|')) {
            // A cell of blanks has no first character to keep, and substr from npos would throw,
            // hence the test below. For " 0.45 " a is 1 and b is 4, so four characters from index
            // 1 are kept.
            const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
            cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
        }
        // The header row itself is never returned: it only switches collecting on, and the row
        // after it is the first one looked at as data.
        if (!inTable) {
            inTable = !cells.empty() && cells[0] == firstHeader;
            continue;
        }
        // The separator is known by a first cell that begins with three dashes, so the documents
        // must write it that way, or it would count as a row and upset the size checks.
        if (cells[0].find("---") == 0) continue;
        rows.push_back(cells);
    }
    return rows;
}

// Parsing to float rather than double lets the tests compare with EXPECT_EQ: "0.45" read here
// rounds to the same float as 0.45f, while a double 0.45 would differ from it. Leading blanks are
// skipped, text after the number is ignored, and a cell without a number gives 0.
float number(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

// Both pages are read once, at namespace scope, and shared read-only by the tests below.
// NAVCALC_DOCS has to be a string literal, since it is joined to the path at compile time.
const std::string data = testsupport::readFile(NAVCALC_DOCS "/data/applicability.md");
// The user's page: the project's own limits with their basis.
const std::string page = testsupport::readFile(NAVCALC_DOCS "/applicability.md");

// Rows are matched by position, so the published table and the code's array must list the ship
// types in the same order; the name check tells a reordering from a wrong number.
TEST(Applicability, HoltropMennenRangesAsPublished) {
    const auto rows = tableRows(data, "ship type");
    // An ASSERT, because the loop indexes the code's array by the row number and must not start
    // when the counts differ.
    ASSERT_EQ(rows.size(), size_t(common::shipTypeCount));
    for (size_t k = 0; k < rows.size(); ++k) {
        const common::ShipTypeRange& r = common::holtropMennenRanges[k];
        ASSERT_EQ(rows[k].size(), 8u);
        EXPECT_EQ(rows[k][0], r.shipType);
        // The order here is that of the page's columns after the ship type, not necessarily that
        // of the struct.
        const float code[] = {r.FnMax, r.CPmin, r.CPmax, r.LBmin, r.LBmax, r.BTmin, r.BTmax};
        // The message counts columns from one with the name as column 1, so i = 0 reads cell 1 and
        // reports column 2.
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
        // The second cell holds a comma-separated list of area ratios of varying length; it is
        // split here, and its count is checked before the values are compared index by index.
        std::istringstream list(rows[k][1]);
        std::string item;
        while (std::getline(list, item, ',')) published.push_back(number(item));
        ASSERT_EQ(published.size(), size_t(m.count)) << "Z = " << m.Z;
        for (int i = 0; i < m.count; ++i) EXPECT_EQ(published[i], m.AEA0[i]) << "Z = " << m.Z;
    }
    // The pitch limits stand in a sentence, not in a table, so the exact wording is searched for.
    // A change of the limits has to be made in the page, in this string and in the two constants.
    EXPECT_NE(data.find("Pitch ratio P/D of the tested models: 0.5 to 1.4"), std::string::npos);
    EXPECT_EQ(common::bSeriesPDmin, 0.5f);
    EXPECT_EQ(common::bSeriesPDmax, 1.4f);
}

// The speed bands of the wave resistance, the IMO turning standards and the
// ranges of the external-factor diagrams as the data file gives them.
TEST(Applicability, SpeedBandsTurningStandardsAndDiagramsAsPublished) {
    // Keyed by the text of the first cell, so the order of the rows does not matter, but their
    // wording does: a renamed quantity makes at() throw, which fails the test. Of two rows with
    // the same text the later one counts.
    std::map<std::string, float> quantities;
    for (const auto& row : tableRows(data, "quantity")) quantities[row.at(0)] = number(row.at(1));
    EXPECT_EQ(quantities.at("largest Fn max of the ship types"), common::sampleFnMax);
    EXPECT_EQ(quantities.at("high-speed formula from Fn"), common::highSpeedFn);
    EXPECT_EQ(quantities.at("smallest ship length, m"), common::imoMinimumLength);
    EXPECT_EQ(quantities.at("advance, ship lengths, at most"), common::imoAdvanceMax);
    EXPECT_EQ(quantities.at("tactical diameter, ship lengths, at most"), common::imoTacticalDiameterMax);
    EXPECT_EQ(quantities.at("rudder angle of the turning test, degrees"), common::imoRudderAngle);
    EXPECT_EQ(quantities.at("initial turning, ship lengths, at most"), common::imoInitialTurningMax);
    EXPECT_EQ(quantities.at("20/20 zig-zag first overshoot, degrees, at most"), common::imoFirstOvershoot20Max);
    EXPECT_EQ(quantities.at("rudder rate, degrees per second"), common::imoRudderRate);
    // The sample's largest Fn is a constant of its own beside the table of ship types; taking the
    // maximum again ties the two together when a row changes.
    float FnMax = 0;
    for (const common::ShipTypeRange& r : common::holtropMennenRanges) FnMax = std::max(FnMax, r.FnMax);
    EXPECT_EQ(FnMax, common::sampleFnMax);

    // The pointers follow the row order of the page. The first two cells of a row are not
    // compared, the second only names the diagram in a failure, so a swap shows up through its
    // limits alone.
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
    // Z is a float, so a fractional blade number can be asked about: 4.5 is refused although 0.55
    // lies between the limits accepted for Z = 4. For Z = 2 the step from 0.30 to 0.31 already
    // leaves the range.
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
    EXPECT_EQ(common::speedVerdict(0.45f, 0.45f), SpeedVerdict::Inside);
    EXPECT_EQ(common::speedVerdict(0.4500001f, 0.45f), SpeedVerdict::Interpolated);
    EXPECT_EQ(common::speedVerdict(0.5499999f, 0.45f), SpeedVerdict::Interpolated);
    EXPECT_EQ(common::speedVerdict(0.55f, 0.45f), SpeedVerdict::HighSpeed);
    // A ship type whose own limit is 0.30 gets no interpolation just above it: 0.31 is still below
    // the 0.45 at which the interpolated band begins, so it is Outside.
    EXPECT_EQ(common::speedVerdict(0.31f, 0.30f), SpeedVerdict::Outside);
    EXPECT_EQ(common::speedVerdict(0.0f, 0.30f), SpeedVerdict::NotPhysical);
    EXPECT_EQ(common::groupedThousands(4812.4), "4 812");
    EXPECT_EQ(common::groupedThousands(-1234567), "-1 234 567");
    EXPECT_EQ(common::groupedThousands(999), "999");
    // v*R of a task file at the float range: the number, not 63 digits cut short.
    EXPECT_EQ(common::groupedThousands(4.6296e76), "4.6296e+76");
    // Fifteen digits are still below 2^53, so the double holds the integer exactly and each
    // printed digit is a true one.
    EXPECT_EQ(common::groupedThousands(999999999999999.0), "999 999 999 999 999");
}

// The project's limits as docs/applicability.md shows them.
TEST(Applicability, ProjectLimitsAsTheirPageShowsThem) {
    const auto methods = tableRows(page, "method");
    ASSERT_EQ(methods.size(), size_t(common::manoeuvringMethodCount));
    for (size_t k = 0; k < methods.size(); ++k) {
        const common::ManoeuvringRange& r = common::manoeuvringRanges[k];
        ASSERT_EQ(methods[k].size(), 8u);
        EXPECT_EQ(methods[k][0], r.method);
        // Here the block coefficient comes first and Fn last, unlike the ship-type table above,
        // where Fn leads; the order must follow the page's columns.
        const float code[] = {r.CBmin, r.CBmax, r.LBmin, r.LBmax, r.BTmin, r.BTmax, r.FnMax};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(number(methods[k][i + 1]), code[i]) << r.method << " column " << i + 2;
    }
    const auto factors = tableRows(page, "factor");
    const common::FactorRange* code[] = {&common::wakeFractionRange, &common::thrustDeductionRange,
                                         &common::hullEfficiencyRange, &common::rotativeEfficiencyRange};
    ASSERT_EQ(factors.size(), std::size(code));
    for (size_t k = 0; k < factors.size(); ++k) {
        EXPECT_EQ(factors[k].at(0), code[k]->symbol);
        EXPECT_EQ(number(factors[k].at(1)), code[k]->lo) << code[k]->symbol;
        EXPECT_EQ(number(factors[k].at(2)), code[k]->hi) << code[k]->symbol;
    }
    std::map<std::string, float> limits;
    for (const auto& row : tableRows(page, "limit")) limits[row.at(0)] = number(row.at(1));
    EXPECT_EQ(limits.at("high-speed formulas up to Fn"), common::highSpeedFnMax);
    EXPECT_EQ(limits.at("planing from volumetric Froude number"), common::planingFnV);
    EXPECT_EQ(limits.at("scatter of each derivative"), common::stabilityDerivativeScatter);
    EXPECT_EQ(limits.at("risk of a wrong sign, at most"), common::stabilityRisk);
    // Only the lower bound of the depth ratio is on the page, so its upper bound is not checked
    // here.
    EXPECT_EQ(limits.at("shallow water reliable from h/T"), common::depthRatioRange.lo);
    EXPECT_EQ(limits.at("resistance factor within Lackenby's, fraction"), common::shallowWaterFactorTolerance);
}

// The risk table of the page is what the risk gives where both products
// scatter alike, and the threshold as a ratio is about 0.29.
TEST(Applicability, StabilityRiskAsThePageShowsIt) {
    // A product of two derivatives, each with the same independent relative scatter, scatters by
    // that figure times the square root of two.
    const double s = double(common::stabilityDerivativeScatter) * std::sqrt(2.0);
    const auto rows = tableRows(page, "ratio of C to the larger product");
    ASSERT_EQ(rows.size(), 6u);
    for (const auto& row : rows) {
        const double x = std::strtod(row.at(0).c_str(), nullptr);
        // The larger product is taken as 1, so the smaller is 1 - x and their difference C is x.
        // The scatters of the two add as squares: for x = 0.2 the factor on s is sqrt(1 + 0.64),
        // about 1.28.
        const double risk = common::wrongSignRisk(x, s * std::sqrt(1 + (1 - x) * (1 - x)));
        // The page gives percent, and 0.05 is half a unit of its first decimal place.
        EXPECT_NEAR(100 * risk, std::strtod(row.at(1).c_str(), nullptr), 0.05) << row.at(0);
    }
    EXPECT_NEAR(common::stabilityRatioAtRisk(), 0.286, 0.002);
    // One standard deviation from zero leaves the normal tail of 0.158655, and a negative value is
    // judged by its distance from zero as a positive one is.
    EXPECT_NEAR(common::wrongSignRisk(-1, 1), 0.158655, 1e-6);
    // Without scatter the quotient of value and scatter is not usable: a value of zero must give
    // even odds, and the smallest value off zero no risk.
    EXPECT_EQ(common::wrongSignRisk(0, 0), 0.5);
    EXPECT_EQ(common::wrongSignRisk(1e-9, 0), 0);
}

TEST(Applicability, ManoeuvringHullAtItsLimits) {
    // The first two cases sit on the limits themselves; the later ones leave one limit at a time,
    // most by about a float's last digit. The last pair, 2.5000001 and 2.5, differs only in
    // double, so the volumetric number must not be narrowed to float.
    struct Case {
        common::ManoeuvringHull hull;
        bool inside;
    } cases[] = {
        {{0.50f, 4.0f, 2.0f, 0.30f, 1.0}, true},       {{0.80f, 9.0f, 4.0f, 0.01f, 0.1}, true},
        {{0.8000001f, 6, 3, 0.2f, 1.0}, false},          {{0.4999999f, 6, 3, 0.2f, 1.0}, false},
        {{0.6f, 3.9999998f, 3, 0.2f, 1.0}, false},       {{0.6f, 9.000001f, 3, 0.2f, 1.0}, false},
        {{0.6f, 6, 1.9999999f, 0.2f, 1.0}, false},       {{0.6f, 6, 4.0000005f, 0.2f, 1.0}, false},
        {{0.6f, 6, 3, 0.3000001f, 1.0}, false},         {{0.6f, 6, 3, 0.0f, 0.0}, false},
        {{0.6f, 6, 3, 0.2f, 2.5000001}, false},          {{0.6f, 6, 3, 0.2f, 2.5}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(common::checkManoeuvringHull(c.hull).inside, c.inside)
            << c.hull.CB << " " << c.hull.LB << " " << c.hull.BT << " " << c.hull.Fn << " " << c.hull.FnV;
    EXPECT_NE(common::checkManoeuvringHull({0.6f, 6, 3, 0.2f, 2.6}).text.find(
                  "  FnV       2.6000  planing: outside any displacement method"),
              std::string::npos);
}

TEST(Applicability, SpeedsBeyondTheHighSpeedFormulasAndPlaning) {
    using common::SpeedVerdict;
    EXPECT_EQ(common::speedVerdict(1.0f, 0.45f), SpeedVerdict::HighSpeed);
    EXPECT_EQ(common::speedVerdict(1.0000001f, 0.45f), SpeedVerdict::BeyondHighSpeed);
    // Fn 0.6 lies between 0.55 and 1.0, so only the third argument, the volumetric Froude number,
    // can change the verdict; 2.5 itself is not yet planing.
    EXPECT_EQ(common::speedVerdict(0.6f, 0.45f, 2.5), SpeedVerdict::HighSpeed);
    EXPECT_EQ(common::speedVerdict(0.6f, 0.45f, 2.5000001), SpeedVerdict::Planing);
    // A slow hull of very small volume planes too: the volumetric number rules.
    EXPECT_EQ(common::speedVerdict(0.3f, 0.45f, 2.6), SpeedVerdict::Planing);
    // The check for a speed that is not physical comes before the one for planing, so 3.0 does not
    // turn this into Planing.
    EXPECT_EQ(common::speedVerdict(0.0f, 0.45f, 3.0), SpeedVerdict::NotPhysical);
    EXPECT_STREQ(common::speedVerdictText(SpeedVerdict::Planing), "planing: outside any displacement method");
    EXPECT_STREQ(common::speedVerdictText(SpeedVerdict::BeyondHighSpeed), "beyond the high-speed formulas");
    // Fn sqrt(L / vol^(1/3)): 1.1 on L / vol^(1/3) = 6.25 is 2.75.
    EXPECT_DOUBLE_EQ(common::volumetricFroude(1.1f, 6.25f), double(1.1f) * 2.5);
    // The cube root of 1e6 is 100, and 250 / 100 is 2.5.
    EXPECT_EQ(common::slenderness(250.0f, 1e6f), 2.5f);
    // No volume, no volumetric Froude number: not planing.
    EXPECT_EQ(common::slenderness(250.0f, 0.0f), 0.0f);
    EXPECT_EQ(common::slenderness(250.0f, -1.0f), 0.0f);
    EXPECT_EQ(common::slenderness(250.0f, INFINITY), 0.0f);
}

TEST(Applicability, ImoLimitsAndFactorsAtTheirBounds) {
    // Between L/V 10 and 30 the first limit is 5 + 0.5 L/V and the second 17.5 + 0.75 L/V: at 20
    // that gives 15 and 32.5. Both meet the constant values at either end, so there is no jump at
    // 10 or 30.
    const struct {
        double LbyV, first, second;
    } overshoots[] = {{5, 10, 25}, {9.99, 10, 25}, {10, 10, 25}, {20, 15, 32.5}, {29.99, 19.995, 39.9925},
                      {30, 20, 40}, {60, 20, 40}};
    for (const auto& o : overshoots) {
        EXPECT_DOUBLE_EQ(common::imoFirstOvershoot10Max(o.LbyV), o.first) << o.LbyV;
        EXPECT_DOUBLE_EQ(common::imoSecondOvershoot10Max(o.LbyV), o.second) << o.LbyV;
    }
    // The two numbers are the lowest and highest value of a factor, and both must lie in the
    // range; the next two lines break the upper and then the lower bound alone.
    EXPECT_TRUE(common::checkFactor(common::wakeFractionRange, 0.0f, 0.5f).inside);
    EXPECT_FALSE(common::checkFactor(common::wakeFractionRange, 0.2f, 0.5000001f).inside);
    EXPECT_FALSE(common::checkFactor(common::wakeFractionRange, -0.0000001f, 0.2f).inside);
    // NaN compares false with everything, so the check has to ask whether a value is inside;
    // asking whether it is outside would let NaN pass.
    EXPECT_FALSE(common::checkFactor(common::hullEfficiencyRange, 1.0f, NAN).inside);
    EXPECT_EQ(common::checkFactor(common::hullEfficiencyRange, 1.59f, 1.73f).text,
              "  etaH    1.5900 to   1.7300  outside  (ships: 0.9 to 1.5)\n");
}

// Lackenby's loss on the bundled hull at 15 knots, as the page tabulates it.
TEST(Applicability, LackenbySpeedLoss) {
    // Am comes to about 179.9, and the depths below are multiples of the same 8.3. At 1.5 times, h
    // is 12.45 and Am/h^2 about 1.16; at h = 100 it is about 0.018, under the 0.05 where the first
    // term stops.
    const float Am = 0.985f * 22 * 8.3f;
    const double v = 15 * 0.514444;
    EXPECT_NEAR(common::lackenbySpeedLoss(Am, 1.5f * 8.3f, v), 0.154, 0.0005);
    EXPECT_NEAR(common::lackenbySpeedLoss(Am, 2.0f * 8.3f, v), 0.079, 0.0005);
    // Below Am/h^2 = 0.05 only the depth Froude term is left.
    EXPECT_NEAR(common::lackenbySpeedLoss(Am, 100.0f, v), 1 - std::sqrt(std::tanh(9.81 * 100 / (v * v))), 1e-12);
}

// The speeds' table under its column heads, a speed given by its value
// named as its line is written; the verdict of each line kept as the table
// is written, or without the table.
TEST(Applicability, SpeedsUnderTheirHeadsAndTheVerdictOfTheirLines) {
    // The empty names make the check label each line by its value and unit. Against the limit of
    // 0.45 the first speed is inside and the second falls in the interpolated band.
    const common::CheckedSpeed speeds[] = {{"", 0.2f, 12.0, "kn"}, {"", 0.5f, 30.0, "kn"}};
    const common::HullForm containerShip{0.6f, 7.0f, 3.5f};
    const common::RangeCheck c = common::checkHullForm(containerShip, speeds, 2);
    EXPECT_NE(c.text.find("\n  speed             Fn  Fn max\n  12.000 kn     0.2000    0.45  inside\n"),
              std::string::npos)
        << c.text;
    common::CheckLines verdictOnly(false);
    common::checkHullForm(containerShip, speeds, 2, verdictOnly);
    EXPECT_TRUE(verdictOnly.table().empty());
    // The worst verdict and its reason are kept although no table is built; the reason names the
    // second speed, since the first is inside.
    EXPECT_EQ(verdictOnly.worst(), common::LineVerdict::AboveSample);
    EXPECT_EQ(verdictOnly.reason(), "30.000 kn 0.5000 0.45 above the sample, interpolated");
}

TEST(Applicability, ANumberThatIsNotANumberBreaksNoRule) {
    // NaN breaks no rule here because this function reports only a definite breach, unlike the
    // range checks above, which count NaN as outside.
    EXPECT_FALSE(common::isNotPhysical(NAN, common::Physical::Positive));
    EXPECT_FALSE(common::isNotPhysical(1, common::Physical::Positive));
    EXPECT_TRUE(common::isNotPhysical(-1, common::Physical::Positive));
    EXPECT_TRUE(common::isNotPhysical(1.5f, common::Physical::Coefficient));
}

// The rules of the quantities of either sign, on their bounds.
TEST(Applicability, BoundsOfTheRulesOfEitherSign) {
    using common::Physical;
    // Each rule is tried from both sides with a value on or next to its bound. The design margin
    // is closed at 1 but open at -1: -0.9999999 passes and -1 does not.
    const struct {
        Physical rule;
        float inside, outside;
    } bounds[] = {
        {Physical::LengthPosition, -100, 100.00001f}, {Physical::LengthPosition, 100, -100.00001f},
        {Physical::SternShape, -100, 100.00001f},     {Physical::SternShape, 100, -100.00001f},
        {Physical::DesignMargin, 1, 1.0000001f},      {Physical::DesignMargin, -0.9999999f, -1},
        {Physical::Finite, 3e38f, INFINITY},          {Physical::Finite, -3e38f, -INFINITY},
    };
    for (const auto& b : bounds) {
        EXPECT_FALSE(common::isNotPhysical(b.inside, b.rule)) << b.inside;
        EXPECT_TRUE(common::isNotPhysical(b.outside, b.rule)) << b.outside;
    }
    // Physical::Any accepts even the largest magnitudes, which the position rule in the next check
    // refuses.
    for (float x : {-3e38f, 0.0f, 3e38f}) EXPECT_FALSE(common::isNotPhysical(x, Physical::Any));
    EXPECT_EQ(common::notPhysical({"XR (group 2, value 1)", 3e38f, "%", Physical::LengthPosition}),
              "XR (group 2, value 1) = 3e+38 %: more than 100 % of L from amidships; a point of the ship lies "
              "within half a length of amidships");
}

}  // namespace
