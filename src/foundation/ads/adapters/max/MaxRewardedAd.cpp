/*
 * Connects the rewarded format of the mediation SDK to the shared full-screen adapter and adds the
 * reward notice.
 */
#include "foundation/ads/adapters/max/MaxRewardedAd.h"

#include "sdk/mediation/MediationSdk.h"

namespace RerozevavFoundation::Ads {

sdk::MediationFullscreenFormat& MaxRewardedAd::Format() const {
    return sdk::MediationSdk::Get().Rewarded();
}

std::string MaxRewardedAd::UnitId() const {
    return MaxManager::AdUnitId(&Config::MaxPlatformConfig::rewarded);
}

void MaxRewardedAd::AssignCallbacks() {
    // The base's subscriptions stay in place; the reward is added to the same _notices.
    MaxFullscreenAdapter::AssignCallbacks();
    _notices.Listen(Format().OnRewardReceived, [this](std::string, sdk::MediationReward,
                                                      sdk::MediationAdInfo) { InvokeOnAdRewardSuccess(); });
}

void MaxRewardedAd::LoadAd() {
    AssignCallbacksOnce();
    if (MaxManager::Instance().IsInitialized()) {
        InternalLoadAd();
        return;
    }
    MaxManager::Instance().Init();
    // Several loads before the SDK is ready leave one deferred load, because the flag is never
    // cleared; once the SDK is ready, loads take the branch above.
    if (_isSDKInitializationAssigned) return;
    _isSDKInitializationAssigned = true;
    LoadWhenInitialized();
}

} // namespace RerozevavFoundation::Ads
