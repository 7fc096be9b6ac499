/*
 * Parses scenarios from JSON text or a file and checks the resulting fields together with the
 * messages logged. Parsing works on top of the object passed in: fields named in the JSON replace
 * its values and the others stay. A bad value rejects the whole text and leaves the object as it
 * was, while an unknown field merely causes a warning.
 */
#include "sdk/analytics/AnalyticsScenario.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using sdk::AnalyticsScenario;
using sdk::DependencyStatus;

namespace {

TEST(AnalyticsScenario, ReadsEveryField) {
    AnalyticsScenario scenario;
    ASSERT_TRUE(AnalyticsScenario::FromJson(
        R"({"dependencyStatus": "UpdateRequired", "fetchSucceeds": false, "activationFails": true, "latencyMs": 250,
            "topicSubscriptionFails": true})",
        "test", scenario));
    EXPECT_EQ(scenario.dependencyStatus, DependencyStatus::UpdateRequired);
    EXPECT_FALSE(scenario.fetchSucceeds);
    EXPECT_TRUE(scenario.activationFails);
    EXPECT_EQ(scenario.latencyMs, 250);
    EXPECT_TRUE(scenario.topicSubscriptionFails);
}

TEST(AnalyticsScenario, MissingFieldsKeepWhatWasThere) {
    AnalyticsScenario scenario;
    // 40 differs from the default of 0, so a parser that first reset the object would be caught.
    scenario.latencyMs = 40;
    ASSERT_TRUE(AnalyticsScenario::FromJson(R"({"fetchSucceeds": false})", "test", scenario));
    EXPECT_EQ(scenario.latencyMs, 40);
    EXPECT_EQ(scenario.dependencyStatus, DependencyStatus::Available);
}

TEST(AnalyticsScenario, BadDataIsRejectedWholeAndNamesTheSourceAndField) {
    struct Case {
        const char* json;
        const char* needle;
    };
    // The first case pairs a valid latency of 10 with a bad status, so it fails if fields are
    // applied as they are read. The others cover a string or a number where a boolean belongs, a
    // negative or fractional latency, a top-level array and cut-off text.
    const Case cases[] = {
        {R"({"latencyMs": 10, "dependencyStatus": "Broken"})", "dependencyStatus"},
        {R"({"fetchSucceeds": "no"})", "fetchSucceeds"},
        {R"({"topicSubscriptionFails": 1})", "topicSubscriptionFails"},
        {R"({"latencyMs": -1})", "latencyMs"},
        {R"({"latencyMs": 1.5})", "latencyMs"},
        {R"([1, 2])", "expected a JSON object"},
        {R"({"latencyMs": )", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // Each case needs its own capture, since all of them log the same source name.
        engine::LogCapture log;
        AnalyticsScenario scenario;
        EXPECT_FALSE(AnalyticsScenario::FromJson(c.json, "scenarios/broken.json", scenario)) << c.json;
        EXPECT_TRUE(log.Contains("scenarios/broken.json", engine::LogLevel::Error)) << c.json;
        EXPECT_TRUE(log.Contains(c.needle, engine::LogLevel::Error)) << c.json;
        EXPECT_EQ(scenario.latencyMs, 0) << "nothing of a rejected scenario is applied: " << c.json;
    }
}

TEST(AnalyticsScenario, UnknownFieldIsAWarning) {
    engine::LogCapture log;
    AnalyticsScenario scenario;
    // The misspelled key is reported by name, yet the parse still succeeds.
    EXPECT_TRUE(AnalyticsScenario::FromJson(R"({"latncyMs": 5})", "test", scenario));
    EXPECT_TRUE(log.Contains("latncyMs", engine::LogLevel::Warning));
}

// A file that cannot be opened returns false and logs its path, so the caller can tell which one
// was missing.
TEST(AnalyticsScenario, MissingFileIsAnError) {
    engine::LogCapture log;
    AnalyticsScenario scenario;
    EXPECT_FALSE(AnalyticsScenario::LoadFile("/nonexistent/scenario.json", scenario));
    EXPECT_TRUE(log.Contains("/nonexistent/scenario.json", engine::LogLevel::Error));
}

} // namespace
