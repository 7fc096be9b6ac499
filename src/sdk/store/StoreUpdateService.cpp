/*
 * Plays the store's in-app update flow: a query produces a numbered answer about the available
 * build, and StartUpdate spends that answer to open a pretended update screen. Query results and
 * the user's choice arrive from jobs that Later puts on the service thread, while refusals are
 * reported before StartUpdate returns. The scenario, the unspent answer ids and the counters share
 * _mutex. Reset starts a new generation, so jobs queued earlier are skipped.
 */
#include "sdk/store/StoreUpdateService.h"

#include "engine/core/StaticState.h"
#include "engine/system/AppInfo.h"

namespace sdk {

StoreUpdateService& StoreUpdateService::Get() {
    static StoreUpdateService service;
    // Adds the reset hook once, on the first Get().
    static const bool registered =
        (engine::StaticState::AddReset("sdk.StoreUpdateService", [] { service.Reset(); }), true);
    (void)registered;
    return service;
}

bool StoreUpdateService::LoadScenario(const std::filesystem::path& dataDir) {
    // True only when a file was read; an absent or bad file gives false.
    return ReadScenarioFile(dataDir / StoreUpdateScenario::FileName) == ScenarioFile::Read;
}

AppUpdateInfo StoreUpdateService::Answer() {
    // Under _mutex.
    AppUpdateInfo info;
    // Ids start at 1, so a default AppUpdateInfo with id 0 is refused as coming from no query.
    info.id = ++_nextInfoId;
    const int installed = engine::AppInfo::VersionCode();
    // An update in progress wins over the version comparison, and both allowed flags stay false.
    // Otherwise, with build 10 installed, a scenario version of 12 gives UpdateAvailable with 12,
    // while 10 or the default 0 gives UpdateNotAvailable with 10.
    if (_scenario.updateInProgress) {
        info.availability = UpdateAvailability::DeveloperTriggeredUpdateInProgress;
        info.availableVersionCode = _scenario.availableVersionCode;
    } else if (_scenario.availableVersionCode > installed) {
        info.availability = UpdateAvailability::UpdateAvailable;
        info.availableVersionCode = _scenario.availableVersionCode;
        info.immediateAllowed = _scenario.immediateAllowed;
        info.flexibleAllowed = _scenario.flexibleAllowed;
    } else {
        info.availability = UpdateAvailability::UpdateNotAvailable;
        info.availableVersionCode = installed;
    }
    // Recorded whatever the availability, so starting from an answer without an update fails as
    // UpdateUnavailable and not as InvalidRequest.
    _answeredInfo.insert(info.id);
    return info;
}

std::shared_ptr<AppUpdateInfoOperation> StoreUpdateService::RequestAppUpdateInfo() {
    auto operation = std::make_shared<AppUpdateInfoOperation>();
    {
        std::lock_guard lock(_mutex);
        ++_infoRequests;
    }
    // Failure settings and versions are read when the job runs, so a scenario changed during the
    // wait shapes the answer; only the delay was fixed at the request.
    Later([this, operation] {
        std::unique_lock lock(_mutex);
        if (!_scenario.storeInstalled) {
            lock.unlock();
            operation->Fail(StoreUpdateError::StoreNotFound);
        } else if (_scenario.queryFails) {
            lock.unlock();
            operation->Fail(StoreUpdateError::InternalError);
        } else {
            AppUpdateInfo info = Answer();
            lock.unlock();
            // The id is already in _answeredInfo, so a caller that starts the update as soon as it
            // sees the result is accepted.
            operation->Complete(info);
        }
    });
    return operation;
}

std::shared_ptr<AppUpdateOperation> StoreUpdateService::StartUpdate(const AppUpdateInfo& info,
                                                                    const AppUpdateOptions& options) {
    auto operation = std::make_shared<AppUpdateOperation>();
    StoreUpdateError refusal = StoreUpdateError::None;
    {
        std::lock_guard lock(_mutex);
        // Counts every call, refused ones included.
        ++_updatesStarted;
        // The order decides which error wins: a spent answer gives InvalidRequest even if its
        // update type was not allowed either. Availability and allowed types come from the
        // caller's info, so a scenario changed since the query has no effect here.
        if (!_answeredInfo.contains(info.id))
            refusal = StoreUpdateError::InvalidRequest;
        else if (info.availability != UpdateAvailability::UpdateAvailable)
            refusal = StoreUpdateError::UpdateUnavailable;
        else if (!info.IsUpdateTypeAllowed(options))
            refusal = StoreUpdateError::UpdateNotAllowed;
        // An answer starts one update at most, whatever becomes of it.
        _answeredInfo.erase(info.id);
    }
    // A refused operation is already done when returned, with no latency and no update screen.
    if (refusal != StoreUpdateError::None) {
        operation->Fail(refusal);
        return operation;
    }
    // The store's update screen; the user answers after the latency.
    Later([this, operation] {
        std::unique_lock lock(_mutex);
        const UpdateChoice choice = _scenario.userChoice;
        // Acceptance leaves the operation unfinished on purpose, since the real app would be
        // replaced at this point. A sequence waiting on it keeps waiting, and RestartRequested is
        // the sign that the user accepted.
        if (choice == UpdateChoice::Accept) {
            _restartRequested = true;
            return;
        }
        lock.unlock();
        operation->Fail(choice == UpdateChoice::Cancel ? StoreUpdateError::UserCanceled
                                                       : StoreUpdateError::UpdateFailed);
    });
    return operation;
}

int StoreUpdateService::InfoRequests() const {
    std::lock_guard lock(_mutex);
    return _infoRequests;
}

int StoreUpdateService::UpdatesStarted() const {
    std::lock_guard lock(_mutex);
    return _updatesStarted;
}

bool StoreUpdateService::RestartRequested() const {
    std::lock_guard lock(_mutex);
    return _restartRequested;
}

void StoreUpdateService::Later(std::function<void()> job) {
    // Remembers the generation at queue time. After a Reset the numbers differ, so the old job is
    // skipped and its operation never ends.
    const std::uint64_t generation = _generation.load();
    const auto delay = std::chrono::milliseconds(Scenario().latencyMs);
    _thread.Schedule(delay, [this, generation, job = std::move(job)] {
        if (generation == _generation.load()) job();
    });
}

void StoreUpdateService::Reset() {
    // The new generation comes before the clearing, so a job already off the queue but not yet at
    // its check is skipped too.
    _generation.fetch_add(1);
    _thread.Clear();
    std::lock_guard lock(_mutex);
    _scenario = {};
    // Numbering starts over, so the next answer has id 1 again; don't carry an AppUpdateInfo
    // across a Reset.
    _nextInfoId = 0;
    _answeredInfo.clear();
    _infoRequests = 0;
    _updatesStarted = 0;
    _restartRequested = false;
}

bool StoreUpdateService::WaitIdle(std::chrono::milliseconds timeout) {
    return _thread.WaitIdle(timeout);
}

} // namespace sdk
