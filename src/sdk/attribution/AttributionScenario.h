#pragma once
// What the attribution service does in this run: set in code by tests, or read from
// "attribution_scenario.json" in the data directory, for example
// {"deviceId": "", "limitAdTracking": true, "latencyMs": 300}.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class Registry;
}

namespace sdk {

struct AttributionScenario {
    static constexpr const char* FileName = "attribution_scenario.json";

    // The id the service gives this device once its first session is tracked; empty: it gives none.
    std::string deviceId = "5f0c2b7e9a1d4c3b8e6f0a2d4c6e8b1a";
    std::string advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    bool limitAdTracking = false; // the user opted out: the advertising id is answered empty
    std::string deferredDeepLink; // the deep link the install was attributed with; empty: none
    int latencyMs = 0;            // delay of every asynchronous answer, in milliseconds

    // The record of the scenario's fields and their ranges.
    static void Register(engine::Registry& r);
    // Fills `out` from a JSON object; on bad data logs an error naming `source` and leaves `out` unchanged.
    static bool FromJson(std::string_view text, std::string_view source, AttributionScenario& out);
    static bool LoadFile(const std::filesystem::path& path, AttributionScenario& out);
};

} // namespace sdk
