/*
 * Ties each member of DynamicIdsConfig to a registry key spelled exactly like the member, the two
 * placement dictionaries in the same way as the plain id strings.
 */
#include "foundation/ads/base/DynamicIdsConfig.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::Ads::Base {

void DynamicIdsConfig::Register(engine::Registry& registry) {
    // A member added to the struct needs its own Field entry here before the registry knows of it.
    ENGINE_RECORD(registry, DynamicIdsConfig)
        .Field("admobAoa", &DynamicIdsConfig::admobAoa)
        .Field("admobBanner", &DynamicIdsConfig::admobBanner)
        .Field("admobInterstitial", &DynamicIdsConfig::admobInterstitial)
        .Field("admobMrec", &DynamicIdsConfig::admobMrec)
        .Field("admobRewarded", &DynamicIdsConfig::admobRewarded)
        .Field("admobNativeOverlay", &DynamicIdsConfig::admobNativeOverlay)
        .Field("admobNatives", &DynamicIdsConfig::admobNatives)
        .Field("admobImmersives", &DynamicIdsConfig::admobImmersives)
        .Field("yandexAoa", &DynamicIdsConfig::yandexAoa);
}

} // namespace RerozevavFoundation::Ads::Base
