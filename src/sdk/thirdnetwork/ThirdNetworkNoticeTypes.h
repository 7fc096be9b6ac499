#pragma once
// What the third ad network's app-open calls and notices carry.

#include <string>

namespace sdk {

struct ThirdNetworkAdRequestConfiguration {
    std::string adUnitId;
};

struct ThirdNetworkAdRequestError {
    int code = 0;
    std::string description;
    std::string adUnitId;
};

struct ThirdNetworkAdError {
    std::string description;
};

// The impression report: a JSON text whose "revenue_USD" member holds the revenue as decimal text.
struct ThirdNetworkImpressionData {
    std::string rawData;
};

} // namespace sdk
