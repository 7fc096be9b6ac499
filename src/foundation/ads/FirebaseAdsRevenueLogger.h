#pragma once
// A static relay of ad-revenue reports to whoever subscribes, and a plain sender of the impression event.
// Nothing in the game uses it yet; it stays for networks that report revenue this way. Main thread,
// except OnBannerRevenueLogCallback, which may be subscribed from any thread.

#include "engine/core/Event.h"
#include "sdk/analytics/AnalyticsParameter.h"

#include <string>
#include <vector>

namespace RerozevavFoundation::Ads {

class FirebaseAdsRevenueLogger {
public:
    static constexpr const char* INTERSTITIAL_ADS_PAID = "interstitial_ads_paid";
    static constexpr const char* REWARDED_ADS_PAID = "rewarded_ads_paid";
    static constexpr const char* ADS_PAID = "ad_impression";

    static engine::Event<std::string, float>& OnInterstitialRevenueLogCallback();
    static engine::Event<std::string, float>& OnRewardedRevenueLogCallback();
    static engine::Event<std::string, float>& OnUserPropertyLogCallback();
    static engine::SafeEvent<float>& OnBannerRevenueLogCallback();

    // Each raises its event when it has subscribers.
    static void LogUserProperty(const std::string& name, float value);
    static void InvokeLogInterstitialRevenue(const std::string& eventName, float revenue);
    static void InvokeLogRewardedRevenue(const std::string& eventName, float revenue);
    // Sends ADS_PAID with the parameters through FirebaseManager.
    static void LogAdsRevenueEvent(std::vector<sdk::AnalyticsParameter> parameters);
};

} // namespace RerozevavFoundation::Ads
