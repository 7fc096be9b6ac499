/*
 * Plays one app-open ad on the shared ad screen and turns what happens there into events. Show
 * claims the ad, opens the screen, queues the shown and impression notices, then starts the
 * scripted user. Notices go through Notify, which hands them to the SDK's delivery with no delay
 * on the scenario's callback thread.
 */
#include "sdk/thirdnetwork/ThirdNetworkAppOpenAd.h"

#include "sdk/ads/AdScreen.h"
#include "sdk/thirdnetwork/ThirdNetworkSdk.h"

#include <nlohmann/json.hpp>

namespace sdk {

void ThirdNetworkAppOpenAd::Notify(std::function<void()> notice) {
    ThirdNetworkSdk& sdk = ThirdNetworkSdk::Get();
    // The queued job shares ownership of the ad, so the raw pointers inside notices stay valid
    // until it runs.
    auto self = shared_from_this();
    sdk.Delivery().After(0.0, sdk.Scenario().callbackThread, [self, notice = std::move(notice)] {
        // Tested when the job runs, so a Destroy after queuing still silences the notice.
        if (!self->IsDestroyed()) notice();
    });
}

void ThirdNetworkAppOpenAd::Show() {
    if (_destroyed.load()) return;
    const ThirdNetworkUnitScenario unit = ThirdNetworkSdk::Get().Scenario().Unit(_unitId);
    auto fail = [this](std::string description) {
        Notify(
            [this, error = ThirdNetworkAdError{std::move(description)}] { OnAdFailedToShow.Raise(error); });
    };
    // The exchange lets one caller through even when two threads race, and the ad stays used if a
    // later check fails.
    if (_used.exchange(true)) return fail("The ad has already been shown");
    if (unit.showFails) return fail("The ad failed to show");
    auto self = shared_from_this();
    AdScreen::Handlers handlers;
    handlers.close = [self](double) { self->Notify([raw = self.get()] { raw->OnAdDismissed.Raise(); }); };
    handlers.click = [self] { self->Notify([raw = self.get()] { raw->OnAdClicked.Raise(); }); };
    const std::uint64_t token =
        AdScreen::Open(ShowingAd{"third network", "app_open", _unitId, "", 0.0, -1.0}, handlers);
    if (token == 0) return fail("Another ad is already showing");
    std::string report = unit.impressionJson;
    if (report.empty())
        report =
            nlohmann::json{{"ad_unit_id", _unitId}, {"currency", "USD"}, {"revenue_USD", unit.revenueUsd}}
                .dump();
    Notify([this, data = ThirdNetworkImpressionData{report}] {
        OnAdShown.Raise();
        OnAdImpression.Raise(data);
    });
    AdScreen::PlayScriptedUser(token, unit, ThirdNetworkSdk::Get().Delivery());
}

} // namespace sdk
