#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

TEST(ParseJson, GivesTheValueOrAnErrorNamingTheSource) {
    Result<Json> good = ParseJson(R"({"a": [1, 2]})", "test text");
    ASSERT_TRUE(good) << good.Error();
    EXPECT_EQ((*good)["a"][1], 2);
    EXPECT_TRUE(good.Error().empty());

    // A number beyond a double is the parser's range error, not a parse error: it must not escape.
    for (const char* bad : {"", "{", R"({"a": 1,})", "[1] 2", "nul", R"({"id": 1e3000})", "[-66666666e666]"}) {
        Result<Json> result = ParseJson(bad, "saved \"Table\"");
        EXPECT_FALSE(result) << bad;
        EXPECT_TRUE(result.HasError()) << bad;
        EXPECT_EQ(result.Error().rfind("saved \"Table\": not valid JSON", 0), 0u) << result.Error();
    }
}

// Text nested deeper than a few hundred levels (a damaged save, a hostile download) would overflow
// the stack in the recursive copies and dumps that follow a parse; it is refused first.
TEST(ParseJson, RefusesTextNestedDeeperThanTheLimit) {
    auto nested = [](int depth, char open, char close) {
        return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
    };
    EXPECT_TRUE(ParseJson(nested(256, '[', ']'), "test"));
    EXPECT_TRUE(ParseOrderedJson(nested(256, '[', ']'), "test"));
    for (const std::string& deep : {nested(257, '[', ']'), nested(50000, '[', ']'),
                                    std::string(50000, '[') + "1" + std::string(50000, ']'),
                                    "{\"a\":" + nested(300, '[', ']') + "}", std::string(100000, '{')}) {
        Result<Json> json = ParseJson(deep, "saved \"Table\"");
        EXPECT_FALSE(json);
        EXPECT_EQ(json.Error(), "saved \"Table\": nested deeper than 256 levels; not read");
        EXPECT_FALSE(ParseOrderedJson(deep, "saved \"Table\""));
    }
    // Brackets inside texts, escaped quotes included, are not nesting.
    const std::string text = "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]";
    Result<Json> json = ParseJson(text, "test");
    ASSERT_TRUE(json) << json.Error();
    EXPECT_EQ((*json)[0].get<std::string>().size(), 2001u);
}

TEST(ParseJson, TheOrderedFormKeepsTheMembersAsWritten) {
    Result<OrderedJson> json = ParseOrderedJson(R"({"b": 1, "a": 2})", "test");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->dump(), R"({"b":1,"a":2})");
}

} // namespace
