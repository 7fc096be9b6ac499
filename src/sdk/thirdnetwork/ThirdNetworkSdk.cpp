/*
 * Keeps the process-wide SDK instance with its scenario and load counts, which are reset together
 * under one lock.
 */
#include "sdk/thirdnetwork/ThirdNetworkSdk.h"

#include "engine/core/StaticState.h"

namespace sdk {

ThirdNetworkSdk& ThirdNetworkSdk::Get() {
    static ThirdNetworkSdk sdk;
    // A static initialiser runs once, so repeated calls to Get add a single reset hook.
    static const bool registered =
        (engine::StaticState::AddReset("sdk.ThirdNetworkSdk", [] { sdk.Reset(); }), true);
    (void)registered;
    return sdk;
}

bool ThirdNetworkSdk::LoadScenarioFrom(const std::filesystem::path& dataDir) {
    return ReadScenarioFile(dataDir / ScenarioFileName) != ScenarioFile::Bad;
}

int ThirdNetworkSdk::CountLoad(const std::string& unitId) {
    std::lock_guard lock(_mutex);
    // A new entry starts at 0: the first call returns 0 and stores 1, which LoadCount then
    // reports.
    return _loads[unitId]++;
}

int ThirdNetworkSdk::LoadCount(const std::string& unitId) const {
    std::lock_guard lock(_mutex);
    const auto it = _loads.find(unitId);
    return it == _loads.end() ? 0 : it->second;
}

void ThirdNetworkSdk::Reset() {
    // Done before locking, so the mutex is not held while the delivery drops its work.
    _delivery.Reset();
    std::lock_guard lock(_mutex);
    _scenario = {};
    _loads.clear();
}

} // namespace sdk
