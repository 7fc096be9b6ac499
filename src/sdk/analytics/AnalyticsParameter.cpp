/*
 * Converts whichever alternative is held into a JSON string, integer or floating-point number.
 */
#include "sdk/analytics/AnalyticsParameter.h"

#include <nlohmann/json.hpp>

namespace sdk {

nlohmann::json AnalyticsParameter::ValueJson() const {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, _value);
}

} // namespace sdk
