#include "foundation/ads/adapters/max/MaxRewardedAd.h"

#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "sdk/mediation/MediationSdk.h"

namespace RerozevavFoundation::Ads {

sdk::MediationFullscreenFormat& MaxRewardedAd::Format() const {
    return sdk::MediationSdk::Get().Rewarded();
}

std::string MaxRewardedAd::UnitId() const {
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    return settings ? settings->Max().PlatformConfig().rewarded : std::string();
}

void MaxRewardedAd::LoadAd() {
    if (!_isCallbacksAssigned) {
        AssignCallbacks();
        sdk::MediationFullscreenFormat& format = Format();
        Keep(format.OnRewardReceived,
             format.OnRewardReceived.Add([this](std::string, sdk::MediationReward, sdk::MediationAdInfo) {
                 InvokeOnAdRewardSuccess();
             }));
        _isCallbacksAssigned = true;
    }
    if (MaxManager::Instance().IsInitialized()) {
        InternalLoadAd();
        return;
    }
    MaxManager::Instance().Init();
    if (_isSDKInitializationAssigned) return;
    _isSDKInitializationAssigned = true;
    LoadWhenInitialized();
}

} // namespace RerozevavFoundation::Ads
