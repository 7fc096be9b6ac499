#include "sdk/thirdnetwork/ThirdNetworkSdk.h"

#include "engine/core/StaticState.h"

namespace sdk {

ThirdNetworkSdk& ThirdNetworkSdk::Get() {
    static ThirdNetworkSdk sdk;
    static const bool registered =
        (engine::StaticState::AddReset("sdk.ThirdNetworkSdk", [] { sdk.Reset(); }), true);
    (void)registered;
    return sdk;
}

void ThirdNetworkSdk::SetScenario(const ThirdNetworkScenario& scenario) {
    std::lock_guard lock(_mutex);
    _scenario = scenario;
}

ThirdNetworkScenario ThirdNetworkSdk::Scenario() const {
    std::lock_guard lock(_mutex);
    return _scenario;
}

bool ThirdNetworkSdk::LoadScenarioFrom(const std::filesystem::path& dataDir) {
    const std::filesystem::path path = dataDir / ScenarioFileName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    ThirdNetworkScenario scenario = Scenario();
    if (!ThirdNetworkScenario::LoadFile(path, scenario)) return false;
    SetScenario(scenario);
    return true;
}

int ThirdNetworkSdk::CountLoad(const std::string& unitId) {
    std::lock_guard lock(_mutex);
    return _loads[unitId]++;
}

int ThirdNetworkSdk::LoadCount(const std::string& unitId) const {
    std::lock_guard lock(_mutex);
    const auto it = _loads.find(unitId);
    return it == _loads.end() ? 0 : it->second;
}

void ThirdNetworkSdk::Reset() {
    _delivery.Reset();
    std::lock_guard lock(_mutex);
    _scenario = {};
    _loads.clear();
}

} // namespace sdk
