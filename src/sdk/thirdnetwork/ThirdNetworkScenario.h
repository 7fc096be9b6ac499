#pragma once
// What the third ad network's stand-in does in this run: set in code by tests, or read from a JSON
// file, for example {"units": {"aoa-unit": {"revenueUsd": "0.0123", "loadSeconds": 1}}}.

#include "sdk/ads/AdUnitScenario.h"
#include "sdk/ads/CallbackThread.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Registry;
}

namespace sdk {

struct ThirdNetworkUnitScenario : AdUnitScenario {
    std::string revenueUsd = "0.0123"; // the "revenue_USD" text of each impression report
    std::string impressionJson;        // when set, the whole report as given (to send odd reports)
};

struct ThirdNetworkScenario {
    CallbackThread callbackThread = CallbackThread::Main; // the real SDK notifies on the main thread
    ThirdNetworkUnitScenario defaultUnit;
    std::map<std::string, ThirdNetworkUnitScenario> units;

    const ThirdNetworkUnitScenario& Unit(const std::string& unitId) const;

    // The record of the scenario's fields and their ranges.
    static void Register(engine::Registry& r);
    // Fills `out` from a JSON object; on bad data logs an error naming `source` and leaves `out` unchanged.
    static bool FromJson(std::string_view text, std::string_view source, ThirdNetworkScenario& out);
    static bool LoadFile(const std::filesystem::path& path, ThirdNetworkScenario& out);
};

} // namespace sdk
