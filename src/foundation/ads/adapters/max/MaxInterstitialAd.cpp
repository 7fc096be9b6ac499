/*
 * Binds the shared full-screen adapter to the SDK's interstitial format.
 */
#include "foundation/ads/adapters/max/MaxInterstitialAd.h"

#include "sdk/mediation/MediationSdk.h"

namespace RerozevavFoundation::Ads {

sdk::MediationFullscreenFormat& MaxInterstitialAd::Format() const {
    return sdk::MediationSdk::Get().Interstitial();
}

std::string MaxInterstitialAd::UnitId() const {
    // A non-empty id is kept and reused; an empty one is looked up again on the next call.
    if (_adUnitId.empty()) _adUnitId = MaxManager::AdUnitId(&Config::MaxPlatformConfig::interstitial);
    return _adUnitId;
}

} // namespace RerozevavFoundation::Ads
