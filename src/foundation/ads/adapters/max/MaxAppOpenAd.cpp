#include "foundation/ads/adapters/max/MaxAppOpenAd.h"

#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "sdk/mediation/MediationSdk.h"

namespace RerozevavFoundation::Ads {

sdk::MediationFullscreenFormat& MaxAppOpenAd::Format() const {
    return sdk::MediationSdk::Get().AppOpen();
}

std::string MaxAppOpenAd::UnitId() const {
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    return settings ? settings->Max().PlatformConfig().aoa : std::string();
}

void MaxAppOpenAd::LoadAd() {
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

void MaxAppOpenAd::InternalLoadAd() {
    const std::string unitId = UnitId();
    if (unitId.empty()) {
        InvokeOnAdLoadFailed();
        return;
    }
    Format().Load(unitId);
}

} // namespace RerozevavFoundation::Ads
