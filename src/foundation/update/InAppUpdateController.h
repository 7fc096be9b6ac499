#pragma once
// On the foundation's root object: once the remote configuration has settled (or a bounded wait for
// it has passed), compares the app's version with the remote latest version and, when the store reports an
// update for a newer one, runs the store's immediate update. Whatever happens short of a restart, it ends by
// invoking OnAppNotUpdated, on which the scene may go on. One pass per run.

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "sdk/store/AppUpdateInfo.h"

#include <memory>
#include <optional>

namespace engine {
class Registry;
}
namespace sdk {
class AppUpdateManager;
}

namespace RerozevavFoundation::InAppUpdate {

class InAppUpdateController : public engine::Component {
public:
    // The longest wait for the remote configuration, in unscaled seconds; after it the check goes on
    // with the latest version the getter answers then (its default is the app's own version).
    static constexpr float RemoteConfigWaitSeconds = 10.0f;

    static void Register(engine::Registry& registry);

    InAppUpdateController();
    ~InAppUpdateController() override;

    // The last controller created, or null.
    static InAppUpdateController* Instance();
    bool Loading() const { return _loading; }
    // Runs the process step again.
    void StartUpdate();

    // Invoked when the flow ends without a restart; authored in the template.
    engine::Bindings OnAppNotUpdated;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Sequence CheckSequence();
    engine::Sequence ProcessSequence();
    static bool IsAppOlderThanLatest();

    std::unique_ptr<sdk::AppUpdateManager> _appUpdateManager;
    std::optional<sdk::AppUpdateInfo> _appUpdateInfoResult;
    bool _loading = false;
    bool _isUpdateAvailable = false;
};

} // namespace RerozevavFoundation::InAppUpdate
