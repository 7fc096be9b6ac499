/*
 * Relays revenue reports through four events held in one process-wide struct. A subscriber reaches
 * an event through its accessor, and the matching log or invoke method raises it with the same
 * name and value it was given. The impression event takes another path: it goes straight to
 * FirebaseManager and touches none of the subscriptions.
 */
#include "foundation/ads/FirebaseAdsRevenueLogger.h"

#include "engine/core/StaticState.h"
#include "foundation/analytics/FirebaseManager.h"

namespace RerozevavFoundation::Ads {

namespace {
struct Callbacks {
    engine::Event<std::string, float> interstitial;
    engine::Event<std::string, float> rewarded;
    engine::Event<std::string, float> userProperty;
    engine::SafeEvent<float> banner;
};

Callbacks& TheCallbacks() {
    static Callbacks callbacks;
    // The static initialiser runs once, on first access, so a single reset is registered however
    // often the events are used. The reset empties the events but keeps the struct, so references
    // handed out earlier stay valid.
    static const bool registered =
        (engine::StaticState::AddReset("RerozevavFoundation.FirebaseAdsRevenueLogger",
                                       [] {
                                           callbacks.interstitial.Clear();
                                           callbacks.rewarded.Clear();
                                           callbacks.userProperty.Clear();
                                           callbacks.banner.Clear();
                                       }),
         true);
    (void)registered;
    return callbacks;
}
} // namespace

engine::Event<std::string, float>& FirebaseAdsRevenueLogger::OnInterstitialRevenueLogCallback() {
    return TheCallbacks().interstitial;
}
engine::Event<std::string, float>& FirebaseAdsRevenueLogger::OnRewardedRevenueLogCallback() {
    return TheCallbacks().rewarded;
}
engine::Event<std::string, float>& FirebaseAdsRevenueLogger::OnUserPropertyLogCallback() {
    return TheCallbacks().userProperty;
}
engine::SafeEvent<float>& FirebaseAdsRevenueLogger::OnBannerRevenueLogCallback() {
    return TheCallbacks().banner;
}

void FirebaseAdsRevenueLogger::LogUserProperty(const std::string& name, float value) {
    // Without subscribers the report is simply dropped; nothing is queued for one that subscribes
    // later.
    if (!TheCallbacks().userProperty.Empty()) TheCallbacks().userProperty.Raise(name, value);
}

void FirebaseAdsRevenueLogger::InvokeLogInterstitialRevenue(const std::string& eventName, float revenue) {
    if (!TheCallbacks().interstitial.Empty()) TheCallbacks().interstitial.Raise(eventName, revenue);
}

void FirebaseAdsRevenueLogger::InvokeLogRewardedRevenue(const std::string& eventName, float revenue) {
    if (!TheCallbacks().rewarded.Empty()) TheCallbacks().rewarded.Raise(eventName, revenue);
}

void FirebaseAdsRevenueLogger::LogAdsRevenueEvent(std::vector<sdk::AnalyticsParameter> parameters) {
    // The list is taken by value and moved on, so a caller that moves it in avoids a copy.
    Firebase::FirebaseManager::Instance().LogFirebaseEvent(ADS_PAID, std::move(parameters));
}

} // namespace RerozevavFoundation::Ads
