#include "foundation/ads/adapters/admob/AdmobRewardedAd.h"

#include "foundation/ads/adapters/admob/AdmobUtil.h"
#include "foundation/common/RerozevavConstants.h"
#include "foundation/data/TRXData.h"

namespace RerozevavFoundation::Ads {

const char* AdmobRewardedAd::FormatName() const {
    return RerozevavConstants::AD_FORMAT_REWARDED;
}

std::string AdmobRewardedAd::UnitId() const {
    return AdmobUtil::AdUnitId(&Base::DynamicIdsConfig::admobRewarded,
                               &Config::AdmobPlatformConfig::rewarded);
}

double AdmobRewardedAd::LoadedValueSetting() const {
    return static_cast<double>(Data::TRXData::AdmobRewardedEcpm());
}

void AdmobRewardedAd::Show(const std::string& placement) {
    _currentPlacement = placement;
    const auto& ad = HeldAd();
    if (!ad) {
        InvokeOnAdShowFailed();
        return;
    }
    // The SDK sends the reward just before the close, on the same thread: queued in that order, the
    // reward is in before the facade reports the close.
    ad->Show([weak = weak_from_this()](sdk::SecondNetworkReward) {
        OnMain(weak, [](auto& self) { static_cast<AdmobRewardedAd&>(self).InvokeOnAdRewardSuccess(); });
    });
}

} // namespace RerozevavFoundation::Ads
