#pragma once
// What the store's in-app review service does in this run: set in code by tests, or read from
// "store_review_scenario.json" in the data directory, for example
// {"requestFails": true, "latencyMs": 300}.

#include <filesystem>
#include <string_view>

namespace engine {
class Registry;
}

namespace sdk {

struct StoreReviewScenario {
    static constexpr const char* FileName = "store_review_scenario.json";

    bool storeInstalled = true; // false: every request fails, as on a device without the store
    bool requestFails = false;  // the store cannot be reached for a review ticket
    bool launchFails = false;   // the review sheet fails to show
    int latencyMs = 0;          // of each answer

    static void Register(engine::Registry& r);
    // Fills `out` from a JSON object; on bad data logs an error naming `source` and leaves `out` unchanged.
    static bool FromJson(std::string_view text, std::string_view source, StoreReviewScenario& out);
    static bool LoadFile(const std::filesystem::path& path, StoreReviewScenario& out);
};

} // namespace sdk
