/*
 * Runs two sequences that meet at the _loading flag. CheckSequence, started on creation, waits for
 * the remote configuration, compares versions and stores the store's answer in
 * _appUpdateInfoResult and _isUpdateAvailable. ProcessSequence, started by OnStart or StartUpdate,
 * waits until _loading is false, starts the update if those members allow it, and then invokes
 * OnAppNotUpdated.
 */
#include "foundation/update/InAppUpdateController.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"
#include "engine/system/AppInfo.h"
#include "foundation/analytics/FirebaseManager.h"
#include "foundation/common/RerozevavConstants.h"
#include "foundation/data/TRXData.h"
#include "foundation/update/AppVersion.h"
#include "sdk/store/AppUpdateManager.h"

namespace RerozevavFoundation::InAppUpdate {

using Data::TRXData;
using Firebase::FirebaseManager;

namespace {
engine::Ref<InAppUpdateController> s_instance;
}

void InAppUpdateController::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, InAppUpdateController)
        .Field("OnAppNotUpdated", &InAppUpdateController::OnAppNotUpdated)
        .Method("StartUpdate", &InAppUpdateController::StartUpdate);
}

// Defined here, where sdk::AppUpdateManager is complete; the header only declares it, and the
// unique_ptr needs the full type to destroy it.
InAppUpdateController::InAppUpdateController() = default;
InAppUpdateController::~InAppUpdateController() = default;

InAppUpdateController* InAppUpdateController::Instance() {
    return s_instance.Get();
}

// A later controller replaces the earlier one as the instance. The manager must exist before
// CheckSequence reaches its store query, which uses it without a null test.
void InAppUpdateController::OnCreate() {
    static const bool registered = (engine::StaticState::AddReset("RerozevavFoundation.InAppUpdateController",
                                                                  [] { s_instance.Reset(); }),
                                    true);
    (void)registered;
    s_instance = this;
    _appUpdateManager = std::make_unique<sdk::AppUpdateManager>();
    StartSequence(CheckSequence());
}

// Relies on CheckSequence having set _loading by the time ProcessSequence tests it; otherwise the
// wait would end at once and the update be skipped.
void InAppUpdateController::OnStart() {
    StartSequence(ProcessSequence());
}

// Uses the answer already stored and does not query the store again. Unless the app restarts,
// OnAppNotUpdated is invoked once more, so its listeners must bear repeated calls.
void InAppUpdateController::StartUpdate() {
    StartSequence(ProcessSequence());
}

// Needs both versions readable; if either is not, the answer is false and the store is never
// asked. Parts compare as numbers, so 1.9.0 is older than 1.10.0, which a text comparison would
// get wrong.
bool InAppUpdateController::IsAppOlderThanLatest() {
    const std::string appText = engine::AppInfo::Version();
    const std::string latestText = TRXData::LatestVersion();
    const auto app = AppVersion::Parse(appText);
    const auto latest = AppVersion::Parse(latestText);
    if (!latest) {
        engine::Log::Warning("InAppUpdateController: remote value ",
                             RerozevavConstants::RC_TRX_LATEST_VERSION, " \"", latestText,
                             "\" is not a version number; no update check");
        return false;
    }
    if (!app) {
        engine::Log::Warning("InAppUpdateController: the app's version \"", appText,
                             "\" is not a version number; no update check");
        return false;
    }
    return *app < *latest;
}

engine::Sequence InAppUpdateController::CheckSequence() {
    _loading = true;
    co_await FirebaseManager::WaitForRemoteConfig(RemoteConfigWaitSeconds);
    if (!FirebaseManager::Instance().IsRemoteConfigSettled())
        engine::Log::Warning("InAppUpdateController: the remote configuration did not settle within ",
                             RemoteConfigWaitSeconds, " s; the update check goes on without it");
    // The store is queried only for an older app. Otherwise, or when the query fails,
    // _isUpdateAvailable keeps its initial false.
    if (IsAppOlderThanLatest()) {
        const auto query = _appUpdateManager->GetAppUpdateInfo();
        co_await engine::Wait::Async(query);
        if (query->IsSuccessful()) {
            _appUpdateInfoResult = query->Result();
            _isUpdateAvailable = query->Result().availability == sdk::UpdateAvailability::UpdateAvailable;
        } else {
            engine::Log::Warning("InAppUpdateController: the store's update query failed: ",
                                 sdk::StoreUpdateErrorName(query->Error()));
        }
    }
    // Reached with or without an update and after a failed query. A new early exit above must
    // clear the flag too, or ProcessSequence would wait forever and OnAppNotUpdated never come.
    _loading = false;
}

engine::Sequence InAppUpdateController::ProcessSequence() {
    co_await engine::Wait::While([this] { return _loading; });
    // The flag alone is not enough, since the stored info is dereferenced for StartUpdate.
    if (_isUpdateAvailable && _appUpdateInfoResult) {
        const auto update = _appUpdateManager->StartUpdate(
            *_appUpdateInfoResult, sdk::AppUpdateOptions::ImmediateAppUpdateOptions(false));
        co_await engine::Wait::Async(update);
        // A successful immediate update restarts the app, so only a failure comes back here.
        engine::Log::Error("There's an error while self update app");
    }
    // Outside the if, so it also runs when there was nothing to update.
    OnAppNotUpdated.Invoke();
}

} // namespace RerozevavFoundation::InAppUpdate
