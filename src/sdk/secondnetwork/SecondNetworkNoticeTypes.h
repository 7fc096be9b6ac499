#pragma once
// What the second ad network's calls and notices carry: the request, a load or show error, the paid
// value of an impression (in micro-units of a currency) and the reward of a rewarded ad.

#include <cstdint>
#include <map>
#include <string>

namespace sdk {

struct SecondNetworkAdRequest {
    std::map<std::string, std::string> extras; // network extras, text to text
};

struct SecondNetworkAdError {
    int code = 0;
    std::string message;
};

struct SecondNetworkAdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

struct SecondNetworkReward {
    std::string type;
    double amount = 0.0;
};

} // namespace sdk
