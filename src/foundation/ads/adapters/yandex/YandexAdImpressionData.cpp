#include "foundation/ads/adapters/yandex/YandexAdImpressionData.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace RerozevavFoundation::Ads {

std::optional<YandexAdImpressionData> YandexAdImpressionData::FromJson(std::string_view json) {
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    YandexAdImpressionData data;
    const auto it = root.find("revenue_USD");
    if (it != root.end() && it->is_string()) data.revenue_USD = it->get<std::string>();
    return data;
}

std::optional<double> YandexAdImpressionData::Revenue() const {
    if (revenue_USD.empty()) return std::nullopt;
    const char* begin = revenue_USD.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace RerozevavFoundation::Ads
