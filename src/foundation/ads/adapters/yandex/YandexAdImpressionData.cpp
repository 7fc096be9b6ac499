/*
 * Reads the revenue out of an impression report in two steps: FromJson keeps the text, and Revenue
 * turns it into a number or none.
 */
#include "foundation/ads/adapters/yandex/YandexAdImpressionData.h"

#include "engine/core/Json.h"

#include <charconv>
#include <cmath>

namespace RerozevavFoundation::Ads {

std::optional<YandexAdImpressionData> YandexAdImpressionData::FromJson(std::string_view json) {
    const engine::Result<engine::Json> root = engine::ParseJson(json, "impression data");
    if (!root || !root->is_object()) return std::nullopt;
    YandexAdImpressionData data;
    const auto it = root->find("revenue_USD");
    if (it != root->end() && it->is_string()) data.revenue_USD = it->get<std::string>();
    return data;
}

std::optional<double> YandexAdImpressionData::Revenue() const {
    // from_chars reads no blanks, no sign but minus, no hex prefix, and ignores the process locale.
    const char* begin = revenue_USD.data();
    const char* end = begin + revenue_USD.size();
    double value = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    // The whole text must be consumed: "1.2E-5" gives 0.000012, but "0.5 USD" stops after the 5
    // and gives none, as do empty text and "inf".
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace RerozevavFoundation::Ads
