/*
 * Checks that arrays of records turn into bare compact JSON text and back, using Promo as the
 * sample record. The tests that convert Promo call RegisterPromo first, so registering it again in
 * one process has to be harmless.
 */
#include "foundation/util/JsonHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"

#include <gtest/gtest.h>

namespace {

struct Promo {
    std::string id;
    int weight = 0;
    bool operator==(const Promo&) const = default;
};

void RegisterPromo() {
    engine::Registry::Instance()
        .Record<Promo>("Promo")
        .Field("id", &Promo::id)
        .Field("weight", &Promo::weight);
}

TEST(JsonHelper, EmptyArrayBothWays) {
    RegisterPromo();
    EXPECT_EQ(JsonHelper::arrayToJson(std::vector<Promo>{}), "[]");
    EXPECT_TRUE(JsonHelper::getJsonArray<Promo>("[]").empty());
}

TEST(JsonHelper, WrapsTheTextAsTheOneMember) {
    EXPECT_EQ(JsonHelper::Wrap("[1]"), "{ \"array\": [1]}");
}

TEST(JsonHelper, RecordsRoundTripAsABareCompactArray) {
    RegisterPromo();
    const std::vector<Promo> promos = {{"a", 1}, {"b", 2}};
    const std::string text = JsonHelper::arrayToJson(promos);
    EXPECT_EQ(text, R"([{"id":"a","weight":1},{"id":"b","weight":2}])");
    EXPECT_EQ(JsonHelper::getJsonArray<Promo>(text), promos);
}

TEST(JsonHelper, BadInputIsEmptyWithAnErrorNamingTheSource) {
    RegisterPromo();
    // The first input has a number where id is a string, the second is an object instead of an
    // array, and the third is cut off.
    for (const char* bad : {"[{\"id\": 1}]", "{\"id\": \"a\"}", "[", ""}) {
        // A new capture per input keeps an error logged for one from satisfying the check for the
        // next.
        engine::LogCapture log;
        EXPECT_TRUE(JsonHelper::getJsonArray<Promo>(bad, "cross-promotion cache").empty()) << bad;
        EXPECT_TRUE(log.Contains("cross-promotion cache", engine::LogLevel::Error)) << bad;
    }
}

} // namespace
