#pragma once
// The second network's interstitial adapter. A loaded ad is worth the remote interstitial eCPM setting
// while that is not 0, else the last paid value.

#include "foundation/ads/adapters/admob/AdmobFullscreenAdapter.h"
#include "foundation/ads/base/BaseInterstitialAdAdapter.h"

namespace RerozevavFoundation::Ads {

class AdmobInterstitialAd : public AdmobFullscreenAdapter<BaseInterstitialAdAdapter> {
protected:
    sdk::SecondNetworkAdFormat Format() const override { return sdk::SecondNetworkAdFormat::Interstitial; }
    const char* FormatName() const override;
    std::string UnitId() const override;
    double LoadedValueSetting() const override;
};

} // namespace RerozevavFoundation::Ads
