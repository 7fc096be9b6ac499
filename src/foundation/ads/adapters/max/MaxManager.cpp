/*
 * Brings up the mediation SDK and relays its ready notice and revenue reports to the foundation.
 * Init subscribes and starts the SDK, whose notice comes back through HandleSdkInitialized and is
 * passed on to the adapters that wait for it. The ad-unit lookup reads the settings afresh on each
 * call and depends on no SDK state.
 */
#include "foundation/ads/adapters/max/MaxManager.h"

#include "engine/core/Log.h"
#include "foundation/analytics/BuiltinAnalytics.h"
#include "foundation/common/RerozevavConstants.h"
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "sdk/mediation/MediationSdk.h"

namespace RerozevavFoundation::Ads {

MaxManager::~MaxManager() {
    if (_sdkNoticeToken != 0) sdk::MediationSdk::Get().OnSdkInitialized.Remove(_sdkNoticeToken);
}

void MaxManager::Init() {
    if (_isInitialized || _isInitializing) return;
    _isInitializing = true;
    sdk::MediationSdk& sdk = sdk::MediationSdk::Get();
    // Subscribed before Initialize, so the notice cannot be missed; token 0 means not yet
    // subscribed.
    if (_sdkNoticeToken == 0) _sdkNoticeToken = sdk.OnSdkInitialized.Add([this] { HandleSdkInitialized(); });
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    if (!settings) engine::Log::Error("MaxManager: no RerozevavAppSettings asset; the SDK key is missing");
    sdk.SetSdkKey(settings ? settings->Max().SdkKey() : std::string());
    sdk.Initialize();
}

// The flags change before the event is raised, so a subscriber that asks IsInitialized already
// gets true.
void MaxManager::HandleSdkInitialized() {
    _isInitialized = true;
    _isInitializing = false;
    OnSDKInitialized.Raise();
}

std::string MaxManager::AdUnitId(std::string Config::MaxPlatformConfig::*unit) {
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    return settings ? settings->Max().PlatformConfig().*unit : std::string();
}

void MaxManager::LogAdImpressionEvent(const sdk::MediationAdInfo& adInfo) {
    Analytics::BuiltinAnalytics::LogAdImpressionEvent(
        AdPlatform::Max, adInfo.networkName, adInfo.adUnitIdentifier, adInfo.adFormat, adInfo.revenue,
        RerozevavConstants::CURRENCY_USD, adInfo.placement);
}

} // namespace RerozevavFoundation::Ads
