#include "foundation/platform/GuardManager.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/system/WallClock.h"
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "foundation/platform/PlatformUtil.h"

#include <cmath>
#include <cstdlib>

namespace RerozevavFoundation::Guardian {

std::atomic<GuardManager*> GuardManager::s_instance{nullptr};
std::mutex GuardManager::s_lock;

GuardManager& GuardManager::Instance() {
    GuardManager* instance = s_instance.load(std::memory_order_acquire);
    if (instance) return *instance;
    std::lock_guard lock(s_lock);
    instance = s_instance.load(std::memory_order_relaxed);
    if (!instance) {
        static const bool registered =
            (engine::StaticState::AddReset("RerozevavFoundation.GuardManager", &GuardManager::ResetForTests),
             true);
        (void)registered;
        instance = new GuardManager();
        s_instance.store(instance, std::memory_order_release);
    }
    return *instance;
}

void GuardManager::ResetForTests() {
    std::lock_guard lock(s_lock);
    delete s_instance.exchange(nullptr);
}

bool GuardManager::IsEligibleForAds() {
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    // Without the settings the guard keeps the default of a new asset: on.
    const bool guardEnabled = settings ? settings->IsGuardianEnabled() : true;
    if (guardEnabled && !_currentVPNActive) {
        const auto now =
            static_cast<std::int64_t>(std::floor(engine::WallClock::Current()->NowUnixSeconds()));
        // In either direction, so a clock set back does not stop the checks.
        if (_lastCheckTimestamp == -1 || std::llabs(now - _lastCheckTimestamp) > CheckIntervalSeconds) {
            _currentVPNActive = PlatformUtil::IsVpnActive();
            _lastCheckTimestamp = now;
        }
    }
    return !_currentVPNActive;
}

} // namespace RerozevavFoundation::Guardian
