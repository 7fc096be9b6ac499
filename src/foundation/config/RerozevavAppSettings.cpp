#include "foundation/config/RerozevavAppSettings.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::Config {

void RerozevavAppSettings::Register(engine::Registry& registry) {
    AdjustConfig::Register(registry);
    registry.Record<RerozevavAppSettings>("RerozevavAppSettings")
        .Field("AppsFlyerDevKey", &RerozevavAppSettings::AppsFlyerDevKey)
        .Field("_adjust", &RerozevavAppSettings::_adjust)
        .Field("_isGuardianEnabled", &RerozevavAppSettings::_isGuardianEnabled);
}

} // namespace RerozevavFoundation::Config
