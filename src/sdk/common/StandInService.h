#pragma once
// What every stand-in service shares: the scenario it runs, set by tests or read from its file in the
// data directory, and the mutex that guards it together with the rest of the service's state, as the
// service is called from the main thread and from threads of its own.

#include <filesystem>
#include <mutex>
#include <system_error>

namespace sdk {

template <typename ScenarioT> class StandInService {
public:
    void SetScenario(const ScenarioT& scenario) {
        std::lock_guard lock(_mutex);
        _scenario = scenario;
    }
    ScenarioT Scenario() const {
        std::lock_guard lock(_mutex);
        return _scenario;
    }

protected:
    StandInService() = default;
    ~StandInService() = default;

    enum class ScenarioFile { Absent, Bad, Read };
    // Reads the scenario file at `path`, when there is one, over the scenario now set; a bad file is
    // logged and changes nothing.
    ScenarioFile ReadScenarioFile(const std::filesystem::path& path) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return ScenarioFile::Absent;
        ScenarioT scenario = Scenario();
        if (!ScenarioT::LoadFile(path, scenario)) return ScenarioFile::Bad;
        SetScenario(scenario);
        return ScenarioFile::Read;
    }

    mutable std::mutex _mutex;
    ScenarioT _scenario; // under _mutex
};

} // namespace sdk
