#pragma once
// Stand-in for the third ad network's SDK, which this game uses for app-open ads only: the scenario,
// the timing of its answers and the load count per unit. It needs no initialisation. Nothing reaches
// the network.

#include "sdk/ads/AdDelivery.h"
#include "sdk/common/StandInService.h"
#include "sdk/thirdnetwork/ThirdNetworkScenario.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace sdk {

class ThirdNetworkSdk : public StandInService<ThirdNetworkScenario> {
public:
    static constexpr const char* ScenarioFileName = "ad_third_network_scenario.json";

    static ThirdNetworkSdk& Get();

    // Reads ScenarioFileName from the folder when it is there; false (logged) when it is bad.
    bool LoadScenarioFrom(const std::filesystem::path& dataDir);

    // Counts a load of the unit and returns its index (0 for the unit's first).
    int CountLoad(const std::string& unitId);
    int LoadCount(const std::string& unitId) const;

    AdDelivery& Delivery() { return _delivery; }
    // Back to a fresh install; pending work is dropped. Main thread only; for tests.
    void Reset();

private:
    ThirdNetworkSdk() = default;

    std::map<std::string, int> _loads;
    AdDelivery _delivery{"Third network SDK thread"};
};

} // namespace sdk
