#include "foundation/platform/GuardManager.h"

#include "engine/core/Log.h"
#include "engine/system/WallClock.h"
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "foundation/platform/PlatformUtil.h"

#include <cmath>
#include <cstdlib>

namespace RerozevavFoundation::Guardian {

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
