#pragma once
// The foundation's own analytics vocabulary: what the ad layer reports about every ad it is about to
// show, shows or sees clicked, the revenue of every impression, the end of the dynamic-id download and
// the VPN flag. Each event goes through FirebaseManager (which queues it until the service is ready);
// most are also passed by name to the attribution manager, whose settings decide whether they carry a
// token. Main thread.

#include "foundation/ads/AdPlatform.h"
#include "sdk/analytics/AnalyticsParameter.h"

#include <map>
#include <string>
#include <vector>

namespace RerozevavFoundation::Analytics {

class BuiltinAnalytics {
public:
    using Parameters = std::vector<sdk::AnalyticsParameter>;

    static constexpr const char* EVENT_WILL_SHOW_INTERSTITIAL = "will_show_interstitial";
    static constexpr const char* EVENT_WILL_SHOW_REWARDED = "will_show_rewarded";
    static constexpr const char* EVENT_WILL_SHOW_AOA = "will_show_aoa";
    static constexpr const char* EVENT_BANNER_SHOW_SUCCESS = "banner_show_success";
    static constexpr const char* EVENT_COLLAP_BANNER_SHOW_SUCCESS = "collap_banner_show_success";
    static constexpr const char* EVENT_MREC_SHOW_SUCCESS = "mrec_show_success";
    static constexpr const char* EVENT_INTER_SHOW_SUCCESS = "inter_show_success";
    static constexpr const char* EVENT_REWARDED_SHOW_SUCCESS = "rewarded_show_success";
    static constexpr const char* EVENT_REWARDED_INTER_SHOW_SUCCESS = "rewarded_inter_show_success";
    static constexpr const char* EVENT_NATIVE_OVERLAY_SHOW_SUCCESS = "native_overlay_show_success";
    static constexpr const char* EVENT_AOA_SHOW_SUCCESS = "aoa_show_success";
    static constexpr const char* EVENT_NATIVE_SHOW_SUCCESS = "native_show_success";
    static constexpr const char* EVENT_IMMERSIVE_SHOW_SUCCESS = "immersive_show_success";
    static constexpr const char* EVENT_AOA_CLICK = "aoa_click";
    static constexpr const char* EVENT_INTER_CLICK = "inter_click";
    static constexpr const char* EVENT_REWARDED_CLICK = "rewarded_click";
    static constexpr const char* EVENT_REWARDED_INTER_CLICK = "rewarded_inter_click";
    static constexpr const char* EVENT_BANNER_CLICK = "banner_click";
    static constexpr const char* EVENT_COLLAP_BANNER_CLICK = "collap_banner_click";
    static constexpr const char* EVENT_MREC_CLICK = "mrec_click";
    static constexpr const char* EVENT_NATIVE_OVERLAY_CLICK = "native_overlay_click";
    static constexpr const char* EVENT_NATIVE_CLICK = "native_click";
    static constexpr const char* EVENT_AD_IMPRESSION = "ad_impression";
    static constexpr const char* EVENT_AUDIO_AD_SHOW = "audio_ad_show";
    static constexpr const char* EVENT_LOAD_DYNAMIC_ID_FINISHED = "load_dynamic_id_finished";

    static constexpr const char* PARAM_HAS_ADS = "has_ads";
    static constexpr const char* PARAM_NETWORK = "network";
    static constexpr const char* PARAM_PLACEMENT = "placement";
    static constexpr const char* PARAM_HAS_INTERNET = "has_internet";
    static constexpr const char* PARAM_AD_PLATFORM = "ad_platform";
    static constexpr const char* PARAM_AD_SOURCE = "ad_source";
    static constexpr const char* PARAM_AD_UNIT_NAME = "ad_unit_name";
    static constexpr const char* PARAM_AD_FORMAT = "ad_format";
    static constexpr const char* PARAM_VALUE = "value";
    static constexpr const char* PARAM_CURRENCY = "currency";
    static constexpr const char* PARAM_FORMAT = "format";
    static constexpr const char* PARAM_SUCCESS = "success";

    static constexpr const char* PROPERTY_IS_VPN_USER = "is_vpn_user";

    static const Parameters EMPTY_PARAMETERS;

    // "has_ads", "network", "placement", "has_internet", then the extras in order.
    static void LogWillShowInterstitialAds(bool hasAds, const std::string& network,
                                           const std::string& placement, const Parameters& extras = {});
    static void LogWillShowRewardedAds(bool hasAds, const std::string& network, const std::string& placement,
                                       const Parameters& extras = {});
    // Not passed to attribution.
    static void LogWillShowAoa(bool hasAds, const std::string& network, const std::string& placement,
                               const Parameters& extras = {});

    static void LogBannerShowSuccess(Ads::AdPlatform adPlatform, const std::string& network,
                                     const std::string& placement);
    static void LogCollapsibleBannerShowSuccess(Ads::AdPlatform adPlatform, const std::string& placement);
    static void LogMrecShowSuccess(Ads::AdPlatform platform, const std::string& placement);
    static void LogInterShowSuccess(Ads::AdPlatform platform, const std::string& placement);
    static void LogRewardedShowSuccess(Ads::AdPlatform platform, const std::string& placement);
    static void LogNativeOverlayShowSuccess(Ads::AdPlatform adPlatform, const std::string& placement);
    static void LogAoaShowSuccess(Ads::AdPlatform platform, const std::string& placement);
    static void LogNativeShowSuccess(const Parameters& parameters);
    static void LogImmersiveShowSuccess(const std::string& placement, const std::string& platform);

    static void LogAoaClick();
    static void LogInterClick();
    static void LogRewardedClick();
    static void LogBannerClick();
    static void LogCollapBannerClick();
    static void LogMrecClick();
    static void LogNativeOverlayClick();
    static void LogNativeClick();

    // The event, and the revenue to attribution (no attribution event).
    static void LogAdImpressionEvent(Ads::AdPlatform adPlatform, const std::string& adSource,
                                     const std::string& adUnitName, const std::string& adFormat, double value,
                                     const std::string& currency, const std::string& placement);
    static void LogAudioAdShow(const std::string& format);
    static void LogDynamicIdLoadFinished(bool success);
    // The user property "is_vpn_user" = "True".
    static void FlagVpnUser();

    // ("ad_platform", "placement").
    static Parameters BuildParametersFrom(Ads::AdPlatform adPlatform, const std::string& placement);
    static Parameters GetShowSuccessFirebaseParameters(Ads::AdPlatform platform,
                                                       const std::string& placement);
    static std::map<std::string, std::string> BuildParametersForByteBrew(Ads::AdPlatform adPlatform,
                                                                         const std::string& placement);

private:
    static void LogWillShow(const char* eventName, bool hasAds, const std::string& network,
                            const std::string& placement, const Parameters& extras);
    // Through FirebaseManager, and by name to attribution when `byKey`.
    static void Send(const char* eventName, Parameters parameters, bool byKey);
    static const char* BoolText(bool value) { return value ? "True" : "False"; }
};

} // namespace RerozevavFoundation::Analytics
