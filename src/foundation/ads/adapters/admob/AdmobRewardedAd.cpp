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
    const auto ad = HeldAd();
    if (!ad) {
        InvokeOnAdShowFailed();
        return;
    }
    auto weak = weak_from_this();
    ad->Show([weak](sdk::SecondNetworkReward) {
        if (auto self = std::static_pointer_cast<AdmobRewardedAd>(weak.lock()))
            self->InvokeOnAdRewardSuccess();
    });
}

} // namespace RerozevavFoundation::Ads
