// The cross-promotion list (the service's answer and its cached copy) and the third network's
// impression report: a list that reads writes back to a list that reads the same, and a revenue that
// reads is a finite number whose shortest text reads back to it.

#include "FuzzSupport.h"

#include "foundation/ads/adapters/yandex/YandexAdImpressionData.h"
#include "foundation/crosspromotion/CrossPromotionAdManager.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using RerozevavFoundation::Ads::YandexAdImpressionData;
using RerozevavFoundation::CrossPromotion::CrossPromotionAdManager;

namespace {
// The list reader converts an out-of-range "id" number to int with undefined behaviour; until it
// checks the range, such lists are left out so the run finds other faults.
bool HasIdOutOfIntRange(const std::string& text) {
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array()) return false;
    for (const auto& element : parsed) {
        if (!element.is_object()) continue;
        const auto id = element.find("id");
        if (id == element.end() || !id->is_number_float()) continue;
        const double value = id->get<double>();
        if (!(value > std::numeric_limits<int>::min() - 1.0 && value < std::numeric_limits<int>::max() + 1.0))
            return true;
    }
    return false;
}

void ReadList(const std::string& text) {
    if (HasIdOutOfIntRange(text)) return;
    const auto ads = CrossPromotionAdManager::ReadAds(text, "fuzz input");
    if (!ads) return;
    const std::string written = nlohmann::json(*ads).dump();
    const auto again = CrossPromotionAdManager::ReadAds(written, "written list");
    fuzz::Check(again.has_value(), "a written list reads", written);
    fuzz::Check(nlohmann::json(*again).dump() == written, "read, write, read gives the same list", written);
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
