/*
 * Shows a full-screen ad once and reports what happens to it through events. Show claims the ad,
 * opens it on AdScreen with close and click handlers, then lets the scripted user act on it;
 * closing leads to Closed, which settles the reward. Every event goes through Notify, which queues
 * it for the callback thread and drops it if the ad has been destroyed by then.
 */
#include "sdk/secondnetwork/SecondNetworkFullscreenAd.h"

#include "sdk/ads/AdScreen.h"
#include "sdk/secondnetwork/SecondNetworkAdLoader.h"
#include "sdk/secondnetwork/SecondNetworkSdk.h"

namespace sdk {

const char* SecondNetworkAdFormatName(SecondNetworkAdFormat format) {
    switch (format) {
    case SecondNetworkAdFormat::AppOpen:
        return "app_open";
    case SecondNetworkAdFormat::Interstitial:
        return "interstitial";
    case SecondNetworkAdFormat::Rewarded:
        return "rewarded";
    }
    return "unknown";
}

// Passing false means a load does not start the initialisation: before any Initialize call it is
// answered with an error.
void SecondNetworkFullscreenAd::Load(SecondNetworkAdFormat format, const std::string& unitId,
                                     const SecondNetworkAdRequest& request, LoadCallback callback) {
    (void)request; // a full-screen request carries no extras this stand-in reads
    SecondNetworkAdLoader<SecondNetworkFullscreenAd>::Load(
        unitId, false,
        [format, unitId] { return std::make_shared<SecondNetworkFullscreenAd>(format, unitId); },
        std::move(callback));
}

// The queued lambda holds self, which keeps the ad alive while the notice runs; that is why
// notices may capture a plain this or raw pointer.
void SecondNetworkFullscreenAd::Notify(std::function<void()> notice) {
    SecondNetworkSdk& sdk = SecondNetworkSdk::Get();
    auto self = shared_from_this();
    sdk.Delivery().After(0.0, sdk.Scenario().callbackThread, [self, notice = std::move(notice)] {
        if (!self->IsDestroyed()) notice();
    });
}

void SecondNetworkFullscreenAd::Fail(int code, std::string message) {
    Notify([this, error = SecondNetworkAdError{code, std::move(message)}] { OnContentFailed.Raise(error); });
}

void SecondNetworkFullscreenAd::Show() {
    Show(nullptr);
}

void SecondNetworkFullscreenAd::Show(std::function<void(SecondNetworkReward)> onReward) {
    if (_destroyed.load()) return;
    // The atomic exchange lets one of several concurrent calls through. The ad counts as used from
    // here on, even when the show then fails, so a retry needs a newly loaded ad.
    if (_used.exchange(true)) {
        Fail(SecondNetworkSdk::ErrorAlreadyUsed, "The ad has already been shown");
        return;
    }
    const SecondNetworkUnitScenario unit = SecondNetworkSdk::Get().Scenario().Unit(_unitId);
    if (unit.showFails) {
        Fail(SecondNetworkSdk::ErrorInternal, "The ad failed to show");
        return;
    }
    const bool rewarded = _format == SecondNetworkAdFormat::Rewarded;
    auto self = shared_from_this();
    AdScreen::Handlers handlers;
    // The handlers own the ad through self, so it survives on screen even if the caller lets go of
    // its pointer.
    handlers.close = [self, onReward](double secondsShown) { self->Closed(secondsShown, onReward); };
    handlers.click = [self] { self->Notify([raw = self.get()] { raw->OnClicked.Raise(); }); };
    const std::uint64_t token =
        AdScreen::Open(ShowingAd{"second network", SecondNetworkAdFormatName(_format), _unitId, "", 0.0,
                                 rewarded ? unit.rewardAfterSeconds : -1.0},
                       handlers);
    // A zero token means the screen was not opened, so no impression is reported.
    if (token == 0) {
        Fail(SecondNetworkSdk::ErrorInternal, "Another ad is already showing");
        return;
    }
    const SecondNetworkAdValue value{unit.paidMicros, unit.currency};
    Notify([this, value] {
        OnImpressionRecorded.Raise();
        OnPaid.Raise(value);
    });
    AdScreen::PlayScriptedUser(token, unit, SecondNetworkSdk::Get().Delivery());
}

// The reward depends on time on screen, threshold included: with rewardAfterSeconds at 5, closing
// at 4.9 earns nothing and closing at 5.0 earns it. The reward callback runs before
// OnContentClosed, so a close handler can already rely on it.
void SecondNetworkFullscreenAd::Closed(double secondsShown,
                                       std::function<void(SecondNetworkReward)> onReward) {
    const SecondNetworkUnitScenario unit = SecondNetworkSdk::Get().Scenario().Unit(_unitId);
    const bool earned = _format == SecondNetworkAdFormat::Rewarded && secondsShown >= unit.rewardAfterSeconds;
    Notify([this, earned, onReward] {
        if (earned && onReward) onReward(SecondNetworkReward{"reward", 1.0});
        OnContentClosed.Raise();
    });
}

void SecondNetworkFullscreenAd::Destroy() {
    _destroyed = true;
}

} // namespace sdk
