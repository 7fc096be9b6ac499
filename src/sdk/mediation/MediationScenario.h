#pragma once
// What the mediation SDK stand-in does in this run: set in code by tests, or read from a JSON file,
// for example {"initSeconds": 0.5, "units": {"inter-unit": {"fill": false}}, "isTablet": true}.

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

struct MediationUnitScenario : AdUnitScenario {
    double revenue = 0.02;                       // USD reported with the load and every impression
    std::string networkName = "MediatedNetwork"; // the network that fills the unit
};

struct MediationScenario {
    double initSeconds = 0.2;                             // until the initialised notice
    CallbackThread callbackThread = CallbackThread::Main; // the real SDK notifies on the main thread
    float screenDensity = 0.0f;                           // 0: the screen's dots per inch / 160
    bool isTablet = false;
    double viewRefreshSeconds = 30.0;  // a shown banner or MREC loads a new ad this often
    float mrecTopInset = 0.0f;         // units the SDK pushes an MREC at x, y down by
    MediationUnitScenario defaultUnit; // for units not listed
    std::map<std::string, MediationUnitScenario> units;

    const MediationUnitScenario& Unit(const std::string& unitId) const;

    // The record of the scenario's fields and their ranges.
    static void Register(engine::Registry& r);
    // Fills `out` from a JSON object; on bad data logs an error naming `source` and leaves `out` unchanged.
    static bool FromJson(std::string_view text, std::string_view source, MediationScenario& out);
    static bool LoadFile(const std::filesystem::path& path, MediationScenario& out);
};

} // namespace sdk
