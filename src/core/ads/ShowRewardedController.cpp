#include "core/ads/ShowRewardedController.h"

#include "core/ads/AdPlacementPopups.h"
#include "engine/core/Registry.h"
#include "engine/web/Web.h"

void ShowRewardedController::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, ShowRewardedController)
        .Base<RerozevavFoundation::Ads::Impl::BaseShowRewardedController>();
}

void ShowRewardedController::InvokeOnRewardedAdsNotAvailable() {
    BaseShowRewardedController::InvokeOnRewardedAdsNotAvailable();
    AdPlacementPopups::ShowToast(AdPlacementPopups::VideoAdsNotAvailableText);
}

void ShowRewardedController::OnNoInternetConnection() {
    if (engine::Web::Reachability() == engine::NetworkReachability::NotReachable)
        AdPlacementPopups::ShowNoInternet();
}
