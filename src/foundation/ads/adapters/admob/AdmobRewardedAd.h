#pragma once
// The second network's rewarded adapter. A loaded ad is worth the remote rewarded eCPM setting while
// that is not 0, else the last paid value. Like every notice, the reward reaches the main thread through
// the dispatcher; a show without an ad fails at once.

#include "foundation/ads/adapters/admob/AdmobFullscreenAdapter.h"
#include "foundation/ads/base/BaseRewardedAdAdapter.h"

namespace RerozevavFoundation::Ads {

class AdmobRewardedAd : public AdmobFullscreenAdapter<BaseRewardedAdAdapter> {
public:
    void Show(const std::string& placement) override;

protected:
    sdk::SecondNetworkAdFormat Format() const override { return sdk::SecondNetworkAdFormat::Rewarded; }
    const char* FormatName() const override;
    std::string UnitId() const override;
    double LoadedValueSetting() const override;
};

} // namespace RerozevavFoundation::Ads
