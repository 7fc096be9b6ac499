/*
 * Registers the mediation SDK's platform record once, then the outer record that adds the key
 * beside its android and ios parts.
 */
#include "foundation/config/MaxConfig.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::Config {

void MaxConfig::Register(engine::Registry& registry) {
    ENGINE_RECORD(registry, MaxPlatformConfig)
        .Field("aoa", &MaxPlatformConfig::aoa)
        .Field("banner", &MaxPlatformConfig::banner)
        .Field("mrec", &MaxPlatformConfig::mrec)
        .Field("interstitial", &MaxPlatformConfig::interstitial)
        .Field("rewarded", &MaxPlatformConfig::rewarded);
    // sdkKey sits at this level because both platforms share it, unlike the ad-unit ids.
    ENGINE_RECORD(registry, MaxConfig)
        .Field("sdkKey", &MaxConfig::sdkKey)
        .Field("android", &MaxConfig::android)
        .Field("ios", &MaxConfig::ios);
}

} // namespace RerozevavFoundation::Config
