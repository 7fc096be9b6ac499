#pragma once
// What every ad network stand-in's SDK object shares: the scenario it runs, set by tests or read from
// its file in the data directory, and the mutex that guards it with the rest of the SDK's state, as the
// SDK is called from the main thread and from its own.

#include <filesystem>
#include <mutex>
#include <system_error>

namespace sdk {

template <typename ScenarioT> class AdNetworkSdk {
public:
    void SetScenario(const ScenarioT& scenario) {
        std::lock_guard lock(_mutex);
        _scenario = scenario;
    }
    ScenarioT Scenario() const {
        std::lock_guard lock(_mutex);
        return _scenario;
    }
    // Reads the SDK's scenario file from the folder when it is there, over the scenario now set; false
    // (logged) when the file is bad, which changes nothing.
    bool LoadScenarioFrom(const std::filesystem::path& dataDir) {
        const std::filesystem::path path = dataDir / _scenarioFileName;
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return true;
        ScenarioT scenario = Scenario();
        if (!ScenarioT::LoadFile(path, scenario)) return false;
        SetScenario(scenario);
        return true;
    }

protected:
    explicit AdNetworkSdk(const char* scenarioFileName) : _scenarioFileName(scenarioFileName) {}
    ~AdNetworkSdk() = default;

    mutable std::mutex _mutex;
    ScenarioT _scenario; // under _mutex

private:
    const char* const _scenarioFileName;
};

} // namespace sdk
