#include "foundation/config/RerozevavAppSettings.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::Config {

void RerozevavAppSettings::Register(engine::Registry& registry) {
    AdjustConfig::Register(registry);
    Ads::Base::DynamicIdsConfig::Register(registry);
    AdFormatMediationConfig::Register(registry);
    AdmobConfig::Register(registry);
    MaxConfig::Register(registry);
    YandexConfig::Register(registry);
    registry.Record<RerozevavAppSettings>("RerozevavAppSettings")
        .Field("_dynamicIds", &RerozevavAppSettings::_dynamicIds)
        .Field("_appOpen", &RerozevavAppSettings::_appOpen)
        .Field("_banner", &RerozevavAppSettings::_banner)
        .Field("_mrec", &RerozevavAppSettings::_mrec)
        .Field("_interstitial", &RerozevavAppSettings::_interstitial)
        .Field("_rewarded", &RerozevavAppSettings::_rewarded)
        .Field("AppsFlyerDevKey", &RerozevavAppSettings::AppsFlyerDevKey)
        .Field("_adjust", &RerozevavAppSettings::_adjust)
        .Field("_admob", &RerozevavAppSettings::_admob)
        .Field("_max", &RerozevavAppSettings::_max)
        .Field("_yandex", &RerozevavAppSettings::_yandex)
        .Field("AdaptiveBannerEnabled", &RerozevavAppSettings::AdaptiveBannerEnabled)
        .Field("AOAOnResumeEnabled", &RerozevavAppSettings::AOAOnResumeEnabled)
        .Field("_isGuardianEnabled", &RerozevavAppSettings::_isGuardianEnabled);
}

} // namespace RerozevavFoundation::Config
