// The cross-promotion list (the service's answer and its cached copy) and the third network's
// impression report: a list that reads writes back to a list that reads the same, and a revenue that
// reads is a finite number whose shortest text reads back to it.

#include "FuzzSupport.h"

#include "foundation/ads/adapters/yandex/YandexAdImpressionData.h"
#include "foundation/crosspromotion/CrossPromotionAdManager.h"
#include "foundation/util/JsonHelper.h"

#include <charconv>
#include <cmath>
#include <string>

using RerozevavFoundation::Ads::YandexAdImpressionData;
using RerozevavFoundation::CrossPromotion::CrossPromotionAdManager;

namespace {
void ReadList(const std::string& text) {
    const auto ads = CrossPromotionAdManager::ReadAds(text, "fuzz input");
    if (!ads) return;
    const std::string written = JsonHelper::arrayToJson(*ads);
    const auto again = CrossPromotionAdManager::ReadAds(written, "written list");
    fuzz::Check(again.has_value(), "a written list reads", written);
    fuzz::Check(JsonHelper::arrayToJson(*again) == written, "read, write, read gives the same list", written);
}

void ReadImpression(const std::string& text) {
    const auto impression = YandexAdImpressionData::FromJson(text);
    if (!impression) return;
    const auto revenue = impression->Revenue();
    if (!revenue) return;
    fuzz::Check(std::isfinite(*revenue), "a revenue that reads is finite", impression->revenue_USD);
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, *revenue).ptr;
    YandexAdImpressionData printed;
    printed.revenue_USD.assign(buffer, end);
    fuzz::Check(printed.Revenue() == revenue, "a revenue's shortest text reads back", printed.revenue_USD);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpOnce();
    const std::string text(fuzz::Text(data, size));
    ReadList(text);
    ReadImpression(text);
    return 0;
}
