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
#include <string_view>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Config {

class RerozevavAppSettings {
public:
    // What LoadCachedDynamicID did with the stored copy.
    enum class CachedCopy {
        None,     // nothing stored, or no key to unscramble it with
        Applied,  // the stored ids are in force
        Discarded // the stored copy no longer read and was erased
    };

    // Where the asset is authored; not used at run time.
    static const std::string REROZEVAV_CONFIGURATION_ASSET_PATH;

    // Registers the nested records too.
    static void Register(engine::Registry& registry);

    std::string AndroidAppSecret;      // Base64 of the web client's secret scrambled with runtimeCodeAndroid
    std::string IOSAppSecret;          // not read on this platform
    std::string runtimeUrlAndroid;     // the dynamic-id endpoint
    std::string runtimeUrlIOS;         // not read on this platform
    std::string runtimeCodeAndroid;    // scramble key of the dynamic-id text and of the app secret
    std::string runtimeCodeIOS;        // not read on this platform
    std::string crossPromotionUrl;     // base address of the maker's service, the only one given the secret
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
    const MaxConfig& Max() const { return _max; }
    const YandexConfig& Yandex() const { return _yandex; }
    // The VPN guard: no ads and no attribution for users on a VPN.
    bool IsGuardianEnabled() const { return _isGuardianEnabled; }

    // The unscrambled web-client secret; empty when the secret or the key is empty or does not decode.
    std::string AppSecret() const;

    // Reads an unscrambled dynamic-id text into every field of the dynamic ids. Nothing changes when
    // the text is not a JSON object or "admob" or "yandex" is not an object: false, with an error
    // naming `source`.
    bool ParseAdSettings(const std::string& json, std::string_view source = "dynamic-id text");
    // Applies the stored copy of the last download. A copy that no longer decodes, unscrambles or
    // parses is logged and erased with its download time, so the next refresh is not held back.
    CachedCopy LoadCachedDynamicID();

    // The placement is lower-cased; the dynamic id for it, else the authored one, else empty.
    std::string GetAdmobNativeAdUnitForPlacement(const std::string& placement) const;
    std::string GetAdmobImmersiveAdUnitForPlacement(const std::string& placement) const;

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
