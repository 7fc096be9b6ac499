#pragma once
// One event for the attribution service: its token, callback parameters and an optional revenue.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

struct AttributionEvent {
    std::string token;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
    std::optional<double> revenue;
    std::string currency;

    explicit AttributionEvent(std::string eventToken = {}) : token(std::move(eventToken)) {}
    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
};

} // namespace sdk
