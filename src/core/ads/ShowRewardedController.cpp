/*
 * Adds player-facing popups to the foundation's rewarded flow: a toast when no video is available
 * and a notice when the device is offline. Both popups come from factories that may return null,
 * in which case nothing is shown.
 */
#include "core/ads/ShowRewardedController.h"

#include "engine/core/Registry.h"
#include "engine/web/Web.h"
#include "screens/popups/PopupNoInternet.h"
#include "screens/popups/PopupText.h"

void ShowRewardedController::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, ShowRewardedController)
        .Base<RerozevavFoundation::Ads::Impl::BaseShowRewardedController>();
}

void ShowRewardedController::InvokeOnRewardedAdsNotAvailable() {
    BaseShowRewardedController::InvokeOnRewardedAdsNotAvailable();
    // A missing template is logged by the factory; the placement's events already went out.
    if (auto* toast = Quenworth::Scripts::GameUI::Popup::PopupText::Setup())
        toast->SetText(VideoAdsNotAvailableText)->Show();
}

void ShowRewardedController::OnNoInternetConnection() {
    // The network is checked again at this moment, so a call that arrives after the connection is
    // back shows nothing. The base method is not called.
    if (engine::Web::Reachability() == engine::NetworkReachability::NotReachable)
        if (PopupNoInternet* notice = PopupNoInternet::Setup()) notice->Show();
}
