#pragma once
// What the analytics/remote-config service does in this run: set in code by tests, or read from a
// JSON file by the app, for example {"dependencyStatus": "Missing", "fetchSucceeds": false, "latencyMs":
// 250, "topicSubscriptionFails": true}.

#include "sdk/analytics/DependencyStatus.h"

#include <filesystem>
#include <string_view>

namespace engine {
class Registry;
}

namespace sdk {

struct AnalyticsScenario {
    DependencyStatus dependencyStatus = DependencyStatus::Available; // the dependency check's answer
    bool fetchSucceeds = true;           // false: every remote-config fetch fails, as without a network
    bool activationFails = false;        // true: activating fetched values fails
    bool topicSubscriptionFails = false; // true: every messaging topic subscription fails
    int latencyMs = 0;                   // delay of every asynchronous answer, in milliseconds

    // The record of the scenario's fields and their ranges.
    static void Register(engine::Registry& r);
    // Fills `out` from a JSON object; on bad data logs an error naming `source` and leaves `out` unchanged.
    static bool FromJson(std::string_view text, std::string_view source, AnalyticsScenario& out);
    static bool LoadFile(const std::filesystem::path& path, AnalyticsScenario& out);
};

} // namespace sdk
