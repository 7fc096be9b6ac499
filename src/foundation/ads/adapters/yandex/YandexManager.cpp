/*
 * Forwards an impression to the built-in analytics, filling the fields its caller does not supply
 * with fixed values. The platform's name doubles as the network name, and revenue is passed on
 * unchanged.
 */
#include "foundation/ads/adapters/yandex/YandexManager.h"

#include "foundation/ads/AdPlatform.h"
#include "foundation/analytics/BuiltinAnalytics.h"
#include "foundation/common/RerozevavConstants.h"

namespace RerozevavFoundation::Ads {

void YandexManager::LogAdImpression(double revenue, const std::string& placement) {
    Analytics::BuiltinAnalytics::LogAdImpressionEvent(AdPlatform::Yandex, AdPlatformName(AdPlatform::Yandex),
                                                      "n/a", "n/a", revenue, RerozevavConstants::CURRENCY_USD,
                                                      placement);
}

} // namespace RerozevavFoundation::Ads
