#include "common/input_list.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using common::Physical;

// A small file of every shape a list holds: a read of a real and a code, a
// value read in 64 bits and divided before it is narrowed, an array one
// value a line, a value checked only under a condition and a line not used.
struct Record {
    float a = 0;
    int32_t n = 0;
    float b = 0;
    float curve[3] = {};
    float z = 0;
    float unused = 0;
    float named = 0;  // taken from the line of unused
};

bool codeIsOne(const Record& r) { return r.n == 1; }

#define V(...) INPUT_VALUE(Record, __VA_ARGS__)
constexpr common::InputValue<Record> values[] = {
    V(1, Float, a, "a", "m", "a", "m", Positive),
    V(1, Integer, n, "n", "code", "count", "", PropellerCount),
    INPUT_SCALED(Record, 2, Real64, b, "b", "mm", "b", "m", Positive, 1000.0),
    INPUT_LIST(Record, 3, curve, "curve", "kn", "curve speed", "kn", Positive),
    INPUT_IF(Record, 6, Float, z, "z", "-", "Z", "", BladeCount, codeIsOne),
    INPUT_NAMED(Record, 7, Float, unused, named, "line7", "unused", "line7", "", Any),
};
#undef V
static_assert(common::coversInOrder(values, offsetof(Record, named)));
static_assert(common::valueCount(common::InputList<Record>{"F", values, 6, nullptr}) == 8);
static_assert(common::indexOf(values, "b") == 2 && common::indexOf(values, "line7") == 5);

// A member left out, two listed in another order, one listed twice.
constexpr common::InputValue<Record> missing[] = {values[0], values[2], values[3], values[4], values[5]};
constexpr common::InputValue<Record> swapped[] = {values[1], values[0], values[2], values[3], values[4], values[5]};
constexpr common::InputValue<Record> twice[] = {values[0], values[1], values[2], values[2],
                                                values[3], values[4], values[5]};
static_assert(!common::coversInOrder(missing, offsetof(Record, named)));
static_assert(!common::coversInOrder(swapped, offsetof(Record, named)));
static_assert(!common::coversInOrder(twice, offsetof(Record, named)));
static_assert(!common::coversInOrder(values, sizeof(Record)), "the named member is not a line of the file");

// A read of as many values as the reader keeps places for, and one more.
#define FOUR values[0], values[0], values[0], values[0]
constexpr common::InputValue<Record> sixteenInARead[] = {FOUR, FOUR, FOUR, FOUR};
constexpr common::InputValue<Record> seventeenInARead[] = {FOUR, FOUR, FOUR, FOUR, values[0]};
#undef FOUR
static_assert(common::maxValuesPerRead == 16);
static_assert(common::readsFit(values) && common::readsFit(sixteenInARead));
static_assert(!common::readsFit(seventeenInARead));

std::string where(const char* symbol, int read, int value) {
    return std::string(symbol) + " " + std::to_string(read) + "." + std::to_string(value);
}
constexpr common::InputList<Record> list{"F", values, int(std::size(values)), where};

TEST(InputList, ReadsEveryShapeAndNarrowsTheScaledValue) {
    Record r;
    std::string error;
    EXPECT_EQ(common::readInputValues(list, "F", "1.5 2 note\n2500\n1\n2\n3\n4\n9\n", r, error), 8) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(r.a, 1.5f);
    EXPECT_EQ(r.n, 2);
    EXPECT_EQ(r.b, 2.5f);
    EXPECT_EQ(r.curve[0], 1.0f);
    EXPECT_EQ(r.curve[2], 3.0f);
    EXPECT_EQ(r.z, 4.0f);
    EXPECT_EQ(r.unused, 9.0f);
    EXPECT_EQ(r.named, 0.0f);
    common::takeNamedInputValues(list, r);
    EXPECT_EQ(r.named, 9.0f);
}

TEST(InputList, CountsTheValuesReadBeforeAFault) {
    const struct {
        const char* bytes;
        int read;
        const char* error;
    } cases[] = {
        {"1.5 2\n2500\n1\n", 4, "F: file ends after 4 of 8 values"},
        {"1.5 2.5\n", 0, "F line 1: \"2.5\" is not an integer"},
        // Beyond the float range after the division: no conversion.
        {"1.5 2\n1e300\n", 2, "F line 2: the value is out of range"},
        {"1.5 2\n-1e300\n", 2, "F line 2: the value is out of range"},
    };
    for (const auto& c : cases) {
        Record r;
        std::string error;
        EXPECT_EQ(common::readInputValues(list, "F", c.bytes, r, error), c.read) << c.bytes;
        EXPECT_EQ(error, c.error) << c.bytes;
    }
    // The largest float after the division is stored.
    Record r;
    std::string error;
    EXPECT_EQ(common::readInputValues(list, "F", "1 1\n3.4028234e41\n1\n1\n1\n1\n1\n", r, error), 8) << error;
    EXPECT_EQ(r.b, 3.4028234e38f);
}

TEST(InputList, PhysicalValuesInTheOrderOfTheListWithTheirPlaces) {
    Record r;
    r.a = -1, r.n = 1, r.b = 2, r.curve[0] = 1, r.curve[1] = -2, r.curve[2] = 3, r.z = 4, r.unused = -7;
    constexpr size_t afterB = common::indexOf(values, "b");
    const std::vector<common::PhysicalValue> v = common::PhysicalValues<Record>(list, r)
                                                     .add({"first", 1, "", Physical::Positive})
                                                     .through(afterB)
                                                     .add({"derived", 5, "", Physical::Positive})
                                                     .rest();
    std::vector<std::string> names;
    for (const auto& p : v) names.push_back(p.named());
    const std::vector<std::string> expected = {"first",         "a 1.1",         "count 1.2",     "b 2.1",
                                               "derived",       "curve speed 3.1", "curve speed 4.2",
                                               "curve speed 5.3", "Z 6.1"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(v[2].value, 1.0f);
    EXPECT_EQ(v[6].value, -2.0f);
    EXPECT_EQ(v[8].rule, Physical::BladeCount);
    EXPECT_FALSE(common::everyInputValuePhysical(list, r));
    r.a = 1;
    EXPECT_FALSE(common::everyInputValuePhysical(list, r));  // the curve
    r.curve[1] = 2;
    EXPECT_TRUE(common::everyInputValuePhysical(list, r));
    r.z = 1;  // one blade: not physical while the code is 1, not checked otherwise
    EXPECT_FALSE(common::everyInputValuePhysical(list, r));
    r.n = 2;
    EXPECT_TRUE(common::everyInputValuePhysical(list, r));
    EXPECT_EQ(common::PhysicalValues<Record>(list, r).rest().size(), 6u);
    r.n = 7;  // a code with a rule
    EXPECT_FALSE(common::everyInputValuePhysical(list, r));
}

TEST(InputList, AValueOfAGroupIsPlacedByItsGroupAndPosition) {
    EXPECT_EQ(common::groupValue("TF", 1, 4), "TF (group 1, value 4)");
}

}  // namespace
