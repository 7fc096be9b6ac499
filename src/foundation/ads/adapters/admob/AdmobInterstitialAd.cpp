/*
 * Supplies the interstitial's format name, unit id and configured value to the shared full-screen
 * adapter.
 */
#include "foundation/ads/adapters/admob/AdmobInterstitialAd.h"

#include "foundation/ads/adapters/admob/AdmobUtil.h"
#include "foundation/common/RerozevavConstants.h"
#include "foundation/data/TRXData.h"

namespace RerozevavFoundation::Ads {

const char* AdmobInterstitialAd::FormatName() const {
    return RerozevavConstants::AD_FORMAT_INTERSTITIAL;
}

std::string AdmobInterstitialAd::UnitId() const {
    return AdmobUtil::AdUnitId(&Base::DynamicIdsConfig::admobInterstitial,
                               &Config::AdmobPlatformConfig::interstitial);
}

double AdmobInterstitialAd::LoadedValueSetting() const {
    // Read at the start of each load: a setting of 12 makes that ad worth 12, while 0 leaves the
    // last paid value in force.
    return static_cast<double>(Data::TRXData::AdmobInterstitialEcpm());
}

} // namespace RerozevavFoundation::Ads
