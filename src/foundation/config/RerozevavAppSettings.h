#pragma once
// The foundation's settings asset, authored in assets/RerozevavAppSettings.json and read through
// DoduzuvarEruRiveruraDivevu::AppSettings(). Every field keeps the default of a new asset when the
// file leaves it out.

#include "foundation/ads/base/DynamicIdsConfig.h"
#include "foundation/config/AdFormatMediationConfig.h"
#include "foundation/config/AdjustConfig.h"
#include "foundation/config/AdmobConfig.h"
#include "foundation/config/MaxConfig.h"
#include "foundation/config/YandexConfig.h"

#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Config {

class RerozevavAppSettings {
public:
    // Registers the nested records too.
    static void Register(engine::Registry& registry);

    std::string AppsFlyerDevKey;       // a second attribution service's key; only exposed
    bool AdaptiveBannerEnabled = true; // banners are requested at the adaptive size
    bool AOAOnResumeEnabled = true;    // the app-open facade loads again after its ad closed or failed

    const AdjustConfig& Adjust() const { return _adjust; }
    // Ad-unit ids supplied at run time; a non-empty one wins over the authored id.
    const Ads::Base::DynamicIdsConfig& DynamicIds() const { return _dynamicIds; }
    // The mediation list of each format: one adapter per entry, in this order.
    const AdFormatMediationConfig& AppOpen() const { return _appOpen; }
    const AdFormatMediationConfig& Banner() const { return _banner; }
    const AdFormatMediationConfig& Mrec() const { return _mrec; }
    const AdFormatMediationConfig& Interstitial() const { return _interstitial; }
    const AdFormatMediationConfig& Rewarded() const { return _rewarded; }
    const AdmobConfig& Admob() const { return _admob; }
    MaxConfig Max() const { return _max; }
    YandexConfig Yandex() const { return _yandex; }
    // The VPN guard: no ads and no attribution for users on a VPN.
    bool IsGuardianEnabled() const { return _isGuardianEnabled; }

private:
    Ads::Base::DynamicIdsConfig _dynamicIds;
    AdFormatMediationConfig _appOpen;
    AdFormatMediationConfig _banner;
    AdFormatMediationConfig _mrec;
    AdFormatMediationConfig _interstitial;
    AdFormatMediationConfig _rewarded;
    AdjustConfig _adjust;
    AdmobConfig _admob;
    MaxConfig _max;
    YandexConfig _yandex;
    bool _isGuardianEnabled = true;
};

} // namespace RerozevavFoundation::Config
