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

    for (const char* bad : {"", "{", R"({"a": 1,})", "[1] 2", "nul"}) {
        Result<Json> result = ParseJson(bad, "saved \"Table\"");
        EXPECT_FALSE(result) << bad;
        EXPECT_TRUE(result.HasError()) << bad;
        EXPECT_EQ(result.Error().rfind("saved \"Table\": not valid JSON", 0), 0u) << result.Error();
    }
}

TEST(ParseJson, TheOrderedFormKeepsTheMembersAsWritten) {
    Result<OrderedJson> json = ParseOrderedJson(R"({"b": 1, "a": 2})", "test");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->dump(), R"({"b":1,"a":2})");
}

} // namespace
