/*
 * Binds the shared full-screen adapter to the SDK's app-open format and guards its load.
 */
#include "foundation/ads/adapters/max/MaxAppOpenAd.h"

#include "sdk/mediation/MediationSdk.h"

namespace RerozevavFoundation::Ads {

sdk::MediationFullscreenFormat& MaxAppOpenAd::Format() const {
    return sdk::MediationSdk::Get().AppOpen();
}

std::string MaxAppOpenAd::UnitId() const {
    return MaxManager::AdUnitId(&Config::MaxPlatformConfig::aoa);
}

void MaxAppOpenAd::InternalLoadAd() {
    // Read once, so the id checked is the id loaded.
    const std::string unitId = UnitId();
    if (unitId.empty()) {
        InvokeOnAdLoadFailed();
        return;
    }
    Format().Load(unitId);
}

} // namespace RerozevavFoundation::Ads
