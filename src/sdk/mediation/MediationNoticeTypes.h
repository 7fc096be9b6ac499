#pragma once
// What the mediation SDK's notices carry: the ad's information, the error of a failed load or display,
// and the reward of a rewarded ad.

#include <string>

namespace sdk {

struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;    // "interstitial", "rewarded", "app_open", "banner" or "mrec"
    std::string networkName; // the network that filled the request
    std::string placement;   // the placement given to show; empty before
    double revenue = 0.0;    // USD, per impression
};

struct MediationErrorInfo {
    int code = 0;
    std::string message;
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

} // namespace sdk
