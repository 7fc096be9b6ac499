/*
 * Puts the ad network's platform record and the outer record that holds two of them into the
 * registry, each field under a text name tied to a member pointer.
 */
#include "foundation/config/AdmobConfig.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::Config {

void AdmobConfig::Register(engine::Registry& registry) {
    // Goes first, because android and ios below are both of this type.
    ENGINE_RECORD(registry, AdmobPlatformConfig)
        .Field("appId", &AdmobPlatformConfig::appId)
        .Field("aoa", &AdmobPlatformConfig::aoa)
        .Field("banner", &AdmobPlatformConfig::banner)
        .Field("mrec", &AdmobPlatformConfig::mrec)
        .Field("interstitial", &AdmobPlatformConfig::interstitial)
        .Field("rewarded", &AdmobPlatformConfig::rewarded)
        .Field("nativeOverlay", &AdmobPlatformConfig::nativeOverlay)
        .Field("natives", &AdmobPlatformConfig::natives)
        .Field("immersives", &AdmobPlatformConfig::immersives);
    ENGINE_RECORD(registry, AdmobConfig)
        .Field("android", &AdmobConfig::android)
        .Field("ios", &AdmobConfig::ios);
}

} // namespace RerozevavFoundation::Config
