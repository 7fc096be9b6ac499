/*
 * Supplies the app-open format name and unit id to the shared full-screen adapter, which does the
 * loading, showing and paid-value handling.
 */
#include "foundation/ads/adapters/admob/AdmobAppOpenAd.h"

#include "foundation/ads/adapters/admob/AdmobUtil.h"
#include "foundation/common/RerozevavConstants.h"

namespace RerozevavFoundation::Ads {

const char* AdmobAppOpenAd::FormatName() const {
    return RerozevavConstants::AD_FORMAT_APP_OPEN;
}

std::string AdmobAppOpenAd::UnitId() const {
    return AdmobUtil::AdUnitId(&Base::DynamicIdsConfig::admobAoa, &Config::AdmobPlatformConfig::aoa);
}

} // namespace RerozevavFoundation::Ads
