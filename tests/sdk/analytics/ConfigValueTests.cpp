/*
 * Checks how a ConfigValue converts between boolean, integer, floating-point and text, and how it
 * is built from JSON and turned back. A table of values runs through one parameterized test that
 * reads each of them in the four types. Two further tests cover the JSON side, including values
 * that have no matching kind and are kept as text.
 */
#include "sdk/analytics/ConfigValue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

using sdk::ConfigValue;

namespace {

struct Conversion {
    ConfigValue value;
    bool asBool;
    std::int64_t asInt64;
    double asDouble;
    std::string asString;
};

// GoogleTest finds this function by argument type and uses it to describe a failing row, in place
// of a dump of raw bytes.
void PrintTo(const Conversion& c, std::ostream* os) {
    *os << "kind " << static_cast<int>(c.value.GetKind()) << " \"" << c.value.AsString() << "\"";
}

class ConfigValueConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(ConfigValueConversion, ReadsInEveryType) {
    const Conversion& c = GetParam();
    EXPECT_EQ(c.value.AsBool(), c.asBool);
    EXPECT_EQ(c.value.AsInt64(), c.asInt64);
    EXPECT_DOUBLE_EQ(c.value.AsDouble(), c.asDouble);
    EXPECT_EQ(c.value.AsString(), c.asString);
}

// Numbers are true unless zero, but text is true just for words such as "yes" or "1", so " 42 "
// reads as 42 and still as false. Fractions are cut toward zero: -2.5 gives -2. Text that is not
// entirely a number, such as "0.0.5", gives 0, as does "nan". Values too large for 64 bits, such
// as "1e300", stop at the maximum.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigValueConversion,
    ::testing::Values(
        Conversion{ConfigValue(true), true, 1, 1.0, "true"},
        Conversion{ConfigValue(false), false, 0, 0.0, "false"},
        Conversion{ConfigValue(60), true, 60, 60.0, "60"}, Conversion{ConfigValue(0), false, 0, 0.0, "0"},
        Conversion{ConfigValue(2.5), true, 2, 2.5, "2.5"},
        Conversion{ConfigValue(-2.5), true, -2, -2.5, "-2.5"},
        Conversion{ConfigValue(2.0), true, 2, 2.0, "2"},
        Conversion{ConfigValue("TRUE"), true, 0, 0.0, "TRUE"},
        Conversion{ConfigValue("yes"), true, 0, 0.0, "yes"}, Conversion{ConfigValue("1"), true, 1, 1.0, "1"},
        Conversion{ConfigValue(" 42 "), false, 42, 42.0, " 42 "},
        Conversion{ConfigValue("12.9"), false, 12, 12.9, "12.9"},
        Conversion{ConfigValue("1e3"), false, 1000, 1000.0, "1e3"},
        Conversion{ConfigValue("0.0.5"), false, 0, 0.0, "0.0.5"},
        Conversion{ConfigValue("nan"), false, 0, 0.0, "nan"},
        Conversion{ConfigValue("9223372036854775807"), false, std::numeric_limits<std::int64_t>::max(),
                   9223372036854775807.0, "9223372036854775807"},
        Conversion{ConfigValue("1e300"), false, std::numeric_limits<std::int64_t>::max(), 1e300, "1e300"},
        Conversion{ConfigValue(""), false, 0, 0.0, ""}, Conversion{ConfigValue(), false, 0, 0.0, ""}));

TEST(ConfigValue, KeepsServerTypesAndKeepsOtherJsonAsText) {
    EXPECT_EQ(ConfigValue::FromJson(nlohmann::json(true)), ConfigValue(true));
    EXPECT_EQ(ConfigValue::FromJson(nlohmann::json(15)), ConfigValue(15));
    EXPECT_EQ(ConfigValue::FromJson(nlohmann::json(0.25)), ConfigValue(0.25));
    EXPECT_EQ(ConfigValue::FromJson(nlohmann::json("0.1.2")), ConfigValue("0.1.2"));
    // An object has no kind of its own, so its compact JSON text is kept.
    EXPECT_EQ(ConfigValue::FromJson(nlohmann::json::parse(R"({"a":[1,2]})")).AsString(), R"({"a":[1,2]})");
    // Larger than any 64-bit signed value: read as a number, not wrapped to a negative one.
    EXPECT_GT(ConfigValue::FromJson(nlohmann::json(18446744073709551615ull)).AsInt64(), 0);
}

TEST(ConfigValue, JsonRoundTripKeepsTheKind) {
    // One value each of boolean, integer, fraction and text goes out to JSON and back.
    for (const ConfigValue& value : {ConfigValue(true), ConfigValue(7), ConfigValue(1.5), ConfigValue("x")})
        EXPECT_EQ(ConfigValue::FromJson(value.ToJson()), value);
}

} // namespace
