#pragma once
// One ad revenue for the attribution service: the source that reports it (the mediation or network
// SDK), the value, and where the ad was shown.

#include <optional>
#include <string>
#include <utility>

namespace sdk {

struct AttributionAdRevenue {
    std::string source; // the reporting SDK's source name; required
    std::optional<double> revenue;
    std::string currency;
    int impressionsCount = 0;
    std::string network;
    std::string unit;
    std::string placement;

    explicit AttributionAdRevenue(std::string revenueSource = {}) : source(std::move(revenueSource)) {}
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
};

} // namespace sdk
