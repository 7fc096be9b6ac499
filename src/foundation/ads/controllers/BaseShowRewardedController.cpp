/*
 * Takes a rewarded request through the connection check, the loaded-ad check and the facade, and
 * turns the outcome into one of the placement's events. The two early exits raise the
 * not-available event without OnPreAdsShowing or the start event. After a start, the result
 * arrives through one of two callbacks given to the facade. The outcome helpers raise their event
 * first and call OnPostAdsShowing second, so listeners run before the subclass cleans up.
 */
#include "foundation/ads/controllers/BaseShowRewardedController.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/web/Web.h"
#include "foundation/ads/facades/TRXRewardedAd.h"
#include "foundation/common/RerozevavConstants.h"

namespace RerozevavFoundation::Ads::Impl {

using Analytics::BuiltinAnalytics;

void BaseShowRewardedController::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, BaseShowRewardedController)
        .Field("_placement", &BaseShowRewardedController::_placement)
        .Field("_onRewardedAdsNotAvailable", &BaseShowRewardedController::_onRewardedAdsNotAvailable)
        .Field("_onRewardedAdsStart", &BaseShowRewardedController::_onRewardedAdsStart)
        .Field("_onRewardedAdsFailedToShow", &BaseShowRewardedController::_onRewardedAdsFailedToShow)
        .Field("_onRewardedAdsClosed", &BaseShowRewardedController::_onRewardedAdsClosed)
        .Method("Show", &BaseShowRewardedController::Show);
}

void BaseShowRewardedController::Show() {
    if (_placement.empty()) engine::Log::Error("Rewarded placement is not set for ", Owner().Name());
    TRXRewardedAd* facade = TRXRewardedAd::Instance();
    // Read before the connection check because the offline report also carries it: an ad loaded
    // earlier is logged as present although it is not shown.
    const bool hasAds = facade && facade->IsAdLoaded();
    if (engine::Web::Reachability() == engine::NetworkReachability::NotReachable) {
        InvokeOnRewardedAdsNotAvailable();
        LogWillShowRewardedAds(hasAds);
        OnNoInternetConnection();
        return;
    }
    if (!hasAds) {
        LogWillShowRewardedAds(false);
        InvokeOnRewardedAdsNotAvailable();
        return;
    }
    // The subclass hook precedes the start event, so its preparation is done before listeners
    // react, and both precede the facade call, whose callbacks may end the show.
    OnPreAdsShowing();
    InvokeOnRewardedAdsStart();
    LogWillShowRewardedAds(true);
    // Both callbacks share this weak handle; if the component is destroyed while the ad is up,
    // neither touches it and no event is raised.
    const engine::Ref<BaseShowRewardedController> self(this);
    facade->Show(
        _placement,
        [self] {
            if (BaseShowRewardedController* controller = self.Get())
                controller->InvokeOnRewaredAdsFailedToShow();
        },
        [self](bool success) {
            if (BaseShowRewardedController* controller = self.Get())
                controller->InvokenOnRewardedAdsClosed(success);
        });
}

// OnPostAdsShowing also runs here, where OnPreAdsShowing did not, so an override must cope with
// having nothing to undo.
void BaseShowRewardedController::InvokeOnRewardedAdsNotAvailable() {
    _onRewardedAdsNotAvailable.Invoke();
    OnPostAdsShowing();
}

void BaseShowRewardedController::InvokeOnRewaredAdsFailedToShow() {
    _onRewardedAdsFailedToShow.Invoke();
    OnPostAdsShowing();
}

void BaseShowRewardedController::InvokenOnRewardedAdsClosed(bool success) {
    _onRewardedAdsClosed.Invoke(success);
    OnPostAdsShowing();
}

void BaseShowRewardedController::InvokeOnRewardedAdsStart() {
    _onRewardedAdsStart.Invoke();
}

void BaseShowRewardedController::LogWillShowRewardedAds(bool hasAds) {
    const TRXRewardedAd* facade = TRXRewardedAd::Instance();
    const std::string network = facade ? facade->LoadedAdNetwork() : RerozevavConstants::AD_NETWORK_NAME_NONE;
    BuiltinAnalytics::LogWillShowRewardedAds(hasAds, network, _placement,
                                             GetWillShowRewardedAdsExtrasParameters());
}

} // namespace RerozevavFoundation::Ads::Impl
