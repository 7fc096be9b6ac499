#pragma once
// What the store's in-app update service does in this run: set in code by tests, or read from
// "store_update_scenario.json" in the data directory, for example
// {"availableVersionCode": 12, "immediateAllowed": true, "userChoice": "Cancel", "latencyMs": 100}.

#include <filesystem>
#include <string_view>

namespace engine {
class Registry;
}

namespace sdk {

enum class UpdateChoice { Accept, Cancel, Fail };

struct StoreUpdateScenario {
    static constexpr const char* FileName = "store_update_scenario.json";

    bool storeInstalled = true; // false: every query fails, as on a device without the store
    bool queryFails = false;    // the store cannot be reached
    // The newest build in the store; an update is available when it is above the installed version
    // code (engine::AppInfo::VersionCode). 0: the installed build.
    int availableVersionCode = 0;
    bool immediateAllowed = true;
    bool flexibleAllowed = true;
    bool updateInProgress = false;                  // an update started earlier is still being installed
    UpdateChoice userChoice = UpdateChoice::Accept; // on the immediate-update screen; Fail: the install fails
    int latencyMs = 0;

    // The record of the scenario's fields and their ranges.
    static void Register(engine::Registry& r);
    // Fills `out` from a JSON object; on bad data logs an error naming `source` and leaves `out` unchanged.
    static bool FromJson(std::string_view text, std::string_view source, StoreUpdateScenario& out);
    static bool LoadFile(const std::filesystem::path& path, StoreUpdateScenario& out);
};

} // namespace sdk
