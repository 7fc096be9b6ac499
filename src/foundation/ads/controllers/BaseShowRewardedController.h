#pragma once
// The rewarded placement of a screen. Show ends in exactly one of: not available (offline, or no ad
// loaded), failed to show, or closed with whether the reward was earned; each is followed by
// OnPostAdsShowing. Offline, the not-available event comes before the will-show report and the
// OnNoInternetConnection hook. Main thread.

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"
#include "foundation/ads/controllers/OnRewardedClosedEvent.h"
#include "foundation/analytics/BuiltinAnalytics.h"

#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads::Impl {

class BaseShowRewardedController : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    const std::string& Placement() const { return _placement; }
    void SetPlacement(const std::string& placement) { _placement = placement; }
    engine::UiEvent<>& OnRewardedAdsNotAvailable() { return _onRewardedAdsNotAvailable; }
    engine::UiEvent<>& OnRewardedAdsStart() { return _onRewardedAdsStart; }
    engine::UiEvent<>& OnRewardedAdsFailedToShow() { return _onRewardedAdsFailedToShow; }
    OnRewardedClosedEvent& OnRewardedAdsClosed() { return _onRewardedAdsClosed; }

    virtual void Show();

    void InvokeOnRewardedAdsStart();
    void InvokeOnRewaredAdsFailedToShow();
    void LogWillShowRewardedAds(bool hasAds);

protected:
    virtual Analytics::BuiltinAnalytics::Parameters GetWillShowRewardedAdsExtrasParameters() { return {}; }
    virtual void InvokeOnRewardedAdsNotAvailable();
    // Called back by the facade, through this slot so an override is used.
    virtual void InvokenOnRewardedAdsClosed(bool success);
    virtual void OnPreAdsShowing() = 0;
    virtual void OnPostAdsShowing() = 0;
    virtual void OnNoInternetConnection() = 0;

    std::string _placement;
    engine::UiEvent<> _onRewardedAdsNotAvailable;
    engine::UiEvent<> _onRewardedAdsStart;
    engine::UiEvent<> _onRewardedAdsFailedToShow;
    OnRewardedClosedEvent _onRewardedAdsClosed;
};

} // namespace RerozevavFoundation::Ads::Impl
