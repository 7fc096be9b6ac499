/*
 * Gives a banner a starting height in pixels: 100 at device scale 2.
 */
#include "foundation/ads/base/BaseBannerAdAdapter.h"

#include "foundation/platform/PlatformUtil.h"

namespace RerozevavFoundation::Ads {

BaseBannerAdAdapter::BaseBannerAdAdapter() : _heightInPixels(50.0f * PlatformUtil::GetDeviceScale()) {}

} // namespace RerozevavFoundation::Ads
