#include "foundation/ads/adapters/max/MaxInterstitialAd.h"

#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "sdk/mediation/MediationSdk.h"

namespace RerozevavFoundation::Ads {

sdk::MediationFullscreenFormat& MaxInterstitialAd::Format() const {
    return sdk::MediationSdk::Get().Interstitial();
}

std::string MaxInterstitialAd::UnitId() const {
    if (_adUnitId.empty()) {
        const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
        if (settings) _adUnitId = settings->Max().PlatformConfig().interstitial;
    }
    return _adUnitId;
}

void MaxInterstitialAd::LoadAd() {
    if (!_isCallbacksAssigned) {
        AssignCallbacks();
        _isCallbacksAssigned = true;
    }
    if (MaxManager::Instance().IsInitialized()) {
        InternalLoadAd();
        return;
    }
    if (_isInitializationCalled) return;
    _isInitializationCalled = true;
    MaxManager::Instance().Init();
    LoadWhenInitialized();
}

} // namespace RerozevavFoundation::Ads
