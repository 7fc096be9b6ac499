#pragma once
// What the second ad network's stand-in does in this run: set in code by tests, or read from a JSON
// file, for example {"callbackThread": "sdk", "units": {"inter-unit": {"paidMicros": 2500}}}.

#include "sdk/ads/AdUnitScenario.h"
#include "sdk/ads/CallbackThread.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Registry;
}

namespace sdk {

struct SecondNetworkUnitScenario : AdUnitScenario {
    std::int64_t paidMicros = 2500;    // the paid value of each impression, micro-units
    std::string currency = "USD";      // its currency code
    bool collapsible = true;           // a banner requested with the "collapsible" extra comes collapsible
    float nativeTemplateHeight = 0.0f; // units; 0: the template's own height
};

struct SecondNetworkScenario {
    double initSeconds = 0.3;                            // until the initialisation completes
    CallbackThread callbackThread = CallbackThread::Sdk; // completions and ad notices
    SecondNetworkUnitScenario defaultUnit;               // for units not listed
    std::map<std::string, SecondNetworkUnitScenario> units;

    const SecondNetworkUnitScenario& Unit(const std::string& unitId) const;

    // The record of the scenario's fields and their ranges.
    static void Register(engine::Registry& r);
    // Fills `out` from a JSON object; on bad data logs an error naming `source` and leaves `out` unchanged.
    static bool FromJson(std::string_view text, std::string_view source, SecondNetworkScenario& out);
    static bool LoadFile(const std::filesystem::path& path, SecondNetworkScenario& out);
};

} // namespace sdk
