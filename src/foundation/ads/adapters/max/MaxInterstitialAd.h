#pragma once
// The mediation SDK's interstitial adapter. The unit id comes from the settings (read once, and again
// while it is empty); loads asked for before the SDK is ready run when it reports ready.

#include "foundation/ads/adapters/max/MaxFullscreenAdapter.h"
#include "foundation/ads/base/BaseInterstitialAdAdapter.h"

#include <string>

namespace RerozevavFoundation::Ads {

class MaxInterstitialAd : public MaxFullscreenAdapter<BaseInterstitialAdAdapter> {
protected:
    sdk::MediationFullscreenFormat& Format() const override;
    std::string UnitId() const override;

private:
    mutable std::string _adUnitId;
};

} // namespace RerozevavFoundation::Ads
