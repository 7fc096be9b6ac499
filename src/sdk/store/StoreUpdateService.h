#pragma once
// Stand-in for the store's in-app update service. One instance per process, like the store app on
// the device. It answers from its scenario and the installed version code: a query reports whether a
// newer build exists and which kinds of update are allowed; an immediate update shows the store's
// update screen, and when the user accepts, installs and restarts the app (the request then never
// ends, as the running app is replaced). Thread-safe; requests end on the service's own thread after
// the scenario's latency.

#include "sdk/analytics/TaskThread.h"
#include "sdk/common/StandInService.h"
#include "sdk/store/AppUpdateInfo.h"
#include "sdk/store/StoreOperation.h"
#include "sdk/store/StoreUpdateScenario.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

namespace sdk {

class StoreUpdateService : public StandInService<StoreUpdateScenario> {
public:
    static StoreUpdateService& Get();

    // Uses StoreUpdateScenario::FileName in `dataDir` when it is there; false when absent or bad.
    bool LoadScenario(const std::filesystem::path& dataDir);

    std::shared_ptr<AppUpdateInfoOperation> RequestAppUpdateInfo();
    // Fails at once for information that reports no update, an update kind that is not allowed, or
    // information that came from no query or already started an update.
    std::shared_ptr<AppUpdateOperation> StartUpdate(const AppUpdateInfo& info,
                                                    const AppUpdateOptions& options);

    // What happened so far; for tests.
    int InfoRequests() const;
    int UpdatesStarted() const;
    // The user accepted an update: the store installs it and restarts the app.
    bool RestartRequested() const;

    // Back to the default scenario with nothing asked; pending requests never end. Waits for a
    // running one first. Not from the service's thread; for tests.
    void Reset();
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    StoreUpdateService() = default;
    void Later(std::function<void()> job);
    AppUpdateInfo Answer();

    std::uint64_t _nextInfoId = 0;
    std::set<std::uint64_t> _answeredInfo; // answers not yet used to start an update
    int _infoRequests = 0;
    int _updatesStarted = 0;
    bool _restartRequested = false;
    std::atomic<std::uint64_t> _generation{1};
    TaskThread _thread{"Store update service thread"};
};

} // namespace sdk
