#include "foundation/analytics/BuiltinAnalytics.h"

#include "engine/web/Web.h"
#include "foundation/analytics/FirebaseManager.h"
#include "foundation/attribution/MMPManager.h"

namespace RerozevavFoundation::Analytics {

using Firebase::FirebaseManager;
using MMP::MMPManager;

const BuiltinAnalytics::Parameters BuiltinAnalytics::EMPTY_PARAMETERS{};

void BuiltinAnalytics::Send(const char* eventName, Parameters parameters, bool byKey) {
    FirebaseManager::Instance().LogFirebaseEvent(eventName, std::move(parameters));
    if (byKey) MMPManager::Instance().LogEventByKey(eventName);
}

void BuiltinAnalytics::LogWillShow(const char* eventName, bool hasAds, const std::string& network,
                                   const std::string& placement, const Parameters& extras) {
    const bool hasInternet = engine::Web::Reachability() != engine::NetworkReachability::NotReachable;
    Parameters parameters{{PARAM_HAS_ADS, BoolText(hasAds)},
                          {PARAM_NETWORK, network},
                          {PARAM_PLACEMENT, placement},
                          {PARAM_HAS_INTERNET, BoolText(hasInternet)}};
    parameters.insert(parameters.end(), extras.begin(), extras.end());
    Send(eventName, std::move(parameters), std::string_view(eventName) != EVENT_WILL_SHOW_AOA);
}

void BuiltinAnalytics::LogWillShowInterstitialAds(bool hasAds, const std::string& network,
                                                  const std::string& placement, const Parameters& extras) {
    LogWillShow(EVENT_WILL_SHOW_INTERSTITIAL, hasAds, network, placement, extras);
}

void BuiltinAnalytics::LogWillShowRewardedAds(bool hasAds, const std::string& network,
                                              const std::string& placement, const Parameters& extras) {
    LogWillShow(EVENT_WILL_SHOW_REWARDED, hasAds, network, placement, extras);
}

void BuiltinAnalytics::LogWillShowAoa(bool hasAds, const std::string& network, const std::string& placement,
                                      const Parameters& extras) {
    LogWillShow(EVENT_WILL_SHOW_AOA, hasAds, network, placement, extras);
}

void BuiltinAnalytics::LogBannerShowSuccess(Ads::AdPlatform adPlatform, const std::string& network,
                                            const std::string& placement) {
    Send(EVENT_BANNER_SHOW_SUCCESS,
         {{PARAM_AD_PLATFORM, Ads::AdPlatformName(adPlatform)},
          {PARAM_NETWORK, network},
          {PARAM_PLACEMENT, placement}},
         true);
}

void BuiltinAnalytics::LogCollapsibleBannerShowSuccess(Ads::AdPlatform adPlatform,
                                                       const std::string& placement) {
    Send(EVENT_COLLAP_BANNER_SHOW_SUCCESS, BuildParametersFrom(adPlatform, placement), true);
}

void BuiltinAnalytics::LogMrecShowSuccess(Ads::AdPlatform platform, const std::string& placement) {
    Send(EVENT_MREC_SHOW_SUCCESS, BuildParametersFrom(platform, placement), true);
}

void BuiltinAnalytics::LogInterShowSuccess(Ads::AdPlatform platform, const std::string& placement) {
    Send(EVENT_INTER_SHOW_SUCCESS, GetShowSuccessFirebaseParameters(platform, placement), true);
}

void BuiltinAnalytics::LogRewardedShowSuccess(Ads::AdPlatform platform, const std::string& placement) {
    Send(EVENT_REWARDED_SHOW_SUCCESS, GetShowSuccessFirebaseParameters(platform, placement), true);
}

void BuiltinAnalytics::LogNativeOverlayShowSuccess(Ads::AdPlatform adPlatform, const std::string& placement) {
    Send(EVENT_NATIVE_OVERLAY_SHOW_SUCCESS, BuildParametersFrom(adPlatform, placement), true);
}

void BuiltinAnalytics::LogAoaShowSuccess(Ads::AdPlatform platform, const std::string& placement) {
    Send(EVENT_AOA_SHOW_SUCCESS, BuildParametersFrom(platform, placement), true);
}

void BuiltinAnalytics::LogNativeShowSuccess(const Parameters& parameters) {
    Send(EVENT_NATIVE_SHOW_SUCCESS, parameters, true);
}

void BuiltinAnalytics::LogImmersiveShowSuccess(const std::string& placement, const std::string& platform) {
    Send(EVENT_IMMERSIVE_SHOW_SUCCESS, {{PARAM_AD_PLATFORM, platform}, {PARAM_PLACEMENT, placement}}, true);
}

void BuiltinAnalytics::LogAoaClick() {
    Send(EVENT_AOA_CLICK, EMPTY_PARAMETERS, true);
}
void BuiltinAnalytics::LogInterClick() {
    Send(EVENT_INTER_CLICK, EMPTY_PARAMETERS, true);
}
void BuiltinAnalytics::LogRewardedClick() {
    Send(EVENT_REWARDED_CLICK, EMPTY_PARAMETERS, true);
}
void BuiltinAnalytics::LogBannerClick() {
    Send(EVENT_BANNER_CLICK, EMPTY_PARAMETERS, true);
}
void BuiltinAnalytics::LogCollapBannerClick() {
    Send(EVENT_COLLAP_BANNER_CLICK, EMPTY_PARAMETERS, true);
}
void BuiltinAnalytics::LogMrecClick() {
    Send(EVENT_MREC_CLICK, EMPTY_PARAMETERS, true);
}
void BuiltinAnalytics::LogNativeOverlayClick() {
    Send(EVENT_NATIVE_OVERLAY_CLICK, EMPTY_PARAMETERS, true);
}
void BuiltinAnalytics::LogNativeClick() {
    Send(EVENT_NATIVE_CLICK, EMPTY_PARAMETERS, true);
}

void BuiltinAnalytics::LogAdImpressionEvent(Ads::AdPlatform adPlatform, const std::string& adSource,
                                            const std::string& adUnitName, const std::string& adFormat,
                                            double value, const std::string& currency,
                                            const std::string& placement) {
    Send(EVENT_AD_IMPRESSION,
         {{PARAM_AD_PLATFORM, Ads::AdPlatformName(adPlatform)},
          {PARAM_AD_SOURCE, adSource},
          {PARAM_AD_UNIT_NAME, adUnitName},
          {PARAM_AD_FORMAT, adFormat},
          {PARAM_VALUE, value},
          {PARAM_CURRENCY, currency},
          {PARAM_PLACEMENT, placement}},
         false);
    MMPManager::Instance().LogAdRevenue(adPlatform, adSource, adUnitName, adFormat, value, currency,
                                        placement);
}

void BuiltinAnalytics::LogAudioAdShow(const std::string& format) {
    Send(EVENT_AUDIO_AD_SHOW, {{PARAM_FORMAT, format}}, false);
}

void BuiltinAnalytics::LogDynamicIdLoadFinished(bool success) {
    Send(EVENT_LOAD_DYNAMIC_ID_FINISHED, {{PARAM_SUCCESS, BoolText(success)}}, false);
}

void BuiltinAnalytics::FlagVpnUser() {
    FirebaseManager::Instance().SetFirebaseProperty(PROPERTY_IS_VPN_USER, "True");
}

BuiltinAnalytics::Parameters BuiltinAnalytics::BuildParametersFrom(Ads::AdPlatform adPlatform,
                                                                   const std::string& placement) {
    return {{PARAM_AD_PLATFORM, Ads::AdPlatformName(adPlatform)}, {PARAM_PLACEMENT, placement}};
}

BuiltinAnalytics::Parameters
BuiltinAnalytics::GetShowSuccessFirebaseParameters(Ads::AdPlatform platform, const std::string& placement) {
    return BuildParametersFrom(platform, placement);
}

std::map<std::string, std::string>
BuiltinAnalytics::BuildParametersForByteBrew(Ads::AdPlatform adPlatform, const std::string& placement) {
    return {{PARAM_AD_PLATFORM, Ads::AdPlatformName(adPlatform)}, {PARAM_PLACEMENT, placement}};
}

} // namespace RerozevavFoundation::Analytics
